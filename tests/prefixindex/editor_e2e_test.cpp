// Whole scripted runs of the prefix index editor on a four-record index.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "e2e.h"

namespace {

using Lines = std::vector<std::string>;

// Returns exactly n bytes: n blanks are added first and the result is cut at n, so a short text is
// filled on the right and a long one loses its end. Pad("DL", 13) is "DL" and eleven blanks.
std::string Pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// One 60-byte index record: key 13, info 35, bearing 3, continent 3, CQ 2, ITU 2, spare 2.
std::string Rec60(const std::string& key, const std::string& info, const std::string& bearing,
                  const std::string& cont, const std::string& cq, const std::string& itu,
                  const std::string& spare) {
    return Pad(key, 13) + Pad(info, 35) + Pad(bearing, 3) + Pad(cont, 3) + Pad(cq, 2) + Pad(itu, 2) +
           Pad(spare, 2);
}

// The only record with filled spare bytes, so an edit or deletion of another record that disturbed
// them would show in the comparison of the whole file.
const std::string kZa = Rec60("ZA", "Albanie", "135", "EU", "15", "28", "xx");
const std::string kDefault = Rec60("0", "Onbekend prefix", "-", "", "", "", "");
const std::string kDl = Rec60("DL", "Duitsland", " 80", "EU", "14", "28", "");
const std::string kPa = Rec60("PA", "Nederland", "-", "EU", "14", "27", "");
// The file order is ZA, 0, DL, PA (records 1 to 4), while the key order is 0, DL, PA, ZA. The two
// differ on purpose of the checks: a list position is not a record number here.
const std::string kFour = kZa + kDefault + kDl + kPa;
const char* kIndex = "Inifiles/Indexfle.ini";

// One entry of Inifiles/Index.ini: the key in 13 bytes, then the record number in two bytes, low
// byte first. The high byte is fixed at zero, so this serves only for numbers up to 255.
std::string KeyRecord(const std::string& key, int record) {
    return Pad(key, 13) + static_cast<char>(record) + '\0';
}

// The editor's folder: its binary, the fonts, temp, and the index given.
std::unique_ptr<e2e::Sandbox> Editor(const std::string& index = kFour) {
    // The list is spelled out as an initializer_list because make_unique cannot deduce a type from
    // bare braces.
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"INDEXEN", "QUAMBEG", "Fonts"});
    std::filesystem::create_directories(box->Path("temp"));
    std::filesystem::create_directories(box->Path("Inifiles"));
    // An empty text means no index file at all, not a file of zero bytes.
    if (!index.empty()) box->Write(kIndex, index);
    return box;
}

// Every run ends through the menu's "E", so a run that got stuck shows as status 3. A dump
// waits a moment: a field reads the mouse right after its key, before it has drawn what follows.
Lines RunEditor(e2e::Sandbox& box, Lines script, int expectStatus = 0) {
    // The caller's script has to leave the editor where ESC opens the menu. A second call on the
    // same box works on the files that the first run left there.
    script.insert(script.end(), {"key ESC", "text e"});
    const auto r = box.Run("INDEXEN", script);
    EXPECT_EQ(r.status, expectStatus) << r.stderrText;
    return box.Record();
}

bool Contains(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

}  // namespace

