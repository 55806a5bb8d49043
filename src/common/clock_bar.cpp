#include "common/clock_bar.h"

#include <string>

#include "common/cell_text.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace common {

namespace {
float TwoDigits(const std::string& text, std::size_t at) {
    return static_cast<float>((text[at] - '0') * 10 + (text[at + 1] - '0'));
}

constexpr int kMinuteColumn = 73;
constexpr int kMinuteLength = 5;

// What the cells of the hh:mm hold now.
std::string ShownMinuteText() {
    std::string shown;
    for (int c = kMinuteColumn; c < kMinuteColumn + kMinuteLength; ++c)
        shown += static_cast<char>(platform::GridChar(1, c));
    return shown;
}

void DrawMinuteText(ScreenContext& ctx, const std::string& hhmm) {
    PrintAtCell(ctx, 1, kMinuteColumn, hhmm);
    // What the cells took, so a grid that records the text elsewhere cannot make it redraw on
    // every call.
    ctx.ClockMinuteText = ShownMinuteText();
}

}  // namespace

bool ShowTopBarClockWith(ScreenContext& ctx, const TopBarClockVariant& variant) {
    platform::SetColour(23, 0);
    const std::string now = platform::TimeText();
    // Where the minutes wait for a new minute, a screen put back would keep its old hh:mm that
    // long; the clock that draws them every second mends that within the second by itself.
    const bool putBack = variant.minutesOnNewMinute && !ctx.ClockMinuteText.empty() &&
                         ShownMinuteText() != ctx.ClockMinuteText;
    if (putBack) ++ctx.ClockScreenRenewals;
    const float second = TwoDigits(now, 6);
    if (second == ctx.LastClockSecond && !putBack) return false;
    ctx.LastClockSecond = second;

    if (variant.minutesOnNewMinute) {
        if (ctx.ClockSecondsFont) platform::SelectFont(ctx.ClockSecondsFont);
        PrintAtCell(ctx, 1.2f, 78, now.substr(5, 3));
        if (ctx.MainFont) platform::SelectFont(ctx.MainFont);
        const float minute = TwoDigits(now, 3);
        if (minute != ctx.LastClockMinute || putBack) {
            ctx.LastClockMinute = minute;
            platform::SetColour(23, 1);
            DrawMinuteText(ctx, now.substr(0, 5));
        }
        return true;
    }

    // The time is read anew for each half, so a second that turns meanwhile shows its newer
    // value and the next call draws again.
    if (ctx.ClockSecondsFont) platform::SelectFont(ctx.ClockSecondsFont);
    PrintAtCell(ctx, 1.2f, 78, platform::TimeText().substr(5, 3));
    if (ctx.MainFont) platform::SelectFont(ctx.MainFont);
    platform::SetColour(23, 0);
    PrintAtCell(ctx, 1, kMinuteColumn, platform::TimeText().substr(0, 5));
    return true;
}

void ShowTopBarClock(ScreenContext& ctx) { ShowTopBarClockWith(ctx, {}); }

void ShowTopBarClockProcessing(ScreenContext& ctx) { ShowTopBarClock(ctx); }

void ShowTopBarClockEntry(ScreenContext& ctx) {
    ShowTopBarClockWith(ctx, TopBarClockVariant{.minutesOnNewMinute = true});
}

void ShowTopBarClockText(int& lastSecond) {
    const std::string now = platform::TimeText();
    const int second = (now[6] - '0') * 10 + (now[7] - '0');
    if (second == lastSecond) return;
    lastSecond = second;
    platform::SetColour(7, 0);
    platform::Locate(1, 71);
    platform::ShowCursor(false);
    platform::Print(now);
}

}  // namespace common
