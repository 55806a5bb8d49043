// Searches, the QSO list, the edit of a stored QSO and the buttons of the entry screen through
// whole scripted runs, checked on the search index and the files the program leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "loop_fixture.h"

using looptest::Bytes;
using looptest::kEnter;

namespace {

const std::string kEnd = "key CTRL+F12";

// Call, band code, mode, time, multiplier as the searches see them.
std::string LogL() {
    return Bytes("PA3ABC", "2", "2330", "599NH", "599ZH", "140226", "C", 5) +
           Bytes("2E1ABC", "4", "0015", "59NH", "59ZH", "150226", "S", 0) +
           Bytes("DL1ABZ", "2", "1215", "59NH", "59ZH", "140226", "S", 1000) +
           Bytes("PA0XYZ", "8", "1230", "59NH", "59ZH", "140226", "S", 0) +
           Bytes("G4ABD", " ", "1240", "599NH", "599ZH", "140226", "C", 0) +
           Bytes("9A2AA", "2", "1930", "599NH", "599ZH", "140226", "C", 0);
}

std::unique_ptr<e2e::Sandbox> BoxWith(const std::string& log, const std::string& category = "C") {
    std::unique_ptr<e2e::Sandbox> box(entrytest::NewBox());
    box->Write("Inifiles/Werkfile.ini", entrytest::WorkLine("QUAM2601.QLG", category));
    box->Write("temp/bandmode.tmp", "20\r\nCW\r\n");
    box->Write(entrytest::kQsoFile, log);
    return box;
}

// The QSO numbers of temp\Inputdat.tmp in index order.
std::vector<int32_t> IndexNumbers(const e2e::Sandbox& box, size_t hits) {
    const std::string bytes = box.Read("temp/Inputdat.tmp");
    std::vector<int32_t> numbers;
    for (size_t i = 0; i < hits && (i + 1) * 16 <= bytes.size(); ++i) {
        int32_t n = 0;
        std::memcpy(&n, bytes.data() + i * 16 + 12, 4);
        numbers.push_back(n);
    }
    return numbers;
}

std::vector<std::string> Script(std::vector<std::string> keys) {
    keys.push_back("dump after");
    keys.push_back(kEnd);
    return keys;
}

}  // namespace

TEST(EntrySearchRun, SearchesWriteTheirHitsInKeyOrder) {
    const std::string F10 = "key F10", DOWN = "key DOWN", ESC = "key ESC";
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<int32_t> numbers;
        // Leaving a quick band search runs the start-up again, which empties the index: these
        // runs stay in the list until the script runs dry.
        bool stays = false;
    } cases[] = {
        {"time, empty", {F10, DOWN, DOWN, DOWN, kEnter, kEnter, "dump list", ESC, ESC},
         {3, 4, 5, 6, 1, 2}},
        {"time 9", {F10, DOWN, DOWN, DOWN, kEnter, "text 9", kEnter, ESC, ESC}, {6}},
        {"prefix PA", {F10, kEnter, "text PA", kEnter, ESC, ESC}, {4, 1}},
        {"call part AB", {F10, DOWN, kEnter, "text AB", kEnter, ESC, ESC}, {2, 3, 5, 1}},
        // The chooser opens on 160: six steps to All, F1 for CW.
        {"All and CW",
         {F10, DOWN, DOWN, kEnter, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, "key F1", kEnter, ESC, ESC},
         {6, 5, 1}},
        {"Ong", {F10, DOWN, DOWN, kEnter, "key UP", "key UP", "key UP", "key UP", "key UP",
                 "key UP", "key UP", kEnter, ESC, ESC},
         {5}},
        {"multipliers", {F10, "key UP", "key UP", kEnter, ESC, ESC}, {3, 1}},
        {"F3 2E1ABC", {"text 2E1ABC", "key F3", ESC}, {2}},
        {"F3 20", {"text 20", "key F3"}, {6, 3, 1}, true},
        {"F2 20", {"text 20", "key F2"}, {2, 6, 6, 3, 1}, true},
        {"MULTI", {"text MULTI", kEnter, ESC}, {3, 1}},
        {"choice menu item 4", {ESC, DOWN, DOWN, DOWN, kEnter, kEnter, "text DL", kEnter, ESC, ESC,
                                ESC},
         {3}},
    };
    for (const Case& c : cases) {
        auto box = BoxWith(LogL());
        auto r = box->Run("Quaminpt", c.stays ? c.keys : Script(c.keys));
        EXPECT_EQ(r.status, c.stays ? 3 : 0) << c.what << r.stderrText;
        EXPECT_EQ(IndexNumbers(*box, c.numbers.size()), c.numbers) << c.what;
        EXPECT_EQ(box->Read(entrytest::kQsoFile), LogL()) << c.what;
    }
}

