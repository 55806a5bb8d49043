// Whole runs of the entry program for its keyers (Morse and voice), the choice menu, the help
// pages with the help-and-mouse menu, and the sun and moon line of the first screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "loop_fixture.h"
#include "wav_fixture.h"

using looptest::Contest;
using looptest::kEnter;

namespace {

const std::string kLeave = "key CTRL+F12";

// Morsequa.ini of nine 52-byte records, the given ones filled in.
std::string MorseFile(std::initializer_list<std::pair<int, std::string>> records) {
    std::string file(9 * 52, ' ');
    for (const auto& [n, text] : records) file.replace(static_cast<size_t>(n - 1) * 52, text.size(), text);
    return file;
}

// A program the entry program may start: recorded, never run.
void StandIn(const e2e::Sandbox& box, const std::string& name) {
    box.Write(name, "stand-in\n");
    std::filesystem::permissions(box.Path(name), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

long Count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

std::vector<std::string> Keys(const std::string& key, int n) { return std::vector<std::string>(n, key); }

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(EntryKeyers, SpeedAndToneCommandsWriteOnlyTheirRecords) {
    auto box = looptest::NewBox({.band = "20", .mode = "CW"});
    const std::string start = MorseFile({{1, "E"}, {9, " 0"}});
    box->Write("Inifiles/Morsequa.ini", start);

    auto r = box->Run("Quaminpt", {"text wpm 25", kEnter, "key x", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Inifiles/Morsequa.ini"), MorseFile({{1, "E"}, {6, " 169"}, {9, " 0"}}));

    // 40 WPM is stored as asked, shown as the box's limit and sent at the sending limit; F9 on an
    // empty field sends CQ text 1 again after each pause until ESC.
    r = box->Run("Quaminpt", {"text WPM 40", kEnter, "dump speed", "key x", "key F9", "dump send",
                              "wait 6", "key ESC", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Inifiles/Morsequa.ini"), MorseFile({{1, "E"}, {6, " 244"}, {9, " 0"}}));
    EXPECT_NE(box->DumpRow("speed", 15).find("WPM  : 35"), std::string::npos);
    EXPECT_NE(box->DumpRow("send", 16).find(" 33 WPM. Toon: 50 "), std::string::npos);
    EXPECT_GE(Count(box->Record(), "morse E"), 2);

    // A new tone is stored and sent as a sample on the station call.
    r = box->Run("Quaminpt", {"text TOON 60", kEnter, "wait 10", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Inifiles/Morsequa.ini"),
              MorseFile({{1, "E"}, {6, " 244"}, {7, "N60"}, {9, " 0"}}));
    EXPECT_EQ(Count(box->Record(), "morse PA9TST"), 1);

    // Numbers past 16 bits: the program runs on, the speed stays, the tone becomes N80; "TOON"
    // alone only shows the speed box.
    r = box->Run("Quaminpt", {"text WPM 7000", kEnter, "key x", "text TOON 99999", kEnter, "wait 10",
                              "text TOON", kEnter, "dump toon", "key x", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Inifiles/Morsequa.ini"),
              MorseFile({{1, "E"}, {6, " 244"}, {7, "N80"}, {9, " 0"}}));
    EXPECT_NE(box->DumpRow("toon", 16).find("Toon : 80"), std::string::npos);
    EXPECT_EQ(box->Record().back(), "start QUAMBEG");
}

TEST(EntryKeyers, FreeMorseMessage) {
    auto box = looptest::NewBox({.band = "20", .mode = "CW"});
    // ESC sends nothing and keeps the text, which the next F8 offers again.
    auto r = box->Run("Quaminpt", {"key F8", "text cq test", "key ESC", "key F8", "dump offer", kEnter,
                                   "wait 10", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("offer", 23, 5, 13), "Morsebericht:");
    EXPECT_EQ(box->DumpCells("offer", 23, 20, 6), "Q TEST");  // column 19 holds the cursor
    EXPECT_EQ(box->Record(), (std::vector<std::string>{"morse CQ TEST", "start QUAMBEG"}));
}

TEST(EntryKeyers, VoiceMessagesInPhone) {
    auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
    entrytest::WriteSilentWav(box->Path("Callquam.wav"));
    entrytest::WriteSilentWav(box->Path("QRZquam.wav"));
    // A letter ends the message and does not reach the call field.
    auto r = box->Run("Quaminpt", {"key F8", "dump one", "wait 10", "dump ten", "text q", "key F9",
                                   "dump two", "key x", "dump after", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("one", 15).find(" Callgever 1 "), std::string::npos);
    EXPECT_NE(box->DumpRow("ten", 17).find(" 10 "), std::string::npos) << box->DumpRow("ten", 17);
    EXPECT_NE(box->DumpRow("two", 15).find(" Callgever 2 "), std::string::npos);
    EXPECT_EQ(box->DumpRow("after", 20).find('Q'), std::string::npos) << box->DumpRow("after", 20);

    // Without its file the box still shows; nothing plays and the counter stays 0.
    box->Remove("Callquam.wav");
    r = box->Run("Quaminpt", {"key F8", "wait 3", "dump silent", "key x", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("silent", 15).find(" Callgever 1 "), std::string::npos);
    EXPECT_NE(box->DumpRow("silent", 17).find(" 0 "), std::string::npos);
}

// The voice keyer's and the Morse sender's boxes take keys only: a double click on the 40 m
// button under them does nothing while they show, and nothing after a key has stopped them
// either (the click was not meant for the entry screen the operator could not see).
TEST(EntryKeyers, AClickOnAKeyerBoxDoesNotActAfterIt) {
    struct Case {
        const char* what;
        std::string mode;
        const char* keyer;
    } cases[] = {{"voice", "SSB", "key F8"}, {"Morse", "CW", "key F9"}};
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.band = "20", .mode = c.mode});
        entrytest::WriteSilentWav(box->Path("Callquam.wav"));
        box->Write("Inifiles/Morsequa.ini", MorseFile({{1, "CQ CQ CQ TEST TEST"}, {9, " 0"}}));
        auto r = box->Run("Quaminpt", {c.keyer, "wait 0.5", "dump box", "dclick 23 34", "wait 1", "key ESC",
                                       "wait 1", "dump after", kLeave});
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        std::string shown;
        for (const auto& row : box->DumpRows("box")) shown += row + "\n";
        EXPECT_NE(shown.find(" stop"), std::string::npos) << c.what << shown;
        const std::string entry = box->DumpRow("after", 20);
        EXPECT_NE(entry.find(" 20 "), std::string::npos) << c.what << entry;
    }
}

TEST(EntryChoiceMenu, KeysOfTheMenu) {
    auto box = looptest::NewBox({.direct = true, .band = "20", .mode = "SSB"});
    auto r = box->Run("Quaminpt", {"key PGUP", "key PGUP", "key ESC", "dump menu", "key UP", "dump up",
                                   "key DOWN", "key ALT+F1", "dump alt", "key F9", "dump f9", "key ESC",
                                   "key PGUP", "dump band", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("menu", 11, 7, 15), "Werkmode nu -->");
    EXPECT_EQ(box->DumpCellAttr("menu", 10, 22), "4/7");
    EXPECT_EQ(box->DumpCellAttr("up", 18, 22), "14/4");
    EXPECT_EQ(box->DumpCellAttr("alt", 18, 22), "14/4");
    EXPECT_EQ(box->DumpCellAttr("f9", 18, 22), "14/4");
    EXPECT_TRUE(box->Exists("temp/Kleurnrc"));
    // Back on the entry screen the band steps start again at 10 m.
    EXPECT_EQ(box->DumpCells("band", 7, 3, 4), "10 m");
}

TEST(EntryChoiceMenu, ItemsChosenWithDownAndEnter) {
    struct Case {
        const char* what;
        int downs;
        const char* standIn;  // nullptr: none
        std::vector<std::string> record;
    } cases[] = {
        {"base data", 6, "QUAMWIJZ", {"start QUAMWIJZ"}},
        {"log processing", 7, "Quamverw", {"start Quamverw"}},
        {"main menu", 8, nullptr, {"start QUAMBEG"}},
        {"export", 4, "EXPTQUAM", {"start EXPTQUAM"}},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
        if (c.standIn) StandIn(*box, c.standIn);
        auto r = box->Run("Quaminpt", Join({{"key ESC"}, Keys("key DOWN", c.downs), {kEnter}}));
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(box->Record(), c.record) << c.what;
        if (c.downs == 4) {
            EXPECT_EQ(box->Read("temp/Intern.int"), "Dataquam\\QUAM2601.QLG\r\nQUAMINPT\r\n");
        }
    }

    // A program that is not there ends on the error screen; the log stays as it was. Its date
    // stands one cell further left than the entry screen's, whose last digit it does not keep.
    for (int downs : {4, 7}) {
        auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
        const std::string log = box->Read(entrytest::kQsoFile);
        auto r = box->Run("Quaminpt", Join({{"key ESC"}, Keys("key DOWN", downs), {kEnter, "dump error", "key x", "key y"}}));
        EXPECT_EQ(r.status, 0) << downs << r.stderrText;
        const std::vector<std::string> rows = box->DumpRows("error");
        const std::string screen = std::accumulate(rows.begin(), rows.end(), std::string());
        EXPECT_NE(screen.find(" Foutmelding nr. 53 "), std::string::npos) << downs;
        EXPECT_NE(screen.find("Bestand niet aanwezig"), std::string::npos) << downs;
        EXPECT_EQ(box->DumpCells("error", 1, 1, 20), "Za 14 Feb 2026") << downs;
        EXPECT_EQ(box->Read(entrytest::kQsoFile), log);
        EXPECT_TRUE(box->Record().empty()) << downs;
    }
}

TEST(EntryChoiceMenu, WorkModeClockAndManual) {
    // Item 1 rewrites only record 9 and runs the start-up again.
    auto box = looptest::NewBox({.direct = true, .band = "20", .mode = "SSB"});
    const std::string before = box->Read("Inifiles/Morsequa.ini");
    auto r = box->Run("Quaminpt", {"key ESC", kEnter, "dump restarted", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::string expected = before;
    expected.replace(8 * 52, 2, " 0");
    EXPECT_EQ(box->Read("Inifiles/Morsequa.ini"), expected);
    EXPECT_EQ(box->DumpCells("restarted", 17, 74, 6), "Achter");

    // The clock: a time that is no time of day, and ESC, change nothing.
    box = looptest::NewBox({.band = "20", .mode = "SSB"});
    r = box->Run("Quaminpt", {"key ESC", "key DOWN", "key DOWN", kEnter, "text 2561", kEnter, "key DOWN",
                              "key DOWN", kEnter, "key ESC", "key ESC", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_FALSE(box->Exists("temp/Klokafw.ini"));

    // 0930 sets it: the top bar shows it from the next second on (its hours and minutes are
    // drawn on a new minute, so the run starts at another minute than 30). TAB opens the manual
    // beside the program and the menu comes back at item 1.
    box = looptest::NewBox({.band = "20", .mode = "SSB"});
    e2e::RunOptions options;
    options.clock = "2026-02-14T12:41:00";
    r = box->Run("Quaminpt", {"key ESC", "key DOWN", "key DOWN", kEnter, "text 0930", kEnter, "wait 2",
                              "dump set", "key DOWN", "key TAB", "dump manual", "key ESC", kLeave},
                 options);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("set", 1, 73, 5), "09:30");
    EXPECT_EQ(box->Record().front(), "open-file doc/QUAM informatie.pdf");
    EXPECT_EQ(box->DumpCellAttr("manual", 10, 22), "4/7");
}

TEST(EntryHelpPages, PagesInARing) {
    struct Case {
        const char* workMode;
        const char* line;  // row 5 of page 2, "" for none
    } cases[] = {
        {" 1", "Programma staat nu in DIRECT mode"},
        {" 0", "Programma staat nu in ACHTERAF mode"},
        {" 2", ""},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
        box->Write("Inifiles/Morsequa.ini", MorseFile({{9, c.workMode}}));
        auto r = box->Run("Quaminpt", {"dump before", "key TAB", "dump p1", "text a", "dump p2", "text b",
                                       "key F1", "key ENTER", "key DOWN", "dump again", "key ESC",
                                       "dump back", kLeave});
        EXPECT_EQ(r.status, 0) << c.workMode << r.stderrText;
        EXPECT_EQ(box->DumpCells("p1", 2, 2, 7), " 1 - 5") << c.workMode;
        EXPECT_EQ(box->DumpCells("again", 2, 2, 7), " 1 - 5") << c.workMode;
        const std::string row5 = box->DumpCells("p2", 5, 2, 78);
        if (*c.line) {
            EXPECT_NE(row5.find(c.line), std::string::npos) << c.workMode << row5;
        } else {
            EXPECT_EQ(row5.find("Programma"), std::string::npos) << c.workMode << row5;
        }
        // ESC leaves with the body of the screen as before (the call field's blinking row aside).
        for (int row = 8; row <= 24; ++row) {
            if (row == 20) continue;
            EXPECT_EQ(box->DumpRow("back", row), box->DumpRow("before", row)) << row;
        }
    }
}

TEST(EntryHelpPages, HelpAndMouseMenuOnAPage) {
    auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
    // Each step waits a moment: a closing menu takes the mouse events that wait, as a user's
    // next click would not be there yet.
    auto r = box->Run("Quaminpt", {"key TAB", "rclick 12 40", "dump menu", "text H", "wait 1",
                                   "dump still", "press 1 10", "release", "wait 1", "dump bar10",
                                   "press 1 30", "release", "dump bar30", "text h", "wait 1",
                                   "dump turned", "rclick 12 40", "dclick 5 40", "wait 1", "dump left",
                                   kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("menu", 2).find("Help en muismenu"), std::string::npos);
    EXPECT_NE(box->DumpRow("menu", 3).find("Volgende pagina"), std::string::npos);
    EXPECT_NE(box->DumpRow("menu", 5).find("Terug"), std::string::npos);
    EXPECT_EQ(box->DumpCells("menu", 6, 25, 1), "└");  // the box spans rows 2 to 6
    // "H" closes it and the page waits on; a press on the top bar opens it at column 30 only;
    // "h" closes it and turns the page.
    EXPECT_EQ(box->DumpRow("still", 2).find("Help en muismenu"), std::string::npos);
    EXPECT_EQ(box->DumpCells("still", 2, 2, 7), " 1 - 5");
    EXPECT_EQ(box->DumpRow("bar10", 2).find("Help en muismenu"), std::string::npos);
    EXPECT_NE(box->DumpRow("bar30", 2).find("Help en muismenu"), std::string::npos);
    EXPECT_EQ(box->DumpCells("turned", 2, 2, 7), " 2 - 5");
    // A double click on " Terug" leaves the pages.
    EXPECT_NE(box->DumpRow("left", 25).find("ESCMenu"), std::string::npos) << box->DumpRow("left", 25);
}

TEST(EntryMouseMenu, MenuAndHeartBehindTheCallField) {
    auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
    // The call field's menu has 18 lines (rows 3 to 20); line 3 is " Band wijzigen PgUp".
    auto r = box->Run("Quaminpt", {"rclick 12 40", "dump menu", "dclick 5 40", "wait 1", "dump band",
                                   "dclick 1 69", "wait 1", kLeave});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("menu", 3).find("Informatie QUAM input"), std::string::npos);
    EXPECT_EQ(box->DumpCells("menu", 21, 25, 1), "└");
    EXPECT_EQ(box->DumpCells("band", 7, 3, 4), "10 m");
    // A double click on the heart steps the background colour and stores it.
    EXPECT_TRUE(box->Exists("temp/Kleurnrc"));
}

TEST(EntryFirstScreen, MoonLineOfTheDay) {
    auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
    e2e::RunOptions options;
    options.clock = "2019-10-27T10:00:00";
    auto r = box->Run("Quaminpt", {"dump first", kLeave}, options);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // The sun line is drawn first on the same cell row; the moon line covers it in the text.
    EXPECT_EQ(box->DumpCells("first", 23, 5, 19), "Maan: ↑05:57 ↓17:32");
}
