#include "platform/atomic.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/carried_access.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/locks.h"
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

// A shared lock on the whole file, held through `fd` until it is closed: while it is held the
// file is a live replacement's, never a leftover (RemoveDeadReplacements). It ends with the
// process, so a killed save leaves its files without one.
void MarkAsLive(int fd) {
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
    }
}

// Whether no one holds a lock on the file open at `fd` (a replacement that died, or another
// program's file): only a positive answer counts, a failure to ask is no proof.
bool NoLiveMaker(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
}

}  // namespace

AtomicReplace::Found AtomicReplace::Found::At(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return Of(st);
}

AtomicReplace::Exchange AtomicReplace::ExchangeIn(const std::string& from, const std::string& target, Found in,
                                                  Found expected) {
    // Each round: what stood at `from` goes in, and what comes out must be what was last seen (or
    // put) at the target. A plain file other than that is a save that landed there after that:
    // it goes back in the next round. Anything else (a link, a pipe) is no save: another put it
    // at `from` after the exchange, and it never goes to the target.
    Found atFrom = in, want = expected;
    for (int round = 0; round < 16; ++round) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
            return Exchange::Failed;
        const Found out = Found::At(from);
        if (out == want || !out.Plain()) return round == 0 ? Exchange::Done : Exchange::LaterStays;
        want = atFrom;
        atFrom = out;
    }
    return Exchange::LaterStays;
}

bool AtomicReplace::MoveOut(const std::string& target, const std::string& aside, Found expected) {
    if (::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0) return false;
    if (Found::At(aside) == expected) return true;
    // Another writer's file that came there meanwhile: it goes back, unless an even later one
    // stands there by now.
    (void)::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    return false;
}

AtomicReplace::AtomicReplace(std::string_view target) : target_(ResolvePath(target)) {
    std::string folder = FolderOf(target_);
    // Hidden, so folder listings never show a half-written file.
    std::string pattern = (folder.empty() ? "" : folder + "/") + "." + BaseName(target_) + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    fd_ = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowForFolderErrno(errno, "cannot write beside " + target_, target_);
    temp_ = buf.data();
    // The new file keeps the old one's permissions, ACL and user attributes, or gets the usual
    // ones for a new file.
    try {
        struct stat made {};
        if (::fstat(fd_, &made) != 0) ThrowForErrno(errno, target_);
        dev_ = made.st_dev;
        ino_ = made.st_ino;
        MarkAsLive(fd_);
        // The old file as stat finds it (links followed), held while its status, ACL and
        // attributes are read, so that all of them are of that one file.
        const int old = ::open(target_.c_str(), O_PATH | O_CLOEXEC);
        if (old < 0 && !IsNoSuchEntry(errno)) ThrowForErrno(errno, target_);
        if (old >= 0) {
            existed_ = ::fstat(old, &old_) == 0;
            const int error = errno;
            if (existed_) access_ = std::make_unique<CarriedAccess>(old, old_);
            ::close(old);
            if (!existed_) ThrowForErrno(error, target_);
        }
    } catch (const RunError&) {
        Abandon();
        throw;
    }
    mode_ = existed_ ? (old_.st_mode & 07777) : (0666 & ~CurrentUmask());
    // Set-id bits only once the file has its owner (FinishForRename). The old file's access
    // replaces what the new one took from the folder (a default ACL) before any byte is
    // written: until then it is its maker's alone.
    if (access_) {
        // Where it cannot be carried for the owner and group the file has now, FinishForRename
        // tries again for those it ends with, and refuses the rewrite where it still cannot.
        carried_ = access_->ApplyTo(fd_, mode_ & 0777);
        access_->CopyAttributesTo(fd_);
    } else {
        (void)::fchmod(fd_, mode_ & 0777);
    }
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
    ReleaseTakenOut();
}

void AtomicReplace::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void AtomicReplace::ReleaseTakenOut() {
    if (outFd_ >= 0) ::close(outFd_);
    outFd_ = -1;
    out_ = {};
}