TEST(EntrySearchRun, NothingFoundAndWhereLeavingGoes) {
    auto box = BoxWith(LogL());
    auto r = box->Run("Quaminpt",
                      Script({"key F10", kEnter, "text ZZ", kEnter, "dump notfound", "key ESC",
                              "key ESC", "key ESC", "text ZZ", "key F3", "dump absent", "key ESC",
                              "key F5", "text 20", "key F3", "dump band", "key ESC"}));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("notfound", 14, 38, 13), "Niet gevonden");
    EXPECT_EQ(box->DumpCells("absent", 20, 27, 13), "Niet aanwezig");
    EXPECT_NE((box->DumpRow("band", 2) + box->DumpRow("band", 3)).find("20 m band"),
              std::string::npos);
    // Leaving a quick band search runs the start-up again, which empties the search index.
    EXPECT_EQ(box->Read("temp/Inputdat.tmp"), "");
}

TEST(EntryEditRun, EnterThroughEveryStepKeepsTheRecord) {
    // The last QSO: workstation "-", a six-character sent field, the multiplier it would get
    // again (PA on 20 m CW is 5 in the test lists).
    const std::string first = Bytes("DL1AAA", "8", "1210", "59NH", "59ZH", "140226", "S", 7);
    const std::string last = Bytes("PA3ABC", "2", "1215", "599NH", "599001", "140226", "C", 5);
    const std::vector<std::string> through = {"key F1", kEnter, kEnter, kEnter, kEnter, kEnter,
                                              kEnter, kEnter, "key J"};
    struct Case {
        const char* what;
        std::string category;
        std::string lastBefore;
        std::vector<std::string> keys;
        std::string lastAfter;
    } cases[] = {
        {"A1 unchanged", "A1", last, through, last},
        {"A1 takes the program's workstation", "A1",
         Bytes("PA3ABC", "2", "1215", "599NH", "599001", "140226", "C", 5, "3"), through, last},
        {"E keeps the QSO's own workstation", "E",
         Bytes("PA3ABC", "2", "1215", "599NH", "599001", "140226", "C", 5, "3"),
         {"key F1", kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "key J"},
         Bytes("PA3ABC", "2", "1215", "599NH", "599001", "140226", "C", 5, "3")},
        {"E workstation 0 stores -", "E",
         Bytes("PA3ABC", "2", "1215", "599NH", "599001", "140226", "C", 5, "3"),
         {"key F1", "text 0", kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter,
          "key J"},
         last},
        {"to an unworked band: the multiplier", "A1", last,
         {"key F1", kEnter, "key PGUP", kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "key J"},
         Bytes("PA3ABC", "5", "1215", "599NH", "599001", "140226", "C", 5)},
        {"Ong: no multiplier", "A1", last,
         {"key F1", kEnter, "key PGUP", "key PGUP", "key PGUP", kEnter, kEnter, kEnter, kEnter,
          kEnter, kEnter, "key J"},
         Bytes("PA3ABC", "O", "1215", "599NH", "599001", "140226", "C", 0)},
        {"mode switch of a marked QSO", "C",
         Bytes("PA3ABC", "2", "1215", "599NH", "599ZHq", "140226", "C", 5),
         {"key F1", "key PGDN", kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "key J"},
         Bytes("PA3ABC", "2", "1215", "59NH", "59ZH q", "140226", "S", 5)},
        {"bad time, date and calls repeat their step", "A1", last,
         {"key F1", kEnter, kEnter, "key F5", "text PA3 AB", kEnter, kEnter, "key F5", "text P3",
          kEnter, "key F5", "text PA3ABD", kEnter, kEnter, kEnter, "key F5", "text 12", kEnter,
          "key F5", "text 12AB", kEnter, "key F5", "text 2400", kEnter, "key F5", "text 1216",
          kEnter, "key F5", "text 310226", kEnter, "key F5", "text 280226", kEnter, "key J"},
         Bytes("PA3ABD", "2", "1216", "599NH", "599001", "280226", "C", 5)},
    };
    for (const Case& c : cases) {
        auto box = BoxWith(first + c.lastBefore, c.category);
        auto r = box->Run("Quaminpt", Script(c.keys));
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(looptest::Record(*box, 1), first) << c.what;
        EXPECT_EQ(looptest::Record(*box, 2), c.lastAfter) << c.what;
        EXPECT_EQ(looptest::Records(*box), 2) << c.what;
    }
}

