// Dutch date texts: "Di 15 Dec 2026. Wk 51", "Di 15 Dec 2026", "Di 15.12.2026".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/screen_context.h"

namespace common {

struct DateParts {
    int year = 0, month = 0, day = 0;
};

// Parses "mm-dd-yyyy"; false when the text is not in that form.
bool ParseDateText(const std::string& text, DateParts& out);

// The last two digits of a number, with a leading zero ("05", "51").
std::string TwoDigitText(int n);

// Weekday 0 (Monday) to 6 (Sunday) by the suite's day-count rule.
int DutchWeekday(const DateParts& date);
// "Ma" .. "Zo" and "Jan" .. "Dec".
std::string WeekdayName(int weekday);
std::string MonthName(int month);
// Day of the year; a year whose last two digits are divisible by 4 counts as a leap year.
int DayOfYear(const DateParts& date);
// The week number of the top bar: ISO 8601 within the year, 53 at both edges (see
// FormatDutchDateWeek).
int TopBarWeekNumber(const DateParts& date);
// The QSO entry program's week number (its sun times take summer time from it).
int EntryWeekNumber(const DateParts& date);

// text in: "mm-dd-yyyy"; out: "Di 15 Dec 2026. Wk 51" (the prefix index editor: today's date
// and ".Wk "). dayOfYear receives the day of the year. A text not in the date form is left as
// it is and dayOfYear becomes 0.
void FormatDutchDateWeek(ScreenContext& ctx, std::string& text, float& dayOfYear);

// The Saturday of the contest weekend: the day (8 to 14) of February 20yy that
// FormatDutchDateWeek names "Za", or 0 when none does.
int ContestSaturday(ScreenContext& ctx, int yy);

// Today's date in the program's form; the text passed in plays no part.
void FormatDutchDate(ScreenContext& ctx, std::string& text);
// The same, also giving the QSO entry program's week number of today.
void FormatDutchDate(ScreenContext& ctx, std::string& text, int& weekNumber);
// Pure form: the text of a given date.
std::string DutchDateText(const DateParts& date, DateForm form);

// --- Contest dates: six digits DDMMYY of the year 2000 + YY ------------------------------

// The date a DDMMYY text names; false when it is not six digits naming a real calendar day.
bool ParseDdmmyy(std::string_view ddmmyy, DateParts& out);
// DDMMYY of a date (the year's last two digits).
std::string DdmmyyText(const DateParts& date);
// The calendar day after, month and year rolling (31 Dec 2026 -> 1 Jan 2027, 28 Feb 2028 ->
// 29 Feb 2028).
DateParts DayAfter(const DateParts& date);
// The day after a DDMMYY date as DDMMYY ("311226" -> "010127"); nullopt when the text is no
// real date, so a caller never writes a day 32.
std::optional<std::string> DayAfterDdmmyy(std::string_view ddmmyy);

}  // namespace common
