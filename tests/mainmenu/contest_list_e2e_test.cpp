// The contest listing, and opening and deleting contests through the contest list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "fixture.h"

using namespace mmtest;

namespace {

const std::vector<std::string> kToList = {"key UP", "key ENTER"};  // item 2 -> item 1

// The first list is taken by value, so kToList stays as it is for the next test. Nested calls keep
// reading order: Then(kToList, Then(x, kLeave)) gives kToList, x, kLeave.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ESC goes from the list back to the menu, where "@" and ENTER end the program.
const std::vector<std::string> kLeave = {"key ESC", "text @", "key ENTER"};

}  // namespace

TEST(ContestListing, OnlyUpperCaseInfNamesOfTheDataFolder) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    // The listing must leave out the lower-case name, the one starting with a dot, the one with a
    // comma, the .QLG file and the bare ".INF". MYCONTEST2019.INF appears cut to its first 12
    // characters, MYCONTEST201.
    for (const char* f : {"B.INF", "MYCONTEST2019.INF", "QUAM1901.INF", "quam1903.inf",
                          ".QUAM1904.INF", "A,B.INF", "QUAM1901.QLG", ".INF"})
        box->Write(std::string("Dataquam/") + f, "x");
    // A folder whose name fits is listed just as a file is.
    std::filesystem::create_directory(box->Path("Dataquam/X.INF"));
    const std::string expected =
        "B.INF   \r\nMYCONTEST201\r\nQUAM1901.INF\r\nQUAM2601.INF\r\nX.INF   \r\n";
    // The second run finds the list file of the first and must replace it, not add to it. Starting
    // and leaving the menu is enough to have it written.
    for (int run = 0; run < 2; ++run) {
        auto r = box->Run("QUAMBEG", {"text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Read("temp/Dirfile.v08"), expected);
    }
}

TEST(ContestList, OpeningTheSecondContestReplacesWerkfile) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    // The title holds a comma inside its quotes and the menu must show it whole, so the line can't
    // simply be cut at each comma.
    const std::string second = WorkLine("QUAM2602", "Tweede, contest", "PA9ZZ", "130227");
    box->Write("Dataquam/QUAM2602.INF", second);
    auto r = box->Run("QUAMBEG", Then(kToList, {"dump list", "key DOWN", "key ENTER", "text j",
                                                "dump menu", "text @", "key ENTER"}));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Inifiles/Werkfile.ini"), second);
    // Ten cells are read but nine characters expected: the trailing blank is left out, the leading
    // one kept.
    EXPECT_EQ(box->DumpCells("list", 10, 58, 10), " QUAM2601");
    EXPECT_EQ(box->DumpCells("list", 11, 58, 10), " QUAM2602");
    EXPECT_EQ(box->DumpCells("menu", 16, 43, 15), "Tweede, contest");
    EXPECT_NE(box->DumpRow("menu", 23).find(" PA9ZZ "), std::string::npos);
}