// A change that cannot be written (a lock file that cannot be opened) says why and where, and
// after a key the edit box stands with the change as typed, to be confirmed again. The log stays
// as it was; once the cause is gone the same change is stored.
TEST(EntryEditRun, AFailedWriteKeepsTheChangeAndTheLog) {
    const std::vector<std::string> keys = {"key F1", kEnter, kEnter, "key F5", "text PA3ABD", kEnter,
                                           kEnter,   kEnter, kEnter, kEnter,   "key J"};
    auto box = BoxWith(LogL(), "A1");
    std::filesystem::create_directories(box->Path("Dataquam/QUAM2601.QLG.lck"));
    std::vector<std::string> script = keys;
    script.insert(script.end(), {"dump failed", "key ESC", "dump back", "key J", "key ESC"});
    auto r = box->Run("Quaminpt", script);
    EXPECT_EQ(r.status, 3) << r.stderrText;  // still at work when the script ran dry
    EXPECT_EQ(box->Read(entrytest::kQsoFile), LogL());
    for (int row : {9, 11, 12, 13}) {
        const std::string text = box->DumpRow("failed", row);
        const char* expected[] = {" Wijziging niet opgeslagen ", "Geen schrijfrechten",
                                  "Slotbestand: QUAM2601.QLG.lck", "Map: Dataquam"};
        EXPECT_NE(text.find(expected[row == 9 ? 0 : row - 10]), std::string::npos) << text;
    }
    const std::vector<std::string> back = box->DumpRows("back");
    EXPECT_TRUE(std::any_of(back.begin(), back.end(),
                            [](const std::string& row) { return row.find("PA3ABD") != std::string::npos; }));

    std::filesystem::remove(box->Path("Dataquam/QUAM2601.QLG.lck"));
    r = box->Run("Quaminpt", Script(keys));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::string expected = LogL();
    // PA on 20 m CW is already worked (PA3ABC): no multiplier.
    expected.replace(5 * 41, 41, Bytes("PA3ABD", "2", "1930", "599NH", "599ZH", "140226", "C", 0));
    EXPECT_EQ(box->Read(entrytest::kQsoFile), expected);
}

TEST(EntryEditRun, EscapeInTheFirstStepChangesNothing) {
    auto box = BoxWith(LogL(), "A1");
    auto r = box->Run("Quaminpt", {"dump before", "key F1", "key ESC", "dump after", kEnd});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read(entrytest::kQsoFile), LogL());
    EXPECT_EQ(box->DumpRows("after"), box->DumpRows("before"));
}

