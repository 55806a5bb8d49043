#include "common/field_editor.h"

#include <algorithm>

namespace common {

namespace {
constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr int kTab = 9;
constexpr int kBackspace = 8;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;

bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

FieldEditCore::FieldEditCore(int maxLength, const std::string& initial, bool upperCase,
                             const FieldKeyRules& rules, bool cursorAtEnd)
    : maxLength_(std::max(1, maxLength)),
      upperCase_(upperCase),
      cursorAtEnd_(cursorAtEnd),
      rules_(rules) {
    buffer_ = initial.substr(0, std::min<size_t>(initial.size(), maxLength_));
    buffer_.resize(maxLength_, ' ');
    PlaceCursorAtStart();
}

void FieldEditCore::PlaceCursorAtStart() { cursor_ = cursorAtEnd_ ? TextLength() : 0; }

bool FieldEditCore::Typeable(unsigned char c) const {
    const char ch = static_cast<char>(c);
    return rules_.refusedChars.find(ch) == std::string::npos &&
           rules_.ignoredChars.find(ch) == std::string::npos;
}

// The clipboard text replaces the whole field: control codes (line breaks, tabs) become
// blanks, then every character is taken as if typed (letters upper-cased where the field does
// that, characters the field cannot take left out), cut to the field.
FieldKeyResult FieldEditCore::Paste() {
    std::string text = rules_.readClipboard();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::string taken;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32) c = ' ';
        if (!Typeable(c)) continue;
        if (upperCase_ && IsLower(c)) c = static_cast<unsigned char>(c - 32);
        taken += static_cast<char>(c);
    }
    buffer_ = taken.substr(0, std::min<size_t>(taken.size(), maxLength_));
    buffer_.resize(maxLength_, ' ');
    PlaceCursorAtStart();
    return FieldKeyResult::Changed;
}

int FieldEditCore::TextLength() const {
    int n = maxLength_;
    while (n > 0 && buffer_[n - 1] == ' ') --n;
    return n;
}

std::string FieldEditCore::Value() const { return buffer_.substr(0, TextLength()); }

FieldKeyResult FieldEditCore::End(int code) {
    exitCode_ = code;
    return FieldKeyResult::Exit;
}

FieldKeyResult FieldEditCore::HandleKey(const std::string& keyIn) {
    if (keyIn.empty()) return FieldKeyResult::Ignored;
    std::string key = keyIn;
    if (firstKey_) {
        firstKey_ = false;
        // The very first letter typed is always a capital: calls and names start that way.
        if (key.size() == 1 && IsLower(key[0])) key[0] = static_cast<char>(key[0] - 32);
    }
    const unsigned char k = static_cast<unsigned char>(key[0]);
    if (k == 0) {
        if (key.size() < 2) return FieldKeyResult::Ignored;
        const int code = static_cast<unsigned char>(key[1]);
        if (code == rules_.restartKey) {
            buffer_.assign(maxLength_, ' ');
            cursor_ = 0;
            firstKey_ = true;
            exitCode_ = 0;
            return FieldKeyResult::Restarted;
        }
        if (code == rules_.clearKey || code == 21) {
            if (rules_.clear == FieldClearRule::WholeField) {
                buffer_.assign(maxLength_, ' ');
                cursor_ = 0;
            } else {
                std::fill(buffer_.begin() + std::min(cursor_, maxLength_), buffer_.end(), ' ');
            }
            return FieldKeyResult::Changed;
        }
        if ((code >= 59 && code <= 68) || (code >= 94 && code <= 134) ||
            code == 15 || code == 73 || code == 81)
            return End(code);
        if (std::find(rules_.extraExitCodes.begin(), rules_.extraExitCodes.end(), code) !=
            rules_.extraExitCodes.end())
            return End(code);
        switch (code) {
            case 72: return End(2);
            case 80:
                if (rules_.downExitCode < 0) return FieldKeyResult::Ignored;
                return End(rules_.downExitCode);
            case 77:
                if (cursor_ >= maxLength_) return FieldKeyResult::Ignored;
                ++cursor_;
                return FieldKeyResult::Changed;
            case 75:
                if (cursor_ == 0) return FieldKeyResult::Ignored;
                --cursor_;
                return FieldKeyResult::Changed;
            case 71: cursor_ = 0; return FieldKeyResult::Changed;
            case 79: cursor_ = TextLength(); return FieldKeyResult::Changed;
            case 83:
                if (cursor_ < maxLength_) {
                    buffer_.erase(cursor_, 1);
                    buffer_.push_back(' ');
                }
                return FieldKeyResult::Changed;
            case 82: insert_ = !insert_; return FieldKeyResult::Changed;
            default: return FieldKeyResult::Ignored;
        }
    }
    if (k == kEsc) return End(1);
    if (k == kEnter) return End(0);
    if (k == kTab) return End(9);
    if (k == kBackspace) {
        if (cursor_ == 0) return FieldKeyResult::Ignored;
        buffer_.erase(cursor_ - 1, 1);
        buffer_.push_back(' ');
        --cursor_;
        return FieldKeyResult::Changed;
    }
    if (k == kCtrlV && rules_.readClipboard) return Paste();
    if (k == kCtrlC && rules_.writeClipboard) {
        rules_.writeClipboard(Value());
        return FieldKeyResult::Ignored;
    }
    if (k < 32) return rules_.refuseControlChars ? FieldKeyResult::Refused : FieldKeyResult::Ignored;
    return TypeChar(k);
}

