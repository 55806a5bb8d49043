// The Cabrillo log built from values: the time order, the 81-column QSO line, the two headers
// and the whole file of the shared sample contest.
#include <gtest/gtest.h>

#include "cabrillo/cabrillo_log.h"
#include "cabrillo/name_field.h"
#include "common/contest_order.h"
#include "common/record_text.h"
#include "contest_fixture.h"
#include "platform/keys.h"

using namespace cabrillo;
using common::QsoRecord;
using common::QsoTimeKey;
using common::TimeIndex;

namespace {

// Each fixture QSO is laid out as record bytes and parsed back, so the tests read their fields
// through FromBytes and not from values set by hand.
QsoRecord Record(const fixture::Qso& q) { return QsoRecord::FromBytes(fixture::QsoRecordBytes(q)); }

// The date is day, month, year in two digits each: "300426" comes out as 2026-04-30 in the QSO
// lines. The blanks around the operator calls are deliberate, because the OPERATORS test checks
// how the two fields are joined.
common::ContestBaseData Contest(const std::string& date = "300426", const std::string& start = "1200") {
    common::ContestBaseData c;
    c.StationCall = "PA9TST";
    c.CategoryCode = "E";
    c.SectionCode = "01";
    c.ContestDate = date;
    c.StartTime = start;
    c.OperatorCalls = " PA9OPA PA9OPB";
    c.OperatorCallsMore = "PA9OPC  ";
    return c;
}

// The log order of QSOs with these times (band 2), by the program's sort.
std::vector<int32_t> OrderOf(const std::vector<std::string>& times, const std::string& start) {
    std::vector<QsoRecord> log;
    for (const auto& t : times) log.push_back(Record({"PA1A", "2", t, "59", "59", "1", "", "S", 0}));
    // The index needs the start time as well as the log, because a time before the start belongs
    // to the next day and has to sort last.
    std::vector<common::SortRecord> index = TimeIndex(log, start);
    common::ShellSortRecords(index);
    std::vector<int32_t> order;
    // Record numbers count from 1 in log order, so an expected {2, 3, 4, 1} means that the first
    // QSO entered ends up last.
    for (const auto& r : index) order.push_back(r.recordNumber);
    return order;
}

// The address entries are name, section, street, and postal code with town; the version 3 test
// overwrites the first and last of them by index.
LogSource Source() {
    LogSource s;
    s.contest = Contest();
    s.categoryText = common::PadText("MULTI-ONE ALL LOW MIXED ROOKIE", 64);
    s.clubName = common::PadText("Afdeling Voorbeeldstad", 64);
    s.address = {"Jan Tester", "01", "Dorpsstraat 1", "1234 AB TESTDORP"};
    s.soapbox = {"Mooie contest, goede condities.", "Tot volgend jaar!", "", ""};
    s.soapboxCount = 4;
    s.claimedScore = 21;
    return s;
}

}  // namespace