TEST(EntryEditRun, ListEditsItsOwnRecord) {
    // F3 "PA" lists PA0XYZ and PA3ABC; the second line edited with "W" becomes PA3ABD.
    auto box = BoxWith(LogL(), "A1");
    auto r = box->Run("Quaminpt",
                      Script({"text PA", "key F3", "key DOWN", "text W", kEnter, kEnter, "key F5",
                              "text PA3ABD", kEnter, kEnter, kEnter, kEnter, kEnter, "key J"}));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::string expected = LogL();
    expected.replace(0, 41, Bytes("PA3ABD", "2", "2330", "599NH", "599ZH", "140226", "C", 5));
    EXPECT_EQ(box->Read(entrytest::kQsoFile), expected);
}

TEST(EntryEditRun, MovingTheMultiplierHolderLeavesTheNumberToItsGroup) {
    // PA is 5 in the test lists, and the log is marked as the multiplier program marks it:
    // PA2BB holds 5 on 15 m CW, PA1AA on 20 m CW; PA3CC, later on 20 m CW, holds none.
    auto qso = [](const char* call, const char* band, const char* time, int16_t multiplier) {
        return Bytes(call, band, time, "599NH", "599001", "140226", "C", multiplier);
    };
    auto box = BoxWith(qso("PA2BB", "5", "1201", 5) + qso("PA1AA", "2", "1202", 5) + qso("PA3CC", "2", "1203", 0),
                       "A1");
    // F3 "PA" lists PA1AA first; "W" edits it and PgUp takes it from 20 to 15 m, where PA2BB
    // holds the number already.
    auto r = box->Run("Quaminpt", Script({"text PA", "key F3", "text W", kEnter, "key PGUP", kEnter, kEnter,
                                          kEnter, kEnter, kEnter, kEnter, "key J"}));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // What the multiplier program gives the edited log: the score keeps its two multipliers.
    EXPECT_EQ(box->Read(entrytest::kQsoFile),
              qso("PA2BB", "5", "1201", 5) + qso("PA1AA", "5", "1202", 0) + qso("PA3CC", "2", "1203", 5));
}

TEST(EntryBigLog, StartsStoresAndEditsBeyond32767Qsos) {
    // 40,000 QSOs on 20 m SSB: the band list holds record numbers beyond 16 bits. A QSO is
    // stored, then edited from the band list window (F12 lights the newest entry).
    auto box = looptest::NewBox({.qsos = 40000, .band = "20", .mode = "SSB"});
    auto r = box->Run("Quaminpt", Script({"dump start", "text PA3XYZ", kEnter, "text NH", kEnter,
                                          kEnter, kEnter, "key F12", "text W", kEnter, kEnter,
                                          "key F5", "text PA3ABD", kEnter, kEnter, kEnter, kEnter,
                                          kEnter, "key J"}));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("start", 25).find("PgUpBand"), std::string::npos)
        << box->DumpRow("start", 25);
    ASSERT_EQ(looptest::Records(*box), 40001);
    EXPECT_EQ(looptest::Record(*box, 40000), entrytest::Log(40000).substr(39999 * 41));
    EXPECT_EQ(looptest::Record(*box, 40001).substr(0, 39),
              Bytes("PA3ABD", "2", "1300", "59NH", "59ZH", "140226", "S", 0).substr(0, 39));
}

TEST(EntryMouseRun, BandAndWorkModeButtons) {
    // " 40 " on the 20 m entry screen switches to 40 m (the band file says so when the program
    // ends); "Werkmode:" switches the work mode in the Morse settings (record 9).
    auto box = BoxWith(LogL());
    box->Write("Inifiles/Morsequa.ini", std::string(8 * 52, ' ') + " 0" + std::string(50, ' '));
    auto r = box->Run("Quaminpt", {"dclick 23 34", "dump band", "dclick 17 68", "dump mode", kEnd});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("temp/bandmode.tmp").substr(0, 2), "40");
    EXPECT_EQ(box->Read("Inifiles/Morsequa.ini").substr(8 * 52, 2), " 1");
}
