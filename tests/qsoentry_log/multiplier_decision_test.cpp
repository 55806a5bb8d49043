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
