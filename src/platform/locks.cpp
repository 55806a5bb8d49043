#include "platform/locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

namespace {

// The lock file is named in the failure, so a message can say which file refused.
[[noreturn]] void ThrowForLockFile(int e, const std::string& path) {
    const int number = IsNoSuchEntry(e) ? err::PathNotFound : ClassicNumberForErrno(e);
    throw FileError(number, path, "cannot open lock " + path);
}

int OpenLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) ThrowForLockFile(errno, path);
    return fd;
}

// Adds the `wanted` permission bits to a lock file (the umask took them away when it was made).
// Only its owner, or root, may: a lock made by another user is put right by the next one who can.
void WidenMode(int fd, const struct stat& lock, mode_t wanted) {
    const uid_t me = ::geteuid();
    if (me != 0 && lock.st_uid != me) return;
    if ((lock.st_mode & wanted) != wanted) (void)::fchmod(fd, (lock.st_mode & 0777) | wanted);
}

// Everyone who may write the data file must be able to open its lock: the lock is readable by
// all and gets the data file's group and other write bits, and, where the system allows it
// (root; the group for its owner), the data file's owner and group. Before the data file exists
// its folder's write bits stand in. A failure here is no failure of the lock itself.
void ShareWithDataFileWriters(int fd, const std::string& dataFile) {
    struct stat lock {}, ref {};
    if (::fstat(fd, &lock) != 0) return;
    const bool fileThere = ::stat(dataFile.c_str(), &ref) == 0;
    if (!fileThere) {
        const std::string folder = FolderOf(dataFile);
        if (::stat(folder.empty() ? "." : folder.c_str(), &ref) != 0) return;
    }
    const uid_t me = ::geteuid();
    if (fileThere && me == 0 && (lock.st_uid != ref.st_uid || lock.st_gid != ref.st_gid)) {
        if (::fchown(fd, ref.st_uid, ref.st_gid) == 0) lock.st_uid = ref.st_uid;
    } else if (fileThere && lock.st_uid == me && lock.st_gid != ref.st_gid) {
        (void)::fchown(fd, static_cast<uid_t>(-1), ref.st_gid);
    }
    WidenMode(fd, lock, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH | (ref.st_mode & (S_IWGRP | S_IWOTH)));
}

// An open-file-description lock on the whole file: it belongs to this descriptor, so closing
// another descriptor of the same file does not drop it. `type` F_WRLCK (exclusive) or F_RDLCK.
bool Lock(int fd, bool wait, short type = F_WRLCK) {
    struct flock fl {};
    fl.l_type = type;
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

FileLock::FileLock(std::string_view dataFile) {
    const std::string data = ResolvePath(dataFile);
    path_ = ResolvePath(data + ".lck");
    fd_ = OpenLockFile(path_);
    ShareWithDataFileWriters(fd_, data);
    try {
        Lock(fd_, true);
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

std::optional<FileLock> FileLock::TryAcquire(std::string_view dataFile) {
    FileLock l;
    const std::string data = ResolvePath(dataFile);
    l.path_ = ResolvePath(data + ".lck");
    l.fd_ = OpenLockFile(l.path_);
    ShareWithDataFileWriters(l.fd_, data);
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
    const std::string path = ResolvePath(lockFile);
    InstanceLock l;
    l.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (l.fd_ >= 0) {
        // Every user who runs the program from this folder must be able to take it.
        struct stat st {};
        if (::fstat(l.fd_, &st) == 0) WidenMode(l.fd_, st, 0666);
        if (!Lock(l.fd_, false)) return std::nullopt;
        return l;
    }
    if (errno != EACCES) ThrowForLockFile(errno, path);
    // Made by another user without rights for this one: a read lock still meets a running
    // copy's exclusive lock, and a copy started later meets this one.
    l.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (l.fd_ < 0) ThrowForLockFile(errno, path);
    if (!Lock(l.fd_, false, F_RDLCK)) return std::nullopt;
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
    // Without blocking: a pipe or device in the lock file's place must not stop a screen.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : kChangeCountUnknown;
    uint64_t v = kChangeCountUnknown;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        try {
            v = ReadCount(fd);
        } catch (const RunError&) {
            v = kChangeCountUnknown;
        }
    }
    ::close(fd);
    return v;
}

}  // namespace platform
