// The result screens and their print from inside the entry program, on a small log and index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loop_fixture.h"

using looptest::Bytes;

namespace {

// Only text closed by CRLF becomes a line: "a\r\nb" gives just "a", so a count of 50 means 50
// closed lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::unique_ptr<e2e::Sandbox> ResultBox(const std::string& log) {
    std::unique_ptr<e2e::Sandbox> box(entrytest::NewBox());
    box->Write("Inifiles/Werkfile.ini", entrytest::WorkLine("QUAM2601.QLG", "C"));
    // The last two values of a record are the CQ and the ITU zone. PA3ABC fits both PA and PA3A;
    // the longer prefix has to win, since the score test expects it in ITU zone 55, not 27.
    box->Write("Inifiles/Indexfle.ini",
               fixture::PrefixIndexRecordBytes("DL", "EU", "14", "28") +
                   fixture::PrefixIndexRecordBytes("G", "EU", "14", "27") +
                   fixture::PrefixIndexRecordBytes("PA", "EU", "14", "27") +
                   fixture::PrefixIndexRecordBytes("PA3A", "OC", "45", "55") +
                   fixture::PrefixIndexRecordBytes("XX9ZZZ&", "AF", "33", "57"));
    box->Write(entrytest::kQsoFile, log);
    return box;
}

}  // namespace

// Four of the five contacts have a valid band (X is none), and three multipliers count: 5, 3 and
// -1, but not 0 or 1000. That makes 4 x 3 = 12.
TEST(EntryResult, ScreenAndPrintOfTheScore) {
    // An invalid band still counts its multiplier; -1 counts, 1000 never; PA3ABC's CQ zone 45
    // lies beyond the 40 CQ zones and counts none.
    auto box = ResultBox(Bytes("DL1AAA", "2", "1210", "59NH", "59ZH", "140226", "S", 5) +
                         Bytes("DL1BBB", "2", "1211", "59NH", "59ZH", "140226", "S", 0) +
                         Bytes("G4CCC", "4", "1212", "59NH", "59ZH", "140226", "S", 1000) +
                         Bytes("XX9ZZZ", "X", "1213", "59NH", "59ZH", "140226", "S", 3) +
                         Bytes("PA3ABC", "8", "1214", "59NH", "59ZH", "140226", "S", -1));
    // Each dump keeps the screen of that moment under its name, for DumpRow to read after the run.
    // The "a" typed on the ITU screen starts the print.
    auto r = box->Run("Quaminpt", {"key F11", "dump result", "text z", "dump wac", "key ESC",
                                   "text z", "text z", "dump itu", "text a", "dump after",
                                   "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // The blank after 12 keeps a longer number such as 120 from passing.
    EXPECT_NE(box->DumpRow("result", 18).find("Wedstrijdpunten: 12 "), std::string::npos)
        << box->DumpRow("result", 18);
    EXPECT_NE(box->DumpRow("wac", 15).find("EU Europa"), std::string::npos);
    EXPECT_NE(box->DumpRow("itu", 25).find("ITU zones."), std::string::npos);
    const std::vector<std::string> lines = Lines(box->Read("temp/Result"));
    // Ends the test on a short print, because the checks below index up to lines[45].
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[11], " Totaal      4         3");
    EXPECT_EQ(lines[13], "Wedstrijdpunten:        12");
    EXPECT_EQ(lines[18].back(), '2');
    EXPECT_EQ(lines[19].back(), '1');
    EXPECT_EQ(lines[20].back(), '3');
    // CQ zone 14 holds DL1AAA, DL1BBB and G4CCC.
    EXPECT_EQ(lines[28], "  4    0 | 14    3 | 24    0 | 34    0 |");
    // With position 0, rfind can match only at the start of the line.
    EXPECT_EQ(lines[42].rfind("  5   0 |", 0), 0u);
    EXPECT_NE(lines[42].find(" 55   1 |"), std::string::npos);
    EXPECT_NE(lines[45].find(" 28   2 |"), std::string::npos);
    EXPECT_EQ(box->Record(), (std::vector<std::string>{"open-text temp/Result", "start QUAMBEG"}));
    // After the print the program starts again on its first screen.
    EXPECT_NE(box->DumpRow("after", 1).find("QUAM"), std::string::npos);
}

TEST(EntryResult, PointsBeyondSevenDigitsStayWhole) {
    // 3200 contacts with one multiplier each score 3200 x 3200 = 10240000, which has eight digits.
    std::vector<fixture::Qso> qsos(3200, {"PA3ABC", "2", "1210", "59NH", "59ZH", "-", "140226", "S", 1});
    auto box = ResultBox(fixture::QsoFileBytes(qsos));
    // From the choice menu's item 6 this time.
    auto r = box->Run("Quaminpt", {"key ESC", "key UP", "key UP", "key UP", "key UP", "key ENTER",
                                   "dump result", "text a", "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("result", 18).find("Wedstrijdpunten: 10240000 "), std::string::npos)
        << box->DumpRow("result", 18);
    const std::vector<std::string> lines = Lines(box->Read("temp/Result"));
    ASSERT_EQ(lines.size(), 50u);
    // The eighth digit makes the line one column longer than with 12; none is cut off.
    EXPECT_EQ(lines[13], "Wedstrijdpunten:   10240000");
}
