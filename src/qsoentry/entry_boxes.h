// Boxes and panels of the entry screens: the pixel-placed frame, the society logos, the frame of
// the error screens and the warning box.
#pragma once

#include <string>

namespace qsoentry {

struct EntryState;

// A single-line frame with a blanked inside, drawn as pixel text so it can sit between text
// rows (fractional rows and columns); current colours and font.
void DrawBoxPixel(EntryState& s, float top, float left, float bottom, float right);

// The large logo into 5 x 6 cells from row 10, column 11, the small one into 11 x 3 cells from
// row 14, column 59 with the society age below it; each only when its file is there.
void ShowSocietyLogos(EntryState& s);

// The frame of the error and in-use screens; the caller writes into it.
void DrawMessagePanelError(EntryState& s);

// The duplicate warnings: a box over rows 15-19, the call on its top edge, "Reeds gewerkt. QSO"
// with DuplicateRecord, "Toch doorgaan? [J]a " and their help line. The caller saves the screen
// first and waits for the answer.
struct DuplicateBoxPlace {
    int left, right, callCentre, labelColumn, questionColumn;
};
inline constexpr DuplicateBoxPlace kFirstDuplicateBox{19, 47, 33, 26, 24};   // at the call check
inline constexpr DuplicateBoxPlace kSecondDuplicateBox{25, 55, 40, 33, 30};  // before storing
void DrawDuplicateBox(EntryState& s, const std::string& call, const DuplicateBoxPlace& place);

// Saves the screen to page 24, shows "Elke toets verder" and the empty box titled
// "Waarschuwing"; the caller writes its lines, waits and restores page 24.
void ShowWarningBox(EntryState& s);

// The box of the full-screen dialogs of the choice menu: a black box over rows 6-18 with a
// rule under its title (centred on row 7), the call line on row 23 and the society logos.
void DrawMenuDialogBox(EntryState& s, const std::string& title, const std::string& callLine);

}  // namespace qsoentry
