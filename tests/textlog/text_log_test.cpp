// The text log built from values: the score and band rows of the summary sheet, its operator
// lines, the listing line per grid and mode, the multiplier names, the section orders and the
// pages of a section.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/contest_fixture.h"
#include "platform/textfile.h"
#include "textlog/listings.h"
#include "textlog/summary_sheet.h"

namespace {

using Lines = std::vector<std::string>;

// Takes each QSO through its byte form, so the tests work on records decoded from bytes instead of
// fields set by hand.
std::vector<common::QsoRecord> Records(const std::vector<fixture::Qso>& qsos) {
    std::vector<common::QsoRecord> records;
    for (const fixture::Qso& q : qsos) records.push_back(common::QsoRecord::FromBytes(fixture::QsoRecordBytes(q)));
    return records;
}

// The count is a field of its own beside the entries and has to be set with them.
common::MultiplierList List(const std::vector<common::MultiplierEntry>& entries) {
    common::MultiplierList list;
    list.entries = entries;
    list.count = static_cast<int16_t>(entries.size());
    return list;
}

// A QSO told apart by its time, which also makes its call: "1200" gives PA1200. By default it is
// on band "2" (20 m) and has no multiplier.
fixture::Qso At(const std::string& time, const std::string& band = "2", int multiplier = 0) {
    return {"PA" + time, band, time, "59001", "59ZH", "1", "300426", "S", multiplier};
}

}  // namespace

TEST(SummarySheet, ScoreAndBandRows) {
    // The number follows one blank without padding or grouping. The last product, 9999900000, is
    // beyond 32 bits and must come out whole.
    struct Points {
        int64_t product;
        std::string text;
    } points[] = {{0, " 0"}, {248, " 248"}, {9999999, " 9999999"}, {10000000, " 10000000"},
                  {32767LL * 32767, " 1073676289"}, {100000LL * 99999, " 9999900000"}};
    for (const Points& p : points) EXPECT_EQ(textlog::PointsText(p.product), p.text);

    // The QSO item is a blank, the number and padding up to seven characters. 5 gets five blanks
    // after it and 12345 one; 123456 makes the item eight wide, which moves the multiplier by one
    // column.
    struct Row {
        int32_t qsos, multipliers;
        std::string line;
    } rows[] = {
        {5, 1, "                10 m:  5      1 "},
        {12345, 7, "                10 m:  12345  7 "},  // the QSO item fills columns 23 to 29
        {123456, 7, "                10 m:  123456  7 "},  // six digits push the multiplier item on
    };
    for (const Row& r : rows) EXPECT_EQ(textlog::BandRow(" 10 m: ", r.qsos, r.multipliers), r.line);

    // The counts: 1000 and 0 are no multiplier; a multiplier without a valid band counts only
    // in the score.
    const textlog::BandCounts c = textlog::CountQsosAndMultipliers(
        Records({At("1200", "1", 1000), At("1201", "1", 4), At("1202", " ", 7), At("1203", "O", 0), At("1204", "3")}));
    // Band "1" has the QSOs of 1200 and 1201, but only the second, with multiplier 4, counts as a
    // multiplier there. Index 0 gathers the bands that are not valid, here " " and "O". The two
    // multiplier QSOs of the score are 1201 and 1202, the latter without a valid band.
    EXPECT_EQ(c.qsos[1], 2);
    EXPECT_EQ(c.multipliers[1], 1);
    EXPECT_EQ(c.qsos[0], 2);
    EXPECT_EQ(c.qsos[3], 1);
    EXPECT_EQ(c.score.validQsos, 2);
    EXPECT_EQ(c.score.multiplierQsos, 2);
}

TEST(SummarySheet, OperatorLinesAndFields) {
    // The first operator field loses its trailing blanks, while the second is printed as it
    // stands. An empty field gives no line at all, but one of blanks still gives the label.
    struct Case {
        std::string operators, more;
        Lines expected;  // what stands between the station line and the date line
    } cases[] = {
        {"", "", {}},
        {"PA9OPA  ", "", {"   Operators     : PA9OPA"}},
        {"", "PA9OPC ", {"                   PA9OPC "}},
        {"   ", "", {"   Operators     : "}},  // blanks are not empty
    };
    for (const Case& c : cases) {
        common::ContestBaseData contest;
        contest.StationCall = "PA9TST";
        contest.ContestDate = "300426";
        contest.OperatorCalls = c.operators;
        contest.OperatorCallsMore = c.more;
        const Lines lines = e2e::SplitLines(textlog::SummarySheetHead(contest, {}, 820, {}));
        const auto station = std::find(lines.begin(), lines.end(), "   Station       : PA9TST");
        const auto date = std::find(lines.begin(), lines.end(), "   Datum contest : 30.04.2026");
        // Both lines must be found before the range between them is built from the iterators.
        ASSERT_TRUE(station != lines.end() && date != lines.end());
        EXPECT_EQ(Lines(station + 1, date), c.expected) << c.operators << "/" << c.more;
        // The contest's other fields were left unset, so their labels stand with nothing filled
        // in.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "   Afdeling . Categorie: . Provincie "), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "   Basisfile: . Lengte  820 bytes"), lines.end());
        EXPECT_EQ(lines[lines.size() - 2], std::string(20, ' ') + "   D e e l n e m e r ");
    }
}

