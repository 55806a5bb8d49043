// The one-line field editors: one engine with a small variant description per member.
//
// FieldEditCore is the key-handling heart (a buffer of exactly maxLength cells, the cursor,
// insert/overwrite, the exit codes); it draws nothing, so every member can be tested as keys in,
// text and exit code out. EditFieldWith is the screen loop around it: the row of dots at the
// text cursor, the field's one cursor (the blinking symbol it draws, or the screen's own text
// cursor where a member draws none), the top-bar clock and the mouse hot spots of the member.
// No member ever throws keys away: keys typed ahead (while a field redraws, or before the next
// field has opened after Enter) are handled in order, as if typed one by one.
//
// Adding a member: write a function returning its FieldEditorVariant (see
// NewContestFieldVariant) and a named entry point that calls EditFieldWith with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/screen_context.h"

namespace common {

// How the clear key / Alt+Y empty a field: the whole field with the cursor back home, or only
// from the cursor to the end.
enum class FieldClearRule { WholeField, FromCursor };

// The rules in which the editors of the family differ, as far as keys are concerned.
struct FieldKeyRules {
    FieldClearRule clear = FieldClearRule::WholeField;
    int clearKey = 63;      // the extended code that empties the field with Alt+Y (F5); the
                            // other function keys F1 to F10 end the field
    int restartKey = -1;    // the extended code that empties the whole field and starts the
                            // edit anew, before the clear key is looked at (-1: none)
    int downExitCode = 0;   // the exit code of the Down arrow; -1: Down is ignored
    std::vector<int> extraExitCodes;  // extended codes that also end the field (Alt+X = 45, ...)
    // Characters that can never be typed into the field (the comma line cannot carry a quote).
    std::string refusedChars;
    // Characters dropped without a sound, as if not typed.
    std::string ignoredChars;
    // Other control codes are refused (a beep) rather than silently ignored.
    bool refuseControlChars = false;
    // Ctrl+V replaces the field by the clipboard text, Ctrl+C copies the field's text; empty:
    // both are ignored like any other control key.
    std::function<std::string()> readClipboard;
    std::function<void(const std::string&)> writeClipboard;
};

// What one key did to the field.
enum class FieldKeyResult {
    Ignored,  // nothing changed: no redraw
    Refused,  // a character that did not fit (the editor may beep); nothing changed
    Changed,  // the buffer or the cursor changed: redraw
    Exit,     // the field ends with exitCode
    Restarted  // the field is empty as at the start, the next key a first key again: redraw it
};

class FieldEditCore {
public:
    // cursorAtEnd: the cursor starts behind the text instead of on the first cell (also after a
    // paste).
    FieldEditCore(int maxLength, const std::string& initial, bool upperCase,
                  const FieldKeyRules& rules, bool cursorAtEnd = false);

    // Hands one key string (one byte, or a zero byte and the extended code) to the field.
    FieldKeyResult HandleKey(const std::string& key);

    int MaxLength() const { return maxLength_; }
    const std::string& Buffer() const { return buffer_; }
    int Cursor() const { return cursor_; }
    bool Insert() const { return insert_; }
    int ExitCode() const { return exitCode_; }
    void SetInsert(bool insert) { insert_ = insert; }
    // The field's value: the buffer without trailing blanks.
    std::string Value() const;
    // Length of the buffer's text without trailing blanks.
    int TextLength() const;

private:
    FieldKeyResult TypeChar(unsigned char c);
    FieldKeyResult End(int code);
    bool Typeable(unsigned char c) const;
    FieldKeyResult Paste();
    void PlaceCursorAtStart();