TEST(CabrilloQsoLine, FieldsInTheirColumns) {
    struct Case {
        fixture::Qso qso;
        std::string date, start;
        std::string line;
    };
    // The fields after the call are band, time, received exchange, sent exchange and workstation.
    // Band digits are codes, not an ascending scale: 1 is 28000, 2 is 14000, 4 is 7000, 5 is
    // 21000, 6 is 1800 and 8 is 3500. Mode C gives CW with a three-digit report; S and X both give
    // PH with two digits. A workstation of "-" or blank is written as 0. In the last case one sign
    // grows into two letters, "ss", so cutting before folding would shift the columns.
    const Case cases[] = {
        // Workstation "-", blank and a digit; the mark "q" is no exchange (CW and phone).
        {{"ON4ZZZ", "4", "1342", "599017", "599ZHq", "-", "", "C", 7}, "300426", "1200",
         "QSO:  7000 CW 2026-04-30 1342 PA9TST        599 ZH     ON4ZZZ        599 017    0"},
        {{"G4BBB", "5", "1510", "59023", "59ZH q", " ", "", "S", 3}, "300426", "1200",
         "QSO: 21000 PH 2026-04-30 1510 PA9TST        59  ZH     G4BBB         59  023    0"},
        {{"PA3XYZ", "8", "1217", "59NH", "59ZH", "3", "", "X", 0}, "300426", "1200",
         "QSO:  3500 PH 2026-04-30 1217 PA9TST        59  ZH     PA3XYZ        59  NH     3"},
        // At the start time the contest's day; a minute before it the calendar day after.
        {{"DL1ABC", "2", "1200", "599001", "599ZH", "1", "", "C", 5}, "300426", "1200",
         "QSO: 14000 CW 2026-04-30 1200 PA9TST        599 ZH     DL1ABC        599 001    1"},
        {{"DL1ABC", "2", "1159", "599001", "599ZH", "1", "", "C", 5}, "300426", "1200",
         "QSO: 14000 CW 2026-05-01 1159 PA9TST        599 ZH     DL1ABC        599 001    1"},
        {{"F5DDD", "1", "0015", "59004", "59ZH", "1", "", "S", 0}, "311226", "1200",
         "QSO: 28000 PH 2027-01-01 0015 PA9TST        59  ZH     F5DDD         59  004    1"},
        {{"PA1EEE", "6", "0000", "599FR", "599ZH", "2", "", "C", 0}, "280228", "0800",
         "QSO:  1800 CW 2028-02-29 0000 PA9TST        599 ZH     PA1EEE        599 FR     2"},
        // The day after the last one the two-digit contest date can name: the whole year.
        {{"PA1EEE", "6", "0000", "599FR", "599ZH", "2", "", "C", 0}, "311299", "0800",
         "QSO:  1800 CW 2100-01-01 0000 PA9TST        599 ZH     PA1EEE        599 FR     2"},
        // Letters with diacritics fold to their base letters before the columns are cut.
        {{"SM\x84\x94X", "2", "1300", "59\x82\xE1", "59ZH", "1", "", "S", 0}, "300426", "1200",
         "QSO: 14000 PH 2026-04-30 1300 PA9TST        59  ZH     SMaoX         59  ess    1"},
    };
    for (const Case& c : cases) {
        const std::string line = CabrilloQsoLine(Record(c.qso), Contest(c.date, c.start));
        EXPECT_EQ(line, c.line) << c.qso.call;
        // The last column is the workstation digit, so a field one sign too wide or too narrow
        // shows up here for every case.
        EXPECT_EQ(line.size(), 81u);
    }
    // These QSOs have a report but nothing after it. The empty exchange must still be filled with
    // blanks, and the four-digit frequencies must take the same five columns as 14000.
    for (const char* band : {"1", "2", "4", "5", "6", "8"})
        EXPECT_EQ(CabrilloQsoLine(Record({"PA1A", band, "1300", "59", "59", "1", "", "S", 0}), Contest()).size(),
                  81u);
    // A long own call is cut to its 13 columns.
    common::ContestBaseData longCall = Contest();
    // PA9TST/MM/QRP is exactly 13 signs, so the X added next is the first one that must be cut.
    longCall.StationCall = "PA9TST/MM/QRP";
    longCall.StationCall += "X";
    // The own call starts at offset 30. Taking 14 signs covers its 13 columns and the blank behind
    // them, which proves that the cut call does not run into the report.
    EXPECT_EQ(CabrilloQsoLine(Record(fixture::ContestQsos()[0]), longCall).substr(30, 14), "PA9TST/MM/QRP ");
}

