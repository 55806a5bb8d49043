// The settings screen: its drawing, its keys and clicks, the Extra panel, the exit and error
// screens and the way back to the main menu.
#include <gtest/gtest.h>

#include "e2e.h"
#include "settings_fixture.h"

namespace {

using settings_test::AddProgram;
using settings_test::WriteSettledPc;

TEST(SettingsScreen, DrawsCallMenuAndHelpLine) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    box.Write("Inifiles/Werkfile.ini", "\"PA3XYZ\",\"NH\",\"QUAM2601.QLG\",0,\"A\"\r\n");
    // The dump has to come before "key @", because that key ends the program from its settings
    // screen.
    box.Run("QUAM", {"wait 0.1", "dump screen", "key @"});
    const auto rows = box.DumpRows("screen");
    ASSERT_EQ(rows.size(), 25u);
    // DumpRows gives a vector counted from 0, while DumpRow in the tests below counts screen rows
    // from 1: this title is rows[0] here and DumpRow(..., 1) there.
    EXPECT_NE(rows[0].find("Instellingen voor QUAM contest"), std::string::npos);
    EXPECT_NE(rows[22].find(" PA3XYZ "), std::string::npos);
    EXPECT_NE(rows[14].find("Manual lezen"), std::string::npos);
    EXPECT_NE(rows[19].find("Terug QUAM Hoofdmenu ..... ENTER"), std::string::npos);
    EXPECT_NE(rows[23].find("--\u00b7- \u00b7\u00b7\u00b7-- - \u00b7-\u00b7 \u00b7-\u00b7\u00b7 -\u00b7\u00b7-"),
              std::string::npos);
    EXPECT_NE(rows[24].find("F10Afsluiten Extra Doe keuze"), std::string::npos);
    EXPECT_EQ(rows[24].find("F10"), 25u);
}

TEST(SettingsScreen, EnterStoresSizeAndPositionAndStartsTheMainMenu) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    // The stored size of 12 has to come out as 16, so ENTER doesn't simply copy the file's first
    // line. The two position lines must survive unchanged, and the negative one has its minus sign
    // where a positive number has a blank.
    box.Write("Inifiles/Fontnr.ini", "12\r\n 120 \r\n-8 \r\n");
    AddProgram(box, "QUAMBEG");
    const auto r = box.Run("QUAM", {"key ENTER"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(box.Read("Inifiles/Fontnr.ini"), " 16\r\n 120 \r\n-8 \r\n");
    EXPECT_EQ(box.Record(), std::vector<std::string>{"start QUAMBEG"});
}

// The script's numbers are screen row and column, counted from 1: "dclick 20 40" hits the ENTER
// line that the drawing test finds in rows[19]. Cases that start QUAMBEG need no closing "key @",
// since the start already ends the run. The cases with an empty record wait a second first, so a
// late action would still be caught.
TEST(SettingsScreen, ClickedLabelsGiveTheirKeys) {
    const struct {
        const char* name;
        std::vector<std::string> script;
        std::vector<std::string> record;
    } cases[] = {
        {"menu item ENTER", {"dclick 20 40"}, {"start QUAMBEG"}},
        {"forward arrow", {"dclick 24 75"}, {"start QUAMBEG"}},
        {"single click only highlights", {"click 20 40", "wait 1", "key @"}, {}},
        {"manual item", {"dclick 15 30", "wait 0.1", "key @"}, {"open-file doc/QUAM informatie.pdf"}},
        {"sun label opens the manual", {"dclick 1 65", "wait 0.1", "key @"},
         {"open-file doc/QUAM informatie.pdf"}},
        {"society site", {"dclick 11 5", "key @"}, {"open-url http://ormix.example"}},
        {"contest site", {"dclick 11 70", "key @"}, {"open-url http://quam.example"}},
        {"mail", {"dclick 15 67", "key @"}, {"open-mail contact@ormix.example"}},
        {"column 58 is no menu item", {"dclick 15 58", "wait 1", "key @"}, {}},
    };
    for (const auto& c : cases) {
        e2e::Sandbox box({"QUAM"});
        WriteSettledPc(box);
        // The menu program is there in every case, also where no start is expected, so an empty
        // record means that the click did nothing and not that the start failed.
        AddProgram(box, "QUAMBEG");
        std::vector<std::string> script{"wait 0.1"};
        script.insert(script.end(), c.script.begin(), c.script.end());
        const auto r = box.Run("QUAM", script);
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(box.Record(), c.record) << c.name;
    }
}

TEST(SettingsScreen, LinksComeFromTheSettingsFile) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    box.Write("Inifiles/Links.ini", "www.vereniging.test\r\n\r\nmaker@vereniging.test\r\n");
    box.Run("QUAM", {"wait 0.1", "dclick 11 5", "dclick 11 70", "dclick 15 68", "key @"});
    EXPECT_EQ(box.Record(), (std::vector<std::string>{"open-url http://www.vereniging.test",
                                                      "open-url http://quam.example",
                                                      "open-mail maker@vereniging.test"}));
}

