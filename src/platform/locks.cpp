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

}  // namespace platform