TEST(CabrilloTimeOrder, AfterMidnightLastAndTiesInTheSortsOrder) {
    // A time before the start gets 2500 added: 1159 becomes 3659 and 0030 becomes 2530. That puts
    // it behind 2359, the latest time of the first day. A blank time counts as 0 and gives 2500,
    // and with a blank start nothing is added.
    EXPECT_EQ(QsoTimeKey("1159", "1200"), "3659");
    EXPECT_EQ(QsoTimeKey("0030", "1200"), "2530");
    EXPECT_EQ(QsoTimeKey("    ", "1200"), "2500");
    EXPECT_EQ(QsoTimeKey("0000", "    "), "0000");
    // The keys are 3659, 1200, 2359 and 2500, so record 1 goes last although its clock time is
    // lower than that of records 2 and 3.
    EXPECT_EQ(OrderOf({"1159", "1200", "2359", "0000"}, "1200"), (std::vector<int32_t>{2, 3, 4, 1}));
    // Records 2 and 4 share 1200, yet 4 comes out first. Ties follow the sort's own exchanges and
    // not the log order, so a stable sort in its place would fail here.
    EXPECT_EQ(OrderOf({"1300", "1200", "1250", "1200"}, "1200"), (std::vector<int32_t>{4, 2, 3, 1}));
    // With a start of 0000 no time lies before it, and plain clock order remains.
    EXPECT_EQ(OrderOf({"2359", "0000", "1200"}, "0000"), (std::vector<int32_t>{2, 3, 1}));

    // Only QSOs on one of the six bands enter the log.
    std::vector<QsoRecord> log;
    for (const auto& q : fixture::ContestQsos()) log.push_back(Record(q));
    log.push_back(Record({"PA0ZZZ", "0", "1300", "59", "59", "1", "", "S", 0}));
    // A record of zero bytes has no band digit at all, so it must be passed over like the band 0
    // record above.
    log.push_back(QsoRecord::FromBytes(std::string(41, '\0')));
    std::vector<int32_t> taken;
    // The index is read before sorting, so the numbers still rise. Skipped records leave a gap, as
    // at 4, because a number is the position in the log and not in the index.
    for (const auto& r : TimeIndex(log, "1200")) taken.push_back(r.recordNumber);
    EXPECT_EQ(taken, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8}));
}

// The text is cut right before the overlay word, so the category keeps its trailing blank and the
// overlay keeps its padding. With both words present the cut falls at ROOKIE, leaving NOVICE-TECH
// in the category. Lower case does not match.
TEST(CabrilloHeader, CategorySplitOfVersion2) {
    struct Case {
        std::string text, category;
        // No value means that no overlay word was found, which is not the same as an empty
        // overlay.
        std::optional<std::string> overlay;
    };
    const Case cases[] = {
        {"SINGLE-OP ALL LOW ROOKIE  ", "SINGLE-OP ALL LOW ", "ROOKIE  "},
        {"SINGLE-OP NOVICE-TECH", "SINGLE-OP ", "NOVICE-TECH"},
        {"A NOVICE-TECH ROOKIE", "A NOVICE-TECH ", "ROOKIE"},
        {"SINGLE-OP rookie  ", "SINGLE-OP rookie  ", std::nullopt},
    };
    for (const Case& c : cases) {
        const CategorySplit split = SplitCategoryText(c.text);
        EXPECT_EQ(split.category, c.category) << c.text;
        EXPECT_EQ(split.overlay, c.overlay) << c.text;
    }
}

