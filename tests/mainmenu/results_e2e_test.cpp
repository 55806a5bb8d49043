// The results item: its screens and the print file handed to the text viewer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "fixture.h"

using namespace mmtest;

namespace {

std::string IndexRecord(const std::string& key, const std::string& continent,
                        const std::string& cq, const std::string& itu) {
    std::string r(60, ' ');
    r.replace(0, key.size(), key);
    r.replace(13, 11, "Land of key");
    r.replace(51, continent.size(), continent);
    r.replace(54, 2, cq);
    r.replace(56, 2, itu);
    return r;
}

void ResultFixture(e2e::Sandbox& box) {
    MainMenuFolder(box);
    std::string log = QsoRecord("PA3ABC", '6', 1) + QsoRecord("PA3ABD", '8', 0) +
                      QsoRecord("DL1AA", '4', 2) + QsoRecord("DL1AA", '2', 1000) +
                      QsoRecord("W1AW", '5', 3) + QsoRecord("JA1XYZ", '1', 0) +
                      QsoRecord("ZZ9ZZ", ' ', -1) + QsoRecord("DL1AA", '9', 0);
    box.Write("Dataquam/QUAM2601.QLG", log);
    box.Write("Inifiles/Indexfle.ini",
              IndexRecord("PA", "EU", "14", "27") + IndexRecord("DL", "EU", "14", "28") +
                  IndexRecord("W", "NA", "05", "08") + IndexRecord("JA", "AZ", "25", "45") +
                  IndexRecord("ZZ", "XX", "99", "99"));
}

}  // namespace

TEST(Results, PrintFileMatchesTheGoldenFileAndGoesToTheViewer) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    ResultFixture(*box);
    auto r = box->Run("QUAMBEG", {"text r", "dump result", "text z", "dump wac", "key ENTER",
                                  "dump itu", "text a", "dump back", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string golden = e2e::ReadFile(std::string(QUAM_SOURCE_DIR) +
                                             "/tests/mainmenu/golden/Result");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(box->Read("temp/Result"), golden);
    EXPECT_EQ(box->Record(), std::vector<std::string>{"open-text temp/Result"});

    EXPECT_NE(box->DumpRow("result", 16).find("Totaal        6          4"), std::string::npos);
    EXPECT_NE(box->DumpRow("result", 18).find("Wedstrijdpunten: 24 "), std::string::npos);
    EXPECT_NE(box->DumpRow("result", 20).find(" 8 QSO's "), std::string::npos);
    // Zone 14 worked 5 times: its number and a dotted count on the CQ grid.
    EXPECT_NE(box->DumpRow("wac", 12).find(" 14 ....5"), std::string::npos);
    EXPECT_NE(box->DumpRow("itu", 15).find("27 ...."), std::string::npos);
    // After the print the main menu is set up again.
    EXPECT_NE(box->DumpRow("back", 13).find("QSO's toevoegen"), std::string::npos);
}

// A viewer that fails, in a scripted run or for real (one that ends with a non-zero status at
// once): the print names the file to open by hand until a key, then the menu comes back.
TEST(Results, APrintWhoseViewerFailsNamesTheFile) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> env;
        std::vector<std::string> record;
    } cases[] = {
        {{{"QUAM_HANDOFF_FAILS", "1"}}, {"open-text temp/Result"}},
        {{{"QUAM_RECORD", ""}, {"QUAM_TEXT_VIEWER", "false"}}, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        ResultFixture(*box);
        e2e::RunOptions options;
        options.env = c.env;
        auto r = box->Run("QUAMBEG", {"text r", "text z", "key ENTER", "text a", "wait 1", "dump failed",
                                      "key ENTER", "wait 3", "dump back", "text @", "key ENTER"},
                          options);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Record(), c.record);
        std::string shown;
        for (const std::string& row : box->DumpRows("failed")) shown += row + "\n";
        EXPECT_NE(shown.find("Het bestand kon niet worden geopend. Open het zelf:"), std::string::npos) << shown;
        std::string path = box->Path("temp/Result.utf8.txt");
        EXPECT_NE(shown.find(path.substr(0, std::min<size_t>(path.size(), 74))), std::string::npos) << shown;
        EXPECT_NE(box->DumpRow("back", 13).find("QSO's toevoegen"), std::string::npos);
    }
}

