// The processing program's members of the shared families: the key-or-click wait, the field
// editor, the colour-switch heart and the two dialog panels.
#pragma once

#include <string>

#include "common/field_editor.h"
#include "common/key_click_wait.h"
#include "processing/state.h"

namespace processing {

// --- Key-or-click wait ---------------------------------------------------------------------
// Mode words "INF" (result, WAC and CQ screens), "INF1" (ITU screen), "MED", "MEDD" (not-found
// messages), "DUBB" (duplicate question), "CHECK" (overwrite question), "CSV" (closing message
// of the CSV file). In every mode a double click off the labels gives ESC; the colour heart is
// live only in "INF", "INF1" and "CSV".
common::KeyClickVariant ProcessingKeyClickVariant(common::ScreenContext& ctx, const std::string& mode);
// The waits of the program's own key loops (menus, choosers, the browser): every queued mouse
// event, the keys upper-cased, the program's clock, the cursor left as it is. The caller adds its
// spots.
common::KeyClickVariant ProcessingLoopWait(common::ScreenContext& ctx,
                                           common::PassOrder order = common::PassOrder::MouseKeyClock);
// On entry `keyText` holds the mode word, on return the key string (typed keys in upper case).
void WaitKeyOrClickProcessing(common::ScreenContext& ctx, std::string& keyText);
// The wait of a box that says a write failed, which no one expects after confirming it: keys
// typed on into it, and the repeats of the confirming key still held, do not close it before it
// can be read ("MED" mode).
void WaitAfterFailureProcessing(common::ScreenContext& ctx);

// The heart at row 1, columns 68 to 70 that steps the colour preset on a double click.
common::HotSpot ColourSwitchHotspot(common::ScreenContext& ctx);

// --- Field editor --------------------------------------------------------------------------
// Exit codes: 0 Enter (also a double click off the spots), 1 ESC, 2 Up, 9 Down or TAB, 15
// Shift+TAB, 45 Alt+X, 59-63 and 65-68 F1-F5 and F7-F10, 73 PgUp, 81 PgDn, 94-134 the other
// extended keys of that range. F6 and Alt+Y clear from the cursor. Only a blank, "/", digits,
// "=", letters and "{" can be typed; letters are stored in upper case.
common::FieldEditorVariant ProcessingFieldVariant();
// The field starts at the text cursor. code: in, the hot-spot mode (1, 3, 4, 5, 6, 13, 15-19);
// out, the exit code. text: in, the start text; out, the edited text without trailing blanks.
void EditFieldProcessing(common::ScreenContext& ctx, int maxLength, int& code, std::string& text,
                         int fg, int bg);
// The field at the cursor: editLength, editCode and editText of the state, 14 on 4; afterwards
// the text stands there in 7 on 0.
void EditFieldAtCursor(ProcessingState& s);

// --- Dialog panels ---------------------------------------------------------------------------
// The large warning panel (deletion question, error screen); leaves 15 on 0.
void DrawMessagePanelDialog(common::ScreenContext& ctx);
// The small panel of the call search and its not-found message; leaves 8 on 0.
void DrawMessagePanelSearch(common::ScreenContext& ctx);
// Takes mouse events (at least one) until the right button reads up.
void WaitButton2Release(common::ScreenContext& ctx);

}  // namespace processing