FieldKeyResult FieldEditCore::TypeChar(unsigned char c) {
    if (rules_.ignoredChars.find(static_cast<char>(c)) != std::string::npos)
        return FieldKeyResult::Ignored;
    if (rules_.refusedChars.find(static_cast<char>(c)) != std::string::npos)
        return FieldKeyResult::Refused;
    if (cursor_ >= maxLength_) return FieldKeyResult::Refused;
    if (insert_ && TextLength() >= maxLength_) return FieldKeyResult::Refused;
    if (insert_) {
        buffer_.insert(buffer_.begin() + cursor_, ' ');
        buffer_.pop_back();
    }
    if (upperCase_ && IsLower(c)) c = static_cast<unsigned char>(c - 32);
    buffer_[cursor_] = static_cast<char>(c);
    ++cursor_;
    return FieldKeyResult::Changed;
}

FieldRunResult RunFieldKeys(int maxLength, const std::string& initial, bool upperCase,
                            const FieldKeyRules& rules, const std::vector<std::string>& keys,
                            bool cursorAtEnd) {
    FieldEditCore core(maxLength, initial, upperCase, rules, cursorAtEnd);
    for (const auto& k : keys)
        if (core.HandleKey(k) == FieldKeyResult::Exit) return {core.Value(), core.ExitCode()};
    return {core.Value(), -1};
}

}  // namespace common

// --- The screen loop ---------------------------------------------------------------------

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
        }
        platform::SetPrintMode(platform::PrintMode::Keep);
        if (now < t0 + kBlinkHalf)
            PrintAt(row, col + cur, core.Insert() ? std::string(1, static_cast<char>(219)) : "_");
        if (now > t0 + 2 * kBlinkHalf) t0 = now;
        platform::SetPrintMode(platform::PrintMode::Fill);
        platform::WakeForBlink(t0, now, kBlinkHalf);  // the idle wait sleeps until its next step
    };
    auto showCursor = [&] {
        if (!v.hardwareCursor) return;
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
    platform::Print(value + std::string(maxLength - static_cast<int>(value.size()) + 1, ' '));
    platform::SetColour(v.endFg, endBg);
}

}  // namespace common

// --- Members -----------------------------------------------------------------------------

#include "common/colour_newcontest.h"
#include "platform/clipboard.h"
#include "platform/input.h"

