/*
 * Writes a line of key help on row 25, taking markup characters as colour changes. The start
 * column is worked out first, from the text's length less its markup, and then the text is written
 * one character at a time in the colour in force. The entry points differ in their markup set and
 * in what they do with cursor and colours at the end.
 */
#include "common/help_line.h"

#include <span>
#include <string>

#include "common/cell_text.h"
#include "platform/screen.h"

namespace common {

namespace {

struct MarkupColour {
    char mark;
    int fg;
    int bg;  // -1: the background stays
};

// In the order in which the characters are tested at each position.
constexpr MarkupColour kBrackets[] = {{'[', 3, -1}, {']', 7, -1}};
constexpr MarkupColour kFiveColours[] = {
    {'[', 3, 0}, {']', 7, 0}, {'}', 15, 0}, {'{', 11, 0}, {'~', 8, 0}};

std::span<const MarkupColour> ColoursOf(HelpLineMarkup markup) {
    if (markup == HelpLineMarkup::FiveColours) return kFiveColours;
    return kBrackets;
}

}  // namespace

int HelpLineStartColumn(std::string_view text, HelpLineMarkup markup) {
    std::size_t hidden = 0;
    for (char c : text) {
        if (markup == HelpLineMarkup::Brackets) {
            // Each "[" also counts for its "]": "[ESC]Terug" has 10 - 2 = 8 visible characters and
            // starts at 41 - 4 = 37.
            if (c == '[') hidden += 2;
        } else {
            for (const MarkupColour& m : kFiveColours)
                if (c == m.mark) ++hidden;
        }
    }
    const double visible = static_cast<double>(text.size()) - static_cast<double>(hidden);
    return RoundEven(41.0 - visible / 2.0);
}

void ShowHelpLineWith(ScreenContext&, std::string_view text, HelpLineEnd end,
                      HelpLineMarkup markup) {
    platform::SetColour(7, 0);
    platform::Locate(25, 1);
    platform::Print(std::string(80, ' '));
    platform::Locate(25, HelpLineStartColumn(text, markup));

    // At each position every markup character is tested once, in the table's order, each test
    // looking at the position reached so far; then the character reached is written.
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        for (const MarkupColour& m : ColoursOf(markup)) {
            // Adjacent marks are both taken only when they stand in table order: "[]" is passed in
            // one go, but after "]" the test for "[" is already over. The bounds check is repeated
            // because i may have moved within this loop.
            if (i < length && text[i] == m.mark) {
                if (m.bg >= 0)
                    platform::SetColour(m.fg, m.bg);
                else
                    platform::SetColour(m.fg);
                ++i;
            }
        }
        // When the text ends in markup, i has reached the length and there is nothing left to
        // print.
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

void ShowHelpLineEntry(ScreenContext& ctx, std::string_view text) {
    ShowHelpLineWith(ctx, text, HelpLineEnd::CursorToRow2, HelpLineMarkup::FiveColours);
}

void ShowHelpLineUpdater(ScreenContext& ctx, std::string_view text) {
    ShowHelpLineWith(ctx, text, HelpLineEnd::StayAfterText, HelpLineMarkup::FiveColours);
}

}  // namespace common