TEST(Listings, LinePerGridAndMode) {
    const textlog::MultiplierNames names(List({{"DL", 5}, {"PROVINCIE", 9}}));
    // Band digits 6, 8, 4, 2, 5 and 1 fill the six grid columns from 160 m to 10 m. Bands "0", " "
    // and "X" get a text as wide as the whole grid, 24 characters with its bar, so the line stays
    // 75 long. Band "7" leaves the grid out, hence 40 + 10 = 50. A blank mode is listed as SSB,
    // and PROVINCIE is cut to PROVI.
    struct Case {
        std::string band, mode;
        int multiplier;
        std::string tail;  // from the date's blank on
    } cases[] = {
        {"6", "C", 5, " |160|   |   |   |   |   |CW |DL   "},
        {"8", "S", 0, " |   | 80|   |   |   |   |SSB|     "},
        {"4", " ", 9, " |   |   | 40|   |   |   |SSB|PROVI"},
        {"2", "C", 0, " |   |   |   | 20|   |   |CW |     "},
        {"5", "S", 0, " |   |   |   |   | 15|   |SSB|     "},
        {"1", "S", 0, " |   |   |   |   |   | 10|SSB|     "},
        {"0", "S", 0, " |    O N G E L D I G    |SSB|     "},
        {" ", "S", 0, " |    O N G E L D I G    |SSB|     "},
        {"X", "S", 0, " |    O N G E L D I G    |SSB|     "},
        {"7", "C", 1000, " CW |     "},  // no grid: a line of 50 characters
    };
    for (const Case& c : cases) {
        fixture::Qso q{"PA3XYZ", c.band, "1205", "599001", "599ZHq", "1", "300426", c.mode, c.multiplier};
        const std::string line = textlog::FormatListingLine(Records({q})[0], names);
        EXPECT_EQ(line, "1205|PA3XYZ       |599001 |599ZHq|300426" + c.tail) << c.band;
    }
}

TEST(Listings, MultiplierNames) {
    const textlog::MultiplierNames names(
        List({{"DL", 5}, {"ON", 7}, {"OLD", 3}, {"G", 3}, {"LONGNAME", 8}, {"XTRA", 1000}}));
    EXPECT_EQ(names.Of(0), "     ");
    EXPECT_EQ(names.Of(4), "     ");       // absent
    EXPECT_EQ(names.Of(3), "G    ");       // the later of two entries
    EXPECT_EQ(names.Of(8), "LONGN");       // cut to five
    EXPECT_EQ(names.Of(1000), "XTRA ");    // 1000 only through the list
    // 0 means no multiplier, even when the list has an entry with that number.
    EXPECT_EQ(textlog::MultiplierNames(List({{"DL", 0}})).Of(0), "     ");
}

TEST(Listings, SectionOrders) {
    const textlog::MultiplierNames names(List({{"ON", 7}, {"DL", 5}, {"dl", 6}, {"D", 4}, {"PROVINCE", 8}, {"PROVINCIE", 9}}));
    // The orders below hold record numbers counted from 1: 0930 is record 1 and 1203 is record 8.
    const auto records = Records({At("0930", "2", 7), At("1205", "6", 5), At("1200", "2", 6), At("1159", "2", 1000),
                                  At("1300", " ", 4), At("1201", "2", 9), At("1202", "2", 8), At("1203", "2", 12)});
    // All: the contest day from 1200 on, the earlier times after it; 160 m and 20 m on their own.
    EXPECT_EQ(textlog::SectionOrder(0, records, "1200", names), (std::vector<int32_t>{3, 6, 7, 8, 2, 5, 1, 4}));
    // Section 1 is 160 m, where only record 2 (band "6") belongs.
    EXPECT_EQ(textlog::SectionOrder(1, records, "1200", names), (std::vector<int32_t>{2}));
    // The 20 m section leaves out record 2, on 160 m, and record 5, without a band; both do appear
    // in section 0. Records 1 and 4, from before 1200, still come last.
    EXPECT_EQ(textlog::SectionOrder(4, records, "1200", names), (std::vector<int32_t>{3, 6, 7, 8, 1, 4}));
    EXPECT_TRUE(textlog::SectionOrder(6, records, "1200", names).empty());
    // Multipliers by name (no name first, capitals before small letters, a name before a longer
    // one); 1000 is no multiplier; names equal in their five characters are equal keys.
    const std::vector<int32_t> multipliers = textlog::SectionOrder(7, records, "1200", names);
    // Seven of the eight records: 1159 with 1000 drops out, while 1203 stays although its number
    // 12 is not in the list.
    ASSERT_EQ(multipliers.size(), 7u);
    // Their names are none (12 is unlisted), D, DL and ON.
    EXPECT_EQ(std::vector<int32_t>(multipliers.begin(), multipliers.begin() + 4), (std::vector<int32_t>{8, 5, 2, 1}));
    // PROVINCE and PROVINCIE both become PROVI, so either order is accepted and the two are
    // compared as a set.
    EXPECT_EQ(std::set<int32_t>(multipliers.begin() + 4, multipliers.begin() + 6), (std::set<int32_t>{6, 7}));
    // Record 3 has the name "dl", and small letters sort after the capitals.
    EXPECT_EQ(multipliers[6], 3);
    EXPECT_EQ(textlog::SectionName(2), "80 m band");
}

