#include "common/help_line.h"

#include <string>

#include "common/cell_text.h"
#include "platform/screen.h"

namespace common {

int HelpLineStartColumn(std::string_view text) {
    std::size_t opens = 0;
    for (char c : text)
        if (c == '[') ++opens;
    const double visible = static_cast<double>(text.size()) - 2.0 * static_cast<double>(opens);
    return RoundEven(41.0 - visible / 2.0);
}

void ShowHelpLineWith(ScreenContext&, std::string_view text, HelpLineEnd end) {
    platform::SetColour(7, 0);
    platform::Locate(25, 1);
    platform::Print(std::string(80, ' '));
    platform::Locate(25, HelpLineStartColumn(text));

    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '[') {
            platform::SetColour(3);
            ++i;
        }
        if (i < length && text[i] == ']') {
            platform::SetColour(7);
            ++i;
        }
        if (i < length) platform::Print(text.substr(i, 1));
    }

    switch (end) {
        case HelpLineEnd::CursorToRow2: platform::Locate(2, 1); break;
        case HelpLineEnd::Colours3On0: platform::SetColour(3, 0); break;
        case HelpLineEnd::Colours0On3: platform::SetColour(0, 3); break;
        case HelpLineEnd::StayAfterText: break;
    }
}

void ShowHelpLine(ScreenContext& ctx, std::string_view text) {
    ShowHelpLineWith(ctx, text, ctx.Profile->helpLineEnd);
}

}  // namespace common
