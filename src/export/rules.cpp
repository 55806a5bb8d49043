/*
 * Decides which drives, return programs, names and source files the export accepts, without
 * drawing anything. The rules do not build on one another and keep nothing between calls, apart
 * from the refused characters that IsUsableName fetches once. ExportSourcePath looks at the disk,
 * since it compares resolved paths.
 */
#include "export/rules.h"

#include <climits>
#include <cstdlib>

#include "common/field_editor.h"
#include "common/output_names.h"
#include "platform/paths.h"

namespace exportfile {

std::vector<char> OfferedDrives(const std::vector<platform::Drive>& present) {
    std::vector<char> letters;
    for (const platform::Drive& d : present) {
        // Skipped ahead of the limit check, so B takes none of the 13 places.
        if (d.letter == 'B') continue;
        if (static_cast<int>(letters.size()) == kMaxOfferedDrives) break;
        letters.push_back(d.letter);
    }
    return letters;
}

bool IsReturnProgram(std::string_view name) {
    // "quaminpt.EXE" is cut to "quaminpt" and matches; a bare ".exe" is left whole.
    if (name.size() > 4 && platform::EqualsNoCase(name.substr(name.size() - 4), ".exe"))
        name.remove_suffix(4);
    for (std::string_view known : {"QUAMINPT", "QUAMADIF", "QUAMTLOG"})
        if (platform::EqualsNoCase(name, known)) return true;
    return false;
}

bool IsUsableName(std::string_view name) {
    // The same characters the file-name field lets the user type.
    static const std::string refused = common::ExportFieldVariant().keys.refusedChars;
    // Without the cast, bytes from 128 up would be negative where char is signed and be refused as
    // control codes.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || refused.find(c) != std::string::npos) return false;
    return common::IsUsableOutputName(name);
}

namespace {

std::optional<std::string> RealPath(std::string_view programPath) {
    char resolved[PATH_MAX];
    // Fails for a path that does not exist, so a missing file has no real path.
    if (!::realpath(platform::ResolvePath(programPath).c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
}

bool LiesInside(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    // The slash test keeps "/data/logs/x" out of "/data/log": the paths agree for nine characters,
    // but an "s" follows.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace

std::optional<std::string> ExportSourcePath(std::string_view source, std::string_view dataFolder) {
    const std::optional<std::string> real = RealPath(source);
    if (!real) return std::nullopt;
    std::vector<std::string> folders{platform::ProgramFolder()};
    if (!dataFolder.empty()) folders.emplace_back(dataFolder);
    for (const std::string& folder : folders) {
        const std::optional<std::string> inside = RealPath(folder);
        if (inside && LiesInside(*real, *inside)) return real;
    }
    return std::nullopt;
}

std::string TargetPath(std::string_view driveText, std::string_view name, std::string_view extension) {
    return common::OutputFilePath(driveText, name, extension);
}

}  // namespace exportfile
