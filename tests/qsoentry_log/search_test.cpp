// The searches over a small log: which QSOs each kind lists, under which keys, in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qso_record.h"
#include "qsoentry/qso_search.h"

using namespace qsoentry;

namespace {

// Builds a six-QSO log and checks which record numbers the menu and quick searches return from it.
// Each search gives sort records holding a key and a record number; Sorted passes them through
// SortedSearchIndex and keeps just the numbers, so one expected list checks both membership and
// order. TimeKeys looks at the keys themselves, and the last test at how PlanQuickSearch tells a
// band text from a call. The expected numbers count from 1 in LogL's order, so a QSO inserted
// there renumbers those behind it.
common::QsoRecord Qso(const std::string& call, const std::string& band, char mode,
                      const std::string& time, int16_t multiplier) {
    common::QsoRecord r;
    r.Set(common::QsoField::Call, call);
    r.Set(common::QsoField::Band, band);
    r.Set(common::QsoField::Time, time);
    r.Set(common::QsoField::Mode, std::string(1, mode));
    r.SetMultiplier(multiplier);
    return r;
}

// Call, band code, mode, time, multiplier.
const std::vector<common::QsoRecord>& LogL() {
    // Built once and shared by reference. Record 2's 0015 lies before the 1200 the searches are
    // given, record 5's blank band is what the "O" search finds, and records 1 and 3 alone have a
    // multiplier other than 0.
    static const std::vector<common::QsoRecord> log = {
        Qso("PA3ABC", "2", 'C', "2330", 5),    Qso("2E1ABC", "4", 'S', "0015", 0),
        Qso("DL1ABZ", "2", 'S', "1215", 1000), Qso("PA0XYZ", "8", 'S', "1230", 0),
        Qso("G4ABD", " ", 'C', "1240", 0),     Qso("9A2AA", "2", 'C', "1930", 0)};
    return log;
}

// Record numbers in index order, as the list shows them.
std::vector<int32_t> Sorted(std::vector<common::SortRecord> hits) {
    // Sorts in place; hits is a by-value copy, so the caller's vector keeps its order.
    SortedSearchIndex(hits);
    std::vector<int32_t> numbers;
    for (const auto& h : hits) numbers.push_back(h.recordNumber);
    return numbers;
}

}  // namespace

TEST(EntrySearch, MenuKindsListInKeyOrder) {
    struct Case {
        const char* what;
        int16_t kind;
        std::string text, filter;
        std::vector<int32_t> records;
    } cases[] = {
        {"every time, after midnight last", SearchKindTime, "", "", {3, 4, 5, 6, 1, 2}},
        {"time 9: a call beginning with 9", SearchKindTime, "9", "", {6}},
        {"time 12", SearchKindTime, "12", "", {3, 4, 5}},
        {"prefix", SearchKindPrefix, "PA", "", {4, 1}},
        {"empty prefix lists all", SearchKindPrefix, "", "", {2, 6, 3, 5, 4, 1}},
        {"call part", SearchKindCallPart, "AB", "", {2, 3, 5, 1}},
        {"all bands in CW", SearchKindBand, "A", "C", {6, 5, 1}},
        {"invalid band", SearchKindBand, "O", "", {5}},
        {"20 m in SSB", SearchKindBand, "2", "S", {3}},
        {"multipliers, 1000 included", SearchKindMultipliers, "", "", {3, 1}},
        {"nothing", SearchKindPrefix, "ZZ", "", {}},
    };
    // Rows that don't sort on time come out in call order: "AB" finds 2E1ABC, DL1ABZ, G4ABD and
    // PA3ABC, hence 2, 3, 5, 1.
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(MenuSearchHits(LogL(), c.kind, c.text, c.filter, 1200)), c.records) << c.what;
}

TEST(EntrySearch, TimeKeys) {
    std::vector<common::SortRecord> hits = MenuSearchHits(LogL(), SearchKindTime, "", "", 1200);
    SortedSearchIndex(hits);
    std::vector<std::string> keys;
    for (const auto& h : hits) keys.push_back(h.key);
    // Keys are padded to twelve characters. A time below 1200 is raised by 2500, so 0015 becomes
    // 2515 and sorts behind 2330.
    EXPECT_EQ(keys, (std::vector<std::string>{"1215        ", "1230        ", "1240        ",
                                              "1930        ", "2330        ", "2515        "}));
    hits = MenuSearchHits(LogL(), SearchKindTime, "9", "", 1200);
    // Must stop the test on a wrong count, because hits[0] is read next.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].key, "9A2AA       ");
    // With a start of 0 no time lies before it, so the text stays unshifted.
    EXPECT_EQ(TimeSortKey("0005", 0), "0005");
}

TEST(EntrySearch, QuickSearches) {
    struct Case {
        const char* what;
        std::string text;
        int16_t mode;
        std::vector<int32_t> records;
    } cases[] = {
        {"F3 a call", "2E1ABC", kSearchPrefix, {2}},
        {"F3 a band", "20", kSearchPrefix, {6, 3, 1}},
        {"F2 a band: band and digit, twice for both", "20", kSearchContained, {2, 6, 6, 3, 1}},
        {"F3 nothing", "ZZ", kSearchPrefix, {}},
        {"F3 a number that is no band is a prefix", "9", kSearchPrefix, {6}},
        {"MULTI", "MULTI", kSearchPrefix, {3, 1}},
        {"F2 contained", "AB", kSearchContained, {2, 3, 5, 1}},
    };
    // F2 with "20" joins two searches without removing duplicates: the digit 2 occurs in 2E1ABC
    // and 9A2AA, and band code 2 holds records 6, 3 and 1, so record 6 is listed twice.
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(QuickSearchHits(LogL(), PlanQuickSearch(c.text, c.mode))), c.records)
            << c.what;
}

TEST(EntrySearch, OnlyTheSixBandTextsAreBands) {
    for (const char* text : {"160", "80", "40", "20", "15", "10"})
        EXPECT_TRUE(PlanQuickSearch(text, kSearchPrefix).band) << text;
    // Numbers that once turned into band searches: a call beginning 2E1 or 3D2, a stray 30.
    for (const char* text : {"2E1ABC", "3D2AB", "30", "9A", "015", "20 "})
        EXPECT_FALSE(PlanQuickSearch(text, kSearchPrefix).band) << text;
    // text becomes the one-character code that the log stores for a band, while bandText keeps
    // what was typed.
    const QuickSearch q = PlanQuickSearch("160", kSearchPrefix);
    EXPECT_EQ(q.text, "6");
    EXPECT_EQ(q.bandText, "160");
}
