#include "common/clock_bar.h"

#include <string>

#include "common/cell_text.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace common {

void ShowTopBarClock(ScreenContext& ctx) {
    platform::SetColour(23, 0);
    const std::string now = platform::TimeText();
    const float second = static_cast<float>((now[6] - '0') * 10 + (now[7] - '0'));
    if (second == ctx.LastClockSecond) return;
    ctx.LastClockSecond = second;

    // The time is read anew for each half, so a second that turns meanwhile shows its newer
    // value and the next call draws again.
    if (ctx.ClockSecondsFont) platform::SelectFont(ctx.ClockSecondsFont);
    PrintAtCell(ctx, 1.2f, 78, platform::TimeText().substr(5, 3));
    if (ctx.MainFont) platform::SelectFont(ctx.MainFont);
    platform::SetColour(23, 0);
    PrintAtCell(ctx, 1, 73, platform::TimeText().substr(0, 5));
}

void ShowTopBarClockProcessing(ScreenContext& ctx) { ShowTopBarClock(ctx); }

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
