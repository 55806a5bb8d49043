// Room for data a program holds whole in memory (a log read for sorting, printing or checking).
// The size is checked before anything is allocated: data that cannot be held raises 7 "Out of
// memory" at once, so a huge or damaged file ends in the program's own error report, never in a
// machine that swaps for minutes or a process the system kills.
#pragma once

#include <cstdint>

namespace platform {

// What the system can still give this process; -1 where nothing limits it or it is unknown.
struct MemoryRoom {
    int64_t available = -1;         // memory the system has available (MemAvailable)
    int64_t addressSpaceLeft = -1;  // below this process's address-space limit (RLIMIT_AS)
};
MemoryRoom CurrentMemoryRoom();

// The most a program holds whole: 64 MiB, about 1.6 million QSO records, sixteen times the
// largest real log; what lies beyond is damage, not a contest.
inline constexpr int64_t kMaxHeldBytes = int64_t{64} << 20;
// Held data needs room for itself and for what is built from it (a copy being rewritten, sort
// indexes, the output text): this many times its size.
inline constexpr int64_t kHeldDataFactor = 4;

// Whether `bytes` can be held in the given room.
bool FitsInMemory(int64_t bytes, const MemoryRoom& room);
// Raises 7 when `bytes` cannot be held now.
void EnsureMemoryFor(int64_t bytes);

}  // namespace platform
