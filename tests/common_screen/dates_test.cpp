// Dutch date texts, week numbers and the society's age.
#include <gtest/gtest.h>

#include "common/base_data_form.h"
#include "common/dutch_date.h"
#include "common/society_age.h"

using namespace common;

namespace {
// FormatDutchDateWeek replaces its text in place and returns the day of the year through a float,
// so this works on copies. The day is handed on when the caller passes a pointer.
std::string WithWeek(Program p, const std::string& in, float* day = nullptr) {
    ScreenContext ctx(p);
    std::string text = in;
    float d = -1;
    FormatDutchDateWeek(ctx, text, d);
    if (day) *day = d;
    return text;
}
}  // namespace

// The input is month, day, year. The day counts from 1 January: 15 December 2026 is 334 days of
// full months plus 15, which is 349. In 2100 the extra leap day puts 1 March at 61 instead of 60.
TEST(DutchDateWeek, TextsAndDayOfYear) {
    struct Case {
        const char* in;
        const char* out;
        int day;
    } cases[] = {
        {"12-15-2026", "Di 15 Dec 2026. Wk 51", 349},
        {"01-01-2026", "Do 01 Jan 2026. Wk 01", 1},
        {"01-05-2026", "Ma 05 Jan 2026. Wk 02", 5},
        {"02-29-2020", "Za 29 Feb 2020. Wk 09", 60},
        {"03-01-2020", "Zo 01 Mar 2020. Wk 09", 61},
        {"05-04-2026", "Ma 04 Mei 2026. Wk 19", 124},
        {"10-07-2019", "Ma 07 Okt 2019. Wk 41", 280},
        {"03-01-2100", "Ma 01 Mar 2100. Wk 10", 61},  // 2100 counts as a leap year here
    };
    for (const Case& c : cases) {
        float day = 0;
        EXPECT_EQ(WithWeek(Program::QUAMBEG, c.in, &day), c.out);
        EXPECT_EQ(day, c.day) << c.in;
    }
}

TEST(DutchDateWeek, YearEdgesGiveWeek53) {
    // Early-January days that ISO counts to last year's week, and late-December days of ISO
    // week 1, all get 53; ISO weeks inside the year agree.
    struct Case {
        const char* in;
        int week;
    } cases[] = {{"12-31-2025", 53}, {"12-29-2025", 53}, {"01-02-2022", 53}, {"01-01-2021", 53},
                 {"01-03-2021", 53}, {"01-04-2021", 1},  {"12-28-2025", 52}, {"12-31-2026", 53},
                 {"12-31-2020", 53}, {"01-01-2016", 53}, {"06-15-2026", 25}};
    for (const Case& c : cases) {
        std::string text = WithWeek(Program::QUAMSTRT, c.in);
        // The week number starts at column 19, after a text such as \"Di 15 Dec 2026. Wk \".
        // Reading it as a number drops the leading zero, so \"01\" compares equal to 1.
        EXPECT_EQ(std::stoi(text.substr(19)), c.week) << c.in << " " << text;
    }
}