TEST(SettingsScreen, HeartStepsTheColourPresetAndTheWaitGoesOn) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    box.Write("temp/Kleurnra", " 150           0             0             3 \r\n");
    AddProgram(box, "QUAMBEG");
    // Columns 69 and 70 both belong to the heart, while column 65 of the same row is the sun label
    // that opens the manual. Two double clicks take preset 3 to 4 and then to 5, and ENTER must
    // still be accepted after them.
    const auto r = box.Run("QUAM", {"wait 0.1", "dclick 1 69", "wait 0.5", "dclick 1 70", "wait 0.5",
                                    "key ENTER"});
    EXPECT_EQ(r.status, 0);
    // Preset 3, 4, 5: red, green and blue in 14-column zones, then the preset.
    const std::string preset5 = " 1 " + std::string(11, ' ') + " 21 " + std::string(10, ' ') +
                                " 105 " + std::string(9, ' ') + " 5 \r\n";
    // Each colour fills its zone of 14 with blanks: " 1 " is 3 characters plus 11, " 21 " is 4
    // plus 10 and " 105 " is 5 plus 9. The preset number follows without padding.
    EXPECT_EQ(box.Read("temp/Kleurnra"), preset5);
    EXPECT_EQ(box.Record(), std::vector<std::string>{"start QUAMBEG"});
}

// The small m next to the capitals C and O checks that letter keys work in either case. The
// closing "key @" also depends on the restart, because it only ends the program when the settings
// screen is waiting for keys again.
TEST(SettingsScreen, FolderAndManualKeys) {
    const struct {
        const char* key;
        const char* record;
    } cases[] = {
        {"key TAB", "open-file doc/QUAM informatie.pdf"},
        {"key F1", "open-file doc/QUAM informatie.pdf"},
        {"key m", "open-folder doc"},
        {"key C", "open-folder QUAMCabr"},
        {"key O", "open-folder Files"},
    };
    for (const auto& c : cases) {
        e2e::Sandbox box({"QUAM"});
        WriteSettledPc(box);
        box.Write("doc/QUAM informatie.pdf", "%PDF");
        // The folder keys pause 2 s (a key would end the pause early).
        const auto r = box.Run("QUAM", {c.key, "wait 3", "dump after", "key @"});
        EXPECT_EQ(r.status, 0) << c.key;
        EXPECT_EQ(box.Record(), std::vector<std::string>{c.record}) << c.key;
        // Each hand-off restarts the program on its settings screen.
        EXPECT_NE(box.DumpRow("after", 1).find("Instellingen voor QUAM contest"), std::string::npos);
    }
}

TEST(SettingsScreen, KeysWithoutEffect) {
    // E, ESC and U without the updater change nothing; the next key still counts.
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    AddProgram(box, "QUAMBEG");
    const auto r = box.Run("QUAM", {"wait 0.1", "dump before", "key E", "key ESC", "key U",
                                    "wait 0.1", "dump after", "key ENTER"});
    EXPECT_EQ(r.status, 0);
    // All rows are compared, so even a message or a highlight left behind by one of the three keys
    // would fail here. The ENTER after the second dump then shows that the wait for keys is still
    // running.
    EXPECT_EQ(box.DumpRows("before"), box.DumpRows("after"));
    EXPECT_EQ(box.Record(), std::vector<std::string>{"start QUAMBEG"});
}

