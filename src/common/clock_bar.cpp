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
}  // namespace

bool ShowTopBarClockWith(ScreenContext& ctx, const TopBarClockVariant& variant) {
    platform::SetColour(23, 0);
    const std::string now = platform::TimeText();
    const float second = TwoDigits(now, 6);
    if (second == ctx.LastClockSecond) return false;
    ctx.LastClockSecond = second;

    if (variant.minutesOnNewMinute) {
        if (ctx.ClockSecondsFont) platform::SelectFont(ctx.ClockSecondsFont);
        PrintAtCell(ctx, 1.2f, 78, now.substr(5, 3));
        if (ctx.MainFont) platform::SelectFont(ctx.MainFont);
        const float minute = TwoDigits(now, 3);
        if (minute != ctx.LastClockMinute) {
            ctx.LastClockMinute = minute;
            platform::SetColour(23, 1);
            PrintAtCell(ctx, 1, 73, now.substr(0, 5));
        }
        return true;
    }

    // The time is read anew for each half, so a second that turns meanwhile shows its newer
    // value and the next call draws again.
    if (ctx.ClockSecondsFont) platform::SelectFont(ctx.ClockSecondsFont);
    PrintAtCell(ctx, 1.2f, 78, platform::TimeText().substr(5, 3));
    if (ctx.MainFont) platform::SelectFont(ctx.MainFont);
    platform::SetColour(23, 0);
    PrintAtCell(ctx, 1, 73, platform::TimeText().substr(0, 5));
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
