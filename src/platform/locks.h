// Locks between processes and workstations.
//
// FileLock: the exclusive lock under which the QSO file is written. It is an open-file-description
// lock (fcntl F_OFD_SETLKW) on the sibling file "<file name>.lck" (e.g. "PACC26.QLG.lck" beside
// "PACC26.QLG"), which is created when missing and never replaced or deleted. Another process
// waits for it; closing some other descriptor of the same files does not drop it; it is released
// when the FileLock is destroyed (or the process ends). Never hold one while waiting for the user.
// Several users may share the data folder: the lock file is made readable and writable for
// everyone who may write the data file (its group and other write bits, its owner and group
// where the system allows), whatever the umask; one that still cannot be opened raises a
// FileError naming it (75 no rights, 76 no folder).
//
// The lock file also keeps the file's change count: a number that every writer of the data file
// raises, under the lock, after it wrote anything but an append (a record written in place, a
// rewrite, an append it had to take back). Length and identity show appends and replacements;
// the count shows the rest, so a reader that keeps the file in memory knows when to read it anew.
//
// InstanceLock: a non-blocking lock for "only one copy of this program in this program folder",
// open to every user (mode 0666); a lock file another user made without rights for this one is
// taken as a shared read lock, which still meets a running copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileLock {
public:
    // Blocks until the lock on the sibling of dataFile is held. Missing folder -> 76, a lock
    // file that cannot be opened -> 75 (FileError with its path).
    explicit FileLock(std::string_view dataFile);
    ~FileLock();
    FileLock(FileLock&& o) noexcept;
    FileLock& operator=(FileLock&& o) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Without waiting: empty when another process holds it.
    static std::optional<FileLock> TryAcquire(std::string_view dataFile);
    const std::string& LockPath() const { return path_; }

    // The change count (0 for a lock file that holds none yet), and raising it by one.
    uint64_t ChangeCount() const;
    void CountChange();

private:
    FileLock() = default;
    int fd_ = -1;
    std::string path_;
};

std::string LockFileFor(std::string_view dataFile);  // resolved path + ".lck"

// The change count of dataFile read without the lock and without creating anything (0 when
// there is no lock file yet). Read it before the data: a change made after it is seen next time.
// A lock file that cannot be read (no rights, a folder or pipe in its place) gives
// kChangeCountUnknown, which a reader takes as "changed": it reads the whole file, and the
// failure itself is met, with its message, by the next writer that needs the lock.
inline constexpr uint64_t kChangeCountUnknown = ~uint64_t{0};
uint64_t ChangeCountOf(std::string_view dataFile);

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
