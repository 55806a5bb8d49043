// The desktop clipboard, read and written as CP437 (UTF-8 on the desktop side). In scripted mode
// a private clipboard stands in (the script's "clip TEXT" fills it).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string ClipboardText();              // CP437; "" when empty
void SetClipboardText(std::string_view);  // CP437

}  // namespace platform