TEST(CabrilloHeader, ScoreClubSoapboxAndOperatorLines) {
    // Returns the first header line that starts with the tag. A missing line gives "(none)", so
    // the comparison fails with a readable text.
    auto line = [](const std::vector<std::string>& header, const std::string& tag) {
        for (const auto& l : header)
            if (l.rfind(tag, 0) == 0) return l;
        return std::string("(none)");
    };
    LogSource s = Source();
    // A score of 0 is a real claim and is written as such; only a missing score leaves the tag
    // with nothing behind it.
    for (auto [score, text] : {std::pair<std::optional<int64_t>, std::string>{0, "CLAIMED-SCORE: 0"},
                               {12000000, "CLAIMED-SCORE: 12000000"},
                               {std::nullopt, "CLAIMED-SCORE: "}}) {
        s.claimedScore = score;
        EXPECT_EQ(line(Cabrillo2Header(s), "CLAIMED-SCORE:"), text);
    }
    EXPECT_EQ(line(Cabrillo2Header(s), "OPERATORS:"), "OPERATORS: PA9OPA PA9OPB PA9OPC");
    // The blank that joins the two operator fields stays even when the second one is empty.
    s.contest.OperatorCallsMore = "";
    EXPECT_EQ(line(Cabrillo2Header(s), "OPERATORS:"), "OPERATORS: PA9OPA PA9OPB ");
    s.contest.SectionCode = "";
    s.clubName = "";
    // The line is written even with section and club both empty, and two blanks are left behind
    // the tag.
    EXPECT_EQ(line(Cabrillo2Header(s), "CLUB:"), "CLUB:  ");

    // Soapbox: lines 1 .. N - 2 of those read, folded.
    s.soapbox = {"Gr\xE1" "e uit Z\x81rich", "2", "3"};
    // A count of 2 leaves no lines and 4 leaves two. With 60 the formula would give 58, but only
    // the three entries present are written. In the text above, the literal is split after \xE1
    // because the following e would otherwise be read as another hex digit.
    for (auto [count, lines] : {std::pair{2, 0}, std::pair{4, 2}, std::pair{60, 3}}) {
        s.soapboxCount = count;
        int n = 0;
        for (const auto& l : Cabrillo2Header(s)) n += l.rfind("SOAPBOX: ", 0) == 0;
        EXPECT_EQ(n, lines) << count;
    }
    // The count is still 60 from the last round, so the first soapbox line is there to be checked.
    EXPECT_EQ(line(Cabrillo2Header(s), "SOAPBOX:"), "SOAPBOX: Grsse uit Zurich");
}

TEST(CabrilloHeader, Version3TakesTheCategoryRecordWholeAndSplitsTheAddress) {
    LogSource s = Source();
    s.address[0] = "Jan T\x89ster";  // header values are folded to ASCII too
    // The outer blanks and the gap between postal code and town must disappear, while the single
    // blanks inside "12 AB" and "Ergens aan Zee" must stay.
    s.address[3] = "  12 AB   Ergens aan Zee   ";
    common::CategoryRecord cat;
    cat.values = {"SINGLE-OP", "ASSISTED", "40M", "CW", "HIGH", "FIXED", "ONE", "          "};
    const std::vector<std::string> h = Cabrillo3Header(s, cat);
    // The value was set without padding, yet the line ends in blanks: these values are written at
    // a fixed width.
    EXPECT_EQ(h[5], "CATEGORY-OPERATOR: SINGLE-OP           ");
    // Seven filled values from index 5 onward put the score at 12; a written overlay would push it
    // to 13.
    EXPECT_EQ(h[12], "CLAIMED-SCORE: 21");  // no overlay line for a blank overlay
    // The header ends with CREATED-BY. The end line is not part of it, since CabrilloLogText adds
    // that after the QSOs.
    const std::vector<std::string> tail(h.end() - 7, h.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"NAME: Jan Tester", "ADDRESS: Dorpsstraat 1",
                                              "ADDRESS-CITY: Ergens aan Zee", "ADDRESS-STATE-PROVINCE: ",
                                              "ADDRESS-POSTALCODE: 12 AB", "ADDRESS-COUNTRY: NETHERLANDS",
                                              "CREATED-BY: QUAM Program Q3TRLX"}));
}

