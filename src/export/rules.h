// The export program's rules, apart from any screen: which drives are offered, which return
// programs count, which names can become a file on the drive, and the target path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"

namespace exportfile {

inline constexpr int kMaxOfferedDrives = 13;

// The letters offered: the present drives in letter order, B never, at most 13.
std::vector<char> OfferedDrives(const std::vector<platform::Drive>& present);

// Only the programs that hand a file over are started again: "QUAMINPT", "QUAMADIF",
// "QUAMTLOG", without regard to case and with or without ".exe".
bool IsReturnProgram(std::string_view name);

// A name the file-name field could have taken and the file system keeps as one file name: not
// empty, only characters the field accepts (never punctuation, "|" or a control code).
bool IsUsableName(std::string_view name);

// The hand-off names a file the suite produced, so only a file inside the program folder or the
// contest's data folder (`dataFolder`, a program path; empty when unknown) is copied. Symbolic
// links and ".." are resolved first: the answer is the file's real path, copied in place of the
// path as written, or empty for a file elsewhere (or none at all).
std::optional<std::string> ExportSourcePath(std::string_view source, std::string_view dataFolder);

// drive "E:" + "\" (unless it ends in one) + name + extension; bytes of the name from 128 up
// go in as their UTF-8 form, as the medium is read by other systems.
std::string TargetPath(std::string_view driveText, std::string_view name, std::string_view extension);

}  // namespace exportfile
