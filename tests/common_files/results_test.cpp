// The figures of the results item and the lines of its print file.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/results.h"

using namespace common;

namespace {

// Builds the 41-byte record by hand, so the totals are tested without the record class. The
// multiplier goes in low byte first at 39 and 40; -3 becomes FD FF.
std::string Qso(const std::string& call, char band, int16_t multiplier) {
    std::string r(41, ' ');
    r.replace(0, call.size(), call);
    r[13] = band;
    r[39] = static_cast<char>(multiplier & 0xFF);
    r[40] = static_cast<char>((multiplier >> 8) & 0xFF);
    return r;
}

// The continent may be two or three characters, since its field runs from 51 to 53. The zones must
// be exactly two, or the replace would change the record's length.
std::string IndexRecord(const std::string& key, const std::string& continent,
                        const std::string& cq, const std::string& itu) {
    std::string r(60, ' ');
    r.replace(0, key.size(), key);
    r.replace(13, 7, "Country");
    r.replace(51, continent.size(), continent);
    r.replace(54, 2, cq);
    r.replace(56, 2, itu);
    return r;
}

}  // namespace

TEST(Results, BandsMultipliersAndPoints) {
    std::string log;
    // Twelve QSOs give each of the six valid bands two, and the first five carry a multiplier.
    for (int i = 0; i < 12; ++i) log += Qso("PA3ABC", "124568"[i % 6], i < 5 ? 7 : 0);
    log += Qso("X", ' ', -3);     // no band: counts as a multiplier all the same
    log += Qso("Y", '9', 1000);   // the special multiplier never counts
    log += Qso("Z", 'A', 0);
    log += std::string(40, 'Q');  // a short tail is no record
    ResultTotals t;
    ComputeResultMainMenu(log, t);
    // Twelve plus the three odd ones; the 40 bytes at the end are one short of a record.
    EXPECT_EQ(t.recordCount, 15);
    EXPECT_EQ(t.validTotal, 12);
    // Five from the loop and one from the QSO without a band, which makes the points 12 x 6 = 72.
    EXPECT_EQ(t.multiTotal, 6);
    EXPECT_EQ(t.points, 72);
    EXPECT_EQ(t.qso[0], 2);  // blank and "A" both count as digit 0
    // Digit 9 gets its own count although it is not a valid band and adds nothing to validTotal.
    EXPECT_EQ(t.qso[9], 1);
    EXPECT_EQ(t.multi[0], 1);
    // The five multipliers fall on bands 1, 2, 4, 5 and 6. The QSO without a band is the one in
    // slot 0.
    EXPECT_EQ(t.multi[1] + t.multi[2] + t.multi[4] + t.multi[5] + t.multi[6] + t.multi[8], 5);
}

// Fed in blocks of any size, both passes give the figures of the whole log at once.
TEST(Results, BlocksAddUpToTheWholeLog) {
    const std::string idx = IndexRecord("PA", "EU", "14", "27") + IndexRecord("W", "NA", "05", "08");
    const PrefixIndex index = PrefixIndex::FromBytes(idx);
    std::string log;
    for (int i = 0; i < 23; ++i)
        log += Qso(i % 3 ? "PA" + std::to_string(i) : "W1AW", "1245689 "[i % 8], i % 4 ? 0 : 9);
    // Runs both passes over the log in blocks and returns the printed lines, so that one
    // comparison covers all printed figures. A block is a multiple of 41 bytes, because a record
    // cut in two would be lost as a short tail.
    auto lines = [&](size_t recordsPerBlock) {
        ResultTotals t;
        const size_t step = recordsPerBlock * 41;
        // The totals are added to, not reset, so each run needs a fresh ResultTotals. The last
        // substr may be shorter than a block.
        for (size_t at = 0; at < log.size(); at += step) ComputeResultMainMenu(log.substr(at, step), t);
        for (size_t at = 0; at < log.size(); at += step) TallyZonesMainMenu(log.substr(at, step), index, t);
        EXPECT_EQ(t.recordCount, 23);
        return ResultPrintLines(t, "PA3ABC", "Test", "Za 14-02-2026", "12:00:00");
    };
    // All 23 records in one block serve as the reference.
    const auto whole = lines(23);
    for (size_t block : {1, 2, 5, 22}) EXPECT_EQ(lines(block), whole) << block << " records a block";
}

TEST(Results, PointsOfALargeLogDoNotOverflow) {
    std::string log;
    // Each QSO is both valid and a multiplier: 40000 is already more than a signed 16-bit count
    // can hold, and the product is 1,600,000,000.
    for (int i = 0; i < 40000; ++i) log += Qso("PA3ABC", '2', 5);
    ResultTotals t;
    ComputeResultMainMenu(log, t);
    EXPECT_EQ(t.validTotal, 40000);
    EXPECT_EQ(t.points, int64_t{1600000000});
}

