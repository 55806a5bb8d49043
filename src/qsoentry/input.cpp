#include "qsoentry/input.h"

#include "common/clock_bar.h"
#include "common/field_editor.h"
#include "common/mouse_state.h"
#include "qsoentry/clocks.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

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

void ColourSwitchHotspotEntry(EntryState& s, int& found) {
    found = 0;
    if (!common::ReadMouseState(s.ctx)) return;
    s.MouseState.Column = s.ctx.MouseColumn;
    s.MouseState.Row = s.ctx.MouseRow;
    s.MouseState.Button1 = static_cast<int16_t>(s.ctx.MouseButton1);
    s.MouseState.Button2 = static_cast<int16_t>(s.ctx.MouseButton2);
    s.MouseState.Button3 = static_cast<int16_t>(s.ctx.MouseButton3);
    s.MouseState.Wheel = static_cast<int16_t>(s.ctx.MouseWheel);
    found = 1;
}

void RightClicked(EntryState& s) {
    while (s.MouseState.Button2 != 0) ReadOneEvent(s);
    while (s.MouseState.Button1 != 0) ReadOneEvent(s);
}

void KeyWaitHotspots(EntryState&, const std::string&, int& hit, std::string&) { hit = 0; }

void EntryFieldHotspots(EntryState&, int, int& action, std::string&) { action = 0; }

void PrepareMouseMenu(EntryState& s, std::initializer_list<int16_t> items) {
    s.MouseMenuCount = 0;
    for (int16_t item : items) {
        if (s.MouseMenuCount + 1 >= kMouseMenuSize) break;
        s.MouseMenuItems[static_cast<size_t>(++s.MouseMenuCount)] = item;
    }
}

void OpenMouseMenu(EntryState&, int& done, std::string&, int) { done = 0; }

common::KeyClickResult WaitKeyOrClickEntry(EntryState& s, std::string& word) {
    const std::string context = word;
    word.clear();
    common::KeyClickVariant v = common::EntryKeyClickVariant();
    v.readMouse = [&s](common::KeyClickMouse& m) {
        if (!ReadOneEvent(s)) return false;
        m = MouseOf(s.MouseState);
        return true;
    };
    v.onRightPress = [&s] { RightClicked(s); };
    v.hotspots = [&s, &context](const common::KeyClickMouse&) -> std::optional<std::string> {
        int hit = 0;
        std::string key;
        KeyWaitHotspots(s, context, hit, key);
        if (hit == 0) return std::nullopt;
        return key;
    };
    v.clock = [&s] { common::ShowTopBarClockEntry(s.ctx); };
    v.afterKey = [&s](common::KeyClickResult& r) {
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