void AtomicReplace::EndOfUnit() {
    ReleaseTakenOut();
    Close();
}

bool AtomicReplace::IsOurs(const std::string& path, bool onlyName) const {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == dev_ && st.st_ino == ino_ &&
           (!onlyName || st.st_nlink == 1);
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
        // Only the owner's bits while owner and group change: an ACL made for the group the file
        // had must never count for the next one, not even for a moment.
        (void)::fchmod(fd_, mode_ & S_IRWXU);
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
    if (access_ && changed) {
        carried_ = access_->ApplyTo(fd_, mode);  // made anew for the owner and group the file has now
        unsynced_ = true;
    } else if (access_ && (mode & 07000)) {
        (void)::fchmod(fd_, (now.st_mode & 0777) | (mode & 07000));
        unsynced_ = true;
    } else if (!access_ && (changed || (now.st_mode & 07777) != mode)) {
        (void)::fchmod(fd_, mode);
        unsynced_ = true;
    }
    // Refused, before anything changed, where the new file could not get the old one's access
    // without giving someone more.
    if (!carried_) throw FileError(err::AccessNotCarried, target_, "cannot carry the access of " + target_);
    if (synced && unsynced_) Sync();
}

bool AtomicReplace::Still(const std::string& path, const Found& file) { return file.there && Found::At(path) == file; }