TEST(ContestList, TheMouseActsOnTheEntryClicked) {
    // Entries QUAM2601, QUAM2602, QUAM2603 on rows 10 to 12.
    struct Case {
        // The second case selects with a single click and opens with ENTER. The third first moves
        // the selection to row 12 by key, so opening QUAM2601 proves that the double click goes by
        // the place clicked.
        std::vector<std::string> actions;
        std::string opened;  // the contest whose .INF ends up in Werkfile.ini
    } cases[] = {
        {{"dclick 11 60", "text j"}, "QUAM2602"},
        {{"click 12 60", "key ENTER", "text j"}, "QUAM2603"},
        {{"key DOWN", "key DOWN", "dclick 10 60", "text j"}, "QUAM2601"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        // The contest in work, its .INF changed since it was opened.
        box->Write("Dataquam/QUAM2601.INF", WorkLine("QUAM2601", "Eerste", "PA1ONE"));
        // This copy has the default call PA3ABC where the .INF has PA1ONE. Opening the contest
        // already in work must therefore copy its .INF again; skipping it as already open would
        // fail the third case.
        box->Write("Inifiles/Werkfile.ini", WorkLine("QUAM2601", "Eerste"));
        for (const char* n : {"QUAM2602", "QUAM2603"})
            box->Write(std::string("Dataquam/") + n + ".INF", WorkLine(n, n));
        auto r = box->Run("QUAMBEG", Then(Then(kToList, c.actions), {"text @", "key ENTER"}));
        EXPECT_EQ(r.status, 0) << c.opened << r.stderrText;
        EXPECT_EQ(box->Read("Inifiles/Werkfile.ini"), box->Read("Dataquam/" + c.opened + ".INF"))
            << c.opened;
    }
}

TEST(ContestList, DeletionTakesOnlyTheContestsOwnFilesInTheDataFolder) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    // QUAM2301 begins with the same characters and must stay, so the match is on the whole name
    // before the dot. Case does not count here, unlike in the listing: quam23.zsb goes too.
    // QUAM23.INF comes first in the list because "." sorts before "0".
    for (const char* f : {"QUAM23.INF", "QUAM23.QLG", "quam23.zsb", "QUAM23.SXT", "QUAM2301.INF",
                          "QUAM2301.QLG", "QUAM2301.ZSB", "QUAM23.QLG.lck", "QUAM23.x.y"})
        box->Write(std::string("Dataquam/") + f, WorkLine("QUAM23", "Weg"));
    // A file and a program of the same name outside the data folder, which the deletion must not
    // reach.
    box->Write("QUAM23.INF", "program folder");
    Program(*box, "QUAM23");
    // QUAM23 is the first entry: ENTER, "V"erwijderen, "J"a.
    auto r = box->Run("QUAMBEG",
                      Then(kToList, Then({"key ENTER", "text v", "dump ask", "text j", "dump after"},
                                         kLeave)));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    for (const char* gone : {"QUAM23.INF", "QUAM23.QLG", "quam23.zsb", "QUAM23.SXT"})
        EXPECT_FALSE(box->Exists(std::string("Dataquam/") + gone)) << gone;
    // The lock file of the QSO file stays: another workstation may hold it.
    for (const char* kept : {"QUAM2301.INF", "QUAM2301.QLG", "QUAM2301.ZSB", "QUAM2601.INF",
                             "QUAM2601.QLG", "QUAM23.QLG.lck", "QUAM23.x.y"})
        EXPECT_TRUE(box->Exists(std::string("Dataquam/") + kept)) << kept;
    EXPECT_EQ(box->Read("QUAM23.INF"), "program folder");
    EXPECT_TRUE(box->Exists("QUAM23"));
    EXPECT_NE(box->DumpRow("ask", 25).find("Data van QUAM23 wordt verwijderd."), std::string::npos);
    // The list file is written again after the deletion, and QUAM2301, second until then, moves up
    // to row 10.
    EXPECT_EQ(box->Read("temp/Dirfile.v08"), "QUAM2301.INF\r\nQUAM2601.INF\r\n");
    EXPECT_EQ(box->DumpCells("after", 10, 58, 10), " QUAM2301");
}

TEST(ContestList, TheContestInWorkAndUnsafeNamesAreNotDeleted) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    // Taken as a pattern, Q*.INF would match the other contests' files too. The deletion must
    // refuse the name and leave the files of all three contests.
    box->Write("Dataquam/Q*.INF", WorkLine("Q*", "Ster"));
    box->Write("Dataquam/Q*.QLG", "");
    box->Write("Dataquam/QUAM2301.INF", WorkLine("QUAM2301", "Andere"));
    // Entries: Q*, QUAM2301, QUAM2601 (in work). "V" on the contest in work closes the question;
    // Q* cannot be deleted and says so.
    auto r = box->Run("QUAMBEG",
                      Then(kToList, Then({"key DOWN", "key DOWN", "key ENTER", "text v",
                                          "key DOWN" /* wraps to Q* */, "key ENTER", "text v", "text j",
                                          "dump refused", "key ENTER"},
                                         kLeave)));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    for (const char* kept : {"Q*.INF", "Q*.QLG", "QUAM2301.INF", "QUAM2601.INF", "QUAM2601.QLG"})
        EXPECT_TRUE(box->Exists(std::string("Dataquam/") + kept)) << kept;
    EXPECT_NE(box->DumpRow("refused", 25).find("Bestand Q*.INF niet verwijderd."),
              std::string::npos);
}

