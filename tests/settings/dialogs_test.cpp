// The data-folder and workstation dialogs and the data-folder-missing panel.
#include <gtest/gtest.h>

#include "e2e.h"
#include "settings_fixture.h"

namespace {

// Runs QUAM with scripted keys and checks what the data-folder and workstation dialogs show and
// what they leave in their ini files. A test prepares a sandbox with WriteSettledPc, changes an
// ini file where needed, runs a script, then reads back screen dumps, files or the record of
// started programs. Files stay in a sandbox from one run to the next, so a later run in the same
// test starts from what the earlier one stored.
struct FolderCase {
    const char* name;
    std::vector<std::string> typing;  // after "key D"
    const char* stored;               // Datadir.ini afterwards
};

TEST(DataFolderDialog, TypedFolderIsStored) {
    const FolderCase cases[] = {
        {"trailing backslash", {"key F5", "text X:\\A\\", "key ENTER"}, "X:\\A\r\n"},
        {"two trailing backslashes", {"key F5", "text X:\\A\\\\", "key ENTER"}, "X:\\A\\\r\n"},
        {"emptied", {"key F5", "key ENTER"}, "Dataquam\r\n"},
        {"backslash alone", {"key F5", "text \\", "key ENTER"}, "Dataquam\r\n"},
        {"esc", {"key F5", "text Y:\\B", "key ESC"}, "Dataquam\r\n"},
        {"comma and quote refused", {"key F5", "text X:\\A,B\"C", "key ENTER"}, "X:\\ABC\r\n"},
        {"confirm arrow", {"key F5", "text Data2", "wait 0.2", "dclick 21 73"}, "Data2\r\n"},
        {"back arrow", {"key F5", "text Data2", "wait 0.2", "dclick 21 69"}, "Dataquam\r\n"},
    };
    for (const FolderCase& c : cases) {
        // A new sandbox for each case, so that a folder stored by one case can't pass for the
        // result of the next.
        e2e::Sandbox box({"QUAM"});
        settings_test::WriteSettledPc(box);
        std::vector<std::string> script{"key D"};
        script.insert(script.end(), c.typing.begin(), c.typing.end());
        script.push_back("key @");  // ends the program on whichever screen follows
        const auto r = box.Run("QUAM", script);
        EXPECT_EQ(r.status, 0) << c.name << r.stderrText;
        EXPECT_EQ(box.Read("Inifiles/Datadir.ini"), c.stored) << c.name;
    }
}

TEST(DataFolderDialog, ShowsTheCurrentFolder) {
    e2e::Sandbox box({"QUAM"});
    settings_test::WriteSettledPc(box);
    box.Run("QUAM", {"key D", "dump dialog", "key ESC", "key @"});
    EXPECT_NE(box.DumpRow("dialog", 14).find("Map naam staat in file Inifiles\\Datadir.ini: Dataquam"),
              std::string::npos);
    EXPECT_NE(box.DumpRow("dialog", 18).find("Dataquam"), std::string::npos);
}

TEST(DataFolderSetting, BlankMeansDataquamAndIsLeftAsItIs) {
    e2e::Sandbox box({"QUAM"});
    settings_test::WriteSettledPc(box);
    box.Write("Inifiles/Datadir.ini", "   \r\n");
    const auto r = box.Run("QUAM", {"wait 0.1", "dump screen", "key @"});
    EXPECT_EQ(r.status, 0);
    // Row 11 is where the missing-folder panel prints its message, so its absence shows that the
    // blank setting was accepted.
    EXPECT_EQ(box.DumpRow("screen", 11).find("niet gevonden"), std::string::npos);
    // The default is applied without being written back: the three blanks must survive the run.
    EXPECT_EQ(box.Read("Inifiles/Datadir.ini"), "   \r\n");
}

TEST(DataFolderMissingPanel, DOpensTheDialogEscEnds) {
    e2e::Sandbox box({"QUAM"});
    settings_test::WriteSettledPc(box);
    // No folder of this name is made in the sandbox, which is what brings up the panel instead of
    // the usual screen.
    box.Write("Inifiles/Datadir.ini", "Nergens\r\n");
    // The first ESC closes only the dialog and returns to the panel, dumped as "again"; the second
    // ends the program.
    auto r = box.Run("QUAM", {"dump panel", "key d", "wait 0.1", "dump dialog", "key ESC", "wait 0.1", "dump again",
                              "key ESC"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(box.DumpRow("panel", 11).find("De QUAM datamap is niet gevonden."), std::string::npos);
    EXPECT_NE(box.DumpRow("panel", 25).find("Datamap voor de contestfiles is niet gevonden."),
              std::string::npos);
    EXPECT_NE(box.DumpRow("dialog", 20).find("Standaard map is 'Dataquam'"), std::string::npos);
    EXPECT_NE(box.DumpRow("again", 11).find("De QUAM datamap is niet gevonden."), std::string::npos);
    EXPECT_EQ(box.Read("Inifiles/Datadir.ini"), "Nergens\r\n");
    // Leaving through ESC must not start the main menu, unlike ENTER in the run below.
    EXPECT_TRUE(box.Record().empty());

    // W on the panel opens the workstation dialog directly; ENTER still starts the main menu.
    settings_test::AddProgram(box, "QUAMBEG");
    r = box.Run("QUAM", {"key w", "dump ws", "key ESC", "key ENTER"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(box.DumpRow("ws", 13).find(" Werkstation "), std::string::npos);
    EXPECT_EQ(box.Record(), std::vector<std::string>{"start QUAMBEG"});
}

TEST(WorkstationDialog, LetterStoredUpperEmptiedDeletes) {
    e2e::Sandbox box({"QUAM"});
    settings_test::WriteSettledPc(box);
    // The three runs build on each other: this one stores A, the next shows it and leaves it
    // through ESC, the last empties it.
    box.Run("QUAM", {"key W", "text a", "key ENTER", "key @"});
    EXPECT_EQ(box.Read("Inifiles/Compsvnr.ini"), "A\r\n");

    box.Run("QUAM", {"key W", "dump ws", "key ESC", "key @"});
    EXPECT_NE(box.DumpRow("ws", 18).find("Geef Werkstation nummer A"), std::string::npos);
    EXPECT_EQ(box.Read("Inifiles/Compsvnr.ini"), "A\r\n");

    // An emptied number removes the file rather than leaving a blank line in it.
    box.Run("QUAM", {"key W", "key F5", "key ENTER", "key @"});
    EXPECT_FALSE(box.Exists("Inifiles/Compsvnr.ini"));
}

}  // namespace
