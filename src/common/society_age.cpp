/*
 * Works out the society's age in whole years from a calendar date, turns it into the footer text
 * and prints that at a grid position.
 */
#include "common/society_age.h"

#include "common/cell_text.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace common {

namespace {
constexpr long kFounded = 19451020;  // 20 October 1945
}

// Dates are packed as yyyymmdd, so dividing the difference by 10000 leaves whole years: 20201019
// gives 749999 and 74, a day later 750000 and 75. Earlier dates round away from zero by hand,
// since integer division truncates: 19 October 1945 gives -1.
int SocietyAgeYears(int year, int month, int day) {
    const long today = year * 10000L + month * 100L + day;
    const long diff = today - kFounded;
    // Whole years, rounded down: the age goes up on 20 October itself.
    return static_cast<int>(diff >= 0 ? diff / 10000 : -((-diff + 9999) / 10000));
}

std::string SocietyAgeText(int year, int month, int day) {
    const int years = SocietyAgeYears(year, month, day);
    // A number text: a blank where a minus sign would stand.
    return (years >= 0 ? " " : "") + std::to_string(years) + " jaar" + " ORMIX";
}

void ShowSocietyAge(ScreenContext& ctx, float row, float column) {
    const platform::DateTime now = platform::LocalNow();
    platform::SetColour(12, 0);
    if (ctx.SmallFont) platform::SelectFont(ctx.SmallFont);
    platform::SetPrintMode(platform::PrintMode::Keep);
    PrintAtCell(ctx, row, column, SocietyAgeText(now.year, now.month, now.day));
    platform::SetPrintMode(platform::PrintMode::Fill);
    // Selected again only after printing, so that later output does not come out in the footer's
    // font.
    if (ctx.MainFont) platform::SelectFont(ctx.MainFont);
}

void ShowSocietyAge(ScreenContext& ctx) {
    const FixedPosition& at = ctx.Profile->societyAge;
    ShowSocietyAge(ctx, at.fixed ? at.row : 22.3f, at.fixed ? at.column : 70.0f);
}

}  // namespace common
