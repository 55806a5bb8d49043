// What the QSO edit takes and how a mode switch changes the reports.
#include <gtest/gtest.h>

#include "common/qso_edit_rules.h"

TEST(EditRules, TimeAndDateMustBeReal) {
    for (const char* t : {"0000", "2359", "1200"}) EXPECT_TRUE(common::EditTimeAccepted(t)) << t;
    // Four digits exactly, hours up to 23 and minutes up to 59: 2400 and 1260 fail on range, "
    // 123" on its leading blank.
    for (const char* t : {"2400", "1260", "12AB", "", "123", "12345", " 123"})
        EXPECT_FALSE(common::EditTimeAccepted(t)) << t;
    // Dates read day, month, year: 290224 passes because 2024 is a leap year.
    for (const char* d : {"290224", "311226", "010100"})
        EXPECT_TRUE(common::EditDateAccepted(d)) << d;
    // 290223 fails for want of a leap day, 001026 on day zero, 011326 on month 13.
    for (const char* d : {"310219", "290223", "001026", "011326", "0110", "", "01012A"})
        EXPECT_FALSE(common::EditDateAccepted(d)) << d;
}

TEST(EditRules, ModeSwitchKeepsTheMarkInItsPlace) {
    struct Case {
        bool fromCw;
        const char *received, *sent, *receivedAfter, *sentAfter;
    };
    // Leaving CW drops the third character and puts a blank before the mark, so "599NHq" becomes
    // "59NH q"; the way back inserts a 9 there, even in a blank report, and the widths stay 7 and
    // 6.
    for (const Case& c : {
             Case{true, "599012 ", "599NHq", "59012  ", "59NH q"},
             Case{false, "59012  ", "59NH q", "599012 ", "599NHq"},
             Case{true, "599012 ", "599NH ", "59012  ", "59NH  "},
             Case{false, "590123 ", "590123", "5990123", "599012"},  // a 4-digit serial is cut
             Case{false, "       ", "     q", "  9    ", "  9  q"},
         }) {
        const auto after = common::SwitchModeReports({c.received, c.sent}, c.fromCw);
        EXPECT_EQ(after.received, c.receivedAfter) << c.received;
        EXPECT_EQ(after.sent, c.sentAfter) << c.sent;
    }
}

TEST(EditRules, BandCycleAndWorkstation) {
    std::string band = "160";
    std::vector<std::string> seen;
    // Each result is the next input, so seven steps from 160 must close the cycle.
    for (int i = 0; i < 7; ++i) seen.push_back(band = common::NextEditBand(band));
    EXPECT_EQ(seen, (std::vector<std::string>{"80", "40", "20", "15", "10", "Ong", "160"}));
    // A blank band starts the cycle at 160, and a trailing blank does not hinder the match.
    EXPECT_EQ(common::NextEditBand("   "), "160");
    EXPECT_EQ(common::NextEditBand("15 "), "10");
    for (const char* w : {"0", " ", "-", "A", ""}) EXPECT_EQ(common::EditWorkstationText(w), "-") << w;
    EXPECT_EQ(common::EditWorkstationText("2"), "2");
}
