// The output menus of the ADIF and text log programs: one engine that draws the menu panel on
// the body colour (badge, logos, the station call, the contest title, the QSO count and the
// items) and lets the user pick an item with the keys or the mouse. A member is an OutputMenu:
// its items, texts, fonts and the few places in which the two screens differ.
//
// Keys: Enter chooses the item under the bar, ESC (and the last item, and the back arrows)
// leave, "@" ends the program, a member's direct keys come back at once; every other key moves
// the bar, Up one item up and the rest one down. Keys are upper-cased in every byte, so the
// extended code 104 (Alt+F1) reads as "H" and acts as Up. The pointer over the items moves the
// bar, a double click there chooses; a double click on the heart steps the colour preset.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/screen_context.h"

namespace common {

struct OutputMenuItem {
    std::string text;    // the whole item, blanks included
    std::string result;  // what Enter on it returns
    int fg = 7, bg = 0;  // unselected
    int selectedFg = 4, selectedBg = 7;
};

// A label on the panel that a double click turns into a key (the text log's "[B]").
struct OutputMenuLabel {
    int row = 0, columnFirst = 0, columnLast = 0, column = 0;
    std::string text;
    int fg = 7, bg = 0;
    std::string key;
};

struct OutputMenu {
    std::vector<OutputMenuItem> items;  // item i on row 12 + i; the last one leaves
    int itemFont = 0;                   // font slot of the items
    int itemColumnLast = 60;            // the items react from column 26 to this column
    int panelArrowColumn = 58;          // where the back arrow of row 20 is printed
    std::vector<OutputMenuLabel> labels;
    std::string directKeys;             // one-letter keys returned as they are ("B")

    std::string callText;   // printed as it is, centred on row 23
    std::string title;      // printed as it is, centred with its top at titleRow
    float titleRow = 10;
    std::string heading;    // in the double-size font on row 5
    int ruleLength = 40;    // the grey rule under the panel's top, from column 19
    int qsoCount = 0;
    int countFont = 0;      // font slot of the " Aanwezig n QSO's " line
    std::function<void(ScreenContext&)> drawBadge;  // flag bars and society age
    std::function<void(ScreenContext&)> drawExtra;  // after the count, before the items
};

// Draws the menu and returns the chosen item's result, ESC, or a direct key. "@" ends the
// program (files closed, a key awaited) without returning.
std::string OutputMenuScreen(ScreenContext& ctx, const OutputMenu& menu);

// The ADIF program's menu: "W", "O", "F", "CAT" or ESC. callLabel is " call ".
OutputMenu AdifMenu(const std::string& callLabel, const std::string& contestTitle, int32_t qsoCount);
std::string AdifMenuScreen(ScreenContext& ctx, const std::string& callLabel,
                           const std::string& contestTitle, int32_t qsoCount);

// The text log program's menu: "W", "O", "CAT", "B" (page breaks) or ESC. The page-break line
// shows the flag (1 on, 0 off, no line for other values).
OutputMenu TextLogMenu(const std::string& callLabel, const std::string& contestTitle,
                       int32_t qsoCount, int pageBreakFlag);
std::string TextLogMenuScreen(ScreenContext& ctx, const std::string& callLabel,
                              const std::string& contestTitle, int32_t qsoCount, int pageBreakFlag);

}  // namespace common