TEST(Results, ScreensFollowTheirKeys) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    ResultFixture(*box);
    // Results -> Z -> WAC/CQ -> ESC -> results -> Z -> WAC -> Z -> ITU -> ESC -> WAC -> Z ->
    // ITU -> Z leaves (it is neither ESC nor A).
    auto r = box->Run("QUAMBEG", {"text r", "text z", "key ESC", "dump result2", "text z",
                                  "text z", "key ESC", "dump wac2", "text z", "text z",
                                  "dump menu", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("result2", 9).find("Band       QSO"), std::string::npos);
    EXPECT_NE(box->DumpRow("wac2", 15).find("EU Europa"), std::string::npos);
    EXPECT_NE(box->DumpRow("menu", 13).find("QSO's toevoegen"), std::string::npos);
    EXPECT_FALSE(box->Exists("temp/Result"));
    EXPECT_TRUE(box->Record().empty());
}

TEST(Results, DoubleClickOnResultaatOpensTheResults) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    ResultFixture(*box);
    auto r = box->Run("QUAMBEG", {"key DOWN", "dclick 25 44", "dump result", "key ESC",
                                  "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("result", 18).find("Wedstrijdpunten: 24 "), std::string::npos);
}

// The results read the log in blocks: a log of many megabytes takes no more memory than an
// empty one.
TEST(Results, AHugeLogIsReadInConstantMemory) {
    long resident[2] = {0, 0};
    for (int big = 0; big < 2; ++big) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        ResultFixture(*box);
        box->Write("Dataquam/QUAM2601.QLG", "");
        const long long size = big ? 41LL * (1 << 20) : 0;  // 1 Mi records, 43 MB, sparse
        ASSERT_EQ(::truncate(box->Path("Dataquam/QUAM2601.QLG").c_str(), size), 0);
        auto r = box->Run("QUAMBEG", {"text r", "dump result", "key ESC", "text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_NE(box->DumpRow("result", 20).find(big ? " 1048576 QSO's " : " 0 QSO's "),
                  std::string::npos) << box->DumpRow("result", 20);
        resident[big] = r.maxResidentKb;
    }
    EXPECT_LT(resident[1] - resident[0], 16 * 1024) << resident[0] << " KB, then " << resident[1] << " KB";
}

// A log the user may not read is no empty log: the results end in the report, never in 0 points.
TEST(Results, AnUnreadableLogEndsInTheReport) {
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    ResultFixture(*box);
    std::filesystem::permissions(box->Path("Dataquam/QUAM2601.QLG"), std::filesystem::perms::none);
    e2e::RunOptions unprivileged;
    unprivileged.unprivileged = true;
    auto r = box->Run("QUAMBEG", {"text r", "dump report", "key ENTER"}, unprivileged);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 75 "), std::string::npos)
        << box->DumpRow("report", 9);
}

// The print file is written whole or not at all: on a full disk the report shows 61 and an old
// print file stays as it was, with no half-written one beside it.
TEST(Results, PrintOnAFullDiskLeavesTheOldFile) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    ResultFixture(*box);
    box->Write("temp/Result", "old result\r\n");
    e2e::RunOptions o;
    o.fileSizeLimit = 1500;  // below the print file's 2 KB; the report's top rows still dump
    auto r = box->Run("QUAMBEG", {"text r", "text a", "dump report", "key ENTER"}, o);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 61 "), std::string::npos)
        << box->DumpRow("report", 9);
    EXPECT_EQ(box->Read("temp/Result"), "old result\r\n");
    std::vector<std::string> inTemp;
    for (const auto& e : std::filesystem::directory_iterator(box->Path("temp")))
        inTemp.push_back(e.path().filename().string());
    std::sort(inTemp.begin(), inTemp.end());
    EXPECT_EQ(inTemp, (std::vector<std::string>{".keep", "Dirfile.v08", "Result"}));
    EXPECT_TRUE(box->Record().empty());  // nothing handed to the viewer
}
