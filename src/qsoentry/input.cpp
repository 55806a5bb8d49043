/*
 * Joins the entry program's state to the shared key wait, field editor and mouse menu. Mouse input
 * passes through ColourSwitchHotspotEntry, which copies one event into MouseState and serves the
 * heart symbol in the top bar; the waits, menus and field spots then act on that copy. In a field
 * the right-button menu is tried before the spots. The callbacks refer to EntryState, so they must
 * not outlive it.
 */
#include "qsoentry/input.h"

#include "common/clock_bar.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/mouse_state.h"
#include "common/mouse_waits.h"
#include "platform/screen.h"
#include "qsoentry/clocks.h"
#include "qsoentry/field_spots.h"
#include "qsoentry/fonts.h"
#include "qsoentry/key_wait_spots.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

// A pressed button is stored as a nonzero number, -1 in the tests here, and becomes true.
common::KeyClickMouse MouseOf(const MouseStateEntry& m) {
    common::KeyClickMouse out;
    out.row = m.Row;
    out.column = m.Column;
    out.left = m.Button1 != 0;
    out.right = m.Button2 != 0;
    out.middle = m.Button3 != 0;
    out.wheel = m.Wheel;
    return out;
}

bool ReadOneEvent(EntryState& s) {
    int found = 0;
    ColourSwitchHotspotEntry(s, found);
    return found != 0;
}

}  // namespace

// Sets found to 1 when an event was read. Without one it returns early with found 0 and MouseState
// as it was, so buttons held down still count as held.
void ColourSwitchHotspotEntry(EntryState& s, int& found) {
    found = 0;
    if (s.MouseDrainPending == 1) {
        s.MouseDrainPending = 0;
        common::DrainMouseSlow(s.ctx);
    }
    // One event a call: the waits test the state each event leaves, so a press and its release
    // that were both waiting must reach them one after the other.
    if (!common::ReadMouseState(s.ctx)) return;
    MouseStateEntry& m = s.MouseState;
    m.Column = s.ctx.MouseColumn;
    m.Row = s.ctx.MouseRow;
    m.Button1 = static_cast<int16_t>(s.ctx.MouseButton1);
    m.Button2 = static_cast<int16_t>(s.ctx.MouseButton2);
    m.Button3 = static_cast<int16_t>(s.ctx.MouseButton3);
    m.Wheel = static_cast<int16_t>(s.ctx.MouseWheel);
    // A left press on the middle of the top bar counts as a right click.
    if (m.Row == 1 && m.Button1 == -1 && m.Column >= 21 && m.Column <= 54) m.Button2 = -1;

    const std::string heart = std::string(" ") + '\x03' + " ";
    if (m.Row == 1 && m.Column >= 68 && m.Column <= 71) {
        platform::SetColour(14, 4);
        platform::Locate(1, 68);
        platform::Print(heart);
        int clicked = 0;
        // The click is asked for only while the left button is down, so moving over the heart
        // lights it without changing the colours.
        if (m.Button1 == -1) common::MouseClicked(s.ctx, clicked);
        if (clicked == 1) {
            s.ColourSchemeSelector = 0;
            CycleColourSchemeEntry(s);
        }
    } else {
        // Each event away from the heart prints it in its own colours again, which also ends the
        // lit state.
        platform::SetColour(3, 0);
        platform::Locate(1, 68);
        platform::Print(heart);
    }
    found = 1;
}

void RightClicked(EntryState& s) {
    // At least one event: the one that shows the right button up.
    do {
        ReadOneEvent(s);
    } while (s.MouseState.Button2 != 0);
    while (s.MouseState.Button1 != 0) ReadOneEvent(s);
}

// Action 0 means nothing happened and leaves key untouched; 1 gives a key and 2 a command word.
void EntryFieldHotspots(EntryState& s, int context, int& action, std::string& key) {
    FieldMouseMenu(s, context, action, key);
    if (action != 0) return;
    const MouseStateEntry& m = s.MouseState;
    std::string given;
    switch (common::HandleFieldSpots(s.ctx, EntryFieldSpots(s, context), context,
                                     {m.Row, m.Column, m.Button1 != 0, m.Wheel}, given)) {
        case common::FieldMouseAction::None: return;
        case common::FieldMouseAction::Key: action = 1; break;
        case common::FieldMouseAction::Command: action = 2; break;
    }
    key = given;
}

// The menu is prepared on every pass, before the right button is tested. A context without a menu
// returns early and leaves the previously prepared one in place.
void FieldMouseMenu(EntryState& s, int context, int& action, std::string& key) {
    action = 0;
    switch (context) {
        case 1: PrepareMouseMenu(s, {1, 40, 2, 3, 40, 9, 40, 38, 7, 6, 40, 11, 40, 4, 40, 45, 40, 8}); break;
        case 2: PrepareMouseMenu(s, {3, 40, 15}); break;
        case 3:
        case 6:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17: PrepareMouseMenu(s, {26, 40, 15}); break;
        case 4: PrepareMouseMenu(s, {13, 40, 14, 40, 26, 40, 15}); break;
        default: return;  // a field without a menu
    }
    SetMouseMenuChoice(s.MouseMenuCount, s.MouseMenuItems, s.MouseMenuTexts, s.MouseMenuKeys,
                       s.MouseMenuShownTexts, s.MouseMenuShownKeys);
    if (s.MouseState.Button2 != -1) return;
    platform::SavePage(kMouseMenuPage);
    const std::string chosen = ShowMouseMenu(s.ctx, s.MouseMenuShownTexts, s.MouseMenuShownKeys,
                                             s.MouseMenuCount, MouseMenuIoOf(s));
    platform::RestorePage(kMouseMenuPage);
    // Cleared so that the same press does not open the menu again on the next pass.
    s.MouseState.Button2 = 0;
    // H stands for a menu closed without a key; action stays 0 and the field spots still get their
    // turn.
    if (chosen == "H") return;
    key = chosen;
    action = 1;
}

