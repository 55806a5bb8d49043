// The code picker: a scrolling window over a code list file (66-byte records: a 2-character
// code and a 64-character text) in which the user chooses one entry with the cursor keys,
// Enter, the wheel or a double click. The new-contest program's picker and the base-data change
// program's near-identical one are members of one engine.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/key_click_wait.h"
#include "common/screen_context.h"

namespace common {

// Element 0 a code, element 1 a text; "==" in element 0 means "no choice".
using CodePickArray = std::array<std::string, 2>;

struct CodePickerVariant {
    int clearRight = 78;              // the colour-5 box that clears the window area: 5..20, 3..this
    std::string_view countTail = " records ";  // after " Inhoud" and the count
    std::string_view enterLabel = "[Enter]";
    int enterColumn = 57;             // where the label stands and its spot begins
    int enterLast = 64;               // the spot's last column
};

CodePickerVariant NewContestPicker();
CodePickerVariant BaseDataPicker();

// The engine. listFile is a program path ("Inifiles\\Categqu.ini"); a missing file reads as an
// empty list (nothing is created). Enter gives the chosen record's code and text as stored
// (2 and 64 characters); ESC, and Enter on an empty list, give "==" in element 0 and leave
// element 1 as it was. The screen is restored on return.
void PickFromCodeListWith(ScreenContext& ctx, const CodePickerVariant& variant,
                          std::string_view listFile, CodePickArray& codePick);

void PickFromCodeList(ScreenContext& ctx, std::string_view listFile, CodePickArray& codePick);
void PickFromCodeListBaseData(ScreenContext& ctx, std::string_view listFile,
                              CodePickArray& codePick);

// The key-or-click wait of the base-data programs' windows (picker, confirmation, menu): the key,
// the clock, then every queued mouse event; ordinary keys in upper case; the cursor left alone.
// Its first spot is the top back arrow (row 2, columns 74 to 77), which gives ESC.
KeyClickVariant BaseDataWindowWait();

// Text of the scroll mark at row 20 for a window showing records first..last of count.
char CodePickerScrollMark(int first, int last, int count);

}  // namespace common
