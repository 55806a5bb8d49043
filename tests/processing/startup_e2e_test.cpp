// Whole runs of the log processing program: start-up and main screen, the hand-offs of the
// menu, the error screens and damaged input.
#include <gtest/gtest.h>

#include "fixture.h"

using namespace proctest;

namespace {

// Each case prepares a box of files, plays a key script through one or more runs of Quamverw, and
// then checks what is left behind: exit status, named screen dumps, the record of hand-offs and
// the files on disk. Files have to be written or removed before the run, and a dump can be read
// only after a run whose script took it under that name. DumpCells checks text at an exact row and
// column, while this helper looks for it anywhere in a dumped row. An empty record means that
// nothing was started or opened.
bool Has(const std::string& row, const std::string& text) { return row.find(text) != std::string::npos; }

}  // namespace

TEST(ProcessingStart, MainScreenShowsTheContestInWork) {
    auto box = NewBox();
    ProcessingFolder(*box);
    // The dump comes first because "@" leaves the menu; the last ENTER answers the closing "Press
    // any key to continue" prompt.
    auto r = box->Run("Quamverw", {"dump main", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("main", 1), "QUAM QSO's bewerken"));
    // The expected date is a literal, so the run has to see 14 February 2026 whatever day the test
    // is run.
    EXPECT_EQ(box->DumpCells("main", 1, 2, 14), "Za 14 Feb 2026");
    EXPECT_EQ(box->DumpCells("main", 16, 44, 17), "QUAM contest 2026");
    EXPECT_EQ(box->DumpCells("main", 17, 44, 10), "14.02.2026");
    EXPECT_EQ(box->DumpCells("main", 18, 44, 1), "E");
    EXPECT_EQ(box->DumpCells("main", 18, 48, 17), "Multi werkstation");
    EXPECT_EQ(box->DumpCells("main", 21, 44, 1), "7");  // the 17-byte tail is no QSO
    EXPECT_EQ(box->DumpCells("main", 23, 69, 12), "Werkstation:");
    // PA3ABC in Morse, centred on the frame's bottom line.
    EXPECT_TRUE(Has(box->DumpRow("main", 24), "·--· ·- ···-- ·- -··· -·-·"));
    EXPECT_TRUE(Has(box->DumpRow("main", 12), "alfabetisch gesorteerd op call."));  // item 0
    EXPECT_EQ(box->Record(), Lines{});
}

