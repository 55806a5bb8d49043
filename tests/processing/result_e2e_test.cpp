// The score: the result screen, the zone screens and the printed result, end to end.
#include <gtest/gtest.h>

#include "fixture.h"

using namespace proctest;

namespace {

using fixture::PrefixIndexRecordBytes;

// Five QSOs: two valid with DL, one with G and multiplier 1000, one without a band but with a
// multiplier, one K whose CQ zone 45 is no CQ zone; only an exact-call key for XX9ZZZ.
void ScoreFolder(e2e::Sandbox& box) {
    ProcessingFolder(box);
    // The band totals take in four of these QSOs, as XX9ZZZ has no band. They hold two
    // multipliers, 5 and 1000, so the score is 4 * 2 = 8.
    box.Write("Dataquam/QUAM2601.QLG",
              fixture::QsoFileBytes({{"DL1AAA", "2", "1200", "599001", "599NH", "2", "140226", "C", 5},
                                     {"DL1BBB", "2", "1201", "599002", "599NH", "2", "140226", "C", 0},
                                     {"G4CCC", "4", "1202", "599003", "599NH", "2", "140226", "C", 1000},
                                     {"XX9ZZZ", " ", "1203", "599004", "599NH", "2", "140226", "C", 3},
                                     {"K1ABC", "8", "1204", "599005", "599NH", "2", "140226", "C", 0}}));
    box.Write("Inifiles/Indexfle.ini",
              PrefixIndexRecordBytes("DL", "EU", "14", "28") + PrefixIndexRecordBytes("G", "EU", "14", "27") +
                  PrefixIndexRecordBytes("K", "NA", "45", "08") + PrefixIndexRecordBytes("XX9ZZZ&", "AF", "33", "52"));
}

// Looks for the text anywhere in the row, so these checks fix the spacing inside a text but not
// the column where it starts.
bool Has(const std::string& row, const std::string& text) { return row.find(text) != std::string::npos; }

}  // namespace

TEST(ProcessingResult, PrintFileMatchesTheGoldenFileAndGoesToTheViewer) {
    auto box = NewBox();
    ScoreFolder(*box);
    // The script goes from the result to the WAC and CQ screen with Z, on to the ITU screen with
    // ENTER and prints with A. Each dump keeps the screen of that moment for the checks below.
    auto r = box->Run("Quamverw", {"text r", "dump result", "text z", "dump wac", "key ENTER", "dump itu", "text a",
                                   "dump back", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string golden = e2e::ReadFile(std::string(QUAM_SOURCE_DIR) + "/tests/processing/golden/Result");
    // An empty golden file would match an empty print, so this has to hold before the comparison
    // means anything.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(box->Read("temp/Result"), golden);
    EXPECT_EQ(box->Record(), Lines{"open-text temp/Result"});

    // The 20 m band has the two DL QSOs and one multiplier. The three ITU zones are 28, 27 and 08;
    // zone 52 of the QSO without a band is not among them.
    EXPECT_TRUE(Has(box->DumpRow("result", 13), "20          2          1    ITU Zones ......      3"));
    EXPECT_TRUE(Has(box->DumpRow("result", 16), "Totaal        4          2"));
    EXPECT_TRUE(Has(box->DumpRow("result", 18), "Wedstrijdpunten: 8 "));
    // This number takes in all five records, also the one that the totals leave out.
    EXPECT_TRUE(Has(box->DumpRow("result", 20), " 5 QSO's "));
    // Zone 14 is counted per QSO: two with DL and one with G.
    EXPECT_TRUE(Has(box->DumpRow("wac", 12), " 14 ....3"));
    EXPECT_TRUE(Has(box->DumpRow("wac", 15), "EU Europa ......      3"));
    EXPECT_TRUE(Has(box->DumpRow("itu", 16), "  8 .... 18      28 .... 38      48"));  // worked: dots
    // After the print the main screen comes back.
    EXPECT_EQ(box->DumpCells("back", 16, 44, 17), "QUAM contest 2026");
}

TEST(ProcessingResult, ScreensFollowTheirKeys) {
    auto box = NewBox();
    ScoreFolder(*box);
    // Result -> Z -> WAC/CQ -> ESC -> result -> Z -> WAC -> Z -> ITU -> ESC -> WAC -> Z -> ITU ->
    // Z leaves (neither ESC nor A).
    auto r = box->Run("Quamverw", {"text r", "text z", "key ESC", "dump result2", "text z", "text z", "key ESC",
                                   "dump wac2", "text z", "text z", "dump main", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // The heading of the result table shows that ESC led back to the result and not to the main
    // screen.
    EXPECT_TRUE(Has(box->DumpRow("result2", 9), "Band       QSO"));
    EXPECT_TRUE(Has(box->DumpRow("result2", 25), "WAC en CQ zones."));  // the zone screen's help line stays
    EXPECT_TRUE(Has(box->DumpRow("wac2", 25), "WAC en CQ zones."));
    EXPECT_EQ(box->DumpCells("main", 16, 44, 17), "QUAM contest 2026");
    // Only A prints, so leaving with Z must make no print file and start no viewer.
    EXPECT_FALSE(box->Exists("temp/Result"));
    EXPECT_TRUE(box->Record().empty());
}

TEST(ProcessingResult, WithoutIndexZonesAreZeroAndNoIndexIsCreated) {
    auto box = NewBox();
    ScoreFolder(*box);
    // Removed after ScoreFolder wrote it, so the log is the same as in the other tests and only
    // the index is lacking.
    box->Remove("Inifiles/Indexfle.ini");
    auto r = box->Run("Quamverw", {"text r", "dump result", "key ESC", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("result", 11), "WAC Continenten       0"));
    EXPECT_TRUE(Has(box->DumpRow("result", 12), "CQ Zones .......      0"));
    // Looking up prefixes must not leave an empty index file behind.
    EXPECT_FALSE(box->Exists("Inifiles/Indexfle.ini"));
}

TEST(ProcessingResult, FiftyThousandQsosScoreInSixtyFourBits) {
    auto box = NewBox();
    ProcessingFolder(*box);
    // One record serves for the whole log: every QSO has a band and a multiplier, so all of them
    // count.
    const std::string qso = fixture::QsoRecordBytes({"PA1AA", "2", "1200", "599001", "599NH", "2", "140226", "C", 7});
    std::string log;
    log.reserve(qso.size() * 50000);
    for (int i = 0; i < 50000; ++i) log += qso;
    box->Write("Dataquam/QUAM2601.QLG", log);
    auto r = box->Run("Quamverw", {"dump main", "text r", "dump result", "text a", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("main", 21, 44, 5), "50000");
    // 50000 QSOs times 50000 multipliers is 2500000000, above the 2147483647 that a signed 32-bit
    // number can hold.
    EXPECT_TRUE(Has(box->DumpRow("result", 18), "Wedstrijdpunten: 2500000000 "));
    // The fourteenth line, counted from 0. at() throws when the print is shorter, where [] would
    // read past the end.
    EXPECT_EQ(e2e::SplitLines(box->Read("temp/Result")).at(13), "Wedstrijdpunten:   2500000000");
}
