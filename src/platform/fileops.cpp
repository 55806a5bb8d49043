#include "platform/fileops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/atomic.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<struct ::stat> StatIfPresent(const std::string& resolvedPath) {
    struct stat st {};
    if (::stat(resolvedPath.c_str(), &st) == 0) return st;
    if (IsNoSuchEntry(errno)) return std::nullopt;
    ThrowForErrno(errno, resolvedPath);
}

namespace {

// A descriptor closed when it goes out of scope (errno kept for the caller).
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        const int e = errno;
        if (fd >= 0) ::close(fd);
        errno = e;
    }
};

// Refuses anything at `p` but a regular file; an open with O_NOFOLLOW wants the file known by
// this name alone: a symbolic link there, or a file with other names (hard links another user
// may make to anyone's file in a shared folder), is refused too.
void RefuseUnlessRegular(const struct stat& st, const std::string& p, int flags) {
    if (S_ISLNK(st.st_mode)) throw FileError(err::PathFileAccess, p, "a symbolic link: " + p);
    if (S_ISDIR(st.st_mode)) throw FileError(err::PathFileAccess, p, "a folder: " + p);
    if (!S_ISREG(st.st_mode)) throw FileError(err::PathFileAccess, p, "not a file: " + p);
    if ((flags & O_NOFOLLOW) && st.st_nlink > 1) throw FileError(err::PathFileAccess, p, "a file with other names: " + p);
}

constexpr int kMovedMeanwhile = -2;

// Opens for real the regular file `look` (an O_PATH descriptor, `seen` its status) found at `p`:
// through the look's own name in /proc, which reaches that very file whatever is at the path by
// now. Without /proc, by the path, without waiting on what may have taken its place and
// truncating only once it is known to be that file. kMovedMeanwhile when it no longer is.
int OpenLooked(int look, const struct stat& seen, const std::string& p, int flags) {
    const int reopen = (flags & ~(O_CREAT | O_EXCL | O_NOFOLLOW)) | O_CLOEXEC;
    const std::string self = "/proc/self/fd/" + std::to_string(look);
    Descriptor fd{::open(self.c_str(), reopen)};
    const bool byPath = fd.fd < 0 && errno == ENOENT;
    if (byPath) fd.fd = ::open(p.c_str(), (reopen & ~O_TRUNC) | (flags & O_NOFOLLOW) | O_NONBLOCK);
    if (fd.fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) ThrowForErrno(errno, p);
    if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) return kMovedMeanwhile;
    if (byPath) {
        const int fl = ::fcntl(fd.fd, F_GETFL);
        if (fl < 0 || ::fcntl(fd.fd, F_SETFL, fl & ~O_NONBLOCK) != 0) ThrowForErrno(errno, p);
        if ((flags & O_TRUNC) && ::ftruncate(fd.fd, 0) != 0) ThrowForErrno(errno, p);
    }
    return std::exchange(fd.fd, -1);
}

}  // namespace

int OpenRegularFile(const std::string& p, int flags, mode_t mode) {
    if (flags & O_CREAT) flags |= O_NOFOLLOW;  // what is made here is the file of this name
    for (;;) {
        // A look first: an O_PATH open acts on nothing (no device is opened, no pipe joined).
        Descriptor look{::open(p.c_str(), O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW))};
        if (look.fd < 0) {
            if (errno != ENOENT || !(flags & O_CREAT)) return -1;
            // Nothing there: made now, exclusively, so nothing put there meanwhile is opened.
            const int made = ::open(p.c_str(), flags | O_EXCL | O_CLOEXEC, mode);
            if (made >= 0 || errno != EEXIST) return made;
            continue;  // made by another meanwhile: look at that
        }
        struct stat seen {};
        if (::fstat(look.fd, &seen) != 0) ThrowForErrno(errno, p);
        RefuseUnlessRegular(seen, p, flags);
        const int fd = OpenLooked(look.fd, seen, p, flags);
        if (fd != kMovedMeanwhile) return fd;
    }
}

