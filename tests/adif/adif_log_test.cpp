// The ADIF file built from values: record lines, the dates of the contest day, the band codes
// that make a QSO part of the file, and the whole file of the shared sample contest.
#include <gtest/gtest.h>

#include "adif/adif_log.h"
#include "common/contest_order.h"
#include "contest_fixture.h"

using namespace adif;
using common::QsoRecord;

namespace {

QsoRecord Record(const fixture::Qso& q) { return QsoRecord::FromBytes(fixture::QsoRecordBytes(q)); }

common::ContestBaseData Contest(const std::string& date = "120420", const std::string& start = "1200",
                                const std::string& call = "QQ1ABC") {
    common::ContestBaseData c;
    c.StationCall = call;
    c.ContestDate = date;
    c.StartTime = start;
    return c;
}

// The file of these QSOs in the order of the contest day.
std::string FileOf(const std::vector<QsoRecord>& log, const common::ContestBaseData& c) {
    std::vector<common::SortRecord> index = common::TimeIndex(log, c.StartTime);
    common::ShellSortRecords(index);
    std::vector<int32_t> order;
    for (const auto& r : index) order.push_back(r.recordNumber);
    return AdifFileText(log, order, c);
}

}  // namespace

TEST(AdifRecord, LinesOfOneQso) {
    struct Case {
        fixture::Qso qso;
        std::string line;
    } cases[] = {
        // A phone QSO after the start.
        {{"QQ2XYZ", "2", "1435", "59UT", "59NH", "1", "010101", "S", 0},
         "<band:3>20m<mode:3>SSB<qso_date:8>20200412<time_on:4>1435<owner_callsign:6>QQ1ABC"
         "<rst_sent:4>59NH<call:6>QQ2XYZ<rst_rcvd:4>59UT<eor>"},
        // A marked CW QSO after midnight: the mark is no part of the exchange.
        {{"QQ2XYZ", "8", "0130", "599UT", "599NHq", "1", "120420", "C", 0},
         "<band:3>80m<mode:2>CW<qso_date:8>20200413<time_on:4>0130<owner_callsign:6>QQ1ABC"
         "<rst_sent:5>599NH<call:6>QQ2XYZ<rst_rcvd:5>599UT<eor>"},
        // Marked with a blank before the mark: both go.
        {{"QQ2XYZ", "6", "1200", "59UT", "59NH q", "1", "120420", "X", 0},
         "<band:4>160m<mode:3>SSB<qso_date:8>20200412<time_on:4>1200<owner_callsign:6>QQ1ABC"
         "<rst_sent:4>59NH<call:6>QQ2XYZ<rst_rcvd:4>59UT<eor>"},
        // A call of 13 characters and a received field of 7 keep them all; leading blanks stay.
        {{"QQ2XYZ/ABCDEF", "1", "1300", "599123A", " 59", "1", "120420", "C", 0},
         "<band:3>10m<mode:2>CW<qso_date:8>20200412<time_on:4>1300<owner_callsign:6>QQ1ABC"
         "<rst_sent:3> 59<call:13>QQ2XYZ/ABCDEF<rst_rcvd:7>599123A<eor>"},
        // ADIF strings are ASCII: a sharp s becomes two letters and the length counts them.
        {{"DL\xE1" "A", "5", "1300", "59\x89", "59", "1", "120420", "S", 0},
         "<band:3>15m<mode:3>SSB<qso_date:8>20200412<time_on:4>1300<owner_callsign:6>QQ1ABC"
         "<rst_sent:2>59<call:5>DLssA<rst_rcvd:3>59e<eor>"},
    };
    for (const Case& c : cases) EXPECT_EQ(AdifRecordLine(Record(c.qso), Contest()), c.line) << c.qso.call;
    EXPECT_EQ(AdifRecordLine(Record(cases[0].qso), Contest()).size(), 132u);
    EXPECT_EQ(AdifRecordLine(Record(cases[1].qso), Contest()).size(), 133u);
}

