// CopyFileBlocks: a byte-exact copy of one file under another path, as the export program puts
// a produced file on a stick and the duplicate check keeps its backup of the log.
//
// - The source is checked first: missing -> 53 (76 when its folder is missing too), a folder ->
//   75. Nothing is then created at either path.
// - A target that is the source itself (same device and inode, whatever the spelling or the
//   drive letter that reaches it) is refused with 75 and nothing is written: replacing a file by
//   its own copy would drop whatever another workstation stores in it meanwhile.
// - The copy goes to a temporary file beside the target, is flushed and renamed over it, and the
//   folder is flushed, so the target holds exactly the source's bytes, also over an older,
//   longer file. A failure (full or write-protected medium, a name the file system refuses)
//   raises its classic number and leaves an older target as it was and no temporary file.
// - No lock is taken: a caller that must keep the source still holds the source's own lock.
#pragma once

#include <string_view>

namespace common {

void CopyFileBlocks(std::string_view source, std::string_view target);

// True when both paths name one existing file (same device and inode), whatever the spelling.
bool AreSameFile(std::string_view a, std::string_view b);

}  // namespace common