int CreateReadyFile(const std::string& path, int access, mode_t mode, const std::function<void(int fd)>& prepare) {
    const std::string folder = FolderOf(path);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | access | O_CLOEXEC, mode);
    if (fd >= 0) {
        try {
            prepare(fd);
        } catch (...) {
            ::close(fd);
            throw;
        }
        // Linked by its descriptor's name in /proc, or, without /proc, by the descriptor itself
        // (allowed to root only); a name that is taken meanwhile fails with EEXIST.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0))
            return fd;
        const int e = errno;
        ::close(fd);
        errno = e;
        if (e == EEXIST) return -1;
        // No linking of it here: made in place below.
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return -1;  // else no files without a name here (an older kernel, some network file systems)
    }
    fd = ::open(path.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) prepare(fd);
    return fd;
}

mode_t ModeForNewFileIn(std::string_view folder) {
    const std::string f = ResolvePath(folder.empty() ? std::string_view(".") : folder);
    struct stat st {};
    const mode_t shared = ::stat(f.c_str(), &st) == 0 ? (st.st_mode & (S_IWGRP | S_IWOTH)) : 0;
    return S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH | shared;
}

void ShareNewFileIn(int fd, std::string_view folder) {
    const mode_t shared = ModeForNewFileIn(folder);
    if (shared & (S_IWGRP | S_IWOTH)) (void)::fchmod(fd, shared);
}

bool FileExists(std::string_view path) {
    auto st = StatIfPresent(ResolvePath(path));
    return st && S_ISREG(st->st_mode);
}

bool FolderExists(std::string_view path) {
    auto st = StatIfPresent(ResolvePath(path));
    return st && S_ISDIR(st->st_mode);
}

int64_t FileLength(std::string_view path) {
    std::string p = ResolvePath(path);
    auto st = StatIfPresent(p);
    if (!st) ThrowForErrno(ENOENT, p);
    return st->st_size;
}

void DeleteFile(std::string_view path) {
    std::string p = ResolvePath(path);
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) ThrowForErrno(errno, p);
    if (S_ISDIR(st.st_mode)) throw RunError(err::PathFileAccess, "a folder: " + p);
    if (::unlink(p.c_str()) != 0) ThrowForErrno(errno, p);
}

int DeleteMatching(std::string_view folder, std::string_view pattern) {
    std::string f = ResolvePath(folder);
    DIR* d = ::opendir(f.c_str());
    if (!d) ThrowForFolderErrno(errno, "cannot list " + f);
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (MatchesPattern(e->d_name, pattern)) names.emplace_back(e->d_name);
    ::closedir(d);
    int count = 0;
    for (const std::string& n : names) {
        std::string p = f + "/" + n;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(p.c_str()) != 0) ThrowForErrno(errno, p);
        ++count;
    }
    return count;
}

void RenameFile(std::string_view from, std::string_view to) {
    std::string a = ResolvePath(from);
    std::string b = ResolvePath(to);
    struct stat st {};
    if (::lstat(a.c_str(), &st) != 0) ThrowForErrno(errno, a);
    if (a != b && ::lstat(b.c_str(), &st) == 0)
        throw RunError(err::FileAlreadyExists, "already exists: " + b);
    if (::rename(a.c_str(), b.c_str()) != 0) ThrowForErrno(errno, b);
}

void MakeFolder(std::string_view path) {
    std::string p = ResolvePath(path);
    if (::mkdir(p.c_str(), 0777) != 0) ThrowForFolderErrno(errno, "cannot make " + p);
}

bool CreateNewFile(std::string_view path) {
    std::string p = ResolvePath(path);
    int fd = CreateReadyFile(p, O_WRONLY, 0666, [&](int made) { ShareNewFileIn(made, FolderOf(p)); });
    if (fd < 0) {
        if (errno == EEXIST) return false;
        ThrowForErrno(errno, p);
    }
    ::close(fd);
    return true;
}

