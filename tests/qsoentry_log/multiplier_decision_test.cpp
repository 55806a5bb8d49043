// The entry program decides a call's multiplier as the multiplier program does: the first entry
// of the list whose whole prefix begins the call, whatever the prefix's length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qso_record.h"
#include "multipliers/assignment.h"
#include "qsoentry/multiplier_tables.h"

TEST(MultiplierDecision, BothProgramsCompareTheWholePrefix) {
    common::MultiplierPrefixList list;
    list.entries = {{"PA1ABC", 7}, {"DL1ABCDEF", 3}, {"PA", 1}, {"DL", 2}};
    const struct {
        const char* call;
        int16_t number;
    } cases[] = {{"PA1ABC", 7}, {"PA1ABD", 1}, {"PA1AB", 1}, {"DL1ABCDEF", 3}, {"DL1ABCDEG", 2}};
    for (const auto& c : cases) {
        qsoentry::MultiplierTables tables = qsoentry::MakeMultiplierTables(list, {}, {});
        const auto key = qsoentry::SplitMultiplierKey(qsoentry::MultiplierKeyOf(c.call, "20"));
        EXPECT_EQ(qsoentry::LookupMultiplierIn(tables, key, 'S'), c.number) << "entry program: " << c.call;

        common::QsoRecord qso;
        qso.Set(common::QsoField::Call, c.call);
        qso.Set(common::QsoField::Band, "2");
        qso.Set(common::QsoField::Mode, "S");
        EXPECT_EQ(multipliers::AssignMultiplierNumbers({qso}, list, 3).numbers, std::vector<int16_t>{c.number})
            << "multiplier program: " << c.call;
    }
}

// A number set by hand on a QSO of a group stands for that group on its band and mode, in the
// mend after an edit as in the entry program's look-up for a new QSO: the number it gives the
// new QSO is the one the mend leaves it, so no later edit in the group takes it away.
TEST(MultiplierDecision, ANumberSetByHandStandsForItsGroupInTheEntryProgramToo) {
    common::MultiplierPrefixList list;
    list.entries = {{"PA", 1}, {"DL", 3}, {"ON", 7}};
    auto qso = [](const char* call, const char* band, const char* mode, int16_t number) {
        common::QsoRecord r;
        r.Set(common::QsoField::Call, call);
        r.Set(common::QsoField::Band, band);
        r.Set(common::QsoField::Mode, mode);
        r.SetMultiplier(number);
        return r;
    };
    // PA1AA holds 7 by hand (its call gives 1) on 20 m SSB; DL1AA holds 3 as the list gives it.
    const std::vector<common::QsoRecord> log = {qso("PA1AA", "2", "S", 7), qso("DL1AA", "2", "S", 3)};
    const struct {
        const char* call;
        const char* band;
        const char* mode;
        int16_t number;
    } cases[] = {{"PA2BB", "2", "S", 0},  // PA stands on 20 m SSB: PA1AA's number set by hand
                 {"PA2BB", "2", "C", 1},  // not on CW
                 {"PA2BB", "4", "S", 1},  // nor on 40 m
                 {"ON4CC", "2", "S", 0},  // 7 itself is held
                 {"DL2BB", "2", "S", 0},
                 {"DL2BB", "8", "S", 3}};
    const common::MultiplierRule rule(list);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.band + c.mode);
        qsoentry::WorkedMarks worked;
        for (const common::QsoRecord& r : log) worked.Add(r);
        qsoentry::MultiplierTables tables = qsoentry::MultiplierTablesOf(list, {}, worked);
        const char* bandText = std::string(c.band) == "2" ? "20" : std::string(c.band) == "4" ? "40" : "80";
        const auto key = qsoentry::SplitMultiplierKey(qsoentry::MultiplierKeyOf(c.call, bandText));
        const int16_t given = qsoentry::LookupMultiplierIn(tables, key, c.mode[0]);
        EXPECT_EQ(given, c.number);

        std::vector<common::QsoRecord> after = log;
        after.push_back(qso(c.call, c.band, c.mode, given));
        const auto decided = rule.Decide(after.back());
        common::MendMultiplierGroups(after, {{decided->number, common::BandModeSlot(after.back())}}, rule);
        EXPECT_EQ(after.back().Multiplier(), given) << "the mend takes it back";
    }
}
