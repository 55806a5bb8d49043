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

    const std::string to = platform::ResolvePath(target);
    struct stat dst {};
    if (::stat(to.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)
        throw platform::RunError(platform::err::PathFileAccess, "source and target are one file: " + to);

    platform::CopyFile(source, target);
}

}  // namespace common
