// The screen loop of the field editors: EditFieldWith draws the field, blinks the cursor,
// runs the clock and reads the mouse against the member's hot spots while FieldEditCore
// handles the keys. Everything a member changes arrives in its FieldEditorVariant; the loop
// itself holds no member's rows, colours or keys.
#include "common/field_editor.h"

#include <algorithm>

#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/colour_preset.h"
#include "common/mouse_waits.h"
#include "common/screen_fonts.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace common {

namespace {

constexpr double kBlinkHalf = 0.2;
const std::string kDot(1, static_cast<char>(250));
const std::string kEndMark(1, static_cast<char>(17));
const std::string kNoKey;

void PrintAt(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

void Redraw(const FieldEditorVariant& v, const FieldEditCore& core, int row, int col, int fg,
            int bg) {
    const std::string& buf = core.Buffer();
    const int cur = core.Cursor();
    const int max = core.MaxLength();
    platform::SetColour(fg, bg);
    platform::Locate(row, col);
    std::string text = buf.substr(0, cur);
    if (cur < max)
        text += buf[cur];
    else if (v.drawMarker)
        text += kEndMark;
    platform::Print(text);
    if (cur < max) {
        const int len = core.TextLength();
        if (len > cur + 1) platform::Print(buf.substr(cur + 1, len - cur - 1));
        platform::SetColour(v.dotsInFieldColour ? fg : 14, bg);
        const int dots = max - std::max(len, cur + 1);
        std::string d;
        for (int i = 0; i < dots; ++i) d += kDot;
        platform::Print(d);
    }
}

struct SpotPlace {
    const FieldSpot* spot;
    int row;
};

std::vector<SpotPlace> PresentSpots(const std::vector<FieldSpot>& spots, int entry) {
    std::vector<SpotPlace> out;
    for (const auto& s : spots) {
        if (s.mode >= 0 && s.mode != entry) continue;
        const int row = s.rowFromEntry ? entry : s.row;
        if (row <= 0) continue;
        out.push_back({&s, row});
    }
    return out;
}

// The event just taken from the platform's queue, in grid cells.
FieldMouse PlatformMouse(const ScreenContext& ctx) {
    const int cw = ctx.CellW > 0 ? ctx.CellW : 1;
    const int ch = ctx.CellH > 0 ? ctx.CellH : 1;
    return {platform::MouseY() / ch + 1, platform::MouseX() / cw + 1, platform::MouseButton(1),
            platform::MouseWheel()};
}

// One mouse event against the spots; may set `key` (and `command` when it is a command word).
// True when that key ends the pass at once.
bool HandleMouse(ScreenContext& ctx, const FieldEditorVariant& v,
                 const std::vector<SpotPlace>& spots, const FieldMouse& m, std::string& key,
                 bool* command = nullptr) {
    const int col = m.column;
    const int row = m.row;
    const bool left = m.left;
    const int wheel = m.wheel;
    auto label = [&](const FieldSpot& s, int r, int c, const std::string& text, int fg, int bg) {
        platform::SetColour(fg, bg);
        if (s.labelFont < 0) return PrintAt(r, c, text);
        platform::SelectFont(FontSlotRef(ctx, s.labelFont));
        PrintAtCell(ctx, static_cast<float>(r), static_cast<float>(c), text);
        platform::SelectFont(ctx.MainFont);
    };
    auto give = [&](const FieldSpot& s, const std::string& given) {
        key = given;
        if (command) *command = s.command;
        return s.keyEndsPass || s.command;
    };
    for (const auto& p : spots) {
        const FieldSpot& s = *p.spot;
        if (s.condition && !s.condition()) continue;
        const int last = s.rowLast > p.row ? s.rowLast : p.row;
        const bool on = row >= p.row && row <= last && col >= s.columnFirst && col <= s.columnLast;
        if (on) {
            if (s.draw)
                s.draw(ctx, true);
            else if (!s.hotText.empty())
                label(s, p.row, s.hotColumn, s.hotText, s.hotFg, s.hotBg);
            if (s.onPointer) {
                if (auto given = s.onPointer(ctx, m)) {
                    key = *given;
                    if (command) *command = false;
                    return true;
                }
            }
            if (left && s.press && !s.key.empty()) {
                if (s.settle) WaitMouseIdle(ctx);
                if (give(s, s.key)) return true;
            } else if (left && (s.run || !s.key.empty())) {
                int clicked = 0;
                MouseClicked(ctx, clicked);
                if (clicked == 1) {
                    if (s.run) s.run(ctx);
                    if (!s.key.empty() && give(s, s.key)) return true;
                }
            }
            const std::string& turned = wheel < 0 ? s.wheelUpKey : wheel > 0 ? s.wheelDownKey : kNoKey;
            if (!turned.empty()) {
                if (s.settle) WaitMouseIdle(ctx);
                if (v.drainAfterWheel) DrainMouseFast(ctx);
                if (give(s, turned)) return true;
            }
        } else if (s.draw) {
            s.draw(ctx, false);
        } else if (!s.idleText.empty()) {
            label(s, p.row, s.idleColumn, s.idleText, s.idleFg, s.idleBg);
        }
    }
    if (v.wheel == FieldWheel::SettleThenArrow && wheel != 0) {
        if (v.settle) v.settle(ctx);
        key = platform::ExtKey(wheel > 0 ? platform::key::Down : platform::key::Up);
    }
    if (!v.doubleClickElsewhere.empty() && key.empty() && left) {
        int clicked = 0;
        MouseClicked(ctx, clicked);
        if (clicked == 1) {
            key = v.doubleClickElsewhere;
            return true;
        }
    }
    return false;
}

// What one wait gave: a key to handle, or a command word that ends the field.
struct WaitResult {
    std::string key;
    bool command = false;
};

WaitResult WaitKey(ScreenContext& ctx, const FieldEditorVariant& v, const FieldEditCore& core,
                   const std::vector<SpotPlace>& spots, int entry, int row, int col, int fg,
                   int bg) {
    double t0 = platform::MonotonicSeconds();
    if (v.measureCellEachWait) GetCellMetrics(ctx, ctx.CellW, ctx.CellH);
    WaitResult out;
    std::string& key = out.key;
    const int max = core.MaxLength();
    const int cur = core.Cursor();
    std::string cell;
    if (cur < max) cell = cur < core.TextLength() ? std::string(1, core.Buffer()[cur]) : kDot;
    // A full field's cursor stands on the cell after it. Without an end mark to print there in
    // the hidden half, that cell gets back what it showed (a cursor symbol a wait left there
    // counts as blank), in the hidden half and when the wait ends: no symbol stays behind.
    const bool pastField = v.blink && !v.endMark && cur >= max;
    std::string past = " ";
    int pastFg = fg, pastBg = bg;
    if (pastField) {
        const unsigned char shown = platform::GridChar(row, col + max);
        if (shown != '_' && shown != 219) past.assign(1, static_cast<char>(shown));
        pastFg = platform::GridFore(row, col + max);
        pastBg = platform::GridBack(row, col + max);
    }
    auto clearPastField = [&] {
        if (!pastField) return;
        platform::SetColour(pastFg, pastBg);
        PrintAt(row, col + max, past);
        platform::SetColour(fg, bg);
    };
    // False when a spot's key ends the pass at once.
    auto mouse = [&] {
        if (v.hotspots) {
            FieldMouse m;
            if (!v.readMouse(ctx, m)) return true;
            std::string given;
            const FieldMouseAction action = v.hotspots(ctx, entry, given);
            if (action == FieldMouseAction::None) return true;
            key = given;
            out.command = action == FieldMouseAction::Command;
            return false;
        }
        if (v.readMouse) {
            FieldMouse m;
            return !(v.readMouse(ctx, m) && HandleMouse(ctx, v, spots, m, key));
        }
        while (platform::MouseInput())
            if (HandleMouse(ctx, v, spots, PlatformMouse(ctx), key)) return false;
        return true;
    };
    auto clock = [&] {
        if (v.clock)
            v.clock(ctx);
        else
            ShowTopBarClock(ctx);
    };
    auto blink = [&] {
        if (!v.blink) return;
        const double now = platform::MonotonicSeconds();
        platform::SetColour(fg, bg);
        if (now > t0 + kBlinkHalf) {
            if (!cell.empty()) PrintAt(row, col + cur, cell);
            if (v.endMark) PrintAt(row, col + max, kEndMark);
            clearPastField();
        }
        platform::SetPrintMode(platform::PrintMode::Keep);
        if (now < t0 + kBlinkHalf)
            PrintAt(row, col + cur, core.Insert() ? std::string(1, static_cast<char>(219)) : "_");
        if (now > t0 + 2 * kBlinkHalf) t0 = now;
        platform::SetPrintMode(platform::PrintMode::Fill);
        platform::WakeForBlink(t0, now, kBlinkHalf);  // the idle wait sleeps until its next step
    };
    // One cursor in the field: the symbol the blink draws, or, where the member draws none
    // (the list editors on their text screen), the screen's own text cursor; never both.
    auto showCursor = [&] {
        if (v.blink) return;
        platform::Locate(row, col + cur);
        platform::SetCursorShape(v.cursorFirstLine, core.Insert() ? 1 : 7);
        platform::ShowCursor(true);
    };
    while (key.empty() && !out.command) {
        if (v.mouseBeforeKey) {
            // The QSO entry program's pass: blink, mouse, keyboard, clock.
            blink();
            if (mouse()) key = platform::InKey();
            platform::LimitRate(v.passesPerSecond);
            clock();
            showCursor();
            continue;
        }
        key = platform::InKey();
        blink();
        if (v.mouseBeforeClock && !mouse()) break;
        platform::LimitRate(v.passesPerSecond);
        clock();
        showCursor();
        if (!v.mouseBeforeClock) mouse();
    }
    clearPastField();
    platform::SetColour(fg, bg);
    platform::Locate(row, col);
    platform::ShowCursor(false);
    return out;
}

// The empty field: a dot in every cell, and the marker behind it when the member has one.
void DrawEmptyField(const FieldEditorVariant& v, int row, int col, int maxLength, int fg, int bg) {
    platform::SetColour(fg, bg);
    std::string dots;
    for (int i = 0; i < maxLength; ++i) dots += kDot;
    if (v.drawMarker) dots += kEndMark;
    PrintAt(row, col, dots);
}

}  // namespace

FieldMouseAction HandleFieldSpots(ScreenContext& ctx, const std::vector<FieldSpot>& spots,
                                  int entry, const FieldMouse& m, std::string& key) {
    static const FieldEditorVariant plain;
    std::string given;
    bool command = false;
    HandleMouse(ctx, plain, PresentSpots(spots, entry), m, given, &command);
    if (given.empty()) return FieldMouseAction::None;
    key = given;
    return command ? FieldMouseAction::Command : FieldMouseAction::Key;
}

FieldSpot LabelFieldSpot(int mode, int row, int first, int last, int col, const std::string& text, int fg,
                         int bg, std::string key) {
    FieldSpot s;
    s.mode = mode;
    s.row = row;
    s.columnFirst = first;
    s.columnLast = last;
    s.idleText = s.hotText = text;
    s.idleColumn = s.hotColumn = col;
    s.idleFg = fg;
    s.idleBg = bg;
    s.key = std::move(key);
    return s;
}

void EditFieldWith(ScreenContext& ctx, const FieldEditorVariant& v, int maxLength, int& exitCode,
                   int upperCase, std::string& value, int fg, int bg, bool cursorAtEnd) {
    const int row = platform::CursorRow();
    const int col = platform::CursorCol();
    const int entry = exitCode;
    exitCode = 0;
    maxLength = std::max(1, maxLength);
    DrawEmptyField(v, row, col, maxLength, fg, bg);
    std::string shown = value;
    if (v.trimStartText)
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    PrintAt(row, col, shown);

    FieldEditCore core(maxLength, value, upperCase != 0, v.keys, cursorAtEnd);
    if (v.insertStartCode >= 0 && entry == v.insertStartCode) core.SetInsert(true);
    const std::vector<SpotPlace> spots = PresentSpots(v.spots, entry);
    for (;;) {
        const WaitResult got = WaitKey(ctx, v, core, spots, entry, row, col, fg, bg);
        if (got.command) {
            // A command word from the mouse ends the field as it was last drawn.
            exitCode = 0;
            value = got.key;
            return;
        }
        FieldKeyResult r = core.HandleKey(got.key);
        if (r == FieldKeyResult::Exit && core.ExitCode() == 0 && v.acceptAtEnter &&
            !v.acceptAtEnter(core.Value()))
            r = FieldKeyResult::Refused;
        if (r == FieldKeyResult::Exit) break;
        if (r == FieldKeyResult::Refused && v.beepWhenFull) platform::Beep();
        if (r == FieldKeyResult::Refused && v.tonesWhenRefused) {
            platform::Tone(600, 1);
            platform::Tone(1000, 2);
        }
        if (r == FieldKeyResult::Changed) Redraw(v, core, row, col, fg, bg);
        if (r == FieldKeyResult::Restarted) DrawEmptyField(v, row, col, maxLength, fg, bg);
    }
    exitCode = core.ExitCode();
    value = core.Value();
    const int endBg = v.endOnFieldBg ? bg : v.endBg;
    platform::SetColour(v.endFg, endBg);
    platform::Locate(row, col);
    // The blanks also clear the end marker and whatever of a start text longer than the
    // field still stands behind it.
    const int covered = std::max(maxLength + 1, static_cast<int>(shown.size()));
    platform::Print(value + std::string(covered - static_cast<int>(value.size()), ' '));
    platform::SetColour(v.endFg, endBg);
}

}  // namespace common
