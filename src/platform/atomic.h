// Replacing a whole file safely: the new contents go to a fresh temporary file in the same folder,
// are flushed to disk and renamed over the target. Until Commit the old file stays as it was; an
// abandoned replacement (Abandon, destruction without Commit, a crash) leaves it untouched.
//
// Others who may write the folder (a data folder shared through a group, a sticky folder) may
// put anything at the temporary file's name at any moment. So after the making, the temporary
// file is worked only through the descriptor that made it (contents, mode, ACL, attributes,
// owner, time), never opened again by its name. Before its first byte it gets the replaced
// file's ACL and user attributes (CarriedAccess), so that nobody may open it who could not open
// the old file; it gets the replaced file's owner only once it is complete, and a
// set-id bit only together with the owner (and group) it belonged to; right before the rename
// its name must still be that file, else the replacement fails (75 on the target). Where the
// replaced file's access cannot be carried, the replacement fails too (70 on the target), and the
// old file stays.
//
// What stands at the target right after the rename decides. A plain file is this save, or a
// later writer's saved over it: two saves in a row, so the replacement is done and the later
// save stays - an older file is never put back over it. Anything else (a link, a pipe, nothing)
// came in with the rename, swapped in at the temporary name: the replacement fails, and where
// the file system exchanged the two files in one step, the file taken out goes back (without
// that step the old file is gone). What the rename took out of the target's place is removed,
// never left under the hidden name. Putting back is an exchange too, followed by a look at what
// came out: a later save that came out instead goes back in the same way, so it stays.
//
// A replacement marks its temporary file as live (a shared lock through its descriptor) for
// as long as it works on it; the lock ends with the process, so a killed save leaves files that
// RemoveDeadReplacements can tell from those of saves still at work, once they are old enough
// that no save can still be at work on them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordfile.h"

namespace platform {

class CarriedAccess;

class AtomicReplace {
public:
    // Creates the empty temporary file beside the target (resolved path). Missing folder -> 76.
    explicit AtomicReplace(std::string_view target);
    ~AtomicReplace();  // abandons unless committed
    AtomicReplace(const AtomicReplace&) = delete;
    AtomicReplace& operator=(const AtomicReplace&) = delete;

    void Append(std::string_view bytes);
    // A replaced file keeps its permissions, and its owner and group where the system allows
    // it; a new one gets the usual ones, or these (less the umask) when set.
    bool TargetExisted() const { return existed_; }
    void SetNewFileMode(unsigned mode);
    // A new file in a folder others may write too (a shared data folder) gets the folder's group
    // and other write bits (ModeForNewFileIn, umask or not), so no user locks the others out.
    void ShareWithFolder();
    // The modification time the new file shows (set after the last Append).
    void SetModifiedTime(const timespec& time);
    const std::string& TargetPath() const { return target_; }

    // fsync the temporary file (Commit does it too; a unit of several files flushes them all
    // before the first rename).
    void Flush();
    // The new file as it stands (device, inode, size): what a Commit puts in the target's place.
    FileIdentity Made() const;
    // Gives the temporary file the old file's owner and mode, fsyncs it, puts it in the target's
    // place (looking before and after), fsyncs the folder.
    void Commit();
    // The same without the fsyncs: for the program's own scratch files, which a crash may lose, so that
    // writing one never waits for the disk. Readers still never see half a file.
    void CommitUnsynced();
    // Removes the temporary file (its name only while it is still that file) and closes it.
    void Abandon();
    bool Committed() const { return done_ && committed_; }

public:
    // What stands at a name (not followed): a file's identity and type, or nothing. The type
    // counts too: the number of a file removed meanwhile may come back with a link or a pipe.
    struct Found {
        bool there = false;
        dev_t dev = 0;
        ino_t ino = 0;
        mode_t type = 0;
        static Found At(const std::string& path);
        static Found Of(const struct ::stat& st) { return {true, st.st_dev, st.st_ino, st.st_mode & S_IFMT}; }
        bool Plain() const { return there && type == S_IFREG; }
        bool operator==(const Found&) const = default;
    };

private:
    friend class AtomicReplaceSet;
    void Write(std::string_view bytes);
    void Sync();
    void FinishForRename(bool synced);
    void Rename(bool synced);
    void Close();
    // Puts the temporary file in the target's place, where `before` stood: exchanged with it
    // where the file system can (others may swap the temporary name between the last look and
    // the rename, and the old file can then be put back whole), else renamed over it. True when
    // exchanged.
    bool PutInPlace(const Found& before);
    // What the exchange took out of the target's place, now at the temporary name: the file seen
    // there right before (`before`), or a plain file (another writer's save renamed over it just
    // before). Anything else was put at the temporary name after the exchange: nothing.
    Found TakenOut(const Found& before) const;
    // What came in with the rename (`now`) is no save: the file taken out goes back - exchanged,
    // then looked at, so that a save landing meanwhile stays - or a target that was new is
    // cleared again.
    void UndoSwapped(const Found& takenOut, const Found& now);
    // A unit's file keeps what its exchange took out under the temporary name, held open (so no
    // other file can take its number while the unit lives) and marked live.
    void HoldTakenOut(const Found& takenOut);
    void ReleaseTakenOut();
    // A unit's file lets go of what it held for a roll-back: its own file and the one taken out.
    void EndOfUnit();
    // For a unit: puts back what this file's exchange took out, over its own file only; or,
    // where the target was new, moves its own file out of the way again.
    void PutBack();
    // For a unit saved whole: what the exchange took out goes.
    void DropTakenOut();
    // Whether `path`, not followed, is the file made here (and its one name, with `onlyName`).
    bool IsOurs(const std::string& path, bool onlyName) const;
    // Whether `file` stands at `path`, known by its number and type (which no other file can take
    // while it is held open).
    static bool Still(const std::string& path, const Found& file);