TEST(Results, ZonesByTheLongestLeadingPartOfTheCall) {
    // D, DL and DL1 nest, so DL1ABC must take zone 16, DL2ABC zone 15 and DA1A zone 14. "KA1ZZ&"
    // is longer than the call KA1ZZ and cannot be a leading part of it, which leaves K.
    const std::string index = IndexRecord("D", "EU", "14", "28") +
                              IndexRecord("DL", "EU", "15", "29") +
                              IndexRecord("DL1", "EU", "16", "30") +
                              IndexRecord("DL1", "AF", "33", "37") +  // the first DL1 wins
                              IndexRecord("PA", "EU ", "14", "27") +
                              IndexRecord("K", "NA", "05", "08") +
                              IndexRecord("KA1ZZ&", "OC", "30", "55") +
                              IndexRecord("0", "EU", "01", "01") +
                              IndexRecord("VK", "XX", "  ", "00") +
                              IndexRecord("JA", "AZ", "45", "95");    // out-of-range zones
    const PrefixIndex idx = PrefixIndex::FromBytes(index);
    // VK has an unknown continent and no usable zones, so nothing is counted. JA does count for
    // its continent, but its zones 45 and 95 are out of range and are dropped.
    struct Case {
        std::string call;
        int continent;  // slot, 0 for none
        int cq, itu;    // 0 for none
    } cases[] = {
        {"DL1ABC", 6, 16, 30}, {"DL2ABC", 6, 15, 29}, {"DA1A", 6, 14, 28},
        {"PA3XYZ", 6, 14, 27}, {"KA1ZZ", 3, 5, 8},    {"VK2AA", 0, 0, 0},
        {"JA1ABC", 2, 0, 0},   {"G4ABC", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResultTotals t;
        TallyZonesMainMenu(Qso(c.call, '2', 0), idx, t);
        int continents = 0, cqs = 0, itus = 0;
        // Whole ranges are added up, so a count in a wrong slot is noticed too. CQ zones use slots
        // 1 to 40 and ITU zones start at 41; a CQ zone 45 let through would show up as ITU zone 5.
        for (int s = 1; s <= 6; ++s) continents += t.continent[s];
        for (int s = 1; s <= 40; ++s) cqs += t.zone[s];
        for (int s = 41; s <= 150; ++s) itus += t.zone[s];
        EXPECT_EQ(continents, c.continent ? 1 : 0) << c.call;
        if (c.continent) {
            EXPECT_EQ(t.continent[c.continent], 1) << c.call;
        }
        EXPECT_EQ(cqs, c.cq ? 1 : 0) << c.call;
        if (c.cq) {
            EXPECT_EQ(t.zone[c.cq], 1) << c.call;
        }
        EXPECT_EQ(itus, c.itu ? 1 : 0) << c.call;
        if (c.itu) {
            // ITU zones are shifted by 40: zone 30 is slot 70.
            EXPECT_EQ(t.zone[c.itu + 40], 1) << c.call;
        }
    }
}

TEST(Results, WorkedCountsCountSlotsNotQsos) {
    const PrefixIndex idx =
        PrefixIndex::FromBytes(IndexRecord("PA", "EU", "14", "27") + IndexRecord("W", "NA", "05", "08"));
    ResultTotals t;
    // Two QSOs share the PA zones and one has those of W. Slot 14 therefore holds 2, while each
    // worked figure counts the two slots in use and not the three QSOs.
    TallyZonesMainMenu(Qso("PA1A", '2', 0) + Qso("PA2B", '4', 0) + Qso("W1AW", '2', 0), idx, t);
    EXPECT_EQ(t.zone[14], 2);
    EXPECT_EQ(t.workedContinents, 2);
    EXPECT_EQ(t.workedCq, 2);
    EXPECT_EQ(t.workedItu, 2);
}

TEST(ResultPrint, LayoutOfTheFiftyLines) {
    // The totals are set by hand, so only the layout is under test and no log or index is needed.
    ResultTotals t;
    // Slot 6 is the 160 m line here, and continent slot 6 further down is Europe; the equal
    // numbers are unrelated.
    t.qso[6] = 3;
    t.multi[6] = 1;
    t.validTotal = 3;
    t.multiTotal = 1;
    t.points = 3;
    t.continent[6] = 3;
    t.zone[14] = 3;
    t.zone[27 + 40] = 3;
    t.workedContinents = 1;
    t.workedCq = 1;
    t.workedItu = 1;
    auto lines = ResultPrintLines(t, "PA3ABC", "QUAM 2026", "Za 14.02.2026", "12:34:56");
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[2], "             Resultaat contest  PA3ABC  QUAM 2026");
    // Bands and continents share lines but are separate tables: the 160 m figures stand beside
    // Africa, and Europe's 3 beside 10 m.
    EXPECT_EQ(lines[5], " 160         3         1            AF Africa             0");
    EXPECT_EQ(lines[10], " 10          0         0            EU Europa             3");
    EXPECT_EQ(lines[11], " Totaal      3         1");
    EXPECT_EQ(lines[13], "Wedstrijdpunten:         3");
    EXPECT_EQ(lines[19], " CQ zone's                1");
    // CQ line 4 holds zones 4, 14, 24, 34; zone 14 worked 3 times.
    EXPECT_EQ(lines[28], "  4    0 | 14    3 | 24    0 | 34    0 |");
    // Ten ITU lines of nine cells, each cell 9 characters wide.
    for (int i = 38; i <= 47; ++i) EXPECT_EQ(lines[i].size(), 81u) << i;
    EXPECT_EQ(lines[44].substr(18, 9), " 27   3 |");
    // The seconds of the time are cut off.
    EXPECT_EQ(lines[49], "Afdruk Za 14.02.2026 12:34");
}
