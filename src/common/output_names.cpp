/*
 * Tests the names typed for output files, reopens the edit while a name is refused, and builds
 * paths in which only the name is converted to UTF-8.
 */
#include "common/output_names.h"

#include "platform/cp437.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace common {

bool IsUsableOutputName(std::string_view name) {
    return platform::IsSafePathName(name) && name.front() != '.';
}

bool EditOutputName(const std::function<int(std::string&)>& edit, std::string& name) {
    for (;;) {
        if (edit(name) != 0) return false;
        if (IsUsableOutputName(name)) return true;
        platform::Beep();
    }
}

std::string OutputFilePath(std::string_view folder, std::string_view name, std::string_view extension) {
    std::string path(folder);
    // The emptiness test keeps back() off an empty string.
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
    return path + platform::Cp437ToUtf8(name) + std::string(extension);
}

}  // namespace common
