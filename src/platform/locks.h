// Locks between processes and workstations.
//
// FileLock: the exclusive lock under which the QSO file is written. It is an open-file-description
// lock (fcntl F_OFD_SETLKW) on the sibling file "<file name>.lck" (e.g. "PACC26.QLG.lck" beside
// "PACC26.QLG"). Another process waits for it; closing some other descriptor of the same files
// does not drop it; it is released when the FileLock is destroyed (or the process ends). Never
// hold one while waiting for the user.
// - The lock file is only ever a plain file of its own: never opened through a symbolic link,
//   and a link, a file with other names (hard links), a folder, pipe or device in its place is
//   refused with 75 naming the lock file, so nothing planted there is locked, written, given
//   away or opened up.
// - The lock holds only while the file locked is the one at the path: one deleted or replaced
//   meanwhile (a user clearing "stale" locks, a folder restored) is let go and the file now at
//   the path is locked instead. A writer asks StillAtItsPath right before it writes.
// - Several users may share the data folder: a lock file this program makes is readable and
//   writable for everyone who may write the data file (its group and other write bits, and,
//   where the system allows it, its owner and group), whatever the umask, from the moment it
//   appears (it is linked in place only once it has them, so a program killed midway leaves none
//   that others cannot open). A lock file made by
//   someone else is never changed in owner or mode; one that cannot be opened raises a
//   FileError naming it (75 no rights, 76 no folder).
//
// The lock file also keeps the data file's change mark (ChangeMark): a random series made with
// the lock file, a change count, and the data file as its last writer left it. Every writer, under
// the lock: first counts any change the mark does not account for (Settle: a writer killed
// midway, a change by hand, a new lock file), then either appends and notes the file as it left
// it (Appended), or raises the count to odd before it writes anything but an append and to even
// again when done (BeginChange, EndChange). So a reader that keeps the file in memory knows, from
// the mark read without the lock, whether it may take in only what was appended since, and
// whether a file that now holds fewer records than it read was made so by one of the suite's own
// rewrites (ownSince, ownFrom) or in some other way (by hand, a share mounted at the wrong place).
// A writer that replaces the file or writes it in place records what it leaves before it starts,
// so a change killed midway accounts only for the file before it or the one it left. An
// operator's decision to go on in a file found shorter is recorded too (takenAt), so that it is
// asked once, not by every workstation.
// A writer vouches for what it writes only as far as what it read was vouched for: a file that a
// change the mark did not account for left smaller than the suite's writers left it (cut by
// hand) stays unaccounted for through every later change of the suite's own writers (cutFrom),
// until the operator takes it as it stands, the suite makes the file afresh, or it is as large
// again as before the cut.
// A lock file of the older kind (the mark without ownSince) is read as one whose own run starts
// at its count; an older writer that writes the mark leaves the run unreadable, which starts it
// anew the same way (and leaves neither a decision, nor what a change at work leaves, nor a cut).
//
// InstanceLock: a non-blocking lock for "only one copy of this program in this program folder",
// open to every user (mode 0666 when this program makes it); a guard file another user made
// without rights for this one is taken as a shared read lock, which still meets a running copy.
// Its file follows the same rules: no links, a plain file only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/recordfile.h"