TEST(CabrilloLog, SampleContestInBothVersions) {
    const LogSource s = Source();
    std::vector<QsoRecord> log;
    for (const auto& q : fixture::ContestQsos()) log.push_back(Record(q));
    std::vector<common::SortRecord> index = TimeIndex(log, "1200");
    common::ShellSortRecords(index);
    std::vector<int32_t> order;
    for (const auto& r : index) order.push_back(r.recordNumber);

    const std::string v2 = CabrilloLogText(Cabrillo2Header(s), log, order, s.contest);
    // Seven QSO lines of 81 signs plus CR and LF make 581 bytes, which leaves 500 for the header
    // and the end line.
    EXPECT_EQ(v2.size(), 1081u);
    EXPECT_EQ(e2e::SplitLines(v2).size(), 24u);
    common::CategoryRecord cat;
    cat.values = {"MULTI-OP", "NON-ASSISTED", "ALL", "MIXED", "LOW", "FIXED", "TWO", "ROOKIE"};
    const std::string v3 = CabrilloLogText(Cabrillo3Header(s, cat), log, order, s.contest);
    // The QSO lines are the same 581 bytes as in version 2, so the difference in size comes from
    // the header alone.
    EXPECT_EQ(v3.size(), 1359u);
    EXPECT_EQ(v3.substr(v3.size() - 13), "END-OF-LOG:\r\n");

    // An empty log: the header and the end line.
    const std::string empty = CabrilloLogText(Cabrillo2Header(s), {}, {}, s.contest);
    EXPECT_EQ(e2e::SplitLines(empty).back(), "END-OF-LOG:");
    // These 17 lines and the seven QSOs make the 24 counted above.
    EXPECT_EQ(e2e::SplitLines(empty).size(), 17u);
}

TEST(CabrilloNameField, KeysOfTheSaveDialog) {
    using platform::ExtKey;
    namespace key = platform::key;
    const common::FieldKeyRules rules = CabrilloNameFieldVariant().keys;
    struct Case {
        std::vector<std::string> keys;
        std::string value;
        int exitCode;
    };
    // Enter leaves with 0 and Escape with 1, Up with 2, Down and Tab both with 9, while F5 and
    // Alt+X give their own key codes, 63 and 45. In the third case the signs before the 2 leave no
    // trace and do not end the run. F6 keeps what stands before the cursor: Home and Right put it
    // behind the P.
    const Case cases[] = {
        {{"\r"}, "PA9TST", 0},                                    // the cursor starts behind the name
        {{"x", "y", "\r"}, "PA9TSTXY", 0},                        // typed letters are capitals
        {{"/", "\\", ":", "*", "?", "\"", "<", "|", "\x7F", "2", "\r"}, "PA9TST2", 0},
        {{ExtKey(key::Home), ExtKey(key::Right), ExtKey(key::F6), "\r"}, "P", 0},  // F6 cuts at the cursor
        {{ExtKey(key::Home), "\r"}, "PA9TST", 0},
        {{ExtKey(key::Down)}, "PA9TST", 9},
        {{"\t"}, "PA9TST", 9},
        {{ExtKey(key::Up)}, "PA9TST", 2},
        {{ExtKey(key::F5)}, "PA9TST", 63},
        {{ExtKey(45)}, "PA9TST", 45},                               // Alt+X
        {{"\x1B"}, "PA9TST", 1},
    };
    for (const Case& c : cases) {
        const common::FieldRunResult r = common::RunFieldKeys(8, "PA9TST", true, rules, c.keys, true);
        EXPECT_EQ(r.value, c.value) << c.keys.front();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.keys.front();
    }
    // Signs no file name may hold sound the refusal; the ones the field never takes are dropped.
    common::FieldEditCore core(8, "PA9TST", true, rules, true);
    // One core takes all the signs in turn, so a refused sign must not stop it from judging the
    // next one.
    for (const char* sign : {"\"", "*", ":", "<", ">", "?", "|", "\x7F"})
        EXPECT_EQ(core.HandleKey(sign), common::FieldKeyResult::Refused) << sign;
    for (const char* sign : {"/", "\\", "[", "]", "^"})
        EXPECT_EQ(core.HandleKey(sign), common::FieldKeyResult::Ignored) << sign;
}
