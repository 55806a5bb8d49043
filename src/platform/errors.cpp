/*
 * Translates failures into the classic error numbers and their texts. An errno goes through one
 * switch, refined by a look at the parent folder when a path is known, and is then thrown as a
 * RunError or FileError. In the other direction, a caught exception is reduced to its number
 * again, using the same switch for system errors.
 */
#include "platform/errors.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace platform {

bool IsNoSuchEntry(int e) noexcept { return e == ENOENT || e == ENOTDIR; }

int ClassicNumberForErrno(int e) noexcept {
    switch (e) {
    case ENOENT: return err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    // An entry that is in the way, in use or not permitted ends as the same number, 75, so the
    // cause cannot be told from it.
    case EEXIST:
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ENOTEMPTY:
    case EISDIR:
    case ETXTBSY: return err::PathFileAccess;
    case ENOSPC:
    // A used-up quota and a file over the size limit count as a full disk.
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return err::DiskNotReady;
    case ENAMETOOLONG:
    case EINVAL: return err::BadFileName;
    case EMFILE:
    case ENFILE: return 67;  // too many files
    case EIO: return 57;     // device I/O error
    case EXDEV: return 74;   // rename across disks
    case ENOMEM: return err::OutOfMemory;
    default: return err::DeviceUnavailable;
    }
}

}  // namespace platform

#include <sys/stat.h>

namespace platform {

int ClassicNumberForPath(int e, const std::string& path) {
    // Only ENOENT is ambiguous, since the system gives it for a missing file and a missing folder
    // alike.
    if (e != ENOENT) return ClassicNumberForErrno(e);
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return err::FileNotFound;  // the working folder exists
    // For "/a.txt" the slash is at 0 and substr would give an empty parent, so the root is named
    // outright.
    std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    // For "/data/x/a.txt" the result is 76 when "/data/x" is missing and 53 when only the file is.
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return err::PathNotFound;
    return err::FileNotFound;
}

void ThrowForErrno(int e, const std::string& path) {
    int number = ClassicNumberForPath(e, path);
    throw FileError(number, path, ErrorName(number) + ": " + path);
}

void ThrowForFolderErrno(int e, const std::string& what, const std::string& file) {
    // Here the folder itself is the object, so ENOENT becomes 76 and not the 53 that the switch
    // would give.
    const int number = e == ENOENT || e == ENOTDIR ? err::PathNotFound : ClassicNumberForErrno(e);
    if (!file.empty()) throw FileError(number, file, what);
    throw RunError(number, what);
}

// The casts work on pointers and yield null on a mismatch instead of throwing, which noexcept
// relies on.
int ClassicNumberOf(const std::exception& e) noexcept {
    // FileError derives from RunError, so it keeps its number here too.
    if (const auto* run = dynamic_cast<const RunError*>(&e)) return run->number();
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
        return err::OutOfMemory;
    if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e))
        return err::Overflow;
    if (dynamic_cast<const std::out_of_range*>(&e)) return 9;
    // Only these two categories carry errno values. A code of another one, such as a stream
    // failure's, would be misread by the switch and falls through to 51.
    if (const auto* sys = dynamic_cast<const std::system_error*>(&e))
        if (sys->code().category() == std::generic_category() || sys->code().category() == std::system_category())
            return ClassicNumberForErrno(sys->code().value());
    return 51;  // internal error
}

// Numbers without an entry still get a text, so ThrowForErrno can build its message, such as "Disk
// full: /data/a", from whatever number it was given.
std::string ErrorName(int number) {
    switch (number) {
    case 5: return "Illegal function call";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 25: return "Device fault";
    case 27: return "Out of paper";
    case 51: return "Internal error";
    case err::BadFileNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::BadFileMode: return "Bad file mode";
    case err::FileAlreadyOpen: return "File already open";
    case 57: return "Device I/O error";
    case err::FileAlreadyExists: return "File already exists";
    case err::LogShortened: return "Bad record length";
    case err::DiskFull: return "Disk full";
    case err::InputPastEnd: return "Input past end of file";
    case err::BadRecordNumber: return "Bad record number";
    case err::BadFileName: return "Bad file name";
    case 67: return "Too many files";
    case err::DeviceUnavailable: return "Device unavailable";
    case err::AccessNotCarried: return "Permission denied";
    case err::DiskNotReady: return "Disk not ready";
    case err::DamagedFile: return "Disk-media error";
    case err::PathFileAccess: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    default: return "Unprintable error";
    }
}

}  // namespace platform
