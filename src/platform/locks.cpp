#include "platform/locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

namespace {

int OpenLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) ThrowForFolderErrno(errno, "cannot open lock " + path);
    return fd;
}

// Exclusive open-file-description lock on the whole file: it belongs to this descriptor, so
// closing another descriptor of the same file does not drop it.
bool Lock(int fd, bool wait) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
        throw RunError(ClassicNumberForErrno(errno), "cannot take a lock");
    }
}

}  // namespace

// The data file's own spelling first, so every spelling of its name finds one lock file.
std::string LockFileFor(std::string_view dataFile) { return ResolvePath(ResolvePath(dataFile) + ".lck"); }

FileLock::FileLock(std::string_view dataFile) : path_(LockFileFor(dataFile)) {
    fd_ = OpenLockFile(path_);
    try {
        Lock(fd_, true);
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

std::optional<FileLock> FileLock::TryAcquire(std::string_view dataFile) {
    FileLock l;
    l.path_ = LockFileFor(dataFile);
    l.fd_ = OpenLockFile(l.path_);
    if (!Lock(l.fd_, false)) return std::nullopt;
    return l;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)) { o.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        path_ = std::move(o.path_);
        o.fd_ = -1;
    }
    return *this;
}

std::optional<InstanceLock> InstanceLock::TryAcquire(std::string_view lockFile) {
    InstanceLock l;
    l.fd_ = OpenLockFile(ResolvePath(lockFile));
    if (!Lock(l.fd_, false)) return std::nullopt;
    return l;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

InstanceLock::InstanceLock(InstanceLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }

InstanceLock& InstanceLock::operator=(InstanceLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

// The change count: 8 bytes, little-endian, at the start of the lock file. The lock itself is a
// record lock and no content, so the bytes are free for it.
namespace {

uint64_t ReadCount(int fd) {
    unsigned char b[8] = {};
    ssize_t n;
    do n = ::pread(fd, b, sizeof b, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) throw RunError(ClassicNumberForErrno(errno), "cannot read a lock file");
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
    return v;  // a short (new) file reads as zeros
}

}  // namespace

uint64_t FileLock::ChangeCount() const { return ReadCount(fd_); }

void FileLock::CountChange() {
    uint64_t v = ReadCount(fd_) + 1;
    unsigned char b[8];
    for (unsigned char& c : b) {
        c = static_cast<unsigned char>(v & 0xFF);
        v >>= 8;
    }
    ssize_t n;
    do n = ::pwrite(fd_, b, sizeof b, 0);
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof b))
        throw RunError(n < 0 ? ClassicNumberForErrno(errno) : err::DiskFull, "cannot count a change");
}

uint64_t ChangeCountOf(std::string_view dataFile) {
    const std::string path = LockFileFor(dataFile);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return 0;
        throw RunError(ClassicNumberForErrno(errno), "cannot open lock " + path);
    }
    uint64_t v = 0;
    try {
        v = ReadCount(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return v;
}

}  // namespace platform