TEST(ProcessingStart, CategoryTextMatchesWholeCodes) {
    struct Case {
        const char* category;
        const char* text;
        bool workstation;
    };
    // D2 is the case that matters: matching on the first letter alone would give it the text of D,
    // but it has to stay blank.
    for (Case c : {Case{"D", "Een station D", false}, {"D1", "Twee stations", true}, {"D2", "", false}}) {
        auto box = NewBox();
        ProcessingFolder(*box, c.category);
        auto r = box->Run("Quamverw", {"dump main", "text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        // The expected texts are shorter than the 18 cells asked for, so this relies on trailing
        // blanks being dropped; a blank field compares equal to "".
        EXPECT_EQ(box->DumpCells("main", 18, 48, 18), c.text) << c.category;
        // Compares two booleans, so the label must be present for D1 and must be absent for D and
        // D2.
        EXPECT_EQ(box->DumpCells("main", 23, 69, 12) == "Werkstation:", c.workstation) << c.category;
    }
}

TEST(ProcessingStart, MissingCategoryTableAndIndexAreNotCreated) {
    auto box = NewBox();
    ProcessingFolder(*box);
    box->Remove("Inifiles/Cabrill3.ini");
    // Without the category table the start still has to reach the main screen; only the category
    // text stays empty.
    auto r = box->Run("Quamverw", {"dump main", "text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("main", 18, 48, 20), "");
    EXPECT_FALSE(box->Exists("Inifiles/Cabrill3.ini"));
    EXPECT_FALSE(box->Exists("Inifiles/Indexfle.ini"));
}

TEST(ProcessingMenu, EveryHandOffIsRecorded) {
    struct Case {
        std::vector<std::string> keys;
        std::string program;  // "" when the hand-off is no program start
        std::string record;
    } cases[] = {
        {{"key F3"}, "QUAMTCAB", "start QUAMTCAB"},
        {{"key F4"}, "QUAMADIF", "start QUAMADIF"},
        {{"key F5"}, "QUAMTLOG", "start QUAMTLOG"},
        {{"key F6"}, "DUPESCAN", "start DUPESCAN"},
        {{"key F7"}, "BONUSMRK", "start BONUSMRK"},
        {{"key F9"}, "Quaminpt", "start Quaminpt"},
        {{"key F10"}, "QUAMBEG", "start QUAMBEG"},
        {{"key ESC"}, "QUAMBEG", "start QUAMBEG"},
        {{"key UP", "key ENTER"}, "QUAMBEG", "start QUAMBEG"},  // item 10
        {{"key DOWN", "key DOWN", "key DOWN", "key ENTER"}, "QUAMTCAB", "start QUAMTCAB"},
    };
    for (const Case& c : cases) {
        auto box = NewBox();
        ProcessingFolder(*box);
        // The program has to be in place before the run, otherwise the key ends in error 53, as
        // with F3 in MissingProgramShowsErrorFiftyThree.
        Program(*box, c.program);
        // No "@" is scripted here, since the hand-off itself ends the run. UP from item 0 wraps
        // round to item 10, and three DOWNs reach item 3, which starts the same program as F3.
        auto r = box->Run("Quamverw", c.keys);
        EXPECT_EQ(r.status, 0) << c.record << r.stderrText;
        EXPECT_EQ(box->Record(), Lines{c.record});
    }
}

// Each script first moves the bar off item 0, so finding it there afterwards shows a real restart
// and not a menu that was merely left standing.
TEST(ProcessingMenu, FolderAndManualOpenBesideAndTheProgramStartsAgain) {
    struct Case {
        std::vector<std::string> keys;
        std::string record;
    } cases[] = {
        {{"key DOWN", "key F8"}, "open-folder Files"},
        {{"key DOWN", "key TAB"}, "open-file doc/QUAM informatie.pdf"},
        {{"key DOWN", "text h"}, "open-file doc/QUAM informatie.pdf"},
    };
    for (const Case& c : cases) {
        auto box = NewBox();
        ProcessingFolder(*box);
        // An empty file makes sure that the Files folder exists for F8 to open.
        box->Write("Files/.keep", "");
        std::vector<std::string> script = c.keys;
        // Opening a folder or document does not end the run, so the script must go on to dump the
        // new main screen and leave it with "@".
        for (const char* line : {"dump again", "text @", "key ENTER"}) script.push_back(line);
        auto r = box->Run("Quamverw", script);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Record(), Lines{c.record});
        // The restart puts the bar back on item 0: its explanation shows.
        EXPECT_TRUE(Has(box->DumpRow("again", 12), "alfabetisch gesorteerd op call.")) << c.record;
    }
}

TEST(ProcessingMenu, MissingProgramShowsErrorFiftyThree) {
    auto box = NewBox();
    ProcessingFolder(*box);
    // No program is put in place for F3. ESC on the error screen ends the run, and ENTER answers
    // the closing prompt.
    auto r = box->Run("Quamverw", {"key F3", "dump error", "key ESC", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // The leading blank belongs to the expected text: it is 16 characters long, and the 17th cell
    // is a blank that gets dropped.
    EXPECT_EQ(box->DumpCells("error", 17, 33, 17), " Foutmelding  53");
    EXPECT_TRUE(Has(box->DumpRow("error", 19), "Er is wat mis gegaan."));
    EXPECT_EQ(box->Record(), Lines{});

    // Any other key starts the program again from its beginning.
    auto again = box->Run("Quamverw", {"key F3", "key ENTER", "dump restarted", "text @", "key ENTER"});
    EXPECT_EQ(again.status, 0) << again.stderrText;
    EXPECT_EQ(box->DumpCells("restarted", 16, 44, 17), "QUAM contest 2026");
}

TEST(ProcessingMenu, AtSignEndsTheProgram) {
    auto box = NewBox();
    ProcessingFolder(*box);
    // Here the dump sits between "@" and ENTER, to catch the prompt while it is still waiting for
    // a key.
    auto r = box->Run("Quamverw", {"text @", "dump end", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("end", 25), "Press any key to continue"));
    EXPECT_EQ(box->Record(), Lines{});
}

TEST(ProcessingStart, MissingOrUnsafeBaseDataShowsItsScreen) {
    // The empty string stands for a missing work file, the second value is a name that steps up a
    // folder, and the third is only a marker for removing Datadir.ini.
    for (const char* work : {"", "..\\X.QLG", "missing-datadir"}) {
        auto box = NewBox();
        ProcessingFolder(*box);
        const std::string w = work;
        if (w.empty()) box->Remove("Inifiles/Werkfile.ini");
        if (w == "..\\X.QLG") box->Write("Inifiles/Werkfile.ini", WorkLine("E", w));
        if (w == "missing-datadir") box->Remove("Inifiles/Datadir.ini");
        auto r = box->Run("Quamverw", {"dump nobase", "key ENTER", "key ENTER"});
        EXPECT_EQ(r.status, 0) << w << r.stderrText;
        EXPECT_TRUE(Has(box->DumpRow("nobase", 1), "QUAM Verwerk. Foutmelding")) << w;
        EXPECT_TRUE(Has(box->DumpRow("nobase", 25), "Geen Begin DATA van QUAM aanwezig.")) << w;
        EXPECT_EQ(box->Record(), Lines{});
        // Taken from the data folder, "..\X.QLG" would land in the root of the box, so nothing may
        // appear there.
        EXPECT_FALSE(box->Exists("X.QLG"));
        // Counts only for the case that removed the work file, which must not be created again; in
        // the other cases the file may exist.
        EXPECT_FALSE(box->Exists("Inifiles/Werkfile.ini") && w.empty());
    }
}

TEST(ProcessingStart, MissingDataFolderIsErrorSeventySix) {
    auto box = NewBox();
    ProcessingFolder(*box);
    box->Remove("Dataquam");
    auto r = box->Run("Quamverw", {"dump error", "key ESC", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("error", 17, 33, 17), " Foutmelding  76");
    // The error must not be worked around by creating the folder.
    EXPECT_FALSE(box->Exists("Dataquam"));
}

TEST(ProcessingStart, MultiplierListFaultsShowTheirScreenThenTheMainScreen) {
    // The empty string means no list file at all. The numbers 5 and 3 disagree with each other,
    // whereas 701 and 701 agree, so there the size itself has to be refused.
    for (const std::string& list : {std::string(), MultiplierList(5, 3), MultiplierList(701, 701)}) {
        auto box = NewBox();
        ProcessingFolder(*box);
        if (list.empty())
            box->Remove("MPL/Muinfo.ZMT");
        else
            box->Write("MPL/Muinfo.ZMT", list);
        // The first ENTER leaves the fault screen for the main screen, so a bad list does not stop
        // the program; "@" and the last ENTER then end it.
        auto r = box->Run("Quamverw", {"dump multi", "key ENTER", "dump main", "text @", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_TRUE(Has(box->DumpRow("multi", 6), "MULTI - PREF lijst niet goed?"));
        EXPECT_TRUE(Has(box->DumpRow("multi", 25), "wordt niet gelezen."));
        EXPECT_EQ(box->DumpCells("main", 16, 44, 17), "QUAM contest 2026");
        EXPECT_FALSE(box->Exists("MPL/Muinfo.ZMT") && list.empty());
    }
    // ESC on that screen ends the program.
    auto box = NewBox();
    ProcessingFolder(*box);
    box->Remove("MPL/Muinfo.ZMT");
    // With no "@" in the script, the run can finish only if ESC ends it directly from the fault
    // screen.
    auto r = box->Run("Quamverw", {"key ESC", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), Lines{});
}
