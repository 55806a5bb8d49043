/*
 * Draws the clock panel and keeps it current through repeated calls from the wait loops.
 * ShowTopBarClockAndDial runs the top-bar clock and passes on to DrawAnalogueClock, which compares
 * the minute and the screen renewal count with those of its last drawing, kept in EntryState. Only
 * a difference leads to a new drawing, as digits or as a dial. The dial is painted whole over a
 * filled square, so old hands need no wiping.
 */
#include "qsoentry/clocks.h"

#include <cmath>

#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/dutch_date.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

constexpr double kPi = 3.141592653589793;

struct Point {
    int x, y;
};

// Angles run clockwise because y grows downwards: 0 points right, -pi/2 straight up. Rounding to
// pixels comes last, so radius and angle keep their fractions.
Point At(double x0, double y0, double radius, double angle) {
    return {platform::RoundHalfEven(x0 + radius * std::cos(angle)),
            platform::RoundHalfEven(y0 + radius * std::sin(angle))};
}

void Line(Point a, Point b, int colour) { platform::DrawLine(a.x, a.y, b.x, b.y, colour); }

// A hand as a narrow diamond: from the centre out to a side point, then to the tip, each side.
void Hand(double x0, double y0, double length, double side, double angle) {
    const Point centre = At(x0, y0, 0, 0);
    const Point tip = At(x0, y0, length, angle);
    // The side points lie 0.15 radians, about 9 degrees, to either side; side is a fraction of the
    // hand's length, not of the dial.
    for (double turn : {0.15, -0.15}) {
        const Point p = At(x0, y0, side * length, angle + turn);
        Line(centre, p, 12);
        Line(p, tip, 12);
    }
}

void DrawDial(EntryState& s) {
    int32_t w = 0, h = 0;
    common::GetCellMetrics(s.ctx, w, h);
    const double r = 3.0 * w;
    const double x0 = s.ctx.CellW * 11.0;
    const double y0 = s.ctx.CellH * 10.5;
    const double tm = platform::Timer();
    platform::SetColour(7);
    platform::FillBox(platform::RoundHalfEven(x0 - r), platform::RoundHalfEven(y0 - r),
                      platform::RoundHalfEven(x0 + r), platform::RoundHalfEven(y0 + r), 5);
    const int cx = platform::RoundHalfEven(x0), cy = platform::RoundHalfEven(y0);
    platform::DrawCircle(cx, cy, platform::RoundHalfEven(r), 7);
    platform::DrawCircle(cx, cy, 2, 12);
    for (int n = 0; n <= 60; ++n) {
        const double angle = -kPi / 2 + n * 2 * kPi / 60;
        const double inner = n % 5 == 0 ? 0.8 : 0.9;
        Line(At(x0, y0, 0.95 * r, angle), At(x0, y0, inner * r, angle), 7);
    }
    // Hundredths of a second within the hour, 360000 to a turn. At 15:15:00 tm is 54900, which
    // leaves 90000, a quarter turn from the top.
    const double minuteAngle =
        std::fmod(std::nearbyint(tm * 100), 360000.0) * 2 * kPi / 360000 - kPi / 2;
    Hand(x0, y0, 0.8 * r, 0.3, minuteAngle);
    // Steps of 36 seconds, 1200 to a turn of twelve hours. At 15:00 tm / 36 is 1500, which leaves
    // 300, again a quarter turn.
    const double hourAngle = std::fmod(std::nearbyint(tm / 36), 1200.0) * 2 * kPi / 1200 - kPi / 2;
    Hand(x0, y0, 0.6 * r, 0.4, hourAngle);
}

}  // namespace

std::string ClockPanelTextOf(int clockMode, const platform::DateTime& local,
                             const platform::DateTime& utc) {
    const platform::DateTime& t = clockMode != 0 ? utc : local;
    return common::TwoDigitText(t.hour) + ":" + common::TwoDigitText(t.minute);
}

void DrawAnalogueClock(EntryState& s, int show) {
    if (show == 0) return;
    s.QsoFields[18] = ClockPanelTextOf(s.ClockMode, platform::LocalNow(), platform::UtcNow());
    // Relies on the fixed HH:MM form: 09:07 gives 07.
    const int16_t minute = static_cast<int16_t>(std::stoi(s.QsoFields[18].substr(3, 2)));
    if (minute == s.ClockLastMinute && s.ClockPanelRenewals == s.ctx.ClockScreenRenewals) return;
    s.ClockLastMinute = minute;
    s.ClockPanelRenewals = s.ctx.ClockScreenRenewals;
    if (s.ClockMode != 2 && s.ClockMode != 4 && s.WorkMode != 0) {
        platform::SetColour(23, 5);
        Select(s, FontCalibriLarge);
        common::PrintAtCell(s.ctx, 10, 6, s.QsoFields[18]);
        SelectScreenFont(s);
        return;
    }
    DrawDial(s);
}

void ShowTopBarClockAndDial(EntryState& s) {
    // The panel also follows a screen put back that the top bar found in an earlier wait.
    if (common::ShowTopBarClockWith(s.ctx, {.minutesOnNewMinute = true}) ||
        s.ClockPanelRenewals != s.ctx.ClockScreenRenewals)
        DrawAnalogueClock(s, s.AnalogueClockOn);
}

}  // namespace qsoentry