    enum class Exchange { Failed, Done, LaterStays };
    // Exchanges `from` (holding `in`) with `target`, where `expected` was seen, then looks at what
    // came out. A plain file but `expected`: another writer saved it there after that look, and it
    // is exchanged back (and looked at again), so the latest save stays and `in` is at `from`
    // again. Done when `expected` (or no plain file) came out; never a look first and a rename
    // after.
    static Exchange ExchangeIn(const std::string& from, const std::string& target, Found in, Found expected);
    // Moves what stands at `target` to the free name `aside` (never over a file) and looks: when
    // it is not `expected` it goes back (never over a file). True when `expected` is at `aside`.
    static bool MoveOut(const std::string& target, const std::string& aside, Found expected);

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    // The replaced file's status (owner, group, mode), while it existed.
    struct ::stat old_ {};
    mode_t mode_ = 0;  // the new file's permission bits
    std::unique_ptr<CarriedAccess> access_;  // the replaced file's ACL and user attributes
    bool carried_ = true;  // its access, for the owner and group the new file has now
    bool existed_ = false;
    bool unsynced_ = true;  // written or changed since the last Sync
    bool renamed_ = false;  // in place, not put back
    bool replacedExisting_ = false;  // something stood at the target at the rename
    bool keepTakenOut_ = false;  // a unit's file: what the exchange takes out is kept
    Found out_;  // what the exchange took out, kept at the temporary name
    int outFd_ = -1;  // holds the live mark on it
    bool done_ = false;
    bool committed_ = false;
};

// Removes the temporary files that replacements of `target` left behind when they were killed
// midway: exactly the names AtomicReplace makes for it (".<name>.XXXXXX" beside it, six letters
// or digits), no other file. Only for a caller that holds the lock every replacement of that
// file is made under, so that no replacement of it can be under way. Returns how many it removed.
int RemoveLeftoverReplacements(std::string_view target);
// The same for a file saved without such a lock (a unit of files), where other saves of it may be
// under way: only leftovers provably dead, plain files that no live replacement marks (see above)
// and that nothing changed for a day before `now` - a moment of the folder's own clock, such as
// the change time of a file just made there. Making, writing and renaming a file all change that
// stamp, so no save still at work has left one so long, also in the moments its files carry no
// mark yet (right after they were made or exchanged). Of earlier versions, the
// ".<name>.XXXXXX.old" second names of an old file go the same way. A file system that keeps no
// locks proves nothing: nothing is removed.
int RemoveDeadReplacements(std::string_view target, const timespec& now);

// Several files saved as one unit (files that must agree, such as a contest's info file and the
// Werkfile.ini that names it), in two phases: first every file goes to its temporary file
// (Add, then Append) and Flush puts them all on disk;
// only then Commit renames them, in the order they were added - the file that names the others
// last. Until Commit no old file changes; a failure anywhere removes the temporary files, and a
// rename that fails puts back the files renamed before it: what each one's exchange took out
// of the target's place (the old file, or a save that landed just before) goes back over the
// unit's own file, and a new one is removed, so the unit is saved whole or not at all - except
// where another writer has saved over one of them meanwhile: that later save stays. Where the
// file system cannot exchange in one step, a renamed file stays (what its rename took out is
// unknown, and nothing older is ever put back). Units of files in the same folders take turns:
// from the first rename to the end of a roll-back a unit holds the lock of each of its folders
// (".units.lck" there, which only those who may write the folder can hold), so
// no roll-back meets another unit's file (which it would take for a later save, leaving a failed
// unit's file in place). Add also clears the dead leftovers of units
// killed midway (RemoveDeadReplacements, by the folder's clock as its new temporary file shows
// it).
class AtomicReplaceSet {
public:
    AtomicReplaceSet() = default;
    ~AtomicReplaceSet() = default;  // the temporary files of an uncommitted unit are removed
    AtomicReplaceSet(const AtomicReplaceSet&) = delete;
    AtomicReplaceSet& operator=(const AtomicReplaceSet&) = delete;

    // Adds a file of the unit; its temporary file is made now (errors as AtomicReplace's).
    AtomicReplace& Add(std::string_view target);
    void Flush();
    void Commit();
    void Abandon();  // removes the temporary files not yet renamed (also done on a failure)
    // Which file (0-based, in the order added) the last failure of Flush or Commit was on;
    // -1 when none.
    int FailedIndex() const { return failed_; }

private:
    std::vector<std::unique_ptr<AtomicReplace>> files_;
    int failed_ = -1;
};

}  // namespace platform
