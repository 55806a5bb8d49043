// The browse list's arithmetic, the rows and printout, the search, the look-up and the
// deletion's new file, on small indexes in memory.
#include <gtest/gtest.h>

#include "common/prefix_index.h"
#include "common/record_text.h"
#include "prefixindex/browse_model.h"
#include "prefixindex/index_ops.h"

using namespace prefixindex;
using common::IndexFields;
using common::PrefixIndex;

namespace {

// The fields go through the stored record form and back, so the tests work with what a file would
// yield. The empty fifth field stands between continent and CQ.
IndexFields Rec(const std::string& key, const std::string& info = "", const std::string& bearing = "",
                const std::string& cont = "", const std::string& cq = "", const std::string& itu = "") {
    return common::DecodePrefixIndexRecord(
        common::EncodePrefixIndexRecord({key, info, bearing, cont, "", cq, itu}));
}

// Record numbers follow the order of the keys given, starting at 1; nothing is sorted here.
PrefixIndex Index(const std::vector<std::string>& keys) {
    std::vector<IndexFields> records;
    for (const auto& k : keys) records.push_back(Rec(k, "info " + k));
    return PrefixIndex(records);
}

// The key list of a whole index, in sorted order, as the printout takes it. The record number is
// narrowed to 16 bits, which the small indexes here never exceed.
std::vector<common::PrefixKeyRecord> AllKeys(const PrefixIndex& index) {
    std::vector<common::PrefixKeyRecord> keys;
    for (const auto& e : index.Entries()) keys.push_back({e.fields[0], static_cast<int16_t>(e.record)});
    common::SortPrefixKeys(keys);
    return keys;
}

// The last entry starts at 0 because SettlePage works it out, along with a top entry brought
// within bounds. Entries count from 1, but the selected row counts from 0 within the page.
BrowsePosition Settled(int32_t count, int32_t top, int32_t selected) {
    BrowsePosition p{count, top, selected, 0};
    SettlePage(p);
    return p;
}

}  // namespace

TEST(BrowsePage, BoundsAndScrollMark) {
    // A page has 16 rows, so with 40 entries the highest top is 40 - 16 + 1 = 25. The tops 46 and
    // -14 are what a page step of 15 gives from 31 and from 1. The mark depends on where the page
    // lies: 25 at the start, 24 at the end, 18 between them, and 196 when the list does not fill a
    // page.
    struct Case {
        int32_t count, top;
        int32_t wantTop, wantLast;
        unsigned char mark;
    } cases[] = {
        {0, 1, 1, 0, 196},    // empty: the rule on row 4
        {10, 1, 1, 10, 196},
        {16, 1, 1, 16, 25},   // one full page still shows the downward mark
        {40, 1, 1, 16, 25},
        {40, 16, 16, 31, 18},
        {40, 31, 25, 40, 24},  // a page is always full
        {40, 46, 25, 40, 24},
        {40, -14, 1, 16, 25},
    };
    for (const Case& c : cases) {
        const BrowsePosition p = Settled(c.count, c.top, 0);
        EXPECT_EQ(p.topEntry, c.wantTop) << c.count << " " << c.top;
        EXPECT_EQ(p.lastEntry, c.wantLast) << c.count << " " << c.top;
        EXPECT_EQ(ScrollMark(p), c.mark) << c.count << " " << c.top;
    }
}

TEST(BrowsePage, MovesKeepTheSelectionInsideTheList) {
    BrowsePosition p = Settled(40, 1, 0);
    // A page step is 15 rows, one less than the page, so entry 16 closes the first page and opens
    // the second. The next step asks for 31 and SettlePage brings it back to 25, which is why it
    // has to follow each step.
    PageDown(p);
    SettlePage(p);
    EXPECT_EQ(p.topEntry, 16);
    PageDown(p);
    SettlePage(p);
    PageDown(p);
    SettlePage(p);
    EXPECT_EQ(p.topEntry, 25);  // the third page down changes nothing

    p = Settled(40, 5, 0);
    MoveUp(p);  // the top row: the list scrolls
    SettlePage(p);
    EXPECT_EQ(p.topEntry, 4);
    EXPECT_EQ(p.selectedRow, 0);
    p = Settled(40, 1, 0);
    MoveUp(p);  // the first entry: nothing changes
    SettlePage(p);
    EXPECT_EQ(p.topEntry, 1);
    EXPECT_EQ(p.selectedRow, 0);

    // Row 15 is the last of the page and shows entry 16. After the scroll the same row shows entry
    // 17.
    p = Settled(40, 1, 15);
    MoveDown(p);  // the bottom row with more below: scrolls, the bottom row stays selected
    SettlePage(p);
    EXPECT_EQ(p.topEntry, 2);
    EXPECT_EQ(p.selectedRow, 15);
    // Row 9 holds entry 10, the last one, so the selection may not go on into the empty rows
    // below.
    p = Settled(10, 1, 9);
    MoveDown(p);  // the last entry
    EXPECT_EQ(p.selectedRow, 9);
    // An empty list has no entry to select; the row must stay 0 and not become negative or move
    // down.
    p = Settled(0, 1, 0);
    MoveDown(p);
    SettlePage(p);
    EXPECT_EQ(p.selectedRow, 0);
}