TEST(Listings, Pages) {
    const textlog::MultiplierNames names(List({{"DL", 5}}));
    // A page holds 50 QSOs: 51 need a second page for one line, and 120 make pages of 50, 50 and
    // 20. Without breaks there is one header without page numbers and one form feed, however long
    // the section is.
    struct Case {
        int qsos;
        bool breaks;
        Lines headers;
        size_t formFeeds;
    } cases[] = {
        {50, true, {" PA9TST Pag 1 - 1 Log: Totaal. Log 1 - 50  Tot. 50 "}, 1},
        {51, true, {" PA9TST Pag 1 - 2 Log: Totaal. Log 1 - 50  Tot. 51 ",
                    " PA9TST Pag 2 - 2 Log: Totaal. Log 51 - 51  Tot. 51 "}, 2},
        {120, true, {" PA9TST Pag 1 - 3 Log: Totaal. Log 1 - 50  Tot. 120 ",
                     " PA9TST Pag 2 - 3 Log: Totaal. Log 51 - 100  Tot. 120 ",
                     " PA9TST Pag 3 - 3 Log: Totaal. Log 101 - 120  Tot. 120 "}, 3},
        {120, false, {" PA9TST  Log: Totaal. Log 1 - 120  Tot. 120 "}, 1},
    };
    for (const Case& c : cases) {
        std::vector<fixture::Qso> qsos;
        // Each second QSO, from the second on, has multiplier 5, so the footer must show half the
        // number rounded down: 25 for 51.
        for (int i = 0; i < c.qsos; ++i) qsos.push_back(At("1200", "2", i % 2 ? 5 : 0));
        const auto records = Records(qsos);
        std::vector<int32_t> order(records.size());
        // Record numbers start at 1, so index 0 stands for record 1.
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i + 1);
        const std::string text = textlog::SectionText("Totaal", order, records, names, {"PA9TST", c.breaks});
        const Lines lines = e2e::SplitLines(text);
        Lines headers;
        size_t qsoLines = 0, formFeeds = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(" Log: ") != std::string::npos) {
                // Two of the leading blanks are dropped, which leaves the single one that the
                // expected headers begin with.
                headers.push_back(lines[i].substr(2));
                // The page's head, its lines and its closing rule.
                EXPECT_EQ(lines[i + 1], " " + std::string(74, '-'));
                EXPECT_EQ(lines[i + 2], "   Tijd  Call         Rstr    Rsts   Datum           Band            Mod Mtp");
                EXPECT_EQ(lines[i + 3], lines[i + 1]);
            }
            if (lines[i].rfind("   1200|", 0) == 0) ++qsoLines;
            if (lines[i] == "\f") {
                ++formFeeds;
                // The last form feed follows the multiplier footer, which begins with three
                // blanks; an earlier one directly follows the closing rule of its page.
                EXPECT_EQ(lines[i - 1].substr(0, 3), i + 1 == lines.size() ? "   " : " --");
            }
        }
        EXPECT_EQ(headers, c.headers) << c.qsos;
        EXPECT_EQ(qsoLines, static_cast<size_t>(c.qsos));
        EXPECT_EQ(formFeeds, c.formFeeds) << c.qsos;
        // The footer is the last line but one, as the final form feed is a line of its own.
        EXPECT_EQ(lines[lines.size() - 2], "   Multipliers: " + std::to_string(c.qsos / 2) + " ");
        EXPECT_EQ(text.substr(text.size() - 3), "\f\r\n");
    }
    // No multiplier at all: no footer line; no QSO: nothing.
    const auto plain = Records({At("1200")});
    const Lines lines = e2e::SplitLines(textlog::SectionText("20 m band", {1}, plain, names, {"PA9TST", true}));
    // Four lines of page head, one QSO, the closing rule and the form feed; a footer would make
    // eight.
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], " " + std::string(74, '-'));
    // The order decides what is printed: with none the text is empty, header included, although a
    // record is passed.
    EXPECT_EQ(textlog::SectionText("Totaal", {}, plain, names, {"PA9TST", true}), "");
}