    int maxLength_;
    std::string buffer_;
    int cursor_ = 0;
    bool insert_ = false;
    bool upperCase_;
    bool firstKey_ = true;
    bool cursorAtEnd_ = false;
    int exitCode_ = 0;
    FieldKeyRules rules_;
};

// Feeds a whole key sequence to a fresh field and returns (value, exit code); the value is the
// one the field holds at its exit, or at the end of the sequence when no key ended it (exit -1).
struct FieldRunResult {
    std::string value;
    int exitCode;
};
FieldRunResult RunFieldKeys(int maxLength, const std::string& initial, bool upperCase,
                            const FieldKeyRules& rules, const std::vector<std::string>& keys,
                            bool cursorAtEnd = false);

// --- The screen loop ---------------------------------------------------------------------

// The mouse event a field's wait took, in grid cells.
struct FieldMouse {
    int row = 0;
    int column = 0;
    bool left = false;
    int wheel = 0;
};

// A clickable spot of the field's wait: highlighted while the pointer is on it, idle otherwise
// (both looks drawn on every mouse event); a double click gives `key`, or runs `run` and the
// wait goes on; the wheel inside the area may give keys too.
struct FieldSpot {
    int mode = -1;              // present only when the call's entry code equals it; -1 always
    bool rowFromEntry = false;  // the row is the call's entry code (the [F1] row); 0 = absent
    int row = 0;
    int rowLast = 0;            // the live area's last row; 0 = one row
    int columnFirst = 0;
    int columnLast = 0;
    std::string idleText;  // "" = nothing drawn while idle
    int idleColumn = 0, idleFg = 7, idleBg = 5;
    std::string hotText;   // "" = nothing drawn while highlighted
    int hotColumn = 0, hotFg = 14, hotBg = 4;
    std::string key;                            // given by a double click
    bool keyEndsPass = false;  // that key (or a wheel key) ends the wait at once: no further
                               // events, no clock
    int labelFont = -1;  // a font slot: both looks drawn as pixel text in it (then MainFont)
    // Run by a double click, before the key when the spot has one (the colour heart has none:
    // the wait goes on).
    std::function<void(ScreenContext&)> run;
    std::string wheelUpKey, wheelDownKey;       // given by the wheel inside the area ("" none)

    // The spot is there only while this holds (empty: always); otherwise nothing of it is
    // drawn and it does nothing.
    std::function<bool()> condition;
    bool press = false;    // a left press (no double click) gives `key`
    bool settle = false;   // a press or wheel key waits for the mouse to rest first
    bool command = false;  // `key` is a command word: the field ends with it as its text
    // Both looks drawn by the program (true: highlighted) in place of idleText and hotText.
    std::function<void(ScreenContext&, bool hot)> draw;
    // Asked first for every event with the pointer on the spot: a key ends the pass with it;
    // none lets the spot's own triggers follow.
    std::function<std::optional<std::string>(ScreenContext&, const FieldMouse&)> onPointer;
};

// What a program's own hot-spot routine made of one mouse event.
enum class FieldMouseAction {
    None,     // nothing: the wait goes on
    Key,      // the key string is handled exactly as if typed
    Command,  // the key string is a command word: the field ends at once with it as its text
};

// A spot whose label is the same text in both looks (highlighted in 14 on 4): live on `row`,
// columns first to last, the label at `col` in fg on bg, `key` on a double click.
FieldSpot LabelFieldSpot(int mode, int row, int first, int last, int col, const std::string& text, int fg,
                         int bg, std::string key);

// One mouse event against a program's own list of spots, for its hot-spot routine (entry: the
// call's entry code): the key of the first spot that fires, in list order, and whether it is a
// command word.
FieldMouseAction HandleFieldSpots(ScreenContext& ctx, const std::vector<FieldSpot>& spots,
                                  int entry, const FieldMouse& m, std::string& key);

// How the wheel acts outside the spots.
enum class FieldWheel {
    SpotsOnly,        // only as the spots say
    SettleThenArrow,  // anywhere: wait for the mouse to rest, then Down (towards) or Up (away)
};

struct FieldEditorVariant {
    FieldKeyRules keys;
    std::vector<FieldSpot> spots;
    int cursorFirstLine = 5;     // text cursor lines first..7 in overwrite, first..1 in insert
                                 // mode, where the editor draws no cursor of its own
    bool beepWhenFull = false;   // a character that does not fit beeps
    bool trimStartText = false;  // the start text is printed without its trailing blanks
    bool measureCellEachWait = false;  // GetCellMetrics into CellW, CellH before every wait
    bool mouseBeforeClock = false;     // order of one pass: mouse, clock (else clock, mouse)
    bool mouseBeforeKey = false;       // a pass reads the keyboard only when the mouse gave no
                                       // key: blink, mouse, keyboard, clock
    bool endMark = true;               // the blink also shows the end mark after the field
    bool dotsInFieldColour = false;    // the dots after the text in fg (else in 14)
    FieldWheel wheel = FieldWheel::SpotsOnly;
    int endFg = 11, endBg = 5;   // colours of the final value (and left set on return)
    bool endOnFieldBg = false;   // the final value on the field's own background, not endBg
    // A double click outside the spots that gave nothing: this key, at once ("" = nothing).
    std::string doubleClickElsewhere;
    bool drainAfterWheel = false;  // a wheel key first drops further events (DrainMouseFast)
    std::function<void(ScreenContext&)> clock;   // empty: ShowTopBarClock
    std::function<void(ScreenContext&)> settle;  // the rest wait of SettleThenArrow

