// A pipe in the place of the drive table (Inifiles/Drives.ini) with the data folder on a drive
// letter: each program that resolves the data folder reads the table without waiting for a writer
// and ends on an error screen at once (the export program reads it even without a drive letter,
// for its drive list, and names it). A hang runs into the run's 5-second limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "hostile_table.h"

namespace {

using hostile::Lines;

std::unique_ptr<e2e::Sandbox> BoxWithPipedTable(const std::string& program, bool driveLetter) {
    auto box = hostile::NewBox(program);
    if (driveLetter) box->Write("Inifiles/Datadir.ini", "K:\\Dataquam\r\n");
    box->Remove("Inifiles/Drives.ini");
    EXPECT_EQ(::mkfifo(box->Path("Inifiles/Drives.ini").c_str(), 0666), 0);
    return box;
}

e2e::RunOptions FiveSeconds(const e2e::Sandbox& box) {
    e2e::RunOptions o = hostile::Limited(box);
    o.timeoutSeconds = 5;
    return o;
}

bool Shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

}  // namespace

TEST(DriveTable, APipeAsTheTableGivesEachProgramItsErrorScreen) {
    const struct {
        const char* program;
        Lines keys;
        const char* shown;  // a text of the program's error screen
    } cases[] = {
        {"Quaminpt", {"dump error", "key ESC"}, "Foutmelding nr. 75"},
        {"Quamverw", {"dump error", "key ESC"}, "Foutmelding"},
        {"DUPESCAN", {"dump error", "key ESC"}, "Er is ergens iets fout gegaan."},
        {"BONUSMRK", {"dump error", "key ESC"}, "Foutmelding"},
        {"QUAMSTRT", {"dump error", "key ESC"}, "Drives.ini niet te lezen: Geen gewoon bestand."},
        {"EXPTQUAM", {"wait 0.5", "dump error", "key ENTER"}, "Foutmelding. 75 Geen gewoon bestand: Drives.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        auto box = BoxWithPipedTable(c.program, true);
        const auto r = box->Run(c.program, c.keys, FiveSeconds(*box));
        EXPECT_NE(r.status, -1) << r.stderrText;
        EXPECT_TRUE(Shows(hostile::Screen(*box, "error"), c.shown)) << hostile::Screen(*box, "error");
    }
}

// Without a drive letter only the export program reads the table: for its drive list. The table
// that cannot be read is named on its help line; it is no missing medium to skip.
TEST(DriveTable, TheExportProgramNamesAPipedTableEvenWithoutADriveLetter) {
    auto box = BoxWithPipedTable("EXPTQUAM", false);
    const auto r = box->Run("EXPTQUAM", {"wait 0.5", "dump error", "key ENTER", "key ESC"}, FiveSeconds(*box));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Shows(box->DumpRow("error", 25), "Foutmelding. 75 Geen gewoon bestand: Drives.ini"))
        << box->DumpRow("error", 25);
}
