// Whole runs of the main menu: first run, the main screen, every item's hand-over, the error
// report, the font-size keys, the exit screen; and the launcher.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "fixture.h"

using namespace mmtest;
using Lines = std::vector<std::string>;

namespace {

// An empty row counts as blank too, since find_first_not_of then finds nothing.
bool Blank(const std::string& row) { return row.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// An empty settings file and an absent one must both count as a first run.
TEST(MainMenuRun, FirstRunHandsOverToTheSettingsBeforeDrawing) {
    // The list type is spelled out because "" and nullptr have different types and a plain braced
    // list couldn't be deduced. The nullptr round skips the write below and so leaves the file
    // removed.
    for (const char* fontnr : std::initializer_list<const char*>{"", nullptr}) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        box->Remove("Inifiles/Fontnr.ini");
        if (fontnr) box->Write("Inifiles/Fontnr.ini", fontnr);
        Program(*box, "QUAM");
        auto r = box->Run("QUAMBEG", {});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Record(), Lines{"start QUAM"});
        // The last screen has to be empty, which is what shows that the hand-over came before any
        // drawing.
        for (const std::string& row : box->DumpRows("final")) EXPECT_TRUE(Blank(row)) << row;
    }
}

TEST(MainMenuRun, MainScreenShowsTheContestInWork) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    auto r = box->Run("QUAMBEG", {"dump menu", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // find counts from 0, so index 33 leaves 33 cells on each side of the 14-character title in an
    // 80-column row.
    EXPECT_EQ(box->DumpRow("menu", 1).find("QUAM hoofdmenu"), 33u);
    EXPECT_EQ(box->DumpCells("menu", 16, 43, 17), "QUAM contest 2026");
    EXPECT_EQ(box->DumpCells("menu", 21, 43, 1), "7");
    EXPECT_NE(box->DumpRow("menu", 13).find("Er zijn nu 7 QSO's aanwezig."), std::string::npos);
    EXPECT_NE(box->DumpRow("menu", 23).find(" PA3ABC "), std::string::npos);
    EXPECT_NE(box->DumpRow("menu", 13).find("QSO's toevoegen"), std::string::npos);
    // "@" is the run time's normal end: nothing started, nothing saved.
    EXPECT_EQ(box->Record(), Lines{});
    // The blanks around 18 tell the two states of this file apart: a save rewrites the first line
    // as "18", as the hand-over tests expect, so " 18 " means the file wasn't touched.
    EXPECT_EQ(box->Read("Inifiles/Fontnr.ini"), " 18 \r\n 120 \r\n-8 \r\n");
}

// The highlight starts on Quaminpt, so an empty key list means just ENTER. Two steps up reach
// QUAMSTRT, and a third wraps round to the last item. The clicks address the same items by screen
// row, from 11 for QUAMSTRT to 20 for QUAM.
TEST(MainMenuRun, EveryItemHandsOverAfterSavingTheWindow) {
    struct Case {
        std::vector<std::string> keys;  // from item 2
        std::string program;
        std::string record;
    } cases[] = {
        {{"key UP", "key UP"}, "QUAMSTRT", "start QUAMSTRT"},
        {{}, "Quaminpt", "start Quaminpt"},
        {{"key DOWN"}, "Quamverw", "start Quamverw START"},
        {{"key DOWN", "key DOWN"}, "Quamsumm", "start Quamsumm"},
        {{"key DOWN", "key DOWN", "key DOWN"}, "QUAMTCAB", "start QUAMTCAB"},
        {{"key DOWN", "key DOWN", "key DOWN", "key DOWN"}, "QUAMWIJZ", "start QUAMWIJZ"},
        {{"key UP", "key UP", "key UP", "key ESC"}, "QUAM", "start QUAM"},
        // Double clicks start the clicked item, wherever the highlight stands.
        {{"dclick 11 10"}, "QUAMSTRT", "start QUAMSTRT"},
        {{"key DOWN", "dclick 13 12"}, "Quaminpt", "start Quaminpt"},
        {{"dclick 14 20"}, "Quamverw", "start Quamverw START"},
        {{"dclick 17 8"}, "QUAMWIJZ", "start QUAMWIJZ"},
        {{"move 19 8", "dclick 20 8"}, "QUAM", "start QUAM"},
        // Over the information area the wheel moves the highlight, the middle button chooses.
        {{"move 15 40", "wheel 1", "mclick 15 40"}, "Quamverw", "start Quamverw START"},
        {{"move 15 40", "wheel -1", "wheel -1", "mclick 15 40"}, "QUAMSTRT", "start QUAMSTRT"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        Program(*box, c.program);
        std::vector<std::string> script = c.keys;
        // rfind with position 0 matches only at the start, so this asks whether the last action is
        // a double or middle click. The empty test must come first: one case has no keys, and
        // back() on an empty vector is undefined.
        const bool clicked = !script.empty() && (script.back().rfind("dclick", 0) == 0 ||
                                                 script.back().rfind("mclick", 0) == 0);
        // A click has already chosen the item; the key cases, the one ending in ESC included,
        // still need ENTER to start it.
        if (!clicked) script.push_back("key ENTER");
        auto r = box->Run("QUAMBEG", script);
        EXPECT_EQ(r.status, 0) << c.record << r.stderrText;
        EXPECT_EQ(box->Record(), Lines{c.record});
        EXPECT_EQ(box->Read("Inifiles/Fontnr.ini"), "18\r\n 120 \r\n-8 \r\n") << c.record;
        // This hand-over passes more than a program name: besides the START argument in the
        // record, it leaves a marker file in temp.
        if (c.program == "Quamverw") {
            EXPECT_EQ(box->Read("temp/Strtverw.tmp"), "VERW\r\n");
        }
    }
}

// No Program call here, so the item chosen by the first ENTER has nothing to start. The second
// ENTER closes the report, and the run still ends with status 0.
TEST(MainMenuRun, MissingProgramEndsInTheErrorReport) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    auto r = box->Run("QUAMBEG", {"key ENTER", "dump report", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), Lines{});
    EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 53 "), std::string::npos);
    EXPECT_NE(box->DumpRow("report", 11).find(" Bestand niet aanwezig "), std::string::npos);
    // The window is saved before the start is tried, so the new first line is there although the
    // start failed.
    EXPECT_EQ(box->Read("Inifiles/Fontnr.ini"), "18\r\n 120 \r\n-8 \r\n");
}

// Only the settings are laid out and the folder they name doesn't exist. That gives error 76, a
// missing path, as distinct from 53 for a missing file.
TEST(MainMenuRun, MissingDataFolderEndsTheStartUpInTheReport) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    Settings(*box);
    box->Write("Inifiles/Datadir.ini", "Geenmap\r\n");
    auto r = box->Run("QUAMBEG", {"dump report", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 76 "), std::string::npos);
    EXPECT_NE(box->DumpRow("report", 11).find(" Pad niet gevonden "), std::string::npos);
}

// A data folder the user may not read is no empty one: not as the contest's QSO count
// (no search permission) and not as the contest list (no read permission).
TEST(MainMenuRun, UnreadableDataFolderEndsTheStartUpInTheReport) {
    // Root passes permission checks whatever the mode bits say, so without an unprivileged run the
    // folder would be readable and the test would prove nothing.
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    // The two modes fail at different points. With none, even a file whose name is known can't be
    // reached, so the QSO count fails. With write and search permission the log can be opened by
    // name, and the failure comes when the folder is listed.
    for (auto mode : {std::filesystem::perms::none, std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::owner_exec}) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        std::filesystem::permissions(box->Path("Dataquam"), mode);
        e2e::RunOptions unprivileged;
        unprivileged.unprivileged = true;
        auto r = box->Run("QUAMBEG", {"dump report", "key ENTER"}, unprivileged);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 75 "), std::string::npos)
            << box->DumpRow("report", 9);
    }
}

// A table that is no file (a pipe in its place) is named on the report with its folder and what is
// wrong with it.
TEST(MainMenuRun, ATableThatIsNoFileIsNamedOnTheReport) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    // The table has to go first, because mkfifo refuses a path that already exists.
    box->Remove("Inifiles/Cabrill3.ini");
    ASSERT_EQ(::mkfifo(box->Path("Inifiles/Cabrill3.ini").c_str(), 0666), 0);
    // Opening a pipe for reading normally blocks until something writes to it. The run therefore
    // ends only if the program notices what kind of file this is instead of waiting on it.
    auto r = box->Run("QUAMBEG", {"dump report", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 75 "), std::string::npos) << box->DumpRow("report", 9);
    EXPECT_NE(box->DumpRow("report", 10).find(" Geen gewoon bestand "), std::string::npos) << box->DumpRow("report", 10);
    EXPECT_NE(box->DumpRow("report", 11).find("Bestand: Cabrill3.ini"), std::string::npos) << box->DumpRow("report", 11);
    EXPECT_NE(box->DumpRow("report", 12).find("Map: Inifiles"), std::string::npos) << box->DumpRow("report", 12);
}

TEST(MainMenuRun, StartUpCreatesNothingButTheFilesFolderAndTheListing) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    Settings(*box);
    // Makes sure the data folder exists while holding no contest; without the folder the start-up
    // would end in report 76 and no menu would be dumped.
    box->Write("Dataquam/.keep", "");
    box->Write("Inifiles/Werkfile.ini", WorkLine("NIEUW", "Nieuw"));
    // Taken away beforehand so that its absence at the end shows the start-up didn't write it.
    box->Remove("Inifiles/Cabrill3.ini");
    auto r = box->Run("QUAMBEG", {"dump menu", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("menu", 21, 43, 1), "0");
    // The contest in work has no log yet. Counting its QSOs must give 0 without creating the file
    // as a side effect of opening it.
    EXPECT_FALSE(box->Exists("Dataquam/NIEUW.QLG"));
    EXPECT_FALSE(box->Exists("Inifiles/zaadres.ini"));
    EXPECT_FALSE(box->Exists("Inifiles/CMadres.ini"));
    EXPECT_FALSE(box->Exists("Inifiles/Cabrill3.ini"));
    EXPECT_TRUE(box->Exists("files"));
    EXPECT_TRUE(box->Exists("temp/Dirfile.v08"));
}

TEST(MainMenuRun, AQsoFileNameLeavingTheDataFolderCountsNoQsos) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    box->Write("Inifiles/Werkfile.ini", WorkLine("..\\QUAM2601", "Buiten"));
    // A real log is put where the name leads, one level above the data folder. Following the name
    // would show the 7 QSOs of the copied log, so the 0 on both the menu and the results screen
    // can't come from a file that is merely absent.
    box->Write("QUAM2601.QLG", box->Read("Dataquam/QUAM2601.QLG"));
    auto r = box->Run("QUAMBEG", {"dump menu", "text r", "dump result", "key ESC", "text @",
                                  "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("menu", 21, 43, 1), "0");
    EXPECT_NE(box->DumpRow("result", 20).find(" 0 QSO's "), std::string::npos);
}

TEST(MainMenuRun, TheSocietyAgeLineComesOnlyWithTheSmallLogo) {
    for (bool logo : {true, false}) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        if (!logo) box->Remove("Ormixkl.png");
        auto r = box->Run("QUAMBEG", {"dump menu", "text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        // The comparison covers both rounds: with the logo the ten cells must hold text, without
        // it they must be blank.
        EXPECT_EQ(Blank(box->DumpCells("menu", 22, 70, 10)), !logo) << logo;
    }
}

// F1 makes the size smaller and F5 larger, within 15 to 50. From 20, F5 goes to 22; from 49 the
// same step would give 51 and is held at 50. A size already at its limit is still saved and the
// menu still restarts. The saved text differs as well: a limited size has no leading blank, a
// computed one has.
TEST(MainMenuRun, FontSizeKeysSaveTheLimitedSizeAndRestart) {
    struct Case {
        const char* size;
        const char* key;
        const char* saved;
    } cases[] = {{" 16 ", "key F1", "15"},
                 {" 15 ", "key F1", "15"},
                 {" 49 ", "key F5", "50"},
                 {" 50 ", "key F5", "50"},
                 {" 20 ", "key F5", " 22"}};
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        box->Write("Inifiles/Fontnr.ini", std::string(c.size) + "\r\n 30 \r\n 40 \r\n");
        // The script runs on across the restart, so the dump after the key shows the newly started
        // menu, and "@" ends that one.
        auto r = box->Run("QUAMBEG", {c.key, "dump again", "text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        // Only the first line may change; 30 and 40 must come through with their blanks.
        EXPECT_EQ(box->Read("Inifiles/Fontnr.ini"), std::string(c.saved) + "\r\n 30 \r\n 40 \r\n");
        EXPECT_NE(box->DumpRow("again", 13).find("QSO's toevoegen"), std::string::npos);
    }
}

TEST(MainMenuRun, AfsluitenShowsTheExitScreenAndEnds) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    MainMenuFolder(*box);
    // Three steps up from the starting item wrap past the top to the last item. ENTER there shows
    // the exit screen, and the final ENTER leaves it.
    auto r = box->Run("QUAMBEG", {"key UP", "key UP", "key UP", "key ENTER", "dump bye", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("bye", 15).find("Bedankt voor het gebruik"), std::string::npos);
    EXPECT_EQ(box->Record(), Lines{});
    // Ending this way saves the window like a hand-over does, unlike the end by "@", which leaves
    // the file alone.
    EXPECT_EQ(box->Read("Inifiles/Fontnr.ini"), "18\r\n 120 \r\n-8 \r\n");
}

// The cases run inside the submenu. Those with a record leave the menu for a program; the others
// come back to it, which is why they need "@" and ENTER to end the run.
TEST(MainMenuRun, HelpProgramsStartTheirProgramsOrReturn) {
    struct Case {
        std::vector<std::string> keys;
        std::string record;  // "" when the menu comes back
    } cases[] = {
        {{"key F4"}, "start REGIOLST"},
        {{"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key ENTER"}, "start INDEXEN"},
        {{"key UP", "key ENTER", "text @", "key ENTER"}, ""},
        {{"key F7", "text @", "key ENTER"}, ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        Program(*box, "REGIOLST");
        Program(*box, "INDEXEN");
        // Five steps down pass Quamverw, Quamsumm, QUAMTCAB and QUAMWIJZ and stop on the item
        // after them, which opens the help programs. The case's own keys follow in the same
        // script.
        std::vector<std::string> script = {"key DOWN", "key DOWN", "key DOWN", "key DOWN",
                                           "key DOWN", "key ENTER"};
        script.insert(script.end(), c.keys.begin(), c.keys.end());
        auto r = box->Run("QUAMBEG", script);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        // An empty record string stands for no lines at all, not for one empty line, so it has to
        // become an empty list before comparing.
        EXPECT_EQ(box->Record(), c.record.empty() ? Lines{} : Lines{c.record});
    }
    // An outside code-list program is not part of the suite: the report names it missing.
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    // A fresh sandbox without either help program, so that the double click can only end in the
    // report.
    MainMenuFolder(*box);
    auto r = box->Run("QUAMBEG", {"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key DOWN",
                                  "key ENTER", "dclick 15 40", "dump report", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("report", 9).find(" Foutmelding nr. 53 "), std::string::npos);
}

TEST(Launcher, StartsTheMainMenuInItsOwnFolder) {
    // The program folder is "prog"; the launcher runs with the sandbox above it as working folder.
    e2e::Sandbox box({"start", "QUAMBEG", "Fonts", "Inifiles"});
    // The folder must exist before the renames, which move the parts into it but don't create it.
    std::filesystem::create_directory(box.Path("prog"));
    for (const char* part : {"start", "QUAMBEG", "Fonts", "Inifiles"})
        std::filesystem::rename(box.Path(part), box.Path(std::string("prog/") + part));
    const std::string prog = box.Path("prog");
    // Puts "prog/" before each path, so the settings and data land beside the moved programs and
    // not in the working folder above.
    auto write = [&](const std::string& rel, const std::string& bytes) { box.Write("prog/" + rel, bytes); };
    write("Inifiles/Fontnr.ini", " 18 \r\n 120 \r\n-8 \r\n");
    write("Inifiles/Datadir.ini", "Dataquam\r\n");
    write("Inifiles/Werkfile.ini", WorkLine("QUAM2601", "QUAM contest 2026"));
    write("Dataquam/QUAM2601.QLG", "");
    write("temp/.keep", "");
    // The chosen item needs a real program to start here; /bin/true ends at once with status 0, so
    // the chain finishes cleanly.
    std::filesystem::copy_file("/bin/true", prog + "/Quaminpt");
    e2e::RunOptions chain;
    chain.env = {{"QUAM_CHAIN", "1"}};
    auto r = box.Run("prog/start", {"key ENTER"}, chain);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // The order matters: the launcher starts the menu first, and the scripted ENTER then takes
    // effect in the menu, which starts Quaminpt.
    EXPECT_EQ(box.Record(), (Lines{"start QUAMBEG", "start Quaminpt"}));
    // Looked for in both folders, because a file written by relative path could land in either,
    // depending on when the working folder changes.
    EXPECT_FALSE(box.Exists("hulp.hlp"));
    EXPECT_FALSE(box.Exists("prog/hulp.hlp"));
    EXPECT_EQ(box.Read("prog/Inifiles/Fontnr.ini"), "18\r\n 120 \r\n-8 \r\n");
}

// With no menu to draw a report, the failure shows outside the screen: error 53 goes to standard
// error and the status is 2, whereas the menu's own reports end with 0.
TEST(Launcher, MissingMainMenuEndsInTheStandardReport) {
    e2e::Sandbox box({"start"});
    auto r = box.Run("start", {"key ENTER"});
    EXPECT_EQ(r.status, 2) << r.stderrText;
    EXPECT_NE(r.stderrText.find("53"), std::string::npos);
    EXPECT_EQ(box.Record(), Lines{});
    EXPECT_FALSE(box.Exists("hulp.hlp"));
}

// Each action is followed by a dump that must still show the main menu, and "@" then ends the run.
// Had the action ended the menu, that dump would be missing its item text.
TEST(MainMenuRun, HelpColourAndCloseKeepTheMenuGoing) {
    struct Case {
        std::string action;
        Lines record;
    } cases[] = {
        {"key TAB", {"open-file doc/QUAM informatie.pdf"}},
        {"text h", {"open-file doc/QUAM informatie.pdf"}},
        {"dclick 1 66", {"open-file doc/QUAM informatie.pdf"}},  // the sun
        {"key F9", {}},
        {"close", {}},  // the close button is blocked
    };
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        auto r = box->Run("QUAMBEG", {"key DOWN", c.action, "dump after", "text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << c.action << r.stderrText;
        EXPECT_EQ(box->Record(), c.record) << c.action;
        EXPECT_NE(box->DumpRow("after", 13).find("QSO's toevoegen"), std::string::npos) << c.action;
        // The two sides are compared as truth values, so this demands the colour file after F9 and
        // equally demands its absence after the other actions.
        EXPECT_EQ(box->Exists("temp/Kleurnrp"), c.action == "key F9") << c.action;
    }
}

// "E  " checks that trailing blanks in the stored category don't hide the workstation. The letter
// is set in Compsvnr.ini in each round, so for category A it is the category alone that keeps it
// off the screen.
TEST(MainMenuRun, WorkstationShownOnlyForTheSharedCategories) {
    struct Case {
        const char* category;
        bool shown;
    } cases[] = {{"D1", true}, {"E  ", true}, {"A", false}};
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        MainMenuFolder(*box);
        box->Write("Inifiles/Compsvnr.ini", "B\r\n");
        // Writes the whole work line by hand because the category, its fifth field, is what varies
        // here.
        box->Write("Inifiles/Werkfile.ini",
                   "\"PA3ABC\",\"NH\",\"QUAM2601.QLG\",1,\"" + std::string(c.category) +
                       "\",\"12\",\"QUAM contest 2026\",\"140226\",\"1200\",\"PA3ABC\",\"\"\r\n");
        auto r = box->Run("QUAMBEG", {"dump menu", "text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->DumpRow("menu", 23).find("Werkstation") != std::string::npos, c.shown)
            << c.category;
    }
}
