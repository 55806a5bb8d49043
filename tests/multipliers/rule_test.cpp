// The multiplier rule, the work file it leaves and the result counts, without a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multipliers/assignment.h"
#include "multipliers/result.h"
#include "platform/errors.h"
#include "platform/recordfile.h"

using common::MultiplierPrefixList;
using common::QsoRecord;
using multipliers::AssignMultiplierNumbers;

namespace {

struct Qso {
    std::string call;
    std::string band;  // "" leaves the band code blank
    std::string mode;
};

// The default 5 is an old number that no entry of the fixture list has, so one that slipped
// through into a result would be noticed.
QsoRecord Record(const Qso& q, int16_t multiplier = 5) {
    QsoRecord r = QsoRecord::FromBytes(std::string(41, ' '));
    r.Set(common::QsoField::Call, q.call);
    r.Set(common::QsoField::Band, q.band);
    r.Set(common::QsoField::Mode, q.mode);
    r.SetMultiplier(multiplier);
    return r;
}

std::vector<QsoRecord> Log(const std::vector<Qso>& qsos) {
    std::vector<QsoRecord> out;
    for (const Qso& q : qsos) out.push_back(Record(q));
    return out;
}

// The count is taken from the entries, so lists built here are consistent in themselves. An empty
// argument gives the list with count 0.
MultiplierPrefixList List(const std::vector<std::pair<std::string, int16_t>>& entries) {
    MultiplierPrefixList l;
    l.title = "Test";
    l.count = static_cast<int16_t>(entries.size());
    for (const auto& [prefix, number] : entries) l.entries.push_back({prefix, number});
    return l;
}

// The lists and log every program test uses.
const MultiplierPrefixList kFixtureList = List({{"PA", 1}, {"DL", 3}, {"PB", 1}, {"XX1", 7}});
// The order matters, because the first QSO of a number on a band and mode holds it. PA1AA before
// PB2BB gives 1 and 0; swapped, PB2BB would get the 1 that both prefixes share.
const std::vector<Qso> kFixtureLog = {
    {"PA1AA", "2", "S"}, {"PB2BB", "2", "S"}, {"PB2BB", "2", "C"}, {"DL1CC", "4", "S"},
    {"ZZ9ZZ", "4", "S"}, {"DL1CC", "", "S"},  {"DL1DD", "4", "c"}, {"XX1AB", "8", "C"},
    {"DL2EE", "3", "S"},
};

}  // namespace