TEST(IndexEditorRun, BrowseInKeyOrderAndBackToTheMainMenu) {
    auto box = Editor();
    EXPECT_EQ(RunEditor(*box, {"dump browse"}), Lines{"start QUAMBEG"});
    // The key file is sorted by key, and each number still points at the place in the index file:
    // "0" comes first but is record 2.
    EXPECT_EQ(box->Read("Inifiles/Index.ini"),
              KeyRecord("0", 2) + KeyRecord("DL", 3) + KeyRecord("PA", 4) + KeyRecord("ZA", 1));
    EXPECT_EQ(box->Read(kIndex), kFour);
    EXPECT_EQ(box->DumpCells("browse", 1, 2, 20), "Za 14 Feb 2026.Wk 07");
    // The list starts on row 4. The length counts screen cells, not bytes, so the line-drawing
    // character is one of the 24.
    EXPECT_EQ(box->DumpCells("browse", 4, 5, 24), "0             │ Onbekend");
    EXPECT_EQ(box->DumpCells("browse", 7, 5, 72),
              "ZA            │ Albanie                             │ 135 │ EU │ 15 │ 28");
    // Row 22 repeats the selected entry, which is the first one at the start.
    EXPECT_EQ(box->DumpCells("browse", 22, 5, 24), "0             │ Onbekend");
    EXPECT_TRUE(Contains(box->DumpRow("browse", 20), " Inhoud 4 records "));
    EXPECT_EQ(box->DumpCells("browse", 20, 8, 8), "── 1 ───");  // the mark, then the number
    EXPECT_EQ(box->DumpCells("browse", 8, 5, 3), "───");  // the rule after a short list

    // A click selects a row, a double click on the selected row opens the menu, whose Up from
    // the first item goes round to "Einde programma".
    auto box2 = Editor();
    // Row 6 is the third list row, PA. Run is called directly because this script leaves through
    // the menu by itself and must not get the closing keys of RunEditor.
    const auto r = box2->Run("INDEXEN", {"click 6 20", "wait 0.5", "dump clicked", "move 6 20",
                                         "dclick 6 20", "wait 0.2", "dump menu", "key UP", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box2->DumpCells("clicked", 22, 5, 2), "PA");
    // The number is the position in the list: PA is third there, though it is record 4 in the
    // file.
    EXPECT_EQ(box2->DumpCells("clicked", 20, 8, 8), "── 3 ───");
    EXPECT_TRUE(Contains(box2->DumpRow("menu", 8), " Bewerkingskeuze "));
    EXPECT_EQ(box2->Record(), Lines{"start QUAMBEG"});
}

TEST(IndexEditorRun, PrintoutGoesToTheViewer) {
    auto box = Editor();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(RunEditor(*box, {"text a", "wait 3"}), (Lines{"open-text temp/QUAMindx", "start QUAMBEG"}));
    const std::string eol = "\r\n";
    const std::string text = box->Read("temp/QUAMindx");
    // Two line ends (4), the heading of 76 with its line end (78), four entries of 74 with theirs
    // (304), the rule (78) and the date with two line ends (24) make 488. The first entry
    // therefore starts at 4 + 78 = 82.
    EXPECT_EQ(text.size(), 488u);
    EXPECT_EQ(text.substr(0, 4), eol + eol);
    EXPECT_EQ(text.substr(82, 74),
              "0             | Onbekend prefix                     | -   |    |    |    |");
    EXPECT_EQ(text.substr(text.size() - 24), "Za 14 Feb 2026.Wk 07" + eol + eol);
}

TEST(IndexEditorRun, ExactCallEntryIsAppended) {
    auto box = Editor();
    RunEditor(*box, {"text c", "text pa9tst", "key ENTER", "wait 0.2", "dump found", "text i", "text Testclub",
               "key ENTER", "text j"});
    // The typed call is stored in capitals with "&" behind it. Bearing, continent and zones are
    // copied from PA, the entry that the look-up found; only the info text is the typed one.
    EXPECT_EQ(box->Read(kIndex), kFour + Rec60("PA9TST&", "Testclub", "-", "EU", "14", "27", ""));
    EXPECT_EQ(box->DumpCells("found", 12, 21, 20), "Index: PA");
    EXPECT_EQ(box->DumpCells("found", 13, 21, 16), " Info: Nederland");
    EXPECT_EQ(box->DumpCells("found", 10, 40, 16), "[I]nbrengen call");
}

TEST(IndexEditorRun, ExistingKeyIsRefusedAndAChangeIsWrittenInPlace) {
    auto box = Editor();
    // The key is typed in small letters and still collides with DL, so the comparison is made on
    // the capitals.
    RunEditor(*box, {"text n", "text dl", "key ENTER", "wait 0.2", "dump exists", "text x", "key ESC"});
    EXPECT_TRUE(Contains(box->DumpRow("exists", 17), " Index DL is aanwezig "));
    EXPECT_EQ(box->Read(kIndex), kFour);

    // DL is the second row: its info text gets a word more; the spare bytes are written blank.
    RunEditor(*box, {"key DOWN", "text w", "key ENTER", "key END", "text  BRD", "key ENTER", "key ENTER",
               "key ENTER", "key ENTER", "key ENTER", "wait 0.2", "dump confirm", "text j", "wait 0.2", "dump after"});
    EXPECT_EQ(box->Read(kIndex), kZa + kDefault + Rec60("DL", "Duitsland BRD", " 80", "EU", "14", "28", "") + kPa);
    EXPECT_TRUE(Contains(box->DumpRow("confirm", 17), " Gegevens in orde? [J]a "));
    EXPECT_EQ(box->DumpCells("after", 5, 21, 13), "Duitsland BRD");  // same place in the list
}

TEST(IndexEditorRun, DefaultEntryStaysAndADeletionRewritesTheIndex) {
    auto box = Editor();
    std::string hulp;
    // Seven records are more than the index will hold after the deletion, so any use of HULP as a
    // work file, even a partial overwrite, would change its bytes.
    for (int i = 0; i < 7; ++i) hulp += Rec60("H" + std::to_string(i), "stale", "", "", "", "", "");
    box->Write("HULP", hulp);
    // The selection starts on "0", where deletion is refused; one row down is DL, which goes after
    // the "j".
    RunEditor(*box, {"text v", "wait 0.2", "dump default", "text x", "key DOWN", "text v", "text j"});
    EXPECT_TRUE(Contains(box->DumpRow("default", 19), " Standaardindex 0: niet te verwijderen "));
    EXPECT_EQ(box->Read(kIndex), kZa + kDefault + kPa);
    // Records behind the deleted one move up a place: PA goes from 4 to 3, while "0" and ZA, which
    // stood before DL, keep 2 and 1.
    EXPECT_EQ(box->Read("Inifiles/Index.ini"), KeyRecord("0", 2) + KeyRecord("PA", 3) + KeyRecord("ZA", 1));
    EXPECT_EQ(box->Read("HULP"), hulp);

    // Nor can a change take the last "0" its key.
    RunEditor(*box, {"text w", "text x", "key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER",
               "key ENTER", "text j", "wait 0.2", "dump kept", "text x"});
    EXPECT_TRUE(Contains(box->DumpRow("kept", 17), " Standaardindex 0: niet te verwijderen "));
    EXPECT_EQ(box->Read(kIndex), kZa + kDefault + kPa);
}

TEST(IndexEditorRun, SearchNarrowsTheList) {
    auto box = Editor();
    RunEditor(*box, {"key F1", "text pa", "key ENTER", "wait 0.2", "dump hits", "key F1", "text zzz", "key ENTER",
               "wait 0.2", "dump none", "text x", "key ESC"});
    // Only PA matches, and it moves to the first list row.
    EXPECT_TRUE(Contains(box->DumpRow("hits", 20), " Inhoud 1 records "));
    EXPECT_EQ(box->DumpCells("hits", 4, 5, 2), "PA");
    EXPECT_EQ(box->DumpCells("none", 19, 41, 15), " Niet gevonden");
    // Four entries of 15 bytes each.
    EXPECT_EQ(box->Read("Inifiles/Index.ini").size(), 60u);  // ESC in the search: all again
    RunEditor(*box, {"key F1", "text pa", "key ENTER"});
    // Leaving with the list still narrowed keeps only the hit in the key file, with its number in
    // the index file and not its place among the hits.
    EXPECT_EQ(box->Read("Inifiles/Index.ini"), KeyRecord("PA", 4));
}

TEST(IndexEditorRun, WithoutAnIndexNothingIsCreatedAndLookUpsEnd) {
    auto box = Editor("");
    // Change and delete are tried while there is no entry to act on; the run must still reach the
    // menu and end with status 0.
    RunEditor(*box, {"text w", "text v", "text  ", "text w", "text c", "text XX1XX", "key ENTER",
               "wait 0.2", "dump blank", "text i", "key ESC"});
    EXPECT_FALSE(box->Exists(kIndex));
    EXPECT_EQ(box->DumpCells("blank", 12, 21, 20), "Index:");
    // Nothing was found, so the offer to add the call is absent and the "i" that follows has no
    // effect on the index.
    EXPECT_EQ(box->DumpCells("blank", 10, 40, 16), "");

    box->Write(kIndex, kZa + kDl + kPa);  // no default entry
    // Q1QQ begins with none of ZA, DL and PA, and without a "0" there is nothing to fall back on,
    // so the look-up stays as blank as with no index.
    RunEditor(*box, {"text c", "text Q1QQ", "key ENTER", "wait 0.2", "dump none", "text i", "key ESC"});
    EXPECT_EQ(box->DumpCells("none", 13, 21, 20), " Info:");
    EXPECT_EQ(box->DumpCells("none", 10, 40, 16), "");
    EXPECT_EQ(box->Read(kIndex), kZa + kDl + kPa);
}

TEST(IndexEditorRun, AFullIndexTakesNoFurtherEntry) {
    std::string full;
    // 32767 is the largest number a signed 16-bit record number can hold. The first key is PA so
    // that the look-up of pa1abc below finds a prefix and can offer the call entry.
    for (int i = 0; i < 32767; ++i) full += Rec60(i == 0 ? "PA" : "K" + std::to_string(i), "x", "", "", "", "", "");
    auto box = Editor(full);
    // Both ways to add an entry are tried: a new one from the list, and an exact call from the
    // look-up.
    RunEditor(*box, {"text n", "wait 0.2", "dump refused", "text x", "text c", "text pa1abc", "key ENTER", "text i",
               "wait 0.2", "dump refused2", "text x"});
    EXPECT_TRUE(Contains(box->DumpRow("refused", 17), " Index is vol: 32767 records "));
    EXPECT_TRUE(Contains(box->DumpRow("refused2", 17), " Index is vol: 32767 records "));
    EXPECT_EQ(std::filesystem::file_size(box->Path(kIndex)), 32767u * 60);
}
