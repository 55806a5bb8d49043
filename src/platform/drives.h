// Drive letters. The drive table is the file Inifiles/Drives.ini under the program folder: one
// drive a line, "K=/home/user/QUAMdata" (letter, "=", folder; a relative folder is taken from
// the program folder; blank lines and lines starting with ";" are ignored). The export program's
// drives are the table plus the mounted removable media (under /media, /run/media, /mnt), which
// get the free letters from D on, in order of their mount point.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* DriveTableFile = "Inifiles/Drives.ini";

struct Drive {
    char letter = 0;     // upper case
    std::string folder;  // absolute
};

// The drive table only (re-read on every call, it is small).
std::vector<Drive> DriveTable();
// Table plus removable media whose folder exists, sorted by letter.
std::vector<Drive> ProbeDrives();
// The folder of a drive letter (table first, then removable media).
std::optional<std::string> DriveFolder(char letter);

// The mount list is /proc/mounts, or the file QUAM_MOUNTS names (scripted runs that must not see
// this machine's media). For tests: read mounts from this file ("" restores the default).
void SetMountsFileForTesting(const std::string& path);

}  // namespace platform
