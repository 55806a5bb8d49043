// File operations that stand in for the shell commands (copy, del/Erase, rename, md) and the
// existence tests. Paths go through ResolvePath; failures raise RunError with the classic number.
//
// Existence tests answer "absent" only for "no such file or folder" (IsNoSuchEntry, errors.h).
// Any other failure to look (no permission on a folder, an I/O error, a name that is too long)
// raises its classic number (75, 57, 64 ...): an unreadable data folder is never an empty one.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool FileExists(std::string_view path);    // a regular file (or a link to one); a folder: false
bool FolderExists(std::string_view path);  // a folder (or a link to one); a file: false
// Length in bytes; missing -> 53.
int64_t FileLength(std::string_view path);
// The status of an already resolved path (links followed); empty when there is no such entry.
std::optional<struct ::stat> StatIfPresent(const std::string& resolvedPath);
// Opens a resolved path that must hold a regular file (a log, a table, a settings file) with
// the open(2) flags given (close-on-exec added). What is there is known to be a regular file
// before it is opened: it is looked at first without opening it (O_PATH), so a device behind a
// link is never opened and a pipe never joined or waited on; anything but a regular file (a
// folder, pipe, socket, device) raises 75. With O_NOFOLLOW among the flags the file must be known
// by this name alone: a symbolic link there, or a file with other names (hard links), raises 75
// too (a file that is written must never be someone else's file reached by another name); a
// creating open (O_CREAT) is one of these and makes a missing file exclusively. Each of these
// raises a FileError naming the path. When the open itself fails, -1 with errno set, so the
// caller keeps its own rules for a missing file.
int OpenRegularFile(const std::string& resolvedPath, int flags, mode_t mode = 0666);
// Makes a new file at a resolved path that is complete when it appears there: it is made without
// a name in its folder, given its owner and rights by `prepare`, and only then linked in place,
// so that a program killed midway leaves no file at all, never one that others cannot open.
// Returns the descriptor (open with `access`, close-on-exec), or -1 with errno: EEXIST when
// something is there already, the system's error otherwise. Where the file system cannot make a
// file without a name, the file is made in place (exclusively, never through a link) and
// prepared right after.
int CreateReadyFile(const std::string& resolvedPath, int access, mode_t mode,
                    const std::function<void(int fd)>& prepare);
// The permission bits for a file the program has just created in `folder`: readable by all,
// writable by its owner and by whoever else the folder lets write (a folder shared with the
// group or everyone, as a data folder on a shared PC or server). Applied with fchmod right after
// creating the file, so the umask does not take them away.
mode_t ModeForNewFileIn(std::string_view folder);
// Gives the file just made (open as fd) those bits when `folder` is one others may write; in a
// folder of its own it keeps the usual ones (the umask's).
void ShareNewFileIn(int fd, std::string_view folder);

// Missing -> 53; a folder -> 75.
void DeleteFile(std::string_view path);
// Deletes the files of a folder whose names match a pattern with "*" and "?" (without regard to
// case); returns how many. No match is no error.
int DeleteMatching(std::string_view folder, std::string_view pattern);
// Missing source -> 53; an existing target -> 58; folder of the target missing -> 76.
void RenameFile(std::string_view from, std::string_view to);
// Existing folder (or file) -> 75; missing parent -> 76.
void MakeFolder(std::string_view path);
// Creates an empty file only when nothing of that name is there (exclusively, so two
// workstations never both take it for new): true when this call created it, false when it was
// there already (it is left untouched). In a folder others may write it gets their write bits
// (ModeForNewFileIn) before it appears. Missing folder -> 76; other failures raise.
bool CreateNewFile(std::string_view path);
// How CopyFile treats what is not the bytes.
struct CopyOptions {
    // The copy takes the source's modification time (as an install keeps a program's date).
    bool keepModifiedTime = false;
    // Permissions of a target that did not exist (less the umask); -1: the source's. A replaced
    // target always keeps its own.
    int newFileMode = -1;
};
// Copies a file byte for byte; the target is written to a temporary file beside it, flushed and
// renamed over it, so a failed or interrupted copy leaves an existing target as it was and no
// temporary file behind. Missing source -> 53; a folder in the target's place fails (75).
void CopyFile(std::string_view from, std::string_view to, const CopyOptions& options = {});

// The most bytes a whole-file read takes when its caller names no bound of its own.
inline constexpr int64_t DefaultReadBound = 1 << 20;
// Reads or writes a whole file as bytes (write replaces atomically). Read of a missing file -> 53.
// A file is never read whole beyond `bound` bytes, what its format can hold: one larger (by its
// size before the read, or by what it gave while read) is damaged, a FileError 72 naming it.
std::string ReadWholeFile(std::string_view path, int64_t bound = DefaultReadBound);
// The same, but a missing file (or folder) gives an empty optional; other failures raise.
std::optional<std::string> ReadWholeFileIfPresent(std::string_view path, int64_t bound = DefaultReadBound);
// A file of any size, block by block in order, in constant memory (a copy, a conversion).
// Missing -> 53.
void ReadFileBlocks(std::string_view path, const std::function<void(std::string_view block)>& sink);
// True when a file is there and holds exactly these bytes (it is read no further than that).
bool FileHoldsExactly(std::string_view path, std::string_view bytes);
void WriteWholeFile(std::string_view path, std::string_view data);
// The same for a file in a folder others may write too (the data folder): a new file gets the
// folder's write bits (AtomicReplace::ShareWithFolder); a replaced one keeps its mode.
void WriteSharedFile(std::string_view path, std::string_view data);
// The same for a scratch file the program can make again (temp tables, lists): replaced whole,
// but not waited for on disk (no sync of file and folder), and left alone when it already holds
// exactly these bytes.
void WriteScratchFile(std::string_view path, std::string_view data);

// "*" and "?" matching without regard to case ("*.INF", "QUAM????.EXE"). "*.*" matches all.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
