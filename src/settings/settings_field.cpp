/*
 * Sets up the shared field editor for the settings dialogs. EditFieldSettings builds a variant
 * with the key rules, click spots, colours and clock, then hands it with the caller's arguments to
 * common::EditFieldWith, which does the editing and fills code and text.
 */
#include "settings/settings_field.h"

#include "settings/screen_routines.h"
#include "settings/settings_rules.h"

namespace settings {

namespace {

// Makes an arrow three cells wide, so first = 70 covers columns 70 to 72. Idle and hot text are
// the same and differ in colour alone; key is what a click on it stands for.
common::FieldSpot Arrow(int mode, int row, int first, char symbol, std::string key) {
    common::FieldSpot s;
    s.mode = mode;
    s.row = row;
    s.columnFirst = first;
    s.columnLast = first + 2;
    s.idleText = s.hotText = std::string(" ") + symbol + " ";
    s.idleColumn = s.hotColumn = first;
    s.idleFg = 8;
    s.idleBg = 0;
    s.hotFg = 15;
    s.hotBg = 4;
    s.key = std::move(key);
    return s;
}

}  // namespace

common::FieldEditorVariant SettingsFieldVariant(SettingsState& st, SettingsField kind) {
    const std::string esc(1, '\x1B');
    common::FieldEditorVariant v;
    v.keys.clear = common::FieldClearRule::FromCursor;
    v.keys.extraExitCodes = {45};  // Alt+X
    if (kind == SettingsField::DataFolder) {
        v.keys.refusedChars = std::string(kDataFolderRefused);
        v.keys.refuseControlChars = true;
    }
    // The first number is the mode a caller passes in code, so one variant serves both layouts.
    // Back arrows stand for Escape, the confirm arrow for Enter.
    v.spots.push_back(Arrow(3, 24, 70, '\x11', esc));
    v.spots.push_back(Arrow(4, 21, 68, '\x11', esc));
    v.spots.push_back(Arrow(4, 21, 72, '\x10', std::string(1, '\r')));
    common::FieldSpot help;  // the help line's "ESC": clickable, never painted
    help.row = 25;
    help.columnFirst = 60;
    help.columnLast = 64;
    help.key = esc;
    v.spots.push_back(help);
    v.beepWhenFull = true;
    v.trimStartText = true;
    v.measureCellEachWait = true;
    v.mouseBeforeClock = true;
    v.endFg = 11;
    v.endBg = 0;
    // The clock holds st by reference, so a variant must not outlive the state it was made for.
    v.clock = [&st](common::ScreenContext&) { ShowTopBarClockSettings(st); };
    return v;
}

void EditFieldSettings(SettingsState& st, int maxLength, int& code, int upper, std::string& text,
                       int fg, int bg, SettingsField kind) {
    const common::FieldEditorVariant v = SettingsFieldVariant(st, kind);
    common::EditFieldWith(st.ctx, v, maxLength, code, upper, text, fg, bg);
}

}  // namespace settings
