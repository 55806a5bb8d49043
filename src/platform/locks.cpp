#include "platform/locks.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <functional>
#include <limits>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace platform {

namespace {

// The lock file is named in the failure, so a message can say which file refused.
[[noreturn]] void ThrowForLockFile(int e, const std::string& path) {
    const int number = IsNoSuchEntry(e) ? err::PathNotFound : ClassicNumberForErrno(e);
    throw FileError(number, path, "cannot open lock " + path);
}

// Opens a lock or guard file as a plain file of its own: the file there, or, when there is none,
// one made now with the owner and rights `share` gives it before it appears (so that of two
// programs only one makes it, and one killed midway leaves none others cannot open; `made` says
// whether this call made it). Never through a symbolic link, never waiting on a pipe; a link, a
// folder, a pipe, a device or a file with other names is refused (75). Other failures to open:
// -1 with errno.
int OpenOwnFile(const std::string& path, int access, bool& made, const std::function<void(int fd)>& share) {
    for (;;) {
        made = false;
        int fd = OpenRegularFile(path, access | O_NOFOLLOW);  // a link, other names or no plain file: 75
        if (fd < 0 && errno == ENOENT) {
            fd = CreateReadyFile(path, access, 0600, share);
            if (fd < 0 && errno == EEXIST) continue;  // made by another meanwhile: open that one
            made = fd >= 0;
        }
        if (fd < 0) return -1;
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            const int e = errno;
            ::close(fd);
            ThrowForLockFile(e, path);
        }
        if (st.st_nlink == 0) {  // deleted right after it was opened
            ::close(fd);
            continue;
        }
        return fd;
    }
}

// A lock file this program has just made: everyone who may write the data file must be able to
// open it. It gets the data file's group and other write bits, and, where the system allows it
// (root; the group for its owner), the data file's owner and group; it is readable by all, or,
// for a lock no reader needs (`readers` WritersOnly), by those who may write it alone, so that
// no one else can hold it and keep the writers waiting. Before the data file exists its folder
// stands in. A failure here is no failure of the lock itself.
void ShareWithDataFileWriters(int fd, const std::string& dataFile, LockReaders readers) {
    struct stat ref {};
    const bool fileThere = ::stat(dataFile.c_str(), &ref) == 0;
    if (!fileThere) {
        const std::string folder = FolderOf(dataFile);
        if (::stat(folder.empty() ? "." : folder.c_str(), &ref) != 0) return;
    }
    if (fileThere && ::geteuid() == 0) {
        (void)::fchown(fd, ref.st_uid, ref.st_gid);
    } else if (fileThere) {
        (void)::fchown(fd, static_cast<uid_t>(-1), ref.st_gid);
    }
    const mode_t writers = ref.st_mode & (S_IWGRP | S_IWOTH);
    const mode_t read = readers == LockReaders::All ? S_IRGRP | S_IROTH : (writers & S_IWGRP ? S_IRGRP : 0) | (writers & S_IWOTH ? S_IROTH : 0);
    (void)::fchmod(fd, S_IRUSR | S_IWUSR | read | writers);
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

// The change mark in the lock file: eight little-endian 64-bit words, the count first (where
// older writers kept it), then the series, the data file's device, inode, size and status change
// time, and a check word over the rest, so that a mark read while it is being written, or one an
// older writer spoiled, is seen for what it is. Then the own run: its count and the data file as
// it stood then (device, inode, size, change time), and a check word over all words before it,
// so that an older writer, which writes only the first eight, leaves a run that reads as none.
// Then the operator's decision (takenAt) and what the writer at work leaves (device, inode,
// size), with a check word over all words before it: a writer that knows only the first fifteen
// leaves these unreadable (no decision, nothing known of what it leaves). Then the cut (cutFrom),
// with a check word over all words before it: a writer that knows only the first twenty leaves
// it unreadable (no cut known). Each part is read only when it and every part before it is whole.
// The lock itself is a record lock and no content, so the bytes are free for it.
constexpr size_t kBaseWords = 8, kRunWords = 15, kChangeWords = 20, kWords = 22;

// FNV-1a over the bytes of the first `words` words.
uint64_t CheckWord(const uint64_t* w, size_t words) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < words; ++i)
        for (int b = 0; b < 8; ++b) h = (h ^ ((w[i] >> (8 * b)) & 0xFF)) * 1099511628211ull;
    return h;
}

void PutStamp(uint64_t* w, const FileStamp& s) {
    w[0] = s.file.device;
    w[1] = s.file.inode;
    w[2] = static_cast<uint64_t>(s.file.size);
    w[3] = static_cast<uint64_t>(s.changedSeconds);
    w[4] = static_cast<uint64_t>(s.changedNanoseconds);
}