namespace {

[[noreturn]] void ThrowDamaged(const std::string& path) {
    throw FileError(err::DamagedFile, path, "larger than its format can hold: " + path);
}

// Reads a file block by block into `sink`. Missing -> 53/76 (or false when `ifPresent`), a
// folder, pipe or device -> 75. With a `bound` (0 or more), a file larger than that raises 72
// before it is read, and so does one that gives more while read (it grew, or its size told less
// than it holds): the sink never gets more than the bound.
template <class Sink>
bool ReadBlocks(std::string_view path, Sink sink, bool ifPresent = false, int64_t bound = -1) {
    std::string p = ResolvePath(path);
    int fd = OpenRegularFile(p, O_RDONLY);
    if (fd < 0) {
        if (ifPresent && IsNoSuchEntry(errno)) return false;
        ThrowForErrno(errno, p);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    size_t block = 1 << 16;
    if (bound >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) ThrowForErrno(errno, p);
        if (st.st_size > bound) ThrowDamaged(p);
        block = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(block), bound + 1));
    }
    std::vector<char> buf(block);
    int64_t total = 0;
    for (;;) {
        // One byte past the bound is enough to know the file is larger.
        const size_t want = bound >= 0 ? static_cast<size_t>(std::min<int64_t>(
                                             static_cast<int64_t>(buf.size()), bound + 1 - total))
                                       : buf.size();
        ssize_t n = ::read(fd, buf.data(), want);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowForErrno(errno, p);
        }
        if (n == 0) break;
        total += n;
        if (bound >= 0 && total > bound) ThrowDamaged(p);
        sink(std::string_view(buf.data(), static_cast<size_t>(n)));
    }
    return true;
}

}  // namespace

std::string ReadWholeFile(std::string_view path, int64_t bound) {
    std::string data;
    ReadBlocks(path, [&](std::string_view block) { data += block; }, false, std::max<int64_t>(bound, 0));
    return data;
}

std::optional<std::string> ReadWholeFileIfPresent(std::string_view path, int64_t bound) {
    std::string data;
    if (!ReadBlocks(path, [&](std::string_view block) { data += block; }, true, std::max<int64_t>(bound, 0)))
        return std::nullopt;
    return data;
}

void ReadFileBlocks(std::string_view path, const std::function<void(std::string_view block)>& sink) {
    ReadBlocks(path, sink);
}

bool FileHoldsExactly(std::string_view path, std::string_view bytes) {
    size_t at = 0;
    bool same = true;
    const auto compare = [&](std::string_view block) {
        same = same && bytes.substr(at, block.size()) == block;
        at += block.size();
    };
    try {
        if (!ReadBlocks(path, compare, true, static_cast<int64_t>(bytes.size()))) return false;
    } catch (const FileError& e) {
        if (e.number() != err::DamagedFile) throw;
        return false;  // longer than the bytes
    }
    return same && at == bytes.size();
}

void WriteWholeFile(std::string_view path, std::string_view data) {
    AtomicReplace tx(path);
    tx.Append(data);
    tx.Commit();
}

void WriteSharedFile(std::string_view path, std::string_view data) {
    AtomicReplace tx(path);
    tx.ShareWithFolder();
    tx.Append(data);
    tx.Commit();
}

void WriteScratchFile(std::string_view path, std::string_view data) {
    // Most writes give the bytes already there (tables that did not change): a read is far
    // cheaper than a rename, which waits for the file system's journal on a busy disk.
    if (FileHoldsExactly(path, data)) return;
    AtomicReplace tx(path);
    tx.Append(data);
    tx.CommitUnsynced();
}

void CopyFile(std::string_view from, std::string_view to, const CopyOptions& options) {
    if (!FileExists(from)) ReadBlocks(from, [](std::string_view) {});  // the source's own error
    const std::optional<struct ::stat> source = StatIfPresent(ResolvePath(from));
    AtomicReplace tx(to);
    // A new copy of a program must stay runnable: it takes the source's permissions.
    if (!tx.TargetExisted()) {
        if (options.newFileMode >= 0)
            tx.SetNewFileMode(static_cast<unsigned>(options.newFileMode));
        else if (source)
            tx.SetNewFileMode(source->st_mode & 0777);
    }
    ReadBlocks(from, [&](std::string_view block) { tx.Append(block); });
    // Set before the rename, so the target never shows the copy's own time.
    if (options.keepModifiedTime && source) tx.SetModifiedTime(source->st_mtim);
    tx.Commit();
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with one back-track point for the last "*".
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace platform
