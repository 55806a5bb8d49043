/*
 * Puts checks in front of a file copy: an unnamed or unreadable source, a folder, or a target that
 * is the source itself each end in an exception before platform::CopyFile is reached.
 */
#include "common/block_copy.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace common {

void CopyFileBlocks(std::string_view source, std::string_view target) {
    // An empty path would resolve to the working folder itself.
    if (source.empty()) throw platform::RunError(platform::err::FileNotFound, "no source named");
    const std::string from = platform::ResolvePath(source);
    struct stat src {};
    if (::stat(from.c_str(), &src) != 0) platform::ThrowForErrno(errno, from);
    if (S_ISDIR(src.st_mode)) throw platform::RunError(platform::err::PathFileAccess, "a folder: " + from);

    if (AreSameFile(source, target))
        throw platform::RunError(platform::err::PathFileAccess, "source and target are one file: " + from);

    platform::CopyFile(source, target);
}

// A failed stat on either path gives false, so a target that does not exist yet passes the check
// in CopyFileBlocks and gets created.
bool AreSameFile(std::string_view a, std::string_view b) {
    struct stat sa {}, sb {};
    return ::stat(platform::ResolvePath(a).c_str(), &sa) == 0 &&
           ::stat(platform::ResolvePath(b).c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace common