namespace platform {

struct ChangeMark {
    uint64_t series = 0;  // 0: none (no lock file, none of this kind, unreadable, half written)
    uint64_t count = 0;   // odd while a writer is at work (or died at work)
    FileStamp data;       // the data file as the last writer left it
    // Since when every change was one of the suite's own writes: from count `ownSince` on, the
    // data file as it stood then (`ownFrom`), the file was only appended to, written in place
    // or rewritten by writers that kept the mark (LeftByOwnWriter, a writer that died at work
    // included). A change the mark did not account for (counted by Settle), a new series, or a
    // mark that older writers kept starts it anew at the mark's count.
    uint64_t ownSince = 0;
    FileStamp ownFrom;
    // The count at which an operator took the data file as it stood (TakeAsItStands), 0 for
    // never: while the own run begins there, a copy read before it takes the file as it is.
    uint64_t takenAt = 0;
    // What the writer at work (an odd count) leaves: the file it writes in place, or the new file
    // it renames into the data file's place. Size -1: not known (a writer of an older kind).
    FileIdentity leaves;
    // The size the suite's writers had left the data file at, where a change the mark did not
    // account for found it smaller (the largest such size, where that happened more than once);
    // 0 for none. Above the size the mark holds (`data`) while it is kept: the file as it stands
    // is then no file the suite's writers vouch for, whatever they changed since.
    int64_t cutFrom = 0;
    // A mark a copy may compare with the one it was read at.
    bool Usable() const { return series != 0 && count % 2 == 0; }
    // The own run began with an operator's decision to go on in the file as it stood.
    bool RunTakenAsItStood() const { return takenAt != 0 && takenAt == ownSince; }
    // The data file as it stands (`now`) is as the suite's writers left it: as the mark holds it,
    // or, while a writer is at work or died at it (an odd count), the file before the change (no
    // writer of the suite shortens a file in place) or the one the writer said it leaves.
    bool LeftByOwnWriter(const FileStamp& now) const {
        if (series == 0) return false;
        if (count % 2 == 0) return data == now;
        if (now.file.SameFile(data.file) && now.file.size == data.file.size) return true;
        return leaves.size >= 0 && now.file == leaves;
    }
};

// Who may open a lock file this program makes: everyone (who may read the change mark), or only
// those who may write it, for a lock without a mark that no one else may hold.
enum class LockReaders { All, WritersOnly };

class FileLock {
public:
    // Blocks until the lock on the sibling of dataFile is held. Missing folder -> 76, a lock
    // file that cannot be opened or is no plain file of its own -> 75 (FileError with its path).
    explicit FileLock(std::string_view dataFile, LockReaders readers = LockReaders::All);
    ~FileLock();
    FileLock(FileLock&& o) noexcept;
    FileLock& operator=(FileLock&& o) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Without waiting: empty when another process holds it.
    static std::optional<FileLock> TryAcquire(std::string_view dataFile);
    const std::string& LockPath() const { return path_; }
    // The file locked is still the one at its path (not deleted or replaced meanwhile).
    bool StillAtItsPath() const;

    // The change mark as taken with the lock, and as this holder changed it since.
    const ChangeMark& Mark() const { return mark_; }
    // The change mark as it was found when the lock was taken, before this holder settled it: a
    // copy read at that very mark, of the file as it stands, is fresh whatever Settle counted.
    const ChangeMark& Found() const { return found_; }
    // A writer's steps (see above); each writes the mark at once. `now`/`after`: the data file
    // as it stands before and after the write.
    void Settle(const FileStamp& now);
    // `leaves`: the file the change will leave in the data file's place (itself, for a write in
    // place), recorded before anything is written, so that a change killed midway is known by it.
    void BeginChange(const FileIdentity& leaves);
    void EndChange(const FileStamp& after);
    void Appended(const FileStamp& after);
    // Instead of Settle: the operator decided to go on in the data file as it stands (`now`).
    // Counted as a change of its own, and recorded, so that no copy read before it asks again
    // about this file; no cut is remembered any more.
    void TakeAsItStands(const FileStamp& now);
    // Instead of Settle: the suite made the data file afresh (`now`, a new contest). Counted as a
    // change the mark did not account for (a copy of the file before is asked about), but as no
    // cut: what the file before held is no longer known.
    void MadeAfresh(const FileStamp& now);

private:
    // What a counted change was.
    enum class Change {
        Own,              // by one of the suite's writers that kept the mark: the own run goes on
        Foreign,          // one the mark did not account for: the own run starts anew
        TakenAsItStands,  // the operator's decision: the own run starts anew, as decided
    };
    FileLock() = default;
    void Take(std::string_view dataFile, bool wait, bool& taken, LockReaders readers);
    // Counts a change: to the next even count, the file as `after`.
    void Count(const FileStamp& after, Change change);
    // The file as the suite's writers leave it, written in the mark.
    void Leave(const FileStamp& after);
    void WriteMark();
    int fd_ = -1;
    std::string path_;
    ChangeMark mark_, found_;
};

std::string LockFileFor(std::string_view dataFile);  // resolved path + ".lck"

// The change mark of dataFile read without the lock, without waiting and without creating
// anything. Read it before the data: a change made after it is seen next time. No lock file, or
// one that cannot be read or holds no whole mark (a pipe or folder in its place, no rights, a
// writer of an older kind), gives a mark that is not Usable: the reader reads the whole file, and
// the failure itself is met, with its message, by the next writer that needs the lock.
ChangeMark ChangeMarkOf(std::string_view dataFile);

class InstanceLock {
public:
    // Takes the lock file (e.g. "temp/Quaminpt.run") without waiting; empty when another copy
    // holds it. The lock lasts until destruction or the end of the process.
    static std::optional<InstanceLock> TryAcquire(std::string_view lockFile);
    ~InstanceLock();
    InstanceLock(InstanceLock&& o) noexcept;
    InstanceLock& operator=(InstanceLock&& o) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    InstanceLock() = default;
    int fd_ = -1;
};

}  // namespace platform