FileStamp GetStamp(const uint64_t* w) {
    FileStamp s;
    s.file.device = w[0];
    s.file.inode = w[1];
    s.file.size = static_cast<int64_t>(w[2]);
    s.changedSeconds = static_cast<int64_t>(w[3]);
    s.changedNanoseconds = static_cast<int64_t>(w[4]);
    return s;
}

ChangeMark ReadMark(int fd, const std::string& path) {
    unsigned char b[kWords * 8] = {};
    ssize_t n;
    do n = ::pread(fd, b, sizeof b, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) throw FileError(ClassicNumberForErrno(errno), path, "cannot read lock " + path);
    uint64_t w[kWords] = {};
    for (size_t i = 0; i < kWords; ++i)
        for (int k = 7; k >= 0; --k) w[i] = w[i] << 8 | b[i * 8 + static_cast<size_t>(k)];
    // The words up to `words` were read, and the last of them checks those before it.
    const auto whole = [&](size_t words) {
        return n >= static_cast<ssize_t>(words * 8) && w[words - 1] == CheckWord(w, words - 1);
    };
    ChangeMark m;
    m.count = w[0];  // also an older writer's count: a new series then goes on from it
    m.ownSince = m.count;
    if (!whole(kBaseWords)) return m;
    m.series = w[1];
    m.data = GetStamp(w + 2);
    m.ownFrom = m.data;
    if (!whole(kRunWords)) return m;
    m.ownSince = w[8];
    m.ownFrom = GetStamp(w + 9);
    if (!whole(kChangeWords)) return m;
    m.takenAt = w[15];
    m.leaves.device = w[16];
    m.leaves.inode = w[17];
    m.leaves.size = static_cast<int64_t>(w[18]);
    if (!whole(kWords)) return m;
    // Planted or damaged beyond any size: the largest one, which every log is shorter than.
    m.cutFrom = static_cast<int64_t>(std::min<uint64_t>(w[20], std::numeric_limits<int64_t>::max()));
    return m;
}

uint64_t NewSeries() {
    uint64_t v = 0;
    if (::getrandom(&v, sizeof v, 0) != static_cast<ssize_t>(sizeof v)) {
        timespec t {};
        ::clock_gettime(CLOCK_REALTIME, &t);
        v = static_cast<uint64_t>(t.tv_sec) * 1000000007ull ^ static_cast<uint64_t>(t.tv_nsec) << 20 ^
            static_cast<uint64_t>(::getpid());
    }
    return v == 0 ? 1 : v;
}

}  // namespace

// The data file's own spelling first, so every spelling of its name finds one lock file.
std::string LockFileFor(std::string_view dataFile) { return ResolvePath(ResolvePath(dataFile) + ".lck"); }

void FileLock::Take(std::string_view dataFile, bool wait, bool& taken, LockReaders readers) {
    const std::string data = ResolvePath(dataFile);
    path_ = ResolvePath(data + ".lck");
    taken = false;
    for (;;) {
        bool made = false;
        fd_ = OpenOwnFile(path_, O_RDWR, made, [&](int fd) { ShareWithDataFileWriters(fd, data, readers); });
        if (fd_ < 0) ThrowForLockFile(errno, path_);
        try {
            if (!Lock(fd_, wait)) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            // Deleted or replaced while this waited: the lock on it keeps no one out.
            if (StillAtItsPath()) {
                found_ = mark_ = ReadMark(fd_, path_);
                taken = true;
                return;
            }
        } catch (...) {
            ::close(fd_);
            fd_ = -1;
            throw;
        }
        ::close(fd_);
        fd_ = -1;
    }
}

FileLock::FileLock(std::string_view dataFile, LockReaders readers) {
    bool taken = false;
    Take(dataFile, true, taken, readers);
}

std::optional<FileLock> FileLock::TryAcquire(std::string_view dataFile) {
    FileLock l;
    bool taken = false;
    l.Take(dataFile, false, taken, LockReaders::All);
    if (!taken) return std::nullopt;
    return l;
}