TEST(EntryTexts, ListRowAndPrintLineKeepTheColumns) {
    const IndexFields pa = Rec("PA", "Nederland", "-", "EU", "14", "27");
    const std::string row = ListRowText(pa);
    // Key part 14, separator 2, info 35, separator 3 and the four short columns 18 make 72. The
    // separator is a single byte here.
    ASSERT_EQ(row.size(), 72u);
    // The blank after \xB3 also ends the escape, which would otherwise take in any hex digits that
    // follow.
    EXPECT_EQ(row.substr(0, 16), "PA            \xB3 ");
    EXPECT_EQ(row.substr(54, 18), "-   \xB3 EU \xB3 14 \xB3 27");
    const std::string line = PrintLineText(Rec("0", "Onbekend prefix", "-"));
    // Empty fields keep their width and their separators, so the columns stay in line.
    EXPECT_EQ(line, "0             | Onbekend prefix                     | -   |    |    |    |");
    // An info text that fills all 35 places still gets its separator: 35 + 3 = 38 characters from
    // column 16.
    EXPECT_EQ(PrintLineText(Rec("X", std::string(35, 'i'))).substr(16, 38), std::string(35, 'i') + " | ");
}

TEST(Printout, PagesOfFiftyFiveEntries) {
    // Splits at the line ends and drops them. The text has to end with a line end, as the search
    // for the next one is not checked; two at the end give a closing empty string.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find("\r\n", at);
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    };
    const std::string header = "-- Index ---------------- Info tekst --------------- Hoek - WAC  CQz ITUz --";
    const std::string rule(76, '-');
    // Without entries the heading, the rule and the date are still printed.
    EXPECT_EQ(lines(PrintoutText(PrefixIndex(), {}, "Za 14 Feb 2026.Wk 07")),
              (std::vector<std::string>{"", "", header, rule, "Za 14 Feb 2026.Wk 07", ""}));

    // 55 entries just fill a page and 56 put one on the next. Numbering from K100 keeps all keys
    // at three digits, so sorting them leaves their order as it is.
    for (int count : {55, 56}) {
        std::vector<std::string> keys;
        for (int i = 0; i < count; ++i) keys.push_back("K" + std::to_string(100 + i));
        const PrefixIndex index = Index(keys);
        const auto got = lines(PrintoutText(index, AllKeys(index), "date"));
        // Three lines of heading, 55 entries, five lines for the page change, the rest of the
        // entries and three closing lines: 66 for 55 entries, 67 for 56. It is an ASSERT because
        // the lines below index up to 63.
        ASSERT_EQ(got.size(), 3u + 55 + 5 + (count - 55) + 3) << count;
        EXPECT_EQ(got[3].substr(0, 4), "K100");
        EXPECT_EQ(got[58], rule);
        EXPECT_EQ(got[59], "\f");
        EXPECT_EQ(got[62], header);
        // A full first page starts a second one even with nothing left, so the closing rule then
        // stands right under the heading.
        EXPECT_EQ(got[63], count == 55 ? rule : PrintLineText(index.Record(56).fields));
    }
}