TEST(AdifRecord, DatesOfTheContestDay) {
    struct Case {
        std::string contestDate, start, time, date;
    } cases[] = {
        {"120420", "1200", "1435", "20200412"}, {"120420", "1200", "0130", "20200413"},
        {"120420", "1200", "1200", "20200412"}, {"120420", "1200", "1159", "20200413"},
        {"300420", "1200", "0000", "20200501"}, {"311220", "1200", "0000", "20210101"},
        {"280220", "1200", "0000", "20200229"}, {"280221", "1200", "0000", "20210301"},
        {"120420", "0000", "0000", "20200412"}, {"120420", "0000", "2359", "20200412"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QsoDate(c.time, Contest(c.contestDate, c.start)), c.date) << c.contestDate << " " << c.time;
    // A date that names no day dates nothing.
    EXPECT_THROW(QsoDate("1300", Contest("310426")), std::exception);

    // Start 0000: nothing lies before the start, the file is in plain time order.
    std::vector<QsoRecord> log;
    for (const char* t : {"2359", "0000", "1200"}) log.push_back(Record({"PA1A", "2", t, "59", "59", "", "", "S", 0}));
    const std::string text = FileOf(log, Contest("120420", "0000"));
    EXPECT_LT(text.find("<time_on:4>0000"), text.find("<time_on:4>1200"));
    EXPECT_LT(text.find("<time_on:4>1200"), text.find("<time_on:4>2359"));
}

TEST(AdifRecord, OnlyTheSixBandsMakeTheFile) {
    for (char code : std::string("124568")) EXPECT_FALSE(BandText(code).empty()) << code;
    std::vector<QsoRecord> log;
    for (const char* band : {" ", "0", "O", "3"})
        log.push_back(Record({"PA1A", band, "1300", "59", "59", "", "", "S", 0}));
    log.push_back(QsoRecord::FromBytes(std::string(41, '\0')));
    EXPECT_EQ(FileOf(log, Contest()), "");  // no valid QSO: a file of 0 bytes

    log.push_back(Record({"PA1B", "4", "1300", "59", "59", "", "", "S", 0}));
    const std::vector<std::string> lines = e2e::SplitLines(FileOf(log, Contest()));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 90u);
    EXPECT_EQ(lines[0], kHeaderLine);
    EXPECT_EQ(lines[1], "");
    EXPECT_NE(lines[2].find("<call:4>PA1B"), std::string::npos);
    EXPECT_EQ(lines[3], "END-OF-LOG:");
}

TEST(AdifRecord, SampleContestInTheOrderOfTheDay) {
    std::vector<QsoRecord> log;
    for (const auto& q : fixture::ContestQsos()) log.push_back(Record(q));
    const std::string text = FileOf(log, Contest("300426", "1200", "PA9TST"));
    EXPECT_EQ(text.size(), 1052u);
    const std::vector<std::string> lines = e2e::SplitLines(text);
    ASSERT_EQ(lines.size(), 10u);
    std::string calls;
    for (size_t i = 2; i < 9; ++i) {
        const size_t at = lines[i].find('>', lines[i].find("<call:")) + 1;
        calls += lines[i].substr(at, lines[i].find('<', at) - at) + " ";
    }
    EXPECT_EQ(calls, "DL1ABC PA3XYZ ON4ZZZ G4BBB PA2CCC F5DDD PA1EEE ");
    EXPECT_EQ(lines[4],
              "<band:3>40m<mode:2>CW<qso_date:8>20260430<time_on:4>1342<owner_callsign:6>PA9TST"
              "<rst_sent:5>599ZH<call:6>ON4ZZZ<rst_rcvd:6>599017<eor>");
    EXPECT_EQ(lines[7],
              "<band:3>10m<mode:3>SSB<qso_date:8>20260501<time_on:4>0015<owner_callsign:6>PA9TST"
              "<rst_sent:4>59ZH<call:5>F5DDD<rst_rcvd:5>59004<eor>");
}
