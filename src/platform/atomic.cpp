#include "platform/atomic.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace platform {

namespace {

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

AtomicReplace::AtomicReplace(std::string_view target) : target_(ResolvePath(target)) {
    std::string folder = FolderOf(target_);
    // Hidden, so folder listings never show a half-written file.
    std::string pattern = (folder.empty() ? "" : folder + "/") + "." + BaseName(target_) + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) ThrowForFolderErrno(errno, "cannot write beside " + target_, target_);
    temp_ = buf.data();
    // The new file keeps the old one's permissions, or the usual ones for a new file.
    std::optional<struct ::stat> st;
    try {
        st = StatIfPresent(target_);
    } catch (const RunError&) {
        ::close(fd);
        ::unlink(temp_.c_str());
        throw;
    }
    existed_ = st.has_value();
    // Others sharing the folder keep their rights: the owner and group as well (root may give
    // both; an owner may give a group of its own), then the mode, which a change of owner clears.
    if (existed_ && ::fchown(fd, st->st_uid, st->st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), st->st_gid);
    ::fchmod(fd, existed_ ? (st->st_mode & 07777) : (0666 & ~CurrentUmask()));
    ::close(fd);
}

void AtomicReplace::SetNewFileMode(unsigned mode) {
    if (!existed_) ::chmod(temp_.c_str(), mode & 0777 & ~CurrentUmask());
}

void AtomicReplace::ShareWithFolder() {
    if (!existed_) ::chmod(temp_.c_str(), ModeForNewFileIn(FolderOf(target_)));
}

AtomicReplace::~AtomicReplace() {
    if (!done_) Abandon();
}

// A failure on the temporary file names the target: the file the user knows, in the same folder.
void AtomicReplace::Append(std::string_view bytes) {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    int fd = ::open(temp_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) ThrowForErrno(errno, target_);
    size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            ThrowForErrno(e, target_);
        }
        put += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ThrowForErrno(errno, target_);
}

void AtomicReplace::Flush() {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowForErrno(errno, target_);
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ThrowForErrno(e, target_);
    }
    ::close(fd);
}

void AtomicReplace::Commit() {
    Flush();
    if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno, target_);
    SyncFolder(FolderOf(target_));
    done_ = committed_ = true;
}

void AtomicReplace::CommitUnsynced() {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno, target_);
    done_ = committed_ = true;
}

void AtomicReplace::Abandon() {
    if (done_) return;
    ::unlink(temp_.c_str());
    done_ = true;
}

namespace {
// ".<name>." followed by the six letters or digits mkostemp puts in place of "XXXXXX".
bool IsReplacementOf(std::string_view entry, const std::string& name) {
    const size_t prefix = name.size() + 2;
    if (entry.size() != prefix + 6 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry[prefix - 1] != '.')
        return false;
    for (char c : entry.substr(prefix))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}
}  // namespace

int RemoveLeftoverReplacements(std::string_view target) {
    const std::string path = ResolvePath(target);
    const std::string folder = FolderOf(path);
    const std::string name = BaseName(path);
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) ThrowForFolderErrno(errno, "cannot list " + folder);
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(d))
        if (IsReplacementOf(e->d_name, name)) leftovers.emplace_back(e->d_name);
    ::closedir(d);
    int removed = 0;
    for (const std::string& n : leftovers) {
        const std::string p = (folder.empty() ? "" : folder + "/") + n;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(p.c_str()) == 0) ++removed;
    }
    return removed;
}

AtomicReplace& AtomicReplaceSet::Add(std::string_view target) {
    files_.push_back(std::make_unique<AtomicReplace>(target));
    return *files_.back();
}

void AtomicReplaceSet::Flush() {
    failed_ = -1;
    for (size_t i = 0; i < files_.size(); ++i) {
        try {
            files_[i]->Flush();
        } catch (const RunError&) {
            failed_ = static_cast<int>(i);
            Abandon();
            throw;
        }
    }
}

void AtomicReplaceSet::Abandon() {
    for (auto& f : files_) f->Abandon();
}

void AtomicReplaceSet::Commit() {
    failed_ = -1;
    // An old file stays reachable under a second name (a hard link beside it) until the whole
    // unit is in place, so a failing rename can put it back.
    struct Renamed {
        std::string target, keep;
        bool existed;
    };
    std::vector<Renamed> renamed;
    for (size_t i = 0; i < files_.size(); ++i) {
        AtomicReplace& f = *files_[i];
        std::string keep;
        if (f.TargetExisted()) {
            keep = f.TempPath() + ".old";
            if (::link(f.TargetPath().c_str(), keep.c_str()) != 0) keep.clear();  // no links here
        }
        try {
            f.Commit();
        } catch (const RunError&) {
            failed_ = static_cast<int>(i);
            Abandon();
            if (!keep.empty()) ::unlink(keep.c_str());
            for (auto r = renamed.rbegin(); r != renamed.rend(); ++r) {
                if (!r->keep.empty())
                    ::rename(r->keep.c_str(), r->target.c_str());
                else if (!r->existed)
                    ::unlink(r->target.c_str());
            }
            throw;
        }
        renamed.push_back({f.TargetPath(), keep, f.TargetExisted()});
    }
    for (const Renamed& r : renamed)
        if (!r.keep.empty()) ::unlink(r.keep.c_str());
}

}  // namespace platform
