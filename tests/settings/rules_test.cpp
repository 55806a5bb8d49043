// The settings program's pure rules and the top-bar date it shares through common.
#include <gtest/gtest.h>

#include "common/date_week_topbar.h"
#include "settings/settings_rules.h"

namespace {

// One separator comes off the end, not the whole run: two trailing backslashes leave one. Where
// nothing is left after that, as with "", "\" or "/", the default folder name Dataquam is stored
// instead of an empty name.
TEST(SettingsRules, TypedDataFolderIsStoredWithoutOneTrailingSeparator) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"X:\\A\\", "X:\\A"},   {"X:\\A\\\\", "X:\\A\\"}, {"", "Dataquam"},
        {"\\", "Dataquam"},     {"/", "Dataquam"},        {"Data/", "Data"},
        {"K:\\QUAM", "K:\\QUAM"},
    };
    for (const auto& c : cases) EXPECT_EQ(settings::DataFolderFromTyped(c.typed), c.stored) << c.typed;
}

// A size inside the range keeps a blank before it, but one moved to a limit loses it: 14 is raised
// to "15" and 51 lowered to "50", while 50 itself gives " 50".
TEST(SettingsRules, SizeLineHasItsLeadingBlankOnly) {
    EXPECT_EQ(settings::SizeLineFor(16), " 16");
    EXPECT_EQ(settings::SizeLineFor(14), "15");
    EXPECT_EQ(settings::SizeLineFor(51), "50");
    EXPECT_EQ(settings::SizeLineFor(50), " 50");
}

TEST(SettingsRules, OwnCallInMorseHasTheFixedWidth) {
    const std::string morse = settings::MorseOfOwnCall();
    EXPECT_EQ(morse.size(), 26u);
    // The Morse dot is the single byte FA, so the size of 26 above counts one byte for each sign.
    EXPECT_EQ(morse.substr(0, 5), "--\xFA- ");
}

TEST(SettingsRules, ErrorScreenNamesTheMissingProgram) {
    const auto e53 = settings::ErrorTextsFor(53, "QUAMbeg.exe");
    EXPECT_EQ(e53.message, "Bestand QUAMbeg.exe niet gevonden");
    EXPECT_EQ(e53.extra, "Controleer eerst de virus scanner of beveiligng");
    EXPECT_EQ(settings::ErrorTextsFor(70, "QUAMbeg.exe").message, "Onbekende fout");
    EXPECT_EQ(settings::ErrorTextsFor(70, "QUAMbeg.exe").extra, "");
    EXPECT_EQ(settings::ErrorTextsFor(76, "").message, "Pad niet gevonden");
}

// These numbers differ from ISO 8601 at some edges, so a standard week function can't replace the
// rule: Monday 29 Dec 2025 is week 53 here and week 1 of 2026 in ISO.
TEST(DateWeekTopBar, WeekNumbersAtTheYearsEdges) {
    const struct {
        int y, m, d;
        const char* text;
    } cases[] = {
        {2026, 12, 15, "Di 15 Dec 2026.Wk 51"}, {2026, 1, 1, "Do 01 Jan 2026.Wk 01"},
        {2021, 1, 4, "Ma 04 Jan 2021.Wk 01"},   {2021, 1, 1, "Vr 01 Jan 2021.Wk 53"},
        {2022, 1, 1, "Za 01 Jan 2022.Wk 53"},   {2025, 12, 29, "Ma 29 Dec 2025.Wk 53"},
        {2024, 12, 31, "Di 31 Dec 2024.Wk 53"}, {2020, 3, 1, "Zo 01 Mar 2020.Wk 09"},
    };
    for (const auto& c : cases) {
        const common::DateParts date{c.y, c.m, c.d};
        EXPECT_EQ(common::DutchDateWeekTopBarText(date), c.text);
    }
    EXPECT_EQ(common::DutchDateWeekTopBarText({2026, 12, 15}, common::TopBarWeek::Left),
              "Di 15 Dec 2026");
}

}  // namespace