void PrepareMouseMenu(EntryState& s, std::initializer_list<int16_t> items) {
    s.MouseMenuCount = 0;
    for (int16_t item : items) {
        // Entries are stored from index 1, so the last usable one is kMouseMenuSize - 1 and
        // further items are dropped. The items 17, 40, 15 fill entries 1 to 3 and give count 3; an
        // empty list gives 0.
        if (s.MouseMenuCount + 1 >= kMouseMenuSize) break;
        s.MouseMenuItems[static_cast<size_t>(++s.MouseMenuCount)] = item;
    }
}

MouseMenuIo MouseMenuIoOf(EntryState& s) {
    MouseMenuIo io;
    io.readMouse = [&s](common::KeyClickMouse& m) {
        if (!ReadOneEvent(s)) return false;
        m = MouseOf(s.MouseState);
        return true;
    };
    io.rightClicked = [&s] { RightClicked(s); };
    io.clocks = [&s] { ShowTopBarClockAndDial(s); };
    io.helpLine = [&s](std::string_view text) { common::ShowHelpLineEntry(s.ctx, text); };
    io.titleFont = s.ctx.ClockSecondsFont;  // FontMonoTiny
    io.lineFont = Font(s, FontMonoSmall);
    return io;
}

void OpenMouseMenu(EntryState& s, int& done, std::string& key, int count) {
    SetMouseMenuChoice(count, s.MouseMenuItems, s.MouseMenuTexts, s.MouseMenuKeys,
                       s.MouseMenuShownTexts, s.MouseMenuShownKeys);
    // Noted beforehand, because the call may replace key with the chosen one.
    const bool opened = key == "H";
    OpenMouseMenuWith(s.ctx, done, key, s.MouseMenuShownTexts, s.MouseMenuShownKeys, count,
                      MouseMenuIoOf(s));
    if (opened) s.MouseState.Button2 = 0;  // the click that closed it opens nothing more
}

common::KeyClickResult WaitKeyOrClickEntry(EntryState& s, std::string& word, TypedAhead typedAhead) {
    // Copied first, since word is both the context name on entry and the key on return.
    const std::string context = word;
    word.clear();
    common::KeyClickVariant v = common::EntryKeyClickVariant();
    // Taken keeps the keys typed before the wait. The other values discard them, and
    // DroppedTillSeen sets dropUnseenKeys as well.
    v.discardKeysBefore = typedAhead != TypedAhead::Taken;
    v.dropUnseenKeys = typedAhead == TypedAhead::DroppedTillSeen;
    v.readMouse = [&s](common::KeyClickMouse& m) {
        if (!ReadOneEvent(s)) return false;
        m = MouseOf(s.MouseState);
        return true;
    };
    v.onRightPress = [&s] { RightClicked(s); };
    v.spots = KeyWaitSpots(s, context);
    v.clock = [&s] { common::ShowTopBarClockEntry(s.ctx); };
    v.afterKey = [&s](common::KeyClickResult& r) {
        // H opens the menu only if one was prepared; otherwise it is an ordinary key. A menu left
        // without a choice (done 0) returns false and so does not deliver H as the answer.
        if (s.MouseMenuCount <= 0 || r.key != "H") return true;
        int done = 0;
        std::string key = r.key;
        OpenMouseMenu(s, done, key, s.MouseMenuCount);
        if (done == 0) return false;
        r.key = r.typed = key;
        return true;
    };
    common::KeyClickResult r = common::WaitKeyOrClick(s.ctx, v);
    word = r.key;
    return r;
}

// The code carries the field's context in and the exit code out, through an int copy that drops
// any fraction. The hotspot callback turns the action numbers of EntryFieldHotspots into the
// editor's own values.
void EditFieldEntry(EntryState& s, double length, double& code, double cursorStartFlag,
                    std::string& text, int fg, int bg) {
    common::FieldEditorVariant v = common::EntryFieldVariant();
    v.readMouse = [&s](common::ScreenContext&, common::FieldMouse&) { return ReadOneEvent(s); };
    v.hotspots = [&s](common::ScreenContext&, int context, std::string& key) {
        int action = 0;
        EntryFieldHotspots(s, context, action, key);
        if (action == 1) return common::FieldMouseAction::Key;
        if (action == 2) return common::FieldMouseAction::Command;
        return common::FieldMouseAction::None;
    };
    v.clock = [&s](common::ScreenContext&) { ShowTopBarClockAndDial(s); };
    int exitCode = static_cast<int>(code);
    common::EditFieldWith(s.ctx, v, static_cast<int>(length), exitCode, 1, text, fg, bg,
                          cursorStartFlag != 0);
    code = exitCode;
}

}  // namespace qsoentry
