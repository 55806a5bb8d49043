/*
 * Turns month-first clock text or a DDMMYY contest date into DateParts, and those into Dutch
 * texts, week numbers and the following day. The weekday and the day count within the year feed
 * both week numbers. Two leap-year rules live side by side: the day-of-year and week functions
 * look at the last two digits of the year, while the DDMMYY functions and DayAfter follow the full
 * calendar rule. No state is kept between calls; the formatters that take a screen context read
 * their variations from its profile.
 */
#include "common/dutch_date.h"

#include <cctype>

#include "platform/clock.h"

namespace common {

namespace {

constexpr const char* kWeekdays = "MaDiWoDoVrZaZo";
// The two leading blanks make 3 * month - 1 the start of a name: January starts at 2, December at
// 35.
constexpr const char* kMonths = "  JanFebMarAprMeiJunJulAugSepOktNovDec";
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// C++ division cuts towards zero, but the day count needs rounding down before 1980 too: -1461 / 4
// must give -366, not -365.
long FloorDiv(long a, long b) {
    long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

long FloorMod(long a, long b) { return a - b * FloorDiv(a, b); }

std::string TwoDigits(int n) {
    n = static_cast<int>(FloorMod(n, 100));
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

bool DigitsAt(const std::string& s, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The day, month and year digits exactly as the date text holds them.
struct DateDigits {
    std::string day, month, year;
};
DateDigits DigitsOf(const std::string& text) {
    return {text.substr(3, 2), text.substr(0, 2), text.substr(6, 4)};
}

DateParts Today(std::string& text) {
    text = platform::DateText();
    DateParts d;
    ParseDateText(text, d);
    return d;
}

}  // namespace

std::string TwoDigitText(int n) { return TwoDigits(n); }

// The size test comes first so that the fixed positions exist. On success the month is 1 to 12,
// while the day may be any two digits; a month out of range returns false with `out` already
// filled.
bool ParseDateText(const std::string& text, DateParts& out) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
    if (!DigitsAt(text, 0, 2) || !DigitsAt(text, 3, 2) || !DigitsAt(text, 6, 4)) return false;
    out.month = std::stoi(text.substr(0, 2));
    out.day = std::stoi(text.substr(3, 2));
    out.year = std::stoi(text.substr(6, 4));
    return out.month >= 1 && out.month <= 12;
}

// January and February count as months 13 and 14 of the year before, which puts the leap day at
// the end of the counted year. For 15 Dec 2026, n = 16801 - 20 + 5 - 16 + 15 + 360 + 6 = 17151,
// and 17151 mod 7 = 1, Tuesday.
int DutchWeekday(const DateParts& date) {
    long y = date.year, m = date.month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    // floor((y - 1980) * 365.25) and floor(0.6m - 0.3) in whole numbers.
    const long n = FloorDiv((y - 1980) * 1461, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) - 16 +
                   date.day + 30 * m + FloorDiv(6 * m - 3, 10);
    return static_cast<int>(FloorMod(n, 7));
}

std::string WeekdayName(int weekday) {
    return std::string(kWeekdays + 2 * FloorMod(weekday, 7), 2);
}

std::string MonthName(int month) {
    if (month < 1 || month > 12) return "   ";
    return std::string(kMonths + 3 * month - 1, 3);
}

int DayOfYear(const DateParts& date) {
    int d = kDaysBefore[(date.month - 1) % 12] + date.day;
    if (date.year % 100 % 4 == 0 && date.month >= 3) d += 1;
    return d;
}

// Counts weeks by the day number of the date's Monday, d - wd. 15 Dec 2026 is day 349 with wd 1: e
// = 6 gives g = 50, then 349 - 350 - 1 = -2 lifts it to 51. Friday 1 Jan 2027 stays at 0 and so
// becomes 53.
int TopBarWeekNumber(const DateParts& date) {
    const long wd = DutchWeekday(date);
    const long d = DayOfYear(date);
    const long e = d - 7 * FloorDiv(d, 7);
    long g = FloorDiv(d, 7) + (e >= wd ? 1 : 0);
    if (d - 7 * g - wd > -3) g += 1;
    if (g == 0) g = 53;
    return static_cast<int>(g);
}

// Keep this apart from TopBarWeekNumber: the leap day already counts in January and February here,
// so Monday 4 Jan 2016 is week 2, where the top bar gives 1.
int EntryWeekNumber(const DateParts& date) {
    const long wd = DutchWeekday(date);
    long c = kDaysBefore[(date.month - 1) % 12] + date.day;
    if (date.year % 100 % 4 == 0) c += 1;  // in every month, as the entry program counts
    const long r = c - 7 * FloorDiv(c, 7);
    long week = FloorDiv(c, 7) + (r >= wd ? 1 : 0);
    if (c - 7 * week - wd > -3) week += 1;
    if (week == 0) week = wd > 3 ? 53 : 52;
    return static_cast<int>(week);
}

int ContestSaturday(ScreenContext& ctx, int yy) {
    for (int day = 8; day <= 14; ++day) {
        // Rebuilt in every pass, because FormatDutchDateWeek overwrites the text it is given.
        std::string text = "02-" + TwoDigits(day) + "-20" + TwoDigits(yy);
        float dayOfYear = 0;
        FormatDutchDateWeek(ctx, text, dayOfYear);
        if (text.rfind("Za", 0) == 0) return day;
    }
    return 0;
}

void FormatDutchDateWeek(ScreenContext& ctx, std::string& text, float& dayOfYear) {
    if (ctx.Profile->dateWeekIsToday) text = platform::DateText();
    DateParts date;
    if (!ParseDateText(text, date)) {
        dayOfYear = 0;
        return;
    }
    // The digits must be copied out before `text` is overwritten below.
    const DateDigits digits = DigitsOf(text);
    dayOfYear = static_cast<float>(DayOfYear(date));
    text = WeekdayName(DutchWeekday(date)) + " " + digits.day + " " + MonthName(date.month) + " " +
           digits.year + std::string(ctx.Profile->dateWeekSeparator) +
           TwoDigits(TopBarWeekNumber(date));
}

std::string DutchDateText(const DateParts& date, DateForm form) {
    const std::string weekday = WeekdayName(DutchWeekday(date));
    const std::string day = TwoDigits(date.day);
    std::string year = std::to_string(date.year);
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    if (form == DateForm::MonthName)
        return weekday + " " + day + " " + MonthName(date.month) + " " + year;
    return weekday + " " + day + "." + TwoDigits(date.month) + "." + year;
}

namespace {

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
}

}  // namespace

bool ParseDdmmyy(std::string_view t, DateParts& out) {
    if (t.size() != 6) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    DateParts d;
    d.day = (t[0] - '0') * 10 + (t[1] - '0');
    d.month = (t[2] - '0') * 10 + (t[3] - '0');
    d.year = 2000 + (t[4] - '0') * 10 + (t[5] - '0');
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return false;
    out = d;
    return true;
}

std::string DdmmyyText(const DateParts& date) {
    return TwoDigits(date.day) + TwoDigits(date.month) + TwoDigits(date.year);
}

DateParts DayAfter(const DateParts& date) {
    DateParts d = date;
    if (++d.day > DaysInMonth(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

std::optional<std::string> DayAfterDdmmyy(std::string_view ddmmyy) {
    DateParts d;
    if (!ParseDdmmyy(ddmmyy, d)) return std::nullopt;
    return DdmmyyText(DayAfter(d));
}

void FormatDutchDate(ScreenContext& ctx, std::string& text) {
    const DateParts today = Today(text);
    text = DutchDateText(today, ctx.Profile->dateForm);
}

void FormatDutchDate(ScreenContext& ctx, std::string& text, int& weekNumber) {
    const DateParts today = Today(text);
    // Week number and text come from one clock reading, so they cannot fall on either side of
    // midnight.
    weekNumber = EntryWeekNumber(today);
    text = DutchDateText(today, ctx.Profile->dateForm);
}

}  // namespace common
