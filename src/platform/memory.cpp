/*
 * Compares the size of data about to be held whole with the memory the system reports and with
 * this process's address-space limit. EnsureMemoryFor takes a fresh MemoryRoom on each call and
 * lets FitsInMemory judge it, throwing when the answer is no. A figure of -1 means unknown or
 * unlimited and never refuses anything.
 */
#include "platform/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "platform/errors.h"

namespace platform {

namespace {

// MemAvailable of /proc/meminfo in bytes; -1 when it cannot be read.
int64_t AvailableMemory() {
    std::FILE* f = std::fopen("/proc/meminfo", "re");
    if (!f) return -1;
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

// The address space this process uses now (the first figure of /proc/self/statm, in pages).
int64_t AddressSpaceUsed() {
    std::FILE* f = std::fopen("/proc/self/statm", "re");
    if (!f) return 0;
    long long pages = 0;
    if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
    std::fclose(f);
    return pages * ::sysconf(_SC_PAGESIZE);
}

}  // namespace

MemoryRoom CurrentMemoryRoom() {
    MemoryRoom room;
    room.available = AvailableMemory();
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const int64_t left = static_cast<int64_t>(limit.rlim_cur) - AddressSpaceUsed();
        // A process already over its limit gets 0, since a negative figure would read as no limit.
        room.addressSpaceLeft = left > 0 ? left : 0;
    }
    return room;
}

bool FitsInMemory(int64_t bytes, const MemoryRoom& room) {
    if (bytes <= 0) return true;
    // Testing the ceiling first also keeps the product below small: at most 64 MiB * 4 = 256 MiB,
    // so it cannot overflow.
    if (bytes > kMaxHeldBytes) return false;
    const int64_t needed = bytes * kHeldDataFactor;
    for (int64_t limit : {room.available, room.addressSpaceLeft})
        if (limit >= 0 && needed > limit) return false;
    return true;
}

void EnsureMemoryFor(int64_t bytes) {
    if (!FitsInMemory(bytes, CurrentMemoryRoom()))
        throw RunError(err::OutOfMemory, "too large to hold in memory: " + std::to_string(bytes) + " bytes");
}

}  // namespace platform
