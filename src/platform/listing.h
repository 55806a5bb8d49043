// Folder listings (the stand-in for "dir").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace platform {

struct FolderEntry {
    std::string name;       // as on disk
    bool isFolder = false;
    bool isFile = false;    // a regular file (links followed); neither for a device or a pipe
    int64_t size = 0;       // 0 for folders
    DateTime modified;      // local time of the last change (the clock offset is not applied)
};

// Entries of a folder whose names match the pattern ("*" and "?", without regard to case;
// "*" or "*.*" for all), hidden entries (starting with ".") skipped, sorted by name without
// regard to case. Missing folder -> 76; any other failure to read the folder or to look at an
// entry raises its classic number (75 for no permission).
std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern = "*");

}  // namespace platform
