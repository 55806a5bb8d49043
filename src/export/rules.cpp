#include "export/rules.h"

#include "common/field_editor.h"
#include "platform/cp437.h"
#include "platform/paths.h"

namespace exportfile {

std::vector<char> OfferedDrives(const std::vector<platform::Drive>& present) {
    std::vector<char> letters;
    for (const platform::Drive& d : present) {
        if (d.letter == 'B') continue;
        if (static_cast<int>(letters.size()) == kMaxOfferedDrives) break;
        letters.push_back(d.letter);
    }
    return letters;
}

bool IsReturnProgram(std::string_view name) {
    if (name.size() > 4 && platform::EqualsNoCase(name.substr(name.size() - 4), ".exe"))
        name.remove_suffix(4);
    for (std::string_view known : {"QUAMINPT", "QUAMADIF", "QUAMTLOG"})
        if (platform::EqualsNoCase(name, known)) return true;
    return false;
}

bool IsUsableName(std::string_view name) {
    // The same characters the file-name field lets the user type.
    static const std::string refused = common::ExportFieldVariant().keys.refusedChars;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || refused.find(c) != std::string::npos) return false;
    return platform::IsSafePathName(name);
}

std::string TargetPath(std::string_view driveText, std::string_view name, std::string_view extension) {
    std::string path(driveText);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + platform::Cp437ToUtf8(name) + std::string(extension);
}

}  // namespace exportfile
