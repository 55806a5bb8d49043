#include "platform/atomic.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Something else stands at the temporary file's name, or at the target's right after the rename.
[[noreturn]] void ThrowSwapped(const std::string& target) {
    throw FileError(err::PathFileAccess, target, "not the file written for " + target);
}

}  // namespace

AtomicReplace::AtomicReplace(std::string_view target) : target_(ResolvePath(target)) {
    std::string folder = FolderOf(target_);
    // Hidden, so folder listings never show a half-written file.
    std::string pattern = (folder.empty() ? "" : folder + "/") + "." + BaseName(target_) + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    fd_ = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowForFolderErrno(errno, "cannot write beside " + target_, target_);
    temp_ = buf.data();
    // The new file keeps the old one's permissions, or the usual ones for a new file.
    std::optional<struct ::stat> st;
    try {
        struct stat made {};
        if (::fstat(fd_, &made) != 0) ThrowForErrno(errno, target_);
        dev_ = made.st_dev;
        ino_ = made.st_ino;
        st = StatIfPresent(target_);
    } catch (const RunError&) {
        Abandon();
        throw;
    }
    existed_ = st.has_value();
    if (existed_) old_ = *st;
    mode_ = existed_ ? (st->st_mode & 07777) : (0666 & ~CurrentUmask());
    // Set-id bits only once the file has its owner (FinishForRename).
    (void)::fchmod(fd_, mode_ & 0777);
}

void AtomicReplace::SetNewFileMode(unsigned mode) {
    if (existed_ || fd_ < 0) return;
    mode_ = mode & 0777 & ~CurrentUmask();
    (void)::fchmod(fd_, mode_);
}

void AtomicReplace::ShareWithFolder() {
    if (existed_ || fd_ < 0) return;
    mode_ = ModeForNewFileIn(FolderOf(target_));
    (void)::fchmod(fd_, mode_);
}

void AtomicReplace::SetModifiedTime(const timespec& time) {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    const struct timespec times[2] = {{0, UTIME_OMIT}, time};
    if (::futimens(fd_, times) != 0) ThrowForErrno(errno, target_);
    unsynced_ = true;
}

AtomicReplace::~AtomicReplace() {
    if (!done_) Abandon();
    Close();
}

void AtomicReplace::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AtomicReplace::IsOurs(const std::string& path, bool onlyName) const {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == dev_ && st.st_ino == ino_ &&
           (!onlyName || st.st_nlink == 1);
}

bool AtomicReplace::SavedOverMeanwhile() const {
    struct stat st {};
    return ::lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_dev == dev_ && st.st_ino == ino_);
}

// A failure on the temporary file names the target: the file the user knows, in the same folder.
void AtomicReplace::Write(std::string_view bytes) {
    size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + put, bytes.size() - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowForErrno(errno, target_);
        }
        put += static_cast<size_t>(n);
    }
    unsynced_ = true;
}

void AtomicReplace::Append(std::string_view bytes) {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    Write(bytes);
}

void AtomicReplace::Sync() {
    if (::fsync(fd_) != 0) ThrowForErrno(errno, target_);
    unsynced_ = false;
}

FileIdentity AtomicReplace::Made() const {
    FileIdentity id;
    struct ::stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) {
        id.device = st.st_dev;
        id.inode = st.st_ino;
        id.size = st.st_size;
    }
    return id;
}

void AtomicReplace::Flush() {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    Sync();
}

void AtomicReplace::FinishForRename(bool synced) {
    if (done_) throw RunError(err::BadFileNumber, "replacement already finished");
    struct stat now {};
    if (::fstat(fd_, &now) != 0) ThrowForErrno(errno, target_);
    // The replaced file's owner and group (root may give both; an owner may give a group of its
    // own) only now that the contents are complete: from then on that owner may do with the
    // file as it likes. Then the mode again, which a change of owner clears of set-id bits.
    bool changed = false;
    if (existed_ && (now.st_uid != old_.st_uid || now.st_gid != old_.st_gid)) {
        if (::fchown(fd_, old_.st_uid, old_.st_gid) != 0)
            (void)::fchown(fd_, static_cast<uid_t>(-1), old_.st_gid);
        if (::fstat(fd_, &now) != 0) ThrowForErrno(errno, target_);
        changed = true;
    }
    // A set-id bit goes only with the owner (and group) it belonged to: on a file of the writer
    // it would run the old owner's bytes as the writer.
    mode_t mode = mode_;
    if (existed_ && now.st_uid != old_.st_uid) mode &= ~(S_ISUID | S_ISGID | S_ISVTX);
    if (existed_ && now.st_gid != old_.st_gid) mode &= ~S_ISGID;
    if (changed || (now.st_mode & 07777) != mode) {
        (void)::fchmod(fd_, mode);
        unsynced_ = true;
    }
    if (synced && unsynced_) Sync();
}

