// The members of the field-editor family: each program's FieldEditorVariant (its keys, hot
// spots, colours and clock) and the named entry point that runs EditFieldWith with it. A
// member is a table of differences and nothing more; no member carries its own loop.
#include "common/field_editor.h"

#include <memory>

#include "common/clock_bar.h"
#include "common/colour_newcontest.h"
#include "common/colour_preset.h"
#include "platform/clipboard.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/paths.h"

namespace common {

namespace {
// The label is three cells wide, while the spots using it are live on three to nine columns.
// Blanks beside a drawn arrow can therefore take the double click too.
std::string Arrow() { return std::string(" ") + static_cast<char>(17) + " "; }
const std::string kEnterKey(1, '\r');
const std::string kEscKey(1, '\x1b');

// The spots both base-data editors share: heart, top and bottom back arrow, [F1].
std::vector<FieldSpot> BaseDataSpots(void (*heart)(ScreenContext&)) {
    // The heart has no key, so a double click runs the colour routine and the wait goes on. The
    // field keeps its text and its cursor.
    FieldSpot h = LabelFieldSpot(-1, 1, 68, 70, 68, std::string(" ") + static_cast<char>(3) + " ", 3, 0, "");
    h.run = heart;
    // The order is part of the contract: NewContestFieldVariant addresses the top arrow as element
    // 1. A spot inserted before it would move the wheel key there to another spot.
    return {h, LabelFieldSpot(-1, 2, 74, 77, 74, Arrow(), 4, 5, kEscKey),
            LabelFieldSpot(-1, 24, 68, 76, 69, Arrow(), 7, 5, kEscKey)};
}

// No row is set here, because it comes from each call's entry code: a field opened with exitCode
// 12 shows [F1] on row 12, one opened with 0 has no such spot. The highlight uses the default 14
// on 4.
FieldSpot F1Spot() {
    FieldSpot f1;
    f1.rowFromEntry = true, f1.columnFirst = 24, f1.columnLast = 26;
    f1.idleText = f1.hotText = "[F1]";
    f1.idleColumn = f1.hotColumn = 24, f1.idleFg = 12, f1.idleBg = 5;
    f1.key = platform::ExtKey(platform::key::F1);
    return f1;
}
}  // namespace

FieldEditorVariant NewContestFieldVariant() {
    FieldEditorVariant v;
    v.keys.refusedChars = "\"";
    v.spots = BaseDataSpots(&CycleColourSchemeNewContest);
    // Element 1 is the top back arrow from BaseDataSpots. Turning the wheel up there goes to the
    // previous field, while a double click still gives ESC.
    v.spots[1].wheelUpKey = platform::ExtKey(platform::key::Up);
    FieldSpot enter;
    enter.row = 24, enter.columnFirst = 57, enter.columnLast = 63;
    // The idle text covers columns 56 to 64 with its outer blanks, the highlighted one only 57 to
    // 63, which is exactly the live area. Changing a label means keeping text, column and area in
    // step.
    enter.idleText = " [Enter] ", enter.idleColumn = 56, enter.idleFg = 7, enter.idleBg = 5;
    enter.hotText = "[Enter]", enter.hotColumn = 57;
    enter.key = kEnterKey;
    enter.wheelDownKey = kEnterKey;
    enter.wheelUpKey = platform::ExtKey(platform::key::Up);
    v.spots.push_back(enter);
    v.spots.push_back(F1Spot());
    return v;
}

FieldEditorVariant BaseDataFieldVariant() {
    FieldEditorVariant v;
    v.keys.refusedChars = "\"";
    v.spots = BaseDataSpots(&CycleColourSchemeBaseData);
    FieldSpot enter;
    enter.row = 24, enter.columnFirst = 53, enter.columnLast = 59;
    enter.idleText = " [ENTER] ", enter.idleColumn = 52, enter.idleFg = 7, enter.idleBg = 5;
    enter.hotText = "[ENTER]", enter.hotColumn = 53;
    enter.key = kEnterKey;
    v.spots.push_back(enter);
    v.spots.push_back(F1Spot());
    // The wheel works anywhere in this member, so its spots carry no wheel keys of their own. Each
    // step first runs the settle function below, which keeps one turn from skipping several
    // fields.
    v.wheel = FieldWheel::SettleThenArrow;
    v.settle = &WaitMouseIdleBounded;
    return v;
}

void EditFieldBaseData(ScreenContext& ctx, int maxLength, int& exitCode, int upperCase,
                       std::string& value, int fg, int bg) {
    // Both tables are built once, at the first call, and then shared. That works because neither
    // holds anything belonging to a single call, unlike the list editors' clocks further down.
    static const FieldEditorVariant newContest = NewContestFieldVariant();
    static const FieldEditorVariant baseData = BaseDataFieldVariant();
    // Only QUAMWIJZ gets the change program's table; every other profile falls back to the
    // new-contest one.
    const bool change = ctx.Profile->program == Program::QUAMWIJZ;
    EditFieldWith(ctx, change ? baseData : newContest, maxLength, exitCode, upperCase, value, fg,
                  bg);
}

FieldEditorVariant ExportFieldVariant() {
    FieldEditorVariant v;
    v.keys.clear = FieldClearRule::FromCursor;
    // Moving the clear key to F6 frees F5, which then counts as an ordinary function key and ends
    // the field with its own code, 63.
    v.keys.clearKey = 64;  // F6
    v.keys.downExitCode = 9;
    v.keys.extraExitCodes = {45};
    // Punctuation never enters a file name; "|" and DEL are refused like it, since the name
    // goes onto a medium that other systems read.
    for (int c = 33; c < 128; ++c)
        if ((c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || c == 124 || c == 127)
            v.keys.refusedChars += static_cast<char>(c);
    FieldSpot bottom;
    bottom.row = 23, bottom.columnFirst = 68, bottom.columnLast = 76;
    bottom.idleText = bottom.hotText = Arrow();
    bottom.idleColumn = bottom.hotColumn = 68, bottom.idleFg = 8, bottom.idleBg = 0;
    bottom.hotFg = 14, bottom.hotBg = 4;
    bottom.key = kEscKey;
    // Here ESC leaves the wait at once, without further events or a clock update. The top arrow
    // below lacks this flag, so its ESC lets the pass finish first.
    bottom.keyEndsPass = true;
    v.spots.push_back(bottom);
    FieldSpot top;
    top.row = 2, top.columnFirst = 74, top.columnLast = 77;
    top.idleText = top.hotText = Arrow();
    top.idleColumn = top.hotColumn = 74, top.idleFg = 8, top.idleBg = 1;
    top.hotFg = 15, top.hotBg = 4;
    top.key = kEscKey;
    v.spots.push_back(top);
    v.trimStartText = true;
    v.mouseBeforeClock = true;
    v.endFg = 1;
    v.endOnFieldBg = true;
    return v;
}

void EditFieldExport(ScreenContext& ctx, int maxLength, int& exitCode, int startMode,
                     std::string& value, int fg, int bg) {
    static const FieldEditorVariant variant = ExportFieldVariant();
    exitCode = 0;
    // startMode is split into two switches. 0 gives capitals with the cursor on the first cell, 1
    // gives capitals with the cursor behind the text, and 3 gives letters as typed with the cursor
    // on the first cell.
    EditFieldWith(ctx, variant, maxLength, exitCode, startMode != 3, value, fg, bg,
                  startMode != 0 && startMode != 3);
}

// The ignored list leaves 47 to 57, 63 to 90 and 97 to 122 typeable, plus the blank, which lies
// below the loop's start. The rest is in ignoredChars rather than refusedChars, so a stray key
// makes no sound.
FieldKeyRules EntryFieldKeyRules() {
    FieldKeyRules r;
    r.clear = FieldClearRule::FromCursor;
    r.extraExitCodes = {6, 45, 135, 136, 137, 138};
    // Down returns its own code instead of the default 0, which is also Enter's, so the caller can
    // tell the two apart.
    r.downExitCode = platform::key::Down;
    // Only a blank, "/", digits, "?", "@" and letters are taken.
    for (int c = 33; c <= 255; ++c)
        if ((c <= 46) || (c >= 58 && c <= 62) || (c >= 91 && c <= 96) || c >= 123)
            r.ignoredChars += static_cast<char>(c);
    r.readClipboard = [] { return platform::ClipboardText(); };
    r.writeClipboard = [](const std::string& text) { platform::SetClipboardText(text); };
    return r;
}

FieldEditorVariant EntryFieldVariant() {
    FieldEditorVariant v;
    v.keys = EntryFieldKeyRules();
    v.trimStartText = true;
    v.mouseBeforeKey = true;
    v.endMark = false;
    v.dotsInFieldColour = true;
    v.endFg = 11;
    v.endBg = 0;
    return v;
}

// A busy reading repeats its round without resetting the count, so the five quiet readings need
// not follow one another. One wheel event during round 3 makes six readings, about 0.06 s in all.
// The events read here are used up, which is what swallows the rest of a turn. Mere movement
// counts as quiet.
void WaitMouseIdleBounded(ScreenContext&) {
    for (int pass = 1; pass <= 5; ++pass) {
        for (;;) {
            platform::Pause(0.01);
            const bool took = platform::MouseInput();
            // The button is looked at even when no event was taken, because a button held still
            // sends nothing new and must still keep the wait going.
            const bool down = platform::MouseButton(1);
            // The wheel value belongs to the event that carried it: with nothing further queued
            // the wheel has stopped, or one notch would hold the program until the mouse moved.
            const bool turning = took && platform::MouseWheel() != 0;
            if (!down && !turning) break;
        }
    }
}

// --- The list editors ------------------------------------------------------------------

namespace {

FieldSpot DarkSpot(int mode, int row, int first, int last, int col, const std::string& text,
                   std::string key) {
    return LabelFieldSpot(mode, row, first, last, col, text, 8, 0, std::move(key));
}

// The heart is the list editors' mouse reader: one event a pass.
bool HeartMouse(ScreenContext& ctx, FieldMouse& m) {
    // The heart routine reports through this variable whether it took an event. At 0 the function
    // returns before touching m; otherwise the position, button and wheel are copied from the
    // context, so they must be read after the call.
    float took = 0;
    ColourSwitchHotspotHeart(ctx, took);
    if (took == 0) return false;
    m = {ctx.MouseRow, ctx.MouseColumn, ctx.MouseButton1 != 0, static_cast<int>(ctx.MouseWheel)};
    return true;
}

}  // namespace

// The province and updater editors start from this table and override parts of it, so a change
// here reaches them too unless they set the same member.
FieldEditorVariant IndexFieldVariant(ScreenContext&) {
    FieldEditorVariant v;
    v.keys.clear = FieldClearRule::FromCursor;
    v.keys.extraExitCodes = {45};
    v.keys.downExitCode = -1;
    // Code 100 matches none of the spot modes 2, 3 and 5 below, so a field opened in insert mode
    // this way has no hot spots.
    v.insertStartCode = 100;
    v.blink = false;
    v.drawMarker = true;
    v.tonesWhenRefused = true;
    v.passesPerSecond = 300;
    v.mouseBeforeClock = true;
    v.cursorFirstLine = 6;
    v.trimStartText = true;
    v.endFg = 11;
    v.endBg = 0;
    v.readMouse = &HeartMouse;
    // The clock function outlives this call and may be copied along with the variant. The shared
    // pointer keeps the counter alive and common to all copies; capturing a local by reference
    // would dangle.
    auto lastSecond = std::make_shared<int>(0);
    v.clock = [lastSecond](ScreenContext&) { ShowTopBarClockText(*lastSecond); };
    // The spot on row 22 has an empty label, so neither look draws over the entry being edited
    // there; its column 0 has no effect. A double click anywhere from column 5 to 77 gives Enter.
    v.spots = {
        DarkSpot(2, 21, 48, 51, 48, "[F1]", platform::ExtKey(platform::key::F1)),
        DarkSpot(2, 21, 61, 68, 61, Arrow(), kEscKey),
        DarkSpot(2, 21, 53, 59, 53, "[ENTER]", kEnterKey),
        DarkSpot(3, 23, 65, 67, 65, Arrow(), kEscKey),
        DarkSpot(3, 22, 5, 77, 0, "", kEnterKey),
        DarkSpot(5, 17, 55, 59, 55, Arrow(), kEscKey),
    };
    return v;
}

void EditFieldIndex(ScreenContext& ctx, int length, int& exitCode, int upperCase,
                    std::string& value, int fg, int bg) {
    // The variant is built anew for every edit, so each one starts with its own clock counter at
    // 0.
    EditFieldWith(ctx, IndexFieldVariant(ctx), length, exitCode, upperCase, value, fg, bg);
}

FieldEditorVariant ProvinceFieldVariant(ScreenContext& ctx) {
    FieldEditorVariant v = IndexFieldVariant(ctx);
    v.keys.downExitCode = 0;
    v.insertStartCode = -1;
    v.drawMarker = false;
    // The list is replaced, not extended, and mode -1 is needed: the entry point sets the code to
    // 0, which would match none of the index editor's modes.
    v.spots = {
        DarkSpot(-1, 22, 65, 72, 65, Arrow(), kEscKey),
        DarkSpot(-1, 22, 55, 62, 55, "[ENTER]", kEnterKey),
    };
    return v;
}

void EditFieldProvince(ScreenContext& ctx, int length, int& exitCode, int upperCase,
                       std::string& value, int fg, int bg) {
    exitCode = 0;  // no modes: the incoming value plays no part
    EditFieldWith(ctx, ProvinceFieldVariant(ctx), length, exitCode, upperCase, value, fg, bg);
}

// Told by its differences from the index editor's.
FieldEditorVariant UpdaterFieldVariant(ScreenContext& ctx, int& lastClockSecond) {
    FieldEditorVariant v = IndexFieldVariant(ctx);
    v.spots.clear();
    // The reader has to be set even though it does nothing, since an empty one makes the engine
    // read the queued mouse events itself.
    v.readMouse = [](ScreenContext&, FieldMouse&) { return false; };  // keyboard only
    v.insertStartCode = -1;
    v.passesPerSecond = 0;
    v.tonesWhenRefused = false;
    // The restart key is looked at before the clear key, so F5 empties the whole field although
    // the inherited rule clears from the cursor. Alt+Y still follows that rule.
    v.keys.restartKey = platform::key::F5;
    v.keys.downExitCode = 0;
    // This refers to the caller's own variable, so the last second carries over from one field to
    // the next. The variant must not outlive that variable; EditFieldUpdater uses it only as a
    // temporary.
    v.clock = [&lastClockSecond](ScreenContext&) { ShowTopBarClockText(lastClockSecond); };
    return v;
}

void EditFieldUpdater(ScreenContext& ctx, int length, int& exitCode, int upperCase,
                      std::string& value, int fg, int bg, int& lastClockSecond) {
    exitCode = 0;  // no modes: the incoming value plays no part
    EditFieldWith(ctx, UpdaterFieldVariant(ctx, lastClockSecond), length, exitCode, upperCase,
                  value, fg, bg);
}

// --- The output programs' file-name field ------------------------------------------------

namespace {

FieldSpot ArrowSpot(int row, int first, int last, int column, int fg, int bg) {
    FieldSpot s;
    s.row = row, s.columnFirst = first, s.columnLast = last;
    s.idleText = s.hotText = Arrow();
    s.idleColumn = s.hotColumn = column, s.idleFg = fg, s.idleBg = bg;
    s.key = kEscKey;
    return s;
}

// Both texts stay empty, so this spot only makes the columns clickable and draws nothing,
// highlighted or not.
FieldSpot EnterSpot(int row) {
    FieldSpot s;
    s.row = row, s.columnFirst = 42, s.columnLast = 49;
    s.key = kEnterKey;
    return s;
}

// What both members share: the keys, the two tones and the check of the name at Enter.
FieldEditorVariant FileNameFieldBase() {
    FieldEditorVariant v;
    v.keys.clear = FieldClearRule::FromCursor;
    v.keys.clearKey = 64;  // F6
    v.keys.downExitCode = 9;
    v.keys.extraExitCodes = {45};  // Alt+X
    // Signs no file name may hold are refused with the tones, never taken.
    v.keys.refusedChars = std::string("\"*:<>?|") + '\x7F';
    v.tonesWhenRefused = true;
    v.trimStartText = true;
    v.endFg = 14;
    v.endBg = 0;
    v.acceptAtEnter = [](const std::string& name) { return platform::IsSafePathName(name); };
    return v;
}

}  // namespace

FieldEditorVariant AdifFieldVariant() {
    FieldEditorVariant v = FileNameFieldBase();
    // Punctuation is dropped without a sound; the signs above that stay typeable beep.
    for (int c = 33; c <= 47; ++c) v.keys.ignoredChars += static_cast<char>(c);
    // With the loop above, this drops "-", "." and "_" among others: typing my-log.1 in capitals
    // mode leaves MYLOG1.
    for (int c = 91; c <= 96; ++c) v.keys.ignoredChars += static_cast<char>(c);
    v.spots.push_back(ArrowSpot(2, 74, 77, 74, 4, 1));
    // Its columns 70 to 73 end just before the top arrow's 74 to 77, so a double click there can
    // fire only one of the two.
    FieldSpot heart;
    heart.row = 2, heart.columnFirst = 70, heart.columnLast = 73;
    heart.idleText = heart.hotText = std::string(" ") + static_cast<char>(3) + " ";
    heart.idleColumn = heart.hotColumn = 70, heart.idleFg = 4, heart.idleBg = 1;
    heart.run = &CycleColourScheme;
    v.spots.push_back(heart);
    v.spots.push_back(ArrowSpot(20, 58, 66, 58, 8, 0));
    v.spots.push_back(EnterSpot(15));
    return v;
}

FieldEditorVariant TextLogFieldVariant() {
    FieldEditorVariant v = FileNameFieldBase();
    // A much shorter list than the ADIF member's: "-", "." and "_" are absent, so my-log.1 keeps
    // its signs.
    v.keys.ignoredChars = "[\\]^/";
    v.spots.push_back(ArrowSpot(2, 74, 77, 74, 4, 1));
    // The live area starts at 58 as in the ADIF member; only the drawn label sits one column
    // further right.
    v.spots.push_back(ArrowSpot(20, 58, 66, 59, 8, 0));
    v.spots.push_back(EnterSpot(14));
    return v;
}

void EditFieldAdif(ScreenContext& ctx, int length, int& exitCode, int startMode, std::string& value,
                   int textColour, int backColour) {
    static const FieldEditorVariant adif = AdifFieldVariant();
    static const FieldEditorVariant textLog = TextLogFieldVariant();
    const bool isTextLog = ctx.Profile->program == Program::QUAMTLOG;
    exitCode = 0;
    // startMode is split as in EditFieldExport; the same rule serves both tables.
    EditFieldWith(ctx, isTextLog ? textLog : adif, length, exitCode, startMode != 3, value, textColour,
                  backColour, startMode != 0 && startMode != 3);
}

}  // namespace common