bool AtomicReplace::PutInPlace(const Found& before) {
    const bool exchanged =
        before.there && before.type != S_IFDIR &&
        ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0;
    if (!exchanged && ::rename(temp_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno, target_);
    return exchanged;
}

AtomicReplace::Found AtomicReplace::TakenOut(const Found& before) const {
    const Found aside = Found::At(temp_);
    if (!aside.there || aside.type == S_IFDIR) return {};
    return aside == before || aside.Plain() ? aside : Found{};
}

void AtomicReplace::Rename(bool synced) {
    // The name must still be the file written here, with no other name: anything put in its
    // place (a link, a pipe, another file) is never renamed over the target.
    if (!IsOurs(temp_, true)) ThrowSwapped(target_);
    const Found before = Found::At(target_);
    const bool exchanged = PutInPlace(before);
    done_ = true;
    replacedExisting_ = before.there;
    // A unit's own file stays open until the unit ends, so that no other file can take its
    // number meanwhile: a roll-back knows it by that.
    if (!keepTakenOut_) Close();
    const Found takenOut = exchanged ? TakenOut(before) : Found{};
    // A plain file there is ours, or a later writer's save renamed over ours: two saves in a
    // row, and the last one stays. Anything else came in with the rename, swapped in at the
    // temporary name: the replacement failed.
    const Found now = Found::At(target_);
    if (!now.Plain()) {
        UndoSwapped(takenOut, now);
        ThrowSwapped(target_);
    }
    renamed_ = true;
    if (Still(temp_, takenOut)) {
        if (keepTakenOut_)
            HoldTakenOut(takenOut);
        else
            ::unlink(temp_.c_str());  // as a plain rename would have removed it: no bytes stay behind
    }
    if (synced) SyncFolder(FolderOf(target_));
    committed_ = true;
}

void AtomicReplace::UndoSwapped(const Found& takenOut, const Found& now) {
    if (Still(temp_, takenOut)) {
        if (now.there)
            (void)ExchangeIn(temp_, target_, takenOut, now);
        else
            (void)::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
        // Still here where a later save stood at the target: older than that save, it goes.
        if (Still(temp_, takenOut)) ::unlink(temp_.c_str());
    } else if (!replacedExisting_ && now.there) {
        (void)MoveOut(target_, temp_, now);
    }
}

void AtomicReplace::HoldTakenOut(const Found& takenOut) {
    // Marked live where it can be read; held all the same (O_PATH) where it cannot.
    if (takenOut.Plain()) outFd_ = ::open(temp_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (outFd_ < 0) outFd_ = ::open(temp_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened {};
    if (outFd_ < 0 || ::fstat(outFd_, &opened) != 0 || Found::Of(opened) != takenOut) {
        // Gone or swapped in the moment since the exchange: nothing known to put back.
        ReleaseTakenOut();
        return;
    }
    out_ = takenOut;
    MarkAsLive(outFd_);
}

void AtomicReplace::PutBack() {
    if (!renamed_) return;
    const Found own{true, dev_, ino_, S_IFREG};
    if (Still(temp_, out_)) {
        // What this file's exchange took out goes back, by exchanging it with the unit's own file,
        // and only while that is what stands there: a later save that came out instead goes back.
        switch (ExchangeIn(temp_, target_, out_, own)) {
            case Exchange::Done: {
                // What went in must be the file taken out: anything else (a link, a pipe) was
                // swapped in at the temporary name between the look and the exchange, and goes
                // out again.
                const Found in = Found::At(target_);
                if (in != out_ && in.there && !in.Plain())
                    (void)ExchangeIn(temp_, target_, own, in);
                else if (Still(temp_, own))
                    ::unlink(temp_.c_str());
                break;
            }
            case Exchange::LaterStays:
                if (Still(temp_, out_)) ::unlink(temp_.c_str());
                break;
            case Exchange::Failed:
                break;
        }
    } else if (!out_.there && !replacedExisting_) {
        // A file that was not there before goes out of the way again (moved, then looked at).
        if (MoveOut(target_, temp_, own)) ::unlink(temp_.c_str());
    }
    // Else the rename replaced the old file without an exchange (a file system that cannot
    // exchange in one step): what it took out is gone, and nothing older is put in its place.
    EndOfUnit();
    renamed_ = false;
}

void AtomicReplace::DropTakenOut() {
    if (Still(temp_, out_)) ::unlink(temp_.c_str());
    EndOfUnit();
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

// ".<name>." followed by the six letters or digits mkostemp puts in place of "XXXXXX", and with
// `old` also those names with ".old" after them: the second name of an old file that units of
// files kept beside it while they were renamed, in earlier versions.
bool IsReplacementOf(std::string_view entry, const std::string& name, bool old) {
    if (old && entry.ends_with(".old")) entry.remove_suffix(4);
    const size_t prefix = name.size() + 2;
    if (entry.size() != prefix + 6 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry[prefix - 1] != '.')
        return false;
    for (char c : entry.substr(prefix))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Removes the plain files at the leftover names of `target`'s replacements that `dead` accepts
// (given the name and its status).
template <class Dead>
int RemoveReplacementsOf(std::string_view target, bool old, Dead dead) {
    const std::string path = ResolvePath(target);
    const std::string folder = FolderOf(path);
    const std::string name = BaseName(path);
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) ThrowForFolderErrno(errno, "cannot list " + folder);
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(d))
        if (IsReplacementOf(e->d_name, name, old)) leftovers.emplace_back(e->d_name);
    ::closedir(d);
    int removed = 0;
    for (const std::string& n : leftovers) {
        const std::string p = (folder.empty() ? "" : folder + "/") + n;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !dead(p, st)) continue;
        if (::unlink(p.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace

int RemoveLeftoverReplacements(std::string_view target) {
    return RemoveReplacementsOf(target, false, [](const std::string&, const struct stat&) { return true; });
}

int RemoveDeadReplacements(std::string_view target, const timespec& now) {
    // A save at work leaves nothing unchanged so long; a killed one's files are cleared a day on.
    constexpr time_t kDeadAfter = 24 * 60 * 60;
    const auto old = [&](const struct stat& st) { return st.st_ctim.tv_sec <= now.tv_sec - kDeadAfter; };
    return RemoveReplacementsOf(target, true, [&](const std::string& p, const struct stat& st) {
        if (!old(st)) return false;
        // Opened without following a link and without waiting, and only while it is still the
        // plain file looked at; dead only when it is still there, unchanged and unmarked, right
        // before the removal.
        const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat opened {};
        const bool dead = ::fstat(fd, &opened) == 0 && AtomicReplace::Found::Of(opened) == AtomicReplace::Found::Of(st) &&
                          old(opened) && NoLiveMaker(fd) && AtomicReplace::Found::At(p) == AtomicReplace::Found::Of(st);
        ::close(fd);
        return dead;
    });
}

namespace {

// The suite's unit saves of files in the same folders take turns: from its first rename to the
// end of its roll-back, a unit holds the lock of each folder it renames in (the lock file
// ".units.lck" there while a unit holds it, which only those who may write the folder can open
// and hold, also from other workstations), one for each folder however it is named, taken in the order of the
// folders' identities so that two units never wait for each other. No roll-back then meets
// another unit's file and takes it for a later save (which would leave a failed unit's file in
// place), and no unit's clearing of leftovers meets the files another unit keeps between its
// renames. A folder whose lock cannot be had leaves the unit to the exchange-then-look rules
// alone, as for writers that take no turn.
class FolderTurns {
public:
    explicit FolderTurns(const std::vector<std::string>& folders) {
        std::map<std::pair<dev_t, ino_t>, std::string> byIdentity;
        for (const std::string& folder : folders) {
            struct stat st {};
            if (::stat(folder.empty() ? "." : folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                byIdentity.emplace(std::pair(st.st_dev, st.st_ino), folder);
        }
        for (const auto& [identity, folder] : byIdentity) {
            try {
                held_.emplace_back((folder.empty() ? "" : folder + "/") + ".units", LockReaders::WritersOnly);
            } catch (const RunError&) {
            }
        }
    }
    // The lock file goes with the turn, so that none lies about between saves: a unit waiting
    // for it finds it gone and takes the next one made there (FileLock).
    ~FolderTurns() {
        for (const FileLock& lock : held_)
            if (lock.StillAtItsPath()) ::unlink(lock.LockPath().c_str());
    }
    FolderTurns(const FolderTurns&) = delete;
    FolderTurns& operator=(const FolderTurns&) = delete;

private:
    std::vector<FileLock> held_;
};

}  // namespace

AtomicReplace& AtomicReplaceSet::Add(std::string_view target) {
    files_.push_back(std::make_unique<AtomicReplace>(target));
    AtomicReplace& made = *files_.back();
    // The leftovers of a unit killed midway go, by the folder's clock: the change time of the
    // temporary file just made there. In the folder's turn, so that no other unit is between its
    // renames, where the file its exchange took out may show an old change time (not every file
    // system changes it on an exchange). A folder that cannot be listed leaves them.
    struct stat st {};
    if (::fstat(made.fd_, &st) == 0) {
        const FolderTurns turn({FolderOf(made.TargetPath())});
        try {
            RemoveDeadReplacements(target, st.st_ctim);
        } catch (const RunError&) {
        }
    }
    return made;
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
    std::vector<std::string> folders;
    for (const auto& f : files_) folders.push_back(FolderOf(f->TargetPath()));
    const FolderTurns turn(folders);
    // What each exchange takes out of a target's place stays under its temporary name until the
    // whole unit is in place, so that a failing rename can put it back.
    std::vector<AtomicReplace*> renamed;
    for (size_t i = 0; i < files_.size(); ++i) {
        AtomicReplace& f = *files_[i];
        f.keepTakenOut_ = true;
        try {
            f.Commit();
        } catch (const RunError&) {
            // A file found swapped right after its rename has put back its own old file.
            failed_ = static_cast<int>(i);
            Abandon();
            for (auto r = renamed.rbegin(); r != renamed.rend(); ++r) (*r)->PutBack();
            throw;
        }
        renamed.push_back(&f);
    }
    for (AtomicReplace* r : renamed) r->DropTakenOut();
}

}  // namespace platform