TEST(Search, SubstringOfTheKeyOrTheInfoTextWithoutRegardToCase) {
    const PrefixIndex index(std::vector<IndexFields>{
        Rec("OH", "Finland"), Rec("DL", "Germany"), Rec("OH0", "Aland"), Rec("XOHX", "oh text"),
        Rec("oh", "lower key")});
    // Writes each hit as key/record, such as "OH0/3", so that both parts are compared at once.
    auto keysOf = [](const std::vector<common::PrefixKeyRecord>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(common::TrimTrailingBlanks(h.key) + "/" + std::to_string(h.record));
        return out;
    };
    EXPECT_EQ(keysOf(SearchHits(index, "OH", false)),
              (std::vector<std::string>{"OH/1", "OH0/3", "XOHX/4", "oh/5"}));
    // The flag switches the search from the key to the info text and does not add to it: OH itself
    // is no longer a hit, since its text is "Finland".
    EXPECT_EQ(keysOf(SearchHits(index, "OH", true)), (std::vector<std::string>{"XOHX/4"}));
    EXPECT_EQ(SearchHits(index, "", false).size(), 5u);  // Enter on the empty field: all
    EXPECT_TRUE(SearchHits(index, "ZZZ", false).empty());
    EXPECT_EQ(keysOf(SearchHits(index, "LAND", true)), (std::vector<std::string>{"OH/1", "OH0/3"}));
}

TEST(CallLookup, ExactCallPrefixDefaultOrNothing) {
    // DL occurs twice to show which one wins, and "DL1ABC&" is an entry for one exact call. The
    // blank key serves the empty call.
    const PrefixIndex index(std::vector<IndexFields>{Rec("0", "Onbekend"), Rec("DL", "Duitsland"),
                                                    Rec("K", "USA"), Rec("DL1ABC&", "Club"),
                                                    Rec("DL", "second DL"), Rec("", "blank key")});
    // An offer needs a call of more than three characters and an entry that is not already the
    // exact one. DL1ABD finds only DL and gets the offer; DL1ABC finds its own entry and does not.
    // Falling back on "0" counts as found, so XX1XX gets it too.
    struct Case {
        std::string call;
        std::string key;  // "-" for nothing
        bool offer;
    } cases[] = {
        {"DL1ABD", "DL", true},     // the first of two DL records
        {"DL1ABC", "DL1ABC&", false},
        {"K1A", "K", false},         // three characters: never an offer
        {"XX1XX", "0", true},
        {"", "", false},             // an empty call finds the blank key
    };
    for (const Case& c : cases) {
        const common::PrefixEntry* e = common::LookupCallEntry(index, c.call, common::DefaultEntry::Use);
        // Stops the test here, because the next lines read through the pointer.
        ASSERT_NE(e, nullptr) << c.call;
        EXPECT_EQ(e->Key(), c.key) << c.call;
        EXPECT_EQ(OffersExactCallEntry(c.call, e), c.offer) << c.call;
    }
    EXPECT_EQ(common::LookupCallEntry(index, "DL9", common::DefaultEntry::Use)->Country(), "Duitsland");
    const PrefixIndex noDefault(std::vector<IndexFields>{Rec("ZA"), Rec("DL"), Rec("PA")});
    // Even with the default entry allowed, the result is null when the index has no "0".
    // OffersExactCallEntry takes that null and answers no.
    EXPECT_EQ(common::LookupCallEntry(noDefault, "Q1Q", common::DefaultEntry::Use), nullptr);
    EXPECT_FALSE(OffersExactCallEntry("Q1QQ", nullptr));
    EXPECT_EQ(common::LookupCallEntry(PrefixIndex(), "PA3ABC", common::DefaultEntry::Use), nullptr);
}

TEST(DefaultEntry, OnlyTheLastZeroIsKept) {
    // The second argument is a record number counted from 1: 2 is the "0", 1 is ZA, and 4 lies
    // past the end and simply gives false.
    const PrefixIndex one = Index({"ZA", "0", "DL"});
    EXPECT_TRUE(IsLastDefaultEntry(one, 2));
    EXPECT_FALSE(IsLastDefaultEntry(one, 1));
    EXPECT_FALSE(IsLastDefaultEntry(one, 4));
    // With two such entries either may go, as the other remains.
    const PrefixIndex two = Index({"0", "DL", "0"});
    EXPECT_FALSE(IsLastDefaultEntry(two, 1));
    // The whole key must be "0"; one that only begins with it is not the default entry.
    EXPECT_FALSE(IsLastDefaultEntry(Index({"0 X"}), 1));
}