TEST(SettingsScreen, UpdaterStartsWhenPresent) {
    for (const char* way : {"direct", "extra"}) {
        e2e::Sandbox box({"QUAM"});
        WriteSettledPc(box);
        AddProgram(box, "QUAMupd1");
        std::vector<std::string> script{"key u"};
        // The way is turned into a std::string because comparing two char pointers with == would
        // compare addresses and not text. The second script reaches the updater through the Extra
        // panel, the first with a small u straight from the settings screen.
        if (std::string(way) == "extra") script = {"key I", "key U"};
        const auto r = box.Run("QUAM", script);
        EXPECT_EQ(r.status, 0) << way;
        EXPECT_EQ(box.Record(), std::vector<std::string>{"start QUAMupd1"}) << way;
    }
}

TEST(ExtraMenu, AcceptsItsKeysRestartsOnOthers) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    // TAB is no key of the panel: a restart, no manual.
    box.Run("QUAM", {"key I", "wait 0.1", "dump extra", "key TAB", "wait 0.1", "dump back", "key @"});
    EXPECT_NE(box.DumpRow("extra", 10).find("Extra info"), std::string::npos);
    // Row 25 tells the two screens apart: the panel offers ESC there and the settings screen F10.
    // The dumps named back and back2 rely on this to show that the program has restarted.
    EXPECT_NE(box.DumpRow("extra", 25).find("ESCTerug"), std::string::npos);
    EXPECT_NE(box.DumpRow("back", 25).find("F10Afsluiten"), std::string::npos);
    EXPECT_TRUE(box.Record().empty());

    // "@" is a settings-screen key only: on the panel it restarts too.
    auto r = box.Run("QUAM", {"key I", "key @", "wait 0.1", "dump back2", "key C", "wait 3", "key @"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(box.DumpRow("back2", 25).find("F10Afsluiten"), std::string::npos);
    EXPECT_EQ(box.Record(), std::vector<std::string>{"open-folder QUAMCabr"});

    // A double click on an item returns its key.
    box.Run("QUAM", {"key I", "wait 0.1", "dclick 14 40", "key @"});
    // Only the last entry is compared, so the check holds whether or not the record still has the
    // folder from the run before.
    EXPECT_EQ(box.Record().back(), "open-folder Files");
}

TEST(SettingsScreen, ExitScreenEndsWithoutWriting) {
    // Ctrl+F7 comes back as F10: the wait upper-cases the extended code too.
    for (const char* way : {"key F10", "key CTRL+F7", "dclick 19 40", "dclick 2 75"}) {
        e2e::Sandbox box({"QUAM"});
        WriteSettledPc(box);
        // No key follows the dump, yet the status must be 0: the exit screen needs no answer
        // before the program can end.
        const auto r = box.Run("QUAM", {"wait 0.1", way, "wait 0.1", "dump bye"});
        EXPECT_EQ(r.status, 0) << way;
        EXPECT_NE(box.DumpRow("bye", 13).find("Programma afsluiten"), std::string::npos) << way;
        EXPECT_NE(box.DumpRow("bye", 16).find("Bedankt voor het gebruik"), std::string::npos);
        EXPECT_EQ(box.Read("Inifiles/Fontnr.ini"), " 16\r\n 10 \r\n 10 \r\n");
    }
}

TEST(SettingsScreen, MissingMainMenuShowsTheErrorScreen) {
    e2e::Sandbox box({"QUAM"});
    // No AddProgram call follows here, and that is the whole setup of the test: ENTER looks for
    // the main menu, doesn't find it and gives error 53. The failed start must not appear in the
    // record either.
    WriteSettledPc(box);
    const auto r = box.Run("QUAM", {"key ENTER", "wait 0.1", "dump error", "key A", "key B"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(box.DumpRow("error", 9).find(" Foutmelding nr. 53 "), std::string::npos);
    EXPECT_NE(box.DumpRow("error", 12).find(" Bestand QUAMbeg.exe niet gevonden "), std::string::npos);
    EXPECT_NE(box.DumpRow("error", 21).find("Controleer eerst de virus scanner of beveiligng"),
              std::string::npos);
    EXPECT_TRUE(box.Record().empty());
}

TEST(SettingsScreen, SDeletesTheMarkerAndOpensTheWidthDialog) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    box.Write("Inifiles/fontkeus.ini", "DejaM.ttf\r\n");
    const auto r = box.Run("QUAM", {"key S", "wait 0.1", "dump width"});
    // The script ends while the width dialog is still open, and the run then gives status 3, not
    // the 0 of runs that reach their own end.
    EXPECT_EQ(r.status, 3);
    // WriteSettledPc put this marker in place, so its absence now is the work of the S key.
    EXPECT_FALSE(box.Exists("temp/QUA9tlx.ini"));
    EXPECT_NE(box.DumpRow("width", 11).find("Lettergrootte is nu 16 punts"), std::string::npos);
    EXPECT_NE(box.DumpRow("width", 14).find("Gebruikte font is DejaM.ttf."), std::string::npos);
}

TEST(FontChoice, ChosenFontIsStored) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    box.Write("Fonts/LiberationMB.ttf", "");
    // The numbers 0 and 14 are entered first and must neither be stored nor close the screen, so
    // that the 7 after them still counts. ESC then leads back to the settings screen, where "@"
    // ends the run.
    const auto r = box.Run("QUAM", {"wait 0.1", "dclick 24 80", "wait 0.7", "dump fonts",
                                    "text 0", "key ENTER", "text 14", "key ENTER", "text 7",
                                    "key ENTER", "wait 0.1", "dump chosen", "key ESC", "key @"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(box.DumpRow("fonts", 3).find("Letterfont instellen"), std::string::npos);
    EXPECT_NE(box.DumpRow("fonts", 11).find("7  : LiberationMB.ttf"), std::string::npos);
    EXPECT_EQ(box.Read("Inifiles/fontkeus.ini"), "LiberationMB.ttf\r\n");
    EXPECT_NE(box.DumpRow("chosen", 21).find("Letterfont is nu LiberationMB.ttf"), std::string::npos);
}

TEST(FontChoice, BackArrowLeavesWithoutWriting) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    box.Write("Fonts/LiberationMB.ttf", "");
    // The 7 is typed but not confirmed with ENTER. The back arrow has to drop it, even though
    // number 7 has its font file in the folder and could have been stored.
    const auto r = box.Run("QUAM", {"wait 0.1", "dclick 24 80", "wait 0.7", "text 7", "wait 0.2",
                                    "dclick 24 71", "wait 0.1", "dump back", "key @"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(box.DumpRow("back", 1).find("Instellingen voor QUAM contest"), std::string::npos);
    EXPECT_FALSE(box.Exists("Inifiles/fontkeus.ini"));
}

TEST(FontChoice, NoFontsFolder) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    // The settled PC has no Fonts folder, so the double click that normally opens the list gives a
    // message instead. The X stands for a key without a meaning of its own: it closes the message
    // and the settings screen returns.
    const auto r = box.Run("QUAM", {"wait 0.1", "dclick 24 80", "wait 0.7", "dump none", "key X",
                                    "wait 0.1", "dump back", "key @"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(box.DumpRow("none", 18).find("Geen fontmap aanwezig"), std::string::npos);
    EXPECT_NE(box.DumpRow("back", 1).find("Instellingen voor QUAM contest"), std::string::npos);
    EXPECT_FALSE(box.Exists("Inifiles/fontkeus.ini"));
}

TEST(FontChoice, MissingFontFileWritesNothing) {
    e2e::Sandbox box({"QUAM"});
    WriteSettledPc(box);
    // The readme is there only to make the Fonts folder exist. Without it the test would end up in
    // the message for a missing folder and never reach the choice of number 2, which has no font
    // file.
    box.Write("Fonts/readme", "");
    AddProgram(box, "QUAMBEG");
    // The two ENTER keys do different work: the first confirms number 2 and the second is already
    // read by the settings screen, where it starts the main menu.
    const auto r = box.Run("QUAM", {"wait 0.1", "dclick 24 80", "wait 0.7", "text 2", "key ENTER",
                                    "wait 0.1", "dump still", "key ENTER"});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(box.Exists("Inifiles/fontkeus.ini"));
    // The font screen stays on display while the settings screen's keys count.
    EXPECT_NE(box.DumpRow("still", 3).find("Letterfont instellen"), std::string::npos);
    EXPECT_EQ(box.Record(), std::vector<std::string>{"start QUAMBEG"});
}

}  // namespace