TEST(ContestList, DetailsOfAnUnreadableEntryAreEmpty) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    box->Write("Dataquam/AAA.INF", WorkLine("AAA", "Eerste", "PA1AAA"));
    // Two fields where WorkLine writes eleven. The first entry's details are on the screen before
    // this one is reached, so blank cells prove that they are wiped and not left standing.
    box->Write("Dataquam/BBB.INF", "\"PA2BBB\",\"NH\"\r\n");  // too few fields
    auto r = box->Run("QUAMBEG", Then(kToList, Then({"dump first", "key DOWN", "dump second"},
                                                    kLeave)));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("first", 10, 18, 6), "PA1AAA");
    EXPECT_EQ(box->DumpCells("second", 10, 18, 6), "");
    EXPECT_EQ(box->DumpCells("second", 15, 18, 6), "");  // province
}

// Counts are 32-bit: a QSO file of more records than that ends in report 6 (overflow), on the
// main screen and in the contest list, and never shows a wrapped or negative count.
TEST(ContestList, AHugeQsoFileEndsInOverflowNotAWrappedCount) {
    struct Case {
        const char* file;
        // The contest in work is counted on the main screen, so the first script needs no menu
        // keys; the second has to open the list before the other file is counted.
        std::vector<std::string> script;
    } cases[] = {{"Dataquam/QUAM2601.QLG", {"dump report", "key ENTER"}},  // the contest in work
                 {"Dataquam/QUAM2501.QLG", Then(kToList, {"dump report", "key ENTER"})}};
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        box->Write("Dataquam/QUAM2501.INF", WorkLine("QUAM2501", "Vorig jaar"));
        box->Write(c.file, "");
        // 90 GiB in records of 41 bytes is about 2,357 million records, above the 2,147 million
        // that a signed 32-bit count holds. truncate needs an existing file, hence the empty write
        // before it.
        ASSERT_EQ(::truncate(box->Path(c.file).c_str(), 90LL << 30), 0);  // sparse: no disk used
        auto r = box->Run("QUAMBEG", c.script);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 6 "), std::string::npos)
            << c.file << ": " << box->DumpRow("report", 9);
    }
}

// A ".INF" far larger than a contest's settings line (8 GB, sparse) is a damaged file: the list
// leaves it out, and moving through the list never reads it, in little memory and at once.
TEST(ContestList, AnInfoFileFarTooLargeIsLeftOut) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    box->Write("Dataquam/ZZ.INF", "");
    ASSERT_EQ(::truncate(box->Path("Dataquam/ZZ.INF").c_str(), 8LL << 30), 0);
    // The limits turn an attempt to load the 8 GiB into a failure instead of a slow pass; the
    // resident size checked at the end is stricter still, 256 MB against the 512 allowed.
    e2e::RunOptions o;
    o.timeoutSeconds = 30;
    o.memoryLimitMb = 512;
    // If ZZ were listed, DOWN would move onto it and its details would have to be read.
    auto r = box->Run("QUAMBEG", Then(kToList, {"key DOWN", "dump list", "key ESC", "text @", "key ENTER"}), o);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("temp/Dirfile.v08"), "QUAM2601.INF\r\n");
    EXPECT_EQ(box->DumpCells("list", 10, 58, 10), " QUAM2601");
    for (const std::string& row : box->DumpRows("list")) EXPECT_EQ(row.find("ZZ"), std::string::npos) << row;
    EXPECT_LT(r.maxResidentKb, 256 * 1024);
}

TEST(ContestList, AnEmptyDataFolderSaysSoAndRestartsTheMenu) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    Settings(*box);
    // This makes the data folder without putting a .INF in it. With Settings alone above, there is
    // no contest in work either.
    box->Write("Dataquam/QUAM2601.QLG", "");
    auto r = box->Run("QUAMBEG", Then(kToList, {"dump empty", "key ENTER", "dump menu", "text @",
                                                "key ENTER"}));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("empty", 25).find("Er is niets aanwezig."), std::string::npos);
    // A menu item on row 13 shows that ENTER on the message led back to the menu, where the "@"
    // and ENTER that follow are answered.
    EXPECT_NE(box->DumpRow("menu", 13).find("QSO's toevoegen"), std::string::npos);
}