TEST(DutchDateWeek, WeekdaysOfTheMainMenuSearch) {
    // The main menu looks for the Saturday among 8 to 14 February 2026.
    const char* expected[] = {"Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};
    for (int d = 8; d <= 14; ++d) {
        // Writes the day as two digits, 8 as 08, because the input has fixed columns.
        std::string in = "02-" + std::to_string(d / 10) + std::to_string(d % 10) + "-2026";
        EXPECT_EQ(WithWeek(Program::QUAMBEG, in).substr(0, 2), expected[d - 8]) << in;
    }
}

TEST(DutchDateWeek, PrefixIndexEditorFormatsTodayWithShortSeparator) {
    // Its input plays no part: today (the test's clock) is formatted, with ".Wk ".
    std::string text = WithWeek(Program::INDEXEN, "12-15-2026");
    // The date changes with the clock, so the check is on the shape: one blank fewer than the
    // other programs' 21 characters, with the separator at column 14.
    ASSERT_EQ(text.size(), 20u);
    EXPECT_EQ(text.substr(14, 4), ".Wk ");
}

TEST(DutchDate, FormsPerProgram) {
    struct Case {
        int y, m, d;
        DateForm form;
        const char* out;
    } cases[] = {
        {2026, 12, 15, DateForm::MonthName, "Di 15 Dec 2026"},
        {2026, 12, 15, DateForm::Digits, "Di 15.12.2026"},
        {2020, 3, 1, DateForm::MonthName, "Zo 01 Mar 2020"},
        {2020, 2, 29, DateForm::Digits, "Za 29.02.2020"},
        {2026, 1, 1, DateForm::MonthName, "Do 01 Jan 2026"},
        {2019, 10, 5, DateForm::Digits, "Za 05.10.2019"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DutchDateText({c.y, c.m, c.d}, c.form), c.out);

    // The form comes from the program's profile, so a wrong profile would change the date on that
    // program's screen without any error.
    EXPECT_EQ(ProfileOf(Program::Quamverw).dateForm, DateForm::MonthName);
    EXPECT_EQ(ProfileOf(Program::Quaminpt).dateForm, DateForm::MonthName);
    for (Program p : {Program::QUAMBEG, Program::QUAMTCAB, Program::QUAMADIF, Program::Quamsumm,
                      Program::QUAMTLOG, Program::BONUSMRK, Program::DUPESCAN, Program::Quamupd1})
        EXPECT_EQ(ProfileOf(p).dateForm, DateForm::Digits) << ProfileOf(p).name;
}

TEST(DutchDate, EntryWeekNumberRule) {
    // The QSO entry program counts a leap day in every month and turns week 0 into 52 or 53.
    struct Case {
        // 2 January 2022 lies in ISO week 52 of the year before, but this rule gives 53. The other
        // dates here agree with ISO.
        int y, m, d, week;
    } cases[] = {{2026, 12, 15, 51}, {2026, 1, 1, 1},   {2021, 1, 1, 53},
                 {2022, 1, 2, 53},   {2020, 6, 15, 25}, {2026, 3, 29, 13}};
    for (const Case& c : cases)
        EXPECT_EQ(EntryWeekNumber({c.y, c.m, c.d}), c.week) << c.y << "-" << c.m << "-" << c.d;
}

TEST(ContestDates, DayAfterRollsMonthAndYearAndRefusesNoDates) {
    // Dates are day, month and two-digit year. Year 28 has a 29 February and 26 has not; 00 counts
    // as a leap year, and the day after 31 December 99 is in year 00.
    const std::pair<const char*, const char*> after[] = {
        {"300426", "010526"}, {"311226", "010127"}, {"280228", "290228"}, {"290228", "010328"},
        {"280226", "010326"}, {"280200", "290200"}, {"150226", "160226"}, {"311299", "010100"},
    };
    for (auto [day, next] : after) EXPECT_EQ(common::DayAfterDdmmyy(day), next) << day;
    // A date that does not exist, a wrong length and a character that is not a digit all give an
    // empty result instead of a guess.
    for (const char* bad : {"310426", "290226", "001226", "011326", "3004", "30042026", "30-426", ""})
        EXPECT_FALSE(common::DayAfterDdmmyy(bad).has_value()) << bad;
    EXPECT_TRUE(common::ContestDateValid("290228"));
    EXPECT_FALSE(common::ContestDateValid("290226"));
}

// The age is the year minus 1945, less one before 20 October: 19 October 2019 gives 73 and the
// next day 74. On 14 February 2026 it is 81 less 1, so 80.
TEST(SocietyAge, GoesUpOnTwentiethOctober) {
    struct Case {
        int y, m, d, years;
    } cases[] = {{2019, 10, 19, 73}, {2019, 10, 20, 74}, {2020, 10, 19, 74},
                 {2020, 10, 20, 75}, {2021, 1, 1, 75},   {2026, 2, 14, 80}};
    for (const Case& c : cases)
        EXPECT_EQ(SocietyAgeYears(c.y, c.m, c.d), c.years) << c.y << "-" << c.m << "-" << c.d;
    // The text starts with a blank that belongs to its 14 characters, so code that places it must
    // count that blank.
    EXPECT_EQ(SocietyAgeText(2019, 10, 20), " 74 jaar ORMIX");
    EXPECT_EQ(SocietyAgeText(2019, 10, 20).size(), 14u);
}
