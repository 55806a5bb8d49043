// Names the user types for a file he keeps (in Files, on a drive). Typed characters are CP437
// bytes like every text of the suite; on disk the name is UTF-8, so that the file manager and
// the systems the file goes to show "ÄÖÜé" as it was typed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace common {

// A name that can be a file of its own in a listed folder: a safe path name that does not begin
// with "." (a hidden file, which no listing of the suite shows).
bool IsUsableOutputName(std::string_view name);

// Runs a name field (`edit` places it, edits `name` and gives its exit code) until it ends
// without Enter or with a usable name: a refused name beeps and is edited again. True for a
// usable name.
bool EditOutputName(const std::function<int(std::string&)>& edit, std::string& name);

// The program path of the file: folder + "\" (unless it ends in one) + the name in UTF-8 +
// extension. The screens keep showing the typed name itself.
std::string OutputFilePath(std::string_view folder, std::string_view name, std::string_view extension);

}  // namespace common