    // The list editors' form: the entry code that starts in insert mode (-1: none); no
    // blinking drawn by the editor (the screen's own text cursor, in cursorFirstLine's shape,
    // is then the field's cursor), the marker (character 17) behind the field drawn at the
    // start and whenever the cursor stands on it; two tones (600 Hz, 1000 Hz) for a refused
    // character; at most passesPerSecond passes (0: no limit); and a reader that takes one
    // mouse event a pass (the heart) instead of every queued event.
    int insertStartCode = -1;
    bool blink = true;
    bool drawMarker = false;
    bool tonesWhenRefused = false;
    int passesPerSecond = 0;
    std::function<bool(ScreenContext&, FieldMouse&)> readMouse;
    // A program's own hot spots in place of `spots`: asked with the call's entry code for every
    // event readMouse took.
    std::function<FieldMouseAction(ScreenContext&, int entryCode, std::string& key)> hotspots;

    // A value Enter may not end the field with (an empty file name): refused like a character
    // that does not fit, and the editing goes on. Empty: every value is taken.
    std::function<bool(const std::string&)> acceptAtEnter;
};

// The engine. The field starts at the text cursor. exitCode: in, the member's entry code (the
// [F1] row, a hot-spot mode); out, the exit code. value: in, the start text; out, the text
// without trailing blanks (also after ESC).
void EditFieldWith(ScreenContext& ctx, const FieldEditorVariant& variant, int maxLength,
                   int& exitCode, int upperCase, std::string& value, int fg, int bg,
                   bool cursorAtEnd = false);

// --- Members -----------------------------------------------------------------------------

// The new-contest program's editor: heart (colour switch), back arrows, "[Enter]" and "[F1]"
// spots; no quote can be typed (the values go into the comma line).
FieldEditorVariant NewContestFieldVariant();
// The base-data change program's build: "[ENTER]" at column 53, the wheel anywhere as Up/Down
// after the mouse has come to rest.
FieldEditorVariant BaseDataFieldVariant();

// EditFieldBaseData of the running program (QUAMSTRT or QUAMWIJZ by the context's profile).
// exitCode in: the row of the field's [F1] spot, 0 for none.
void EditFieldBaseData(ScreenContext& ctx, int maxLength, int& exitCode, int upperCase,
                       std::string& value, int fg, int bg);

// The export program's file-name field: F6 or Alt+Y blank from the cursor, F5 ends like the
// other function keys, Down gives 9, Alt+X 45; only a blank, digits and letters (and bytes from
// 128 up) can be typed, never punctuation, "|" or a control code; the back arrows on rows 23 and
// 2; the final text in colour 1 on the field's background.
FieldEditorVariant ExportFieldVariant();

// startMode 0 and 3 put the cursor on the first cell, any other behind the text; 3 leaves
// letters after the first as typed. exitCode out: 0 Enter, 1 ESC or a back arrow, 2 Up, 9 TAB
// or Down, 73 PgUp, 81 PgDn, else the extended code of the function key that ended it.
void EditFieldExport(ScreenContext& ctx, int maxLength, int& exitCode, int startMode,
                     std::string& value, int fg, int bg);

// The prefix index editor's editor. exitCode in: 100 starts in insert mode; 2, 3 and 5 choose
// the hot spots of the search field ([F1], [ENTER], back arrow on row 21), of the entry row
// (row 22 accepts, back arrow on row 23) and of the look-up (back arrow on row 17).
FieldEditorVariant IndexFieldVariant(ScreenContext& ctx);
void EditFieldIndex(ScreenContext& ctx, int length, int& exitCode, int upperCase,
                    std::string& value, int fg, int bg);
// The province list editor's: the index editor's without the marker cell, Down accepting like
// Enter, the back arrow (ESC) and "[ENTER]" on row 22 on every mouse event; exitCode is out only.
FieldEditorVariant ProvinceFieldVariant(ScreenContext& ctx);
void EditFieldProvince(ScreenContext& ctx, int length, int& exitCode, int upperCase,
                       std::string& value, int fg, int bg);

// The QSO entry program's editor as far as the engine goes: blank, "/", digits, "?", "@" and
// letters (upper-cased) are typed, every other character is ignored; Down, [W] (6), Shift+Tab,
// Alt+X and the extended codes 94 to 138 end the field with their own code; F5 and Alt+Y blank
// from the cursor; Ctrl+V and Ctrl+C paste and copy. The program adds its mouse reading, its hot
// spots and its clock.
FieldKeyRules EntryFieldKeyRules();
FieldEditorVariant EntryFieldVariant();

// The updater's editor: the index editor's field without a mouse (keyboard only, no pass limit),
// F5 empties the field and starts the edit again, Down accepts like Enter, a refused character
// is silent. The clock is the text clock with the program's last second. exitCode is out only;
// every edit starts in overwrite mode.
FieldEditorVariant UpdaterFieldVariant(ScreenContext& ctx, int& lastClockSecond);
void EditFieldUpdater(ScreenContext& ctx, int length, int& exitCode, int upperCase,
                      std::string& value, int fg, int bg, int& lastClockSecond);

// Lets a turn of the wheel count as one step: returns once five readings of the mouse, 0.01 s
// apart, found the left button up and the wheel at rest (a held button keeps it waiting).
void WaitMouseIdleBounded(ScreenContext& ctx);

// The file-name field of the ADIF and text log programs' save dialogs: 8 cells behind the
// prompt, 14 on 0. F6 or Alt+Y blank from the cursor, Down and TAB give 9, Alt+X 45; a refused
// character sounds 600 Hz and 1000 Hz; a name that cannot be a file name is refused at Enter.
// The ADIF member: letters become capitals, only a blank, digits, letters and some signs can be
// typed (no "-", "." or "_"); back arrows on rows 2 and 20, the colour heart, Enter on row 15.
// The text log member: "-", ".", "_" and the like can be typed too; no heart, the lower arrow
// drawn from column 59, Enter on row 14.
FieldEditorVariant AdifFieldVariant();
FieldEditorVariant TextLogFieldVariant();
// The member of the running program (QUAMTLOG: the text log member). startMode 1 puts the
// cursor behind the value, 0 and 3 on the first cell; 3 leaves letters after the first as
// typed. exitCode out: 0 Enter, 1 ESC or a back arrow, 2 Up, 9 TAB or Down, 73 PgUp, 81 PgDn,
// 45 Alt+X, else the extended code of the function key that ended it.
void EditFieldAdif(ScreenContext& ctx, int length, int& exitCode, int startMode, std::string& value,
                   int textColour, int backColour);

}  // namespace common
