// Run-time errors: every failing operation of the run time throws a RunError carrying the
// classic error number (53 file not found, 52 bad handle, 55 already open, 62 input past end,
// 75 access / exists, 76 path not found, 61 disk full, 71 no medium, 6 overflow, ...).
// A program consults the handler in force with one catch around its step loop.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

class RunError : public std::runtime_error {
public:
    explicit RunError(int number, const std::string& what = {})
        : std::runtime_error(what.empty() ? "run-time error " + std::to_string(number) : what),
          number_(number) {}
    int number() const noexcept { return number_; }

private:
    int number_;
};

// A run-time error on one named file (as the run time resolved its path), so that a message can
// say which file and folder failed.
class FileError : public RunError {
public:
    FileError(int number, std::string path, const std::string& what = {})
        : RunError(number, what), path_(std::move(path)) {}
    const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
};

// Classic numbers used across the suite.
namespace err {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int BadFileNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int FileAlreadyExists = 58;
// The classic "Bad record length", here for a log that holds fewer records than were read from it,
// with none of the suite's own rewrites to account for it (emptied or cut short by hand, another
// log in its place).
inline constexpr int LogShortened = 59;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int DeviceUnavailable = 68;
// The classic "Permission denied", here for a rewrite refused because the new file cannot get the
// old one's access rights without giving someone more.
inline constexpr int AccessNotCarried = 70;
inline constexpr int DiskNotReady = 71;
// The classic "Disk-media error", here for a file that is damaged: larger than its format can hold.
inline constexpr int DamagedFile = 72;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace err

}  // namespace platform

namespace platform {
// True for the one failure that means "no such file or folder" (a missing entry, or a path
// through something that is not a folder). Every other failure of an existence test (no
// permission, an I/O error, a name that is too long) is an error and raises its classic number.
bool IsNoSuchEntry(int e) noexcept;
// Maps an errno value of a failed system call to the classic error number.
int ClassicNumberForErrno(int e) noexcept;
// As above, for a failure on `path`: a missing file whose folder is missing too gives 76.
int ClassicNumberForPath(int e, const std::string& path);
// Throws FileError (a RunError) for errno `e` on `path`.
[[noreturn]] void ThrowForErrno(int e, const std::string& path);
// For a failure on a folder itself (listing it, making a file in it): missing -> 76. With `file`,
// a FileError naming the file that was to be made there.
[[noreturn]] void ThrowForFolderErrno(int e, const std::string& what, const std::string& file = {});
// The classic number for any exception that reaches a program's outer catch, so that it goes
// to the program's own error report like a run-time error: a RunError keeps its number,
// std::bad_alloc (and a size no container can hold) is 7 "Out of memory", an arithmetic
// overflow 6, an index out of range 9, a system error its errno's number; anything else 51.
// Use:  catch (const std::exception& e) { ReportError(platform::ClassicNumberOf(e)); }
int ClassicNumberOf(const std::exception& e) noexcept;
// The run time's short English name of an error ("File not found" for 53, ...).
std::string ErrorName(int number);
}  // namespace platform
