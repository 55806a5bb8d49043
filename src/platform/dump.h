// Screen dumps for the scripted mode: NAME.png (the visible image, the text cursor in the shown
// half of its blink drawn over it as the window draws it), NAME.txt (25 lines of 80
// characters in UTF-8, per cell the character printed there last) and NAME.attr (25 lines of 80
// cells "ff/bb" in decimal palette numbers, blank separated: foreground/background per cell).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes the three files into the QUAM_DUMP folder; nothing when QUAM_DUMP is unset.
void WriteDump(std::string_view name);
// Writes them into a given folder.
void WriteDumpTo(const std::string& folder, std::string_view name);

// The texts of the dump files (for tests).
std::string DumpText();
std::string DumpAttr();

}  // namespace platform
