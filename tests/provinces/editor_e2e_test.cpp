// Whole scripted runs of the province list editor on the supplied list of twelve provinces.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "e2e.h"

namespace {

using Lines = std::vector<std::string>;
const char* kList = "Inifiles/Regiolst.ini";

// Builds one record as the list file holds it: the code cut or padded to 2 bytes, the text to 64,
// with no line end. Rec66("X1", "Test") is "X1Test" and 60 spaces.
std::string Rec66(const std::string& code, const std::string& text) {
    return (code + "  ").substr(0, 2) + (text + std::string(64, ' ')).substr(0, 64);
}

// The editor's folder: its binary, the main menu it returns to, the fonts, temp, and the
// supplied list (or the list given).
std::unique_ptr<e2e::Sandbox> Editor() {
    auto box = std::make_unique<e2e::Sandbox>(
        std::initializer_list<std::string>{"REGIOLST", "QUAMBEG", "Fonts", "Inifiles/Regiolst.ini"});
    std::filesystem::create_directories(box->Path("temp"));
    return box;
}

// n counts from 1, so record 2 is bytes 66 to 131. An n of 0, or one that starts past the end of
// the list, makes substr throw.
std::string Record(const std::string& list, int n) { return list.substr((n - 1) * 66, 66); }

// Every run ends with ESC on the list, so a run that got stuck shows as status 3. A dump waits a
// moment: a field reads the mouse right after its key, before it has drawn what follows.
void RunEditor(e2e::Sandbox& box, Lines script) {
    script.push_back("key ESC");
    const auto r = box.Run("REGIOLST", script);
    EXPECT_EQ(r.status, 0) << r.stderrText;
}

bool Contains(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

}  // namespace

TEST(ProvinceEditorRun, ListKeyHelpAndBackToTheMainMenu) {
    auto box = Editor();
    const std::string supplied = box->Read(kList);
    // The cells and record counts expected below hold for twelve records only, so another size
    // ends the test here.
    ASSERT_EQ(supplied.size(), 12u * 66);
    RunEditor(*box, {"dump list", "key TAB", "wait 0.2", "dump help", "text x", "wait 0.2", "dump back"});
    // This Record() is the sandbox's list of what the program started, not the helper above that
    // cuts a record out of the list.
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
    EXPECT_EQ(box->Read(kList), supplied);
    // The arguments are row, first column and number of cells. The list starts on row 7, with the
    // code at column 8 and the text at column 12.
    EXPECT_EQ(box->DumpCells("list", 7, 5, 8), "   DR  D");
    EXPECT_EQ(box->DumpCells("list", 17, 8, 2), "ZH");  // eleven rows: DR .. ZH
    EXPECT_TRUE(Contains(box->DumpRow("list", 18), " Inhoud 12 records "));
    EXPECT_EQ(box->DumpCells("list", 18, 9, 7), "↓─ 1 ──");
    EXPECT_TRUE(Contains(box->DumpRow("help", 7), " Toetsfuncties "));
    EXPECT_TRUE(Contains(box->DumpRow("help", 10), "[SPACE/ENTER] ..... Bewerkingskeuze"));
    EXPECT_TRUE(Contains(box->DumpRow("help", 14), "[A] ..... Afdruk via viewer"));
    EXPECT_TRUE(Contains(box->DumpRow("help", 15), "[ESC] ..... Terug hoofdmenu"));
    // Row 7 held the title of the help box, so an equal row shows that the key x took the box away
    // and the list was drawn again.
    EXPECT_EQ(box->DumpRow("back", 7), box->DumpRow("list", 7));
}

TEST(ProvinceEditorRun, AddingAppendsAndRefusesAPresentCode) {
    auto box = Editor();
    const std::string supplied = box->Read(kList);
    RunEditor(*box, {"text n", "text ut", "key ENTER", "wait 0.2", "dump exists", "text x", "key ESC"});
    EXPECT_EQ(box->DumpCells("exists", 20, 15, 13), " Is aanwezig");
    EXPECT_EQ(box->Read(kList), supplied);

    // This second run works on the same folder, so it also relies on the refused code having left
    // the file alone. The input is typed in lower case and stored as "X1" and "Test".
    RunEditor(*box, {"key DOWN", "text n", "text x1", "key ENTER", "text test", "key ENTER",
                     "wait 0.2", "text j", "wait 0.2", "dump after"});
    EXPECT_EQ(box->Read(kList), supplied + Rec66("X1", "Test"));
    EXPECT_EQ(box->DumpCells("after", 18, 9, 7), "↓─ 2 ──");  // the list position stays
}

TEST(ProvinceEditorRun, ChangeInPlaceAndItsTextComesBackOnNo) {
    auto box = Editor();
    const std::string supplied = box->Read(kList);
    // The n refuses the change and leads back to the text field, so this run needs two ESCs of its
    // own before the one RunEditor adds.
    RunEditor(*box, {"key DOWN", "text w", "key ENTER", "key F5", "text Flevo", "key ENTER",
                     "wait 0.2", "text n", "wait 0.2", "dump again", "key ESC", "key ESC"});
    EXPECT_EQ(box->DumpCells("again", 21, 12, 6), "Flevo·");
    EXPECT_EQ(box->Read(kList), supplied);

    RunEditor(*box, {"key DOWN", "text w", "key ENTER", "key F5", "text Flevo", "key ENTER",
                     "wait 0.2", "text j"});
    const std::string changed = box->Read(kList);
    EXPECT_EQ(Record(changed, 2), Rec66("FL", "Flevo"));
    // Cuts bytes 66 to 131, the changed record, out of both lists; what is left must match byte
    // for byte.
    EXPECT_EQ(changed.substr(0, 66) + changed.substr(132), supplied.substr(0, 66) + supplied.substr(132));
}

TEST(ProvinceEditorRun, DeletionRewritesWithoutTheScratchFile) {
    auto box = Editor();
    const std::string supplied = box->Read(kList);
    std::string hulp;
    // Twenty stale records are more than the list holds, so any use of this file by the deletion
    // would show in the list or in the file itself. The i % 10 keeps each code at two characters.
    for (int i = 0; i < 20; ++i) hulp += Rec66("H" + std::to_string(i % 10), "stale");
    box->Write("HULP.lst", hulp);
    // The first v, on record 3, is answered with ESC and must delete nothing. Two UPs lead back to
    // record 1, which the second v and the j delete.
    RunEditor(*box, {"key DOWN", "key DOWN", "text v", "key ESC", "key UP", "key UP", "text v",
                     "wait 0.2", "dump ask", "text j", "wait 0.2", "dump after"});
    EXPECT_TRUE(Contains(box->DumpRow("ask", 19), " Verwijderen? "));
    EXPECT_EQ(box->Read(kList), supplied.substr(66));
    // Eleven records of 66 bytes are left.
    EXPECT_EQ(box->Read(kList).size(), 726u);
    EXPECT_EQ(box->DumpCells("after", 7, 8, 2), "FL");
    EXPECT_EQ(box->Read("HULP.lst"), hulp);
}

TEST(ProvinceEditorRun, PrintoutGoesToTheViewer) {
    auto box = Editor();
    // The DOWN matters for the last check: without it the list would stand on record 1 anyway.
    RunEditor(*box, {"key DOWN", "text a", "wait 1.5", "dump after"});
    EXPECT_EQ(box->Record(), (Lines{"open-text temp/Regiolst.txt", "start QUAMBEG"}));
    const std::string text = box->Read("temp/Regiolst.txt");
    // 21 bytes of heading, twelve lines of 69 (code, space, 64 of text, line end) and 5 bytes at
    // the end: 21 + 828 + 5 = 854.
    EXPECT_EQ(text.size(), 854u);
    EXPECT_EQ(text.substr(0, 21), "\r\n De provincies \r\n\r\n");
    EXPECT_EQ(text.substr(21, 3), "DR ");
    EXPECT_EQ(text.substr(text.size() - 5), "\r\n\f\r\n");
    EXPECT_EQ(box->DumpCells("after", 18, 9, 7), "↓─ 1 ──");  // from record 1 again
}

TEST(ProvinceEditorRun, ActionMenuByKeysAndMouse) {
    auto box = Editor();
    const std::string supplied = box->Read(kList);
    // The first step types one space, which opens the menu as ENTER does. The second ENTER opens
    // it again for the mouse, whose double click on row 13 chooses the deletion; ESC then declines
    // it.
    RunEditor(*box, {"text  ", "key UP", "key ENTER", "key ENTER", "move 13 35", "wait 0.2",
                     "dump pointed", "dclick 13 35", "wait 0.2", "dump delete", "key ESC"});
    EXPECT_EQ(box->Read(kList), supplied);
    EXPECT_TRUE(Contains(box->DumpRow("pointed", 13), " Verwijderen     "));
    EXPECT_TRUE(Contains(box->DumpRow("delete", 19), " Verwijderen? "));
}

TEST(ProvinceEditorRun, WithoutAListNothingIsCreatedUntilARecordIsStored) {
    auto box = Editor();
    box->Remove(kList);
    // With no records, change, delete and the menu keys must neither hang the run nor create the
    // file.
    RunEditor(*box, {"wait 0.2", "dump empty", "text w", "text v", "text  ", "key ENTER"});
    EXPECT_TRUE(Contains(box->DumpRow("empty", 18), " Inhoud 0 records "));
    EXPECT_FALSE(box->Exists(kList));
    // The folder still has no list here, so storing this record has to create it.
    RunEditor(*box, {"text n", "text ab", "key ENTER", "text Test", "key ENTER", "wait 0.2", "text j"});
    EXPECT_EQ(box->Read(kList), Rec66("AB", "Test"));
}

TEST(ProvinceEditorRun, ListMovesAndClicks) {
    auto box = Editor();
    std::string twenty;
    // Gives the codes AX to TX, all different, so a code on the top row tells which record the
    // window starts at.
    for (int i = 1; i <= 20; ++i) twenty += Rec66(std::string(1, static_cast<char>('A' + i - 1)) + "X", "p");
    box->Write(kList, twenty);
    Lines script;
    // Ten DOWNs bring the cursor from row 7 to row 17, the last of the window, on record 11. The
    // next one moves the window instead, so BX comes on top and record 12 is selected.
    for (int i = 0; i < 10; ++i) script.push_back("key DOWN");
    script.insert(script.end(), {"wait 0.2", "dump row10", "key DOWN", "wait 0.2", "dump scrolled"});
    // Ten UPs reach the top row, then on record 2; the eleventh scrolls back to record 1.
    for (int i = 0; i < 11; ++i) script.push_back("key UP");
    script.insert(script.end(), {"wait 0.2", "dump top"});
    RunEditor(*box, script);
    EXPECT_EQ(box->DumpCells("row10", 18, 9, 8), "↓─ 11 ──");
    EXPECT_EQ(box->DumpCells("scrolled", 7, 8, 2), "BX");
    EXPECT_EQ(box->DumpCells("scrolled", 18, 9, 8), "↕─ 12 ──");
    EXPECT_EQ(box->DumpCells("top", 7, 8, 2), "AX");
    EXPECT_EQ(box->DumpCells("top", 18, 9, 7), "↓─ 1 ──");

    box->Write(kList, twenty.substr(0, 3 * 66));
    // Three records fill rows 7 to 9, so the click on row 15 falls below them and selects record
    // 3. The double click on row 9 hits that record itself and opens its menu.
    RunEditor(*box, {"click 15 20", "wait 0.5", "dump below", "move 9 20", "dclick 9 20", "wait 0.2",
                     "dump menu", "key ESC"});
    EXPECT_EQ(box->DumpCells("below", 18, 9, 7), "── 3 ──");  // the last record, all shown
    EXPECT_TRUE(Contains(box->DumpRow("menu", 8), " Bewerkingskeuze "));
}