void AtomicReplace::Rename(bool synced) {
    // The name must still be the file written here, with no other name: anything put in its
    // place (a link, a pipe, another file) is never renamed over the target.
    if (!IsOurs(temp_, true)) ThrowSwapped(target_);
    // Others may still swap the name between that look and the rename. So the old file is not
    // renamed over but exchanged with the new one (where the file system can), and can be put
    // back whole when what landed at the target is no plain file; a new target is moved back
    // out of the way.
    struct stat old {};
    const bool existing = ::lstat(target_.c_str(), &old) == 0;
    const bool exchanged = existing && !S_ISDIR(old.st_mode) &&
                           ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0;
    if (!exchanged && ::rename(temp_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno, target_);
    done_ = renamed_ = true;
    Close();
    // What the exchange took out of the target's place, now at the temporary name: the old file,
    // or the save of another writer who renamed over it just before.
    struct stat aside {};
    const bool displaced = exchanged && ::lstat(temp_.c_str(), &aside) == 0 && !S_ISDIR(aside.st_mode);
    const auto stillAside = [&] {
        struct stat st {};
        return displaced && ::lstat(temp_.c_str(), &st) == 0 && st.st_dev == aside.st_dev && st.st_ino == aside.st_ino;
    };
    // A plain file there is ours, or a later writer's save renamed over ours: two saves in a
    // row, and the last one stays. Anything else (a link, a pipe, nothing) is no save: it came
    // in with the rename, swapped in at the temporary name, so the rewrite failed and the file
    // it took out goes back.
    struct stat now {};
    const bool there = ::lstat(target_.c_str(), &now) == 0;
    if (!there || !S_ISREG(now.st_mode)) {
        if (stillAside())
            renamed_ = there ? ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0
                             : ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0;
        else if (!existing && there)
            renamed_ = ::renameat2(AT_FDCWD, target_.c_str(), AT_FDCWD, temp_.c_str(), RENAME_NOREPLACE) != 0;
        ThrowSwapped(target_);
    }
    // The file taken out goes, as a plain rename would have removed it: no bytes stay behind
    // under the hidden name.
    if (stillAside()) ::unlink(temp_.c_str());
    if (synced) SyncFolder(FolderOf(target_));
    committed_ = true;
}

void AtomicReplace::Commit() {
    FinishForRename(true);
    Rename(true);
}

void AtomicReplace::CommitUnsynced() {
    FinishForRename(false);
    Rename(false);
}

void AtomicReplace::Abandon() {
    if (done_) return;
    // Only our own file's name: what another put there is left to its owner.
    if (fd_ >= 0 && IsOurs(temp_, false)) ::unlink(temp_.c_str());
    Close();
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

namespace {

// An old file kept under a second name beside it (a hard link, never followed) while a unit is
// renamed, so that a failure can put it back. Others may put anything at that name too: the
// name is used only while it is still the link made here.
struct Kept {
    std::string name;
    dev_t dev = 0;
    ino_t ino = 0;

    bool Still() const {
        struct stat st {};
        return !name.empty() && ::lstat(name.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
    }
    // Only over the unit's own file, or over no file at all (something swapped in at the
    // rename): a plain file another writer saved there meanwhile stays, and the old one goes.
    void PutBack(const std::string& target, bool savedOverMeanwhile) const {
        if (savedOverMeanwhile)
            Drop();
        else if (Still())
            ::rename(name.c_str(), target.c_str());
    }
    void Drop() const {
        if (Still()) ::unlink(name.c_str());
    }
};

Kept Keep(const std::string& target, const std::string& name) {
    Kept k;
    struct stat st {};
    if (::link(target.c_str(), name.c_str()) != 0) return k;  // no links here: nothing to put back
    if (::lstat(name.c_str(), &st) != 0) return k;
    k.name = name;
    k.dev = st.st_dev;
    k.ino = st.st_ino;
    return k;
}

}  // namespace

void AtomicReplaceSet::Commit() {
    failed_ = -1;
    // An old file stays reachable under a second name until the whole unit is in place, so a
    // failing rename can put it back.
    struct Renamed {
        AtomicReplace* file;
        Kept kept;
    };
    std::vector<Renamed> renamed;
    for (size_t i = 0; i < files_.size(); ++i) {
        AtomicReplace& f = *files_[i];
        const Kept kept = f.TargetExisted() ? Keep(f.TargetPath(), f.temp_ + ".old") : Kept{};
        try {
            f.Commit();
        } catch (const RunError&) {
            failed_ = static_cast<int>(i);
            // Renamed but found swapped right after: put back as the others.
            if (f.renamed_)
                renamed.push_back({&f, kept});
            else
                kept.Drop();
            Abandon();
            for (auto r = renamed.rbegin(); r != renamed.rend(); ++r) {
                if (!r->kept.name.empty())
                    r->kept.PutBack(r->file->TargetPath(), r->file->SavedOverMeanwhile());
                else if (!r->file->TargetExisted() && r->file->IsOurs(r->file->TargetPath(), false))
                    ::unlink(r->file->TargetPath().c_str());
            }
            throw;
        }
        renamed.push_back({&f, kept});
    }
    for (const Renamed& r : renamed) r.kept.Drop();
}

}  // namespace platform