// The first entry in list order that begins the call decides, not the longest: with P before PA,
// PA1AA gets 1 and never 2. Its number goes to the first QSO in each slot of band and mode, and
// later ones get 0. A call without an entry gets 1000, unless its band does not count or the clock
// mode is 3.
TEST(MultiplierRule, Cases) {
    struct Case {
        const char* what;
        MultiplierPrefixList list;
        std::vector<Qso> log;
        // Modes 0, 1 and 2 put 1000 on calls without an entry; 3 leaves them at 0.
        int clockMode;
        std::vector<int16_t> numbers;
        // The number of QSOs given a multiplier, and the number given 1000. One multiplier held on
        // two modes adds two to found.
        int found, marked;
    } cases[] = {
        {"fixture, clock mode 0", kFixtureList, kFixtureLog, 0, {1, 0, 1, 3, 1000, 0, 0, 7, 0}, 4, 1},
        {"fixture, clock mode 2", kFixtureList, kFixtureLog, 2, {1, 0, 1, 3, 1000, 0, 0, 7, 0}, 4, 1},
        {"fixture, clock mode 3", kFixtureList, kFixtureLog, 3, {1, 0, 1, 3, 0, 0, 0, 7, 0}, 4, 0},
        {"a short prefix listed first wins", List({{"P", 1}, {"PA", 2}}),
         {{"PA1AA", "2", "S"}, {"PB1AA", "4", "S"}}, 0, {1, 1}, 2, 0},
        // The QSO entry program decides so too: a prefix cut short would take PA1ABD.
        {"the whole prefix counts, longer than five characters too",
         List({{"PA1ABC", 7}, {"PA", 1}, {"DL1ABCDEF", 3}}),
         {{"PA1ABC", "1", "S"}, {"PA1ABD", "1", "S"}, {"DL1ABCDEG", "1", "S"}, {"DL1ABCDEF", "2", "C"}},
         0, {7, 1, 1000, 3}, 3, 1},
        {"an empty prefix (or blanks) matches every call that reaches it",
         List({{"ON", 2}, {"   ", 9}}), {{"ON4XX", "5", "S"}, {"ZZ1", "5", "S"}, {"", "5", "C"}}, 0,
         {2, 9, 9}, 3, 0},
        {"a leading blank keeps a prefix from matching", List({{" PA", 2}}),
         {{"PA1AA", "5", "S"}}, 0, {1000}, 0, 1},
        {"lower-case c is SSB", List({{"PA", 1}}),
         {{"PA1AA", "6", "S"}, {"PA2AA", "6", "c"}, {"PA3AA", "6", "C"}}, 0, {1, 0, 1}, 2, 0},
        {"other band codes are skipped, never 1000", List({{"PA", 1}}),
         {{"ZZ1", "", "S"}, {"ZZ1", "3", "S"}, {"ZZ1", "7", "C"}, {"PA1", "9", "C"}, {"PA1", "0", "S"},
          {"PA1", "x", "S"}},
         0, {0, 0, 0, 0, 0, 0}, 0, 0},
        {"count 0", List({}), {{"PA1AA", "2", "S"}, {"PA1AA", "", "S"}}, 1, {1000, 0}, 0, 1},
        {"count 0, clock mode 3", List({}), {{"PA1AA", "2", "S"}}, 3, {0}, 0, 0},
        {"a number above the entry count", List({{"PA", 40}}),
         {{"PA1AA", "8", "C"}, {"PA2AA", "8", "C"}}, 0, {40, 0}, 1, 0},
        {"an entry numbered 0 that no call reaches", List({{"PA", 1}, {"DL", 0}}),
         {{"PA1AA", "8", "C"}}, 0, {1}, 1, 0},
        {"an empty log", kFixtureList, {}, 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto a = AssignMultiplierNumbers(Log(c.log), c.list, c.clockMode);
        EXPECT_EQ(a.numbers, c.numbers) << c.what;
        EXPECT_EQ(a.found, c.found) << c.what;
        EXPECT_EQ(a.marked, c.marked) << c.what;
    }
}

// DL1CC reaches the entry with the bad number, and that is what raises the error: an entry
// numbered 0 that no call reaches is harmless, as in the cases above. The value 1000 is refused in
// clock mode 3 too, although no marks are given there.
TEST(MultiplierRule, ANumberNoQsoMayCarryStopsThePass) {
    for (int16_t bad : {0, -2, 1000}) {
        const auto list = List({{"PA", 1}, {"DL", bad}});
        try {
            AssignMultiplierNumbers(Log({{"PA1AA", "2", "S"}, {"DL1CC", "2", "S"}}), list, 3);
            // Reached only when the pass did not throw.
            ADD_FAILURE() << bad;
        } catch (const platform::RunError& e) {
            EXPECT_EQ(e.number(), platform::err::BadRecordNumber);
        }
    }
}

TEST(MultiplierRule, ApplyChangesOnlyTheMultiplierBytes) {
    auto log = Log(kFixtureLog);
    const auto before = log;
    const auto a = AssignMultiplierNumbers(log, kFixtureList, 0);
    multipliers::ApplyAssignment(a, log);
    for (size_t i = 0; i < log.size(); ++i) {
        // Bytes 0 to 38 must survive; the multiplier lies in the two after them.
        EXPECT_EQ(log[i].Bytes().substr(0, 39), before[i].Bytes().substr(0, 39));
        EXPECT_EQ(log[i].Multiplier(), a.numbers[i]);
    }
}

// A record has 31 bytes: five for the prefix, two for its number, then twelve flags of two bytes,
// the six bands on SSB from offset 7 and on CW from 19. The flags stand in the record whose
// position equals the multiplier number, not in that of the prefix, so those of DL (entry 2,
// number 3) are in record 3, which PB occupies.
TEST(MultiplierRule, WorkFileHoldsTheListAndTheFlagsPerNumber) {
    const auto a = AssignMultiplierNumbers(Log(kFixtureLog), kFixtureList, 0);
    const std::string bytes = multipliers::ScanFileBytes(kFixtureList, a);
    // Number 7 is above the four entries: its record lies beyond them, the gap reads as zeros.
    ASSERT_EQ(bytes.size(), 7u * 31);
    // Records are numbered from 1, as the multipliers are.
    auto record = [&](int n) { return bytes.substr((n - 1) * 31, 31); };
    auto flagsSet = [&](int n) {
        std::vector<int> offsets;
        for (int off = 7; off < 31; off += 2)
            if (platform::GetI16(record(n), off) != 0) offsets.push_back(off);
        return offsets;
    };
    EXPECT_EQ(record(1).substr(0, 5), "PA   ");
    EXPECT_EQ(platform::GetI16(record(1), 5), 1);
    EXPECT_EQ(flagsSet(1), (std::vector<int>{9, 21}));  // number 1: SSB and CW on 20 m
    // The length is given because the text contains a zero byte, at which a plain literal would be
    // cut off. The number is stored low byte first.
    EXPECT_EQ(record(2).substr(0, 7), std::string("DL   \x03\x00", 7));
    EXPECT_TRUE(flagsSet(2).empty());
    EXPECT_EQ(flagsSet(3), (std::vector<int>{13}));     // number 3: SSB on 40 m
    EXPECT_EQ(record(4).substr(0, 5), "XX1  ");
    EXPECT_EQ(record(5), std::string(31, '\0'));
    // No entry stands here, so prefix and number stay zero and only the flag below is set. XX1
    // itself, with its number 7, is in record 4.
    EXPECT_EQ(record(7).substr(0, 7), std::string(7, '\0'));
    EXPECT_EQ(flagsSet(7), (std::vector<int>{23}));     // number 7: CW on 80 m
}

TEST(MultiplierResult, CountsPerBandAndPoints) {
    std::vector<QsoRecord> log = {
        Record({"A", "2", "S"}, 1),    Record({"B", "2", "S"}, 0),   Record({"C", "8", "C"}, 3),
        Record({"D", "8", "S"}, 3),    Record({"E", "6", "S"}, 1000), Record({"F", "3", "S"}, 4),
        Record({"G", "", "S"}, -1),   Record({"H", "x", "S"}, 0),   Record({"I", "1", "S"}, -7),
    };
    const auto c = multipliers::CountBands(log);
    EXPECT_EQ(c.qsos[2], 2);
    EXPECT_EQ(c.multipliers[2], 1);
    EXPECT_EQ(c.qsos[8], 2);
    EXPECT_EQ(c.multipliers[8], 2);  // one multiplier on CW and SSB counts twice
    EXPECT_EQ(c.qsos[6], 1);
    EXPECT_EQ(c.multipliers[6], 0);  // 1000 never counts
    EXPECT_EQ(c.qsos[3], 1);
    EXPECT_EQ(c.qsos[0], 2);         // blank and non-digit band codes
    EXPECT_EQ(c.multipliers[1], 1);  // a negative number counts
    EXPECT_EQ(c.validTotal, 6);
    // A, C, D, F, G and I: any number other than 0 and 1000 counts here, whatever the band. The
    // points are therefore 6 * 6 = 36.
    EXPECT_EQ(c.multiplierTotal, 6);  // also those on band 3 and on a blank band
    EXPECT_EQ(c.points(), 36);

    // 65534 * 65534 is beyond the signed 32-bit range, so the multiplication itself has to be done
    // in 64 bits; widening the finished product would be too late.
    multipliers::BandCounts big;
    big.validTotal = 32767 * 2;
    big.multiplierTotal = 32767 * 2;
    EXPECT_EQ(big.points(), 4294705156LL);
}

// Shorter values are filled with blanks on the left up to seven positions. Longer ones keep all
// their digits and make the text wider, so 10240000 takes eight.
TEST(MultiplierResult, SevenPositions) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "      0"}, {28, "     28"}, {1234567, "1234567"}, {10240000, "10240000"},
        {4294705156LL, "4294705156"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(multipliers::SevenPositions(value), text);
}