namespace common {

namespace {
std::string Arrow() { return std::string(" ") + static_cast<char>(17) + " "; }
const std::string kEnterKey(1, '\r');
const std::string kEscKey(1, '\x1b');

// The spots both base-data editors share: heart, top and bottom back arrow, [F1].
std::vector<FieldSpot> BaseDataSpots(void (*heart)(ScreenContext&)) {
    std::vector<FieldSpot> spots;
    FieldSpot h;
    h.row = 1, h.columnFirst = 68, h.columnLast = 70;
    h.idleText = h.hotText = std::string(" ") + static_cast<char>(3) + " ";
    h.idleColumn = h.hotColumn = 68, h.idleFg = 3, h.idleBg = 0;
    h.run = heart;
    spots.push_back(h);
    FieldSpot top;
    top.row = 2, top.columnFirst = 74, top.columnLast = 77;
    top.idleText = top.hotText = Arrow();
    top.idleColumn = top.hotColumn = 74, top.idleFg = 4, top.idleBg = 5;
    top.key = kEscKey;
    spots.push_back(top);
    FieldSpot bottom;
    bottom.row = 24, bottom.columnFirst = 68, bottom.columnLast = 76;
    bottom.idleText = bottom.hotText = Arrow();
    bottom.idleColumn = bottom.hotColumn = 69, bottom.idleFg = 7, bottom.idleBg = 5;
    bottom.key = kEscKey;
    spots.push_back(bottom);
    return spots;
}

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
    v.spots[1].wheelUpKey = platform::ExtKey(platform::key::Up);
    FieldSpot enter;
    enter.row = 24, enter.columnFirst = 57, enter.columnLast = 63;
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
    v.wheel = FieldWheel::SettleThenArrow;
    v.settle = &WaitMouseIdleBounded;
    return v;
}

void EditFieldBaseData(ScreenContext& ctx, int maxLength, int& exitCode, int upperCase,
                       std::string& value, int fg, int bg) {
    static const FieldEditorVariant newContest = NewContestFieldVariant();
    static const FieldEditorVariant baseData = BaseDataFieldVariant();
    const bool change = ctx.Profile->program == Program::QUAMWIJZ;
    EditFieldWith(ctx, change ? baseData : newContest, maxLength, exitCode, upperCase, value, fg,
                  bg);
}

FieldEditorVariant ExportFieldVariant() {
    FieldEditorVariant v;
    v.keys.clear = FieldClearRule::FromCursor;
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
    v.hardwareCursor = false;
    v.endFg = 1;
    v.endOnFieldBg = true;
    return v;
}

void EditFieldExport(ScreenContext& ctx, int maxLength, int& exitCode, int startMode,
                     std::string& value, int fg, int bg) {
    static const FieldEditorVariant variant = ExportFieldVariant();
    exitCode = 0;
    EditFieldWith(ctx, variant, maxLength, exitCode, startMode != 3, value, fg, bg,
                  startMode != 0 && startMode != 3);
}

FieldKeyRules EntryFieldKeyRules() {
    FieldKeyRules r;
    r.clear = FieldClearRule::FromCursor;
    r.extraExitCodes = {6, 45, 135, 136, 137, 138};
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

void WaitMouseIdleBounded(ScreenContext&) {
    for (int pass = 1; pass <= 5; ++pass) {
        for (;;) {
            platform::Pause(0.01);
            const bool took = platform::MouseInput();
            const bool down = platform::MouseButton(1);
            // The wheel value belongs to the event that carried it: with nothing further queued
            // the wheel has stopped, or one notch would hold the program until the mouse moved.
            const bool turning = took && platform::MouseWheel() != 0;
            if (!down && !turning) break;
        }
    }
}

}  // namespace common

// --- The list editors ------------------------------------------------------------------

#include <memory>

#include "common/clock_bar.h"
#include "platform/paths.h"

namespace common {

namespace {

FieldSpot DarkSpot(int mode, int row, int first, int last, int col, const std::string& text,
                   std::string key) {
    return LabelFieldSpot(mode, row, first, last, col, text, 8, 0, std::move(key));
}

// The heart is the list editors' mouse reader: one event a pass.
bool HeartMouse(ScreenContext& ctx, FieldMouse& m) {
    float took = 0;
    ColourSwitchHotspotHeart(ctx, took);
    if (took == 0) return false;
    m = {ctx.MouseRow, ctx.MouseColumn, ctx.MouseButton1 != 0, static_cast<int>(ctx.MouseWheel)};
    return true;
}

}  // namespace

FieldEditorVariant IndexFieldVariant(ScreenContext&) {
    FieldEditorVariant v;
    v.keys.clear = FieldClearRule::FromCursor;
    v.keys.extraExitCodes = {45};
    v.keys.downExitCode = -1;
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
    auto lastSecond = std::make_shared<int>(0);
    v.clock = [lastSecond](ScreenContext&) { ShowTopBarClockText(*lastSecond); };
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
    EditFieldWith(ctx, IndexFieldVariant(ctx), length, exitCode, upperCase, value, fg, bg);
}

FieldEditorVariant ProvinceFieldVariant(ScreenContext& ctx) {
    FieldEditorVariant v = IndexFieldVariant(ctx);
    v.keys.downExitCode = 0;
    v.insertStartCode = -1;
    v.drawMarker = false;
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
    v.readMouse = [](ScreenContext&, FieldMouse&) { return false; };  // keyboard only
    v.insertStartCode = -1;
    v.passesPerSecond = 0;
    v.tonesWhenRefused = false;
    v.keys.restartKey = platform::key::F5;
    v.keys.downExitCode = 0;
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
    for (int c = 91; c <= 96; ++c) v.keys.ignoredChars += static_cast<char>(c);
    v.hardwareCursor = false;
    v.spots.push_back(ArrowSpot(2, 74, 77, 74, 4, 1));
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
    v.keys.ignoredChars = "[\\]^/";
    v.spots.push_back(ArrowSpot(2, 74, 77, 74, 4, 1));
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
    EditFieldWith(ctx, isTextLog ? textLog : adif, length, exitCode, startMode != 3, value, textColour,
                  backColour, startMode != 0 && startMode != 3);
}

}  // namespace common