bool FileLock::StillAtItsPath() const {
    struct stat held {}, there {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && held.st_nlink > 0 && ::lstat(path_.c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& o) noexcept
    : fd_(o.fd_), path_(std::move(o.path_)), mark_(o.mark_), found_(o.found_) {
    o.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        path_ = std::move(o.path_);
        mark_ = o.mark_;
        found_ = o.found_;
        o.fd_ = -1;
    }
    return *this;
}

void FileLock::WriteMark() {
    uint64_t w[kWords] = {mark_.count, mark_.series};
    PutStamp(w + 2, mark_.data);
    w[kBaseWords - 1] = CheckWord(w, kBaseWords - 1);
    w[8] = mark_.ownSince;
    PutStamp(w + 9, mark_.ownFrom);
    w[kRunWords - 1] = CheckWord(w, kRunWords - 1);
    w[15] = mark_.takenAt;
    w[16] = mark_.leaves.device;
    w[17] = mark_.leaves.inode;
    w[18] = static_cast<uint64_t>(mark_.leaves.size);
    w[kChangeWords - 1] = CheckWord(w, kChangeWords - 1);
    w[20] = static_cast<uint64_t>(mark_.cutFrom);
    w[kWords - 1] = CheckWord(w, kWords - 1);
    unsigned char b[kWords * 8];
    for (size_t i = 0; i < kWords; ++i)
        for (size_t k = 0; k < 8; ++k) b[i * 8 + k] = static_cast<unsigned char>(w[i] >> (8 * k));
    ssize_t n;
    do n = ::pwrite(fd_, b, sizeof b, 0);
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof b))
        throw FileError(n < 0 ? ClassicNumberForErrno(errno) : err::DiskFull, path_, "cannot mark " + path_);
}

// A change the mark does not account for is counted as one: the count moves on to the next even
// number, in a series of its own when the lock file had none, and the own run starts there. What
// a writer that died at work left (an odd count) is counted as its own change. A file found
// smaller than the suite's writers left it (cut by hand, another file put in its place) is
// remembered as cut from that size.
void FileLock::Settle(const FileStamp& now) {
    if (mark_.Usable() && mark_.data == now) return;
    if (mark_.LeftByOwnWriter(now)) return Count(now, Change::Own);
    if (mark_.series != 0 && now.file.size < mark_.data.file.size)
        mark_.cutFrom = std::max(mark_.cutFrom, mark_.data.file.size);
    Count(now, Change::Foreign);
}

void FileLock::BeginChange(const FileIdentity& leaves) {
    mark_.count += mark_.count % 2 == 0 ? 1 : 2;
    mark_.leaves = leaves;
    WriteMark();
}

void FileLock::EndChange(const FileStamp& after) { Count(after, Change::Own); }

void FileLock::TakeAsItStands(const FileStamp& now) {
    mark_.cutFrom = 0;
    Count(now, Change::TakenAsItStands);
}

void FileLock::MadeAfresh(const FileStamp& now) {
    mark_.cutFrom = 0;
    Count(now, Change::Foreign);
}

void FileLock::Count(const FileStamp& after, Change change) {
    if (mark_.series == 0) {
        mark_.series = NewSeries();
        if (change == Change::Own) change = Change::Foreign;  // what came before the series is not known
    }
    mark_.count = (mark_.count | 1) + 1;
    mark_.leaves = {};
    if (change != Change::Own) {
        mark_.ownSince = mark_.count;
        mark_.ownFrom = after;
    }
    if (change == Change::TakenAsItStands) mark_.takenAt = mark_.count;
    Leave(after);
}

void FileLock::Appended(const FileStamp& after) {
    if (!mark_.Usable()) return EndChange(after);
    Leave(after);
}

// A file as large again as before a cut holds as much as the suite knew: the cut is done with.
void FileLock::Leave(const FileStamp& after) {
    mark_.data = after;
    if (after.file.size >= mark_.cutFrom) mark_.cutFrom = 0;
    WriteMark();
}

ChangeMark ChangeMarkOf(std::string_view dataFile) {
    const std::string path = LockFileFor(dataFile);
    // Whatever stands in its place must not stop a screen: no mark.
    ChangeMark m;
    int fd = -1;
    try {
        fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
        if (fd >= 0) m = ReadMark(fd, path);
    } catch (const RunError&) {
        m = {};
    }
    if (fd >= 0) ::close(fd);
    return m;
}

std::optional<InstanceLock> InstanceLock::TryAcquire(std::string_view lockFile) {
    const std::string path = ResolvePath(lockFile);
    InstanceLock l;
    bool made = false;
    // Every user who runs the program from this folder must be able to take it.
    const auto openToAll = [](int fd) { (void)::fchmod(fd, 0666); };
    l.fd_ = OpenOwnFile(path, O_RDWR, made, openToAll);
    if (l.fd_ >= 0) {
        if (!Lock(l.fd_, false)) return std::nullopt;
        return l;
    }
    if (errno != EACCES) ThrowForLockFile(errno, path);
    // Made by another user without rights for this one: a read lock still meets a running
    // copy's exclusive lock, and a copy started later meets this one.
    l.fd_ = OpenOwnFile(path, O_RDONLY, made, openToAll);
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

}  // namespace platform
