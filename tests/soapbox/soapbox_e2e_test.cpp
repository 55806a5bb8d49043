// Whole runs of the soapbox editor: the files it creates and saves, printing, the limits of the
// text, damaged and unreachable files, and the way back to the main menu.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "e2e.h"

namespace {

using Lines = std::vector<std::string>;

// One record of eleven comma-separated fields. The third names the QSO file, and its stem QUAM2601
// comes back in the names of the state and text files below.
const std::string kWork =
        "\"PA9TST\",\"NH\",\"QUAM2601.QLG\",1,\"A\",\"12\",\"QUAM Test 2026\",\"140226\",\"1200\","
        "\"PA9TST\",\"\"\r\n";
const std::string kState = "Dataquam/QUAM2601.SXT";
const std::string kLines = "Dataquam/QUAM2601.ZSB";
const std::string kCrLf = "\r\n";

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Copies in only the parts the editor needs and writes the settings itself, so no test depends on
// the settings or data in the program folder. The state and text files are left out, because
// several tests check how they come into being.
std::unique_ptr<e2e::Sandbox> NewBox() {
    auto box = std::make_unique<e2e::Sandbox>(
            std::initializer_list<std::string>{"Quamsumm", "Fonts", "Inifiles", "Ormixlogo.png"});
    box->Write("Inifiles/Fontnr.ini", " 18 \r\n 120 \r\n-8 \r\n");
    box->Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box->Write("Inifiles/Werkfile.ini", kWork);
    box->Write("Dataquam/QUAM2601.QLG", "");
    // Write makes the parent folders of a file, so this placeholder is what creates the temp
    // folder that printing writes to.
    box->Write("temp/.keep", "");
    box->Write("QUAMBEG", "stand-in\n");
    std::filesystem::permissions(box->Path("QUAMBEG"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    return box;
}

// A state file: cursor row, column, top line, N and the lines.
std::string StateFile(int row, int column, int top, int n, const Lines& lines) {
    // Numbers have a blank on both sides, so 13 becomes " 13 ". The count n is written as given
    // and is not taken from the lines, which lets a test make a file whose count and contents
    // disagree.
    auto num = [](int v) { return " " + std::to_string(v) + " \r\n"; };
    std::string out = num(row) + num(column) + num(top) + num(n);
    for (const std::string& l : lines) out += l + kCrLf;
    return out;
}

std::string Body(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + kCrLf;
    return out;
}

// "fg/bg" of one cell of a dump.
std::string Attr(const e2e::Sandbox& box, const std::string& dump, int row, int column) {
    return box.DumpCellAttr(dump, row, column);
}

// The column of a text in a dump row (1-based), 0 when absent.
int ColumnOf(const e2e::Sandbox& box, const std::string& dump, int row, const std::string& text) {
    const std::string r = box.DumpRow(dump, row);
    // Compares by screen cell, so characters of more than one byte earlier in the row do not shift
    // the column. The width comes from the byte length of the text, so the text searched for must
    // be plain ASCII.
    for (int c = 1; c <= 80; ++c)
        if (e2e::Cells(r, c, static_cast<int>(text.size())) == text) return c;
    return 0;
}

}  // namespace

// Three runs in one sandbox, each going on from the files of the one before: the first makes the
// state file, the second writes, saves and prints, the third edits at the saved cursor.
TEST(SoapboxRun, WriteSavePrintAndLeave) {
    auto box = NewBox();
    auto r = box->Run("Quamsumm", {"dump menu", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // A missing state file is made at start-up: four " 1 " lines and one empty line.
    EXPECT_EQ(box->Read(kState), " 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n");
    EXPECT_NE(box->DumpRow("menu", 19).find(" Inhoud: 0 regels. "), std::string::npos);
    const int item1 = ColumnOf(*box, "menu", 14, "Naar werkscherm");
    ASSERT_GT(item1, 0);
    // 4/7 is the first item with the highlight on it; without the highlight it shows 7/0, as the
    // pointer test below checks.
    EXPECT_EQ(Attr(*box, "menu", 14, item1), "4/7");
    EXPECT_NE(box->DumpRow("menu", 24).find("\u00b7--\u00b7 \u00b7- ----\u00b7 - \u00b7\u00b7\u00b7 -"),
              std::string::npos);
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});

    // ENTER on the first menu item opens the editor. ESC there brings up the save question and the
    // next ENTER saves and returns to the menu, where two steps down reach the print item. The
    // last ESC leaves the program.
    r = box->Run("Quamsumm", {"key ENTER", "text Hallo wereld", "key ENTER", "text 73 de PA9TST",
                              "dump editor", "key ESC", "key ENTER", "key DOWN", "key DOWN",
                              "key ENTER", "dump printed", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // Only the line the cursor was on is padded when the editor is left: 12 characters and 52
    // blanks make 64. The first line keeps its typed length, and two empty lines follow the text,
    // which makes a count of 4.
    const Lines text{"Hallo wereld", "73 de PA9TST" + Blanks(52), "", ""};
    EXPECT_EQ(box->Read(kLines), " 4 \r\n" + Body(text));
    EXPECT_EQ(box->Read(kState), " 2 \r\n 13 \r\n 1 \r\n 4 \r\n" + Body(text));
    EXPECT_EQ(e2e::Cells(box->DumpRow("editor", 5), 8, 12), "73 de PA9TST");
    EXPECT_NE(box->DumpRow("editor", 23).find(" 2  13 "), std::string::npos);

    // Printed lines move 7 columns to the right, and the rule is as wide as a full text line of
    // 64. After the two lines of text comes one line holding just the margin.
    const std::string margin = Blanks(7), rule = margin + std::string(64, '-');
    EXPECT_EQ(box->Read("temp/Soaptext.prt"),
              Body({"", margin + "SOAPBOX tekst QUAM Test 2026 van PA9TST ", rule,
                    margin + "Hallo wereld", margin + "73 de PA9TST" + Blanks(52), margin, rule}));
    const int item3 = ColumnOf(*box, "printed", 16, "Soapbox afdrukken");
    ASSERT_GT(item3, 0);
    EXPECT_EQ(Attr(*box, "printed", 16, item3), "15/2");
    // The record file is shared by the runs of a sandbox, so the first entry still comes from the
    // run that only opened the menu.
    EXPECT_EQ(box->Record(), (Lines{"start QUAMBEG", "open-text temp/Soaptext.prt", "start QUAMBEG"}));

    // A second run comes back at the saved cursor: "!" lands after the call.
    r = box->Run("Quamsumm", {"key ENTER", "text !", "key ESC", "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // The "!" takes column 13, and the padding drops from 52 to 51 blanks so that the line stays
    // 64 wide.
    EXPECT_EQ(box->Read(kLines),
              " 4 \r\n" + Body({"Hallo wereld", "73 de PA9TST!" + Blanks(51), "", ""}));
}

TEST(SoapboxRun, LeavingWithoutSavingLeavesBothFiles) {
    const std::vector<Lines> ways = {
        {"key ESC", "text X", "key F8"},    // back to editing, then leave without saving
        {"key ESC", "key ESC", "key F8"},   // the same through ESC
        {"key ESC", "text t"},              // back to the menu without saving
        {"key F8"},                         // start over: the menu again
    };
    for (const Lines& way : ways) {
        auto box = NewBox();
        // The cursor is put in column 4, right after "abc", so the typed "def" would show up in
        // the first line if any of these ways saved it.
        const std::string state = StateFile(1, 4, 1, 3, {"abc", "", ""});
        box->Write(kState, state);
        box->Write(kLines, " 3 \r\nabc\r\n\r\n\r\n");
        Lines script{"key ENTER", "text def"};
        script.insert(script.end(), way.begin(), way.end());
        // Each way ends in the menu, so one more ESC leaves the program and starts the main menu
        // just once.
        script.push_back("key ESC");
        auto r = box->Run("Quamsumm", script);
        ASSERT_EQ(r.status, 0) << way[0] << r.stderrText;
        EXPECT_EQ(box->Read(kState), state) << way[0];
        EXPECT_EQ(box->Read(kLines), " 3 \r\nabc\r\n\r\n\r\n") << way[0];
        EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"}) << way[0];
    }
}

TEST(SoapboxRun, ALongWordIsBrokenWithoutLosingACharacter) {
    auto box = NewBox();
    // The 70 letters hold no blank to break at. The first line takes 63 of them, and the other 7
    // go to the next line, padded with 57 blanks because the cursor is there.
    const std::string word = std::string(35, 'a') + std::string(35, 'b');
    auto r = box->Run("Quamsumm", {"key ENTER", "text " + word, "key ESC", "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read(kLines), " 4 \r\n" + Body({word.substr(0, 63), word.substr(63) + Blanks(57), "", ""}));
}

TEST(SoapboxRun, TextStaysOnTheFirst498Lines) {
    auto box = NewBox();
    // 497 short lines, a line of 63 characters and two empty lines make 500, with the full line as
    // number 498.
    Lines text(497, "tekst");
    text.push_back(std::string(63, 'x'));
    text.push_back("");
    text.push_back("");
    box->Write(kState, StateFile(19, 64, 480, 500, text));
    auto r = box->Run("Quamsumm", {"key ENTER", "key DOWN", "key ENTER", "text y", "key ESC",
                                   "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    text[497] = std::string(63, 'x') + " ";  // stored 64 wide when the editor is left
    EXPECT_EQ(box->Read(kLines), " 500 \r\n" + Body(text));

    // A file holding more than 500 lines gives 500 of them.
    Lines many(600, "r");
    box->Write(kState, StateFile(1, 1, 1, 600, many));
    r = box->Run("Quamsumm", {"key ENTER", "key ESC", "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    Lines kept(500, "r");
    kept[0] += Blanks(63);
    EXPECT_EQ(box->Read(kLines), " 500 \r\n" + Body(kept));
}

TEST(SoapboxRun, ADamagedStateFileIsReportedAndNotOverwritten) {
    auto box = NewBox();
    const std::string damaged = StateFile(3, 99, 0, 9, {"een", "twee", "drie"});
    box->Write(kState, damaged);
    auto r = box->Run("Quamsumm", {"dump menu", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read(kState), damaged);
    EXPECT_NE(box->DumpRow("menu", 14).find("Naar werkscherm"), std::string::npos);

    // The first ENTER opens the editor and brings up the report, the second dismisses it. ESC and
    // ENTER then save what could be read.
    r = box->Run("Quamsumm", {"key ENTER", "dump error", "key ENTER", "dump editor", "key ESC",
                              "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const std::string error = box->DumpRow("error", 25);
    EXPECT_NE(error.find("Er is iets fout."), std::string::npos) << error;
    EXPECT_NE(error.find("Elke toets verder."), std::string::npos) << error;
    EXPECT_EQ(e2e::Cells(box->DumpRow("editor", 4), 8, 4), "een ");
    EXPECT_EQ(e2e::Cells(box->DumpRow("editor", 6), 8, 4), "drie");
    // The three lines that were there and two empty ones give 5, in place of the 9 the file
    // claimed.
    EXPECT_EQ(box->Read(kLines).substr(0, 5), " 5 \r\n");
    EXPECT_EQ(box->Read(kState).substr(0, 21), " 3 \r\n 64 \r\n 1 \r\n 5 \r\n");
}

TEST(SoapboxRun, AnUnreachableSoapboxFolderNeverLosesTheText) {
    auto box = NewBox();
    std::filesystem::remove_all(box->Path("Dataquam"));
    // The link points to a folder that does not exist, so the name Dataquam is taken while no file
    // can be opened or made below it. A relative target counts from the folder that holds the
    // link.
    std::filesystem::create_directory_symlink("nergens", box->Path("Dataquam"));
    // Both "text a" lines only dismiss an error report; the text itself is "abc". F8 then leaves
    // the editor without another try at saving.
    auto r = box->Run("Quamsumm", {"key ENTER", "dump load", "text a", "text abc", "key ESC",
                                   "key ENTER", "dump save", "text a", "dump back", "key F8",
                                   "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("load", 25).find("Er is iets fout."), std::string::npos);
    EXPECT_NE(box->DumpRow("save", 25).find("Er is iets fout."), std::string::npos);
    // After the failed save the text is still there to be saved later.
    EXPECT_EQ(e2e::Cells(box->DumpRow("back", 4), 8, 3), "abc");
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
    // The link's target must not have been created as a way round the failure.
    EXPECT_FALSE(std::filesystem::exists(box->Path("nergens")));
}

TEST(SoapboxRun, AMissingSoapboxFolderIsMadeForTheText) {
    auto box = NewBox();
    // Unlike the dangling link above, nothing has the folder's name here, so the program can make
    // it.
    std::filesystem::remove_all(box->Path("Dataquam"));
    auto r = box->Run("Quamsumm", {"key ENTER", "text abc", "key ESC", "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read(kLines), " 3 \r\n" + Body({"abc" + Blanks(61), "", ""}));
    EXPECT_EQ(box->Read(kState).substr(0, 20), " 1 \r\n 4 \r\n 1 \r\n 3 \r\n");
}

TEST(SoapboxRun, NoContestInWorkGoesBackToTheMainMenu) {
    struct Case {
        const char* name;
        std::string work;  // "" for no Werkfile.ini
    } cases[] = {
        {"no Werkfile.ini", ""},
        {"a QSO file name that leaves the folder", "\"PA9TST\",\"NH\",\"..\\X.QLG\",1,\"A\",\"12\",\"T\",\"140226\",\"1200\"\r\n"},
        {"too few fields", "\"PA9TST\",\"NH\"\r\n"},
    };
    for (const Case& c : cases) {
        auto box = NewBox();
        // NewBox has written a valid record, which must go before the case's own record, or none,
        // takes its place.
        box->Remove("Inifiles/Werkfile.ini");
        if (!c.work.empty()) box->Write("Inifiles/Werkfile.ini", c.work);
        // The script is empty because the program goes back without waiting for a key. The dump
        // "final" read below is therefore one that no script line asked for.
        auto r = box->Run("Quamsumm", {});
        ASSERT_EQ(r.status, 0) << c.name << r.stderrText;
        EXPECT_NE(box->DumpRow("final", 25).find("Geen contest in bewerking."), std::string::npos) << c.name;
        EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"}) << c.name;
        // Looks through the whole tree, because a QSO file name with ".." in it could put a state
        // file outside the data folder.
        for (const auto& e : std::filesystem::recursive_directory_iterator(box->Dir()))
            EXPECT_NE(e.path().extension(), ".SXT") << c.name << e.path();
    }
}

// A Werkfile.ini that is there but cannot be read is no missing contest: the help line names the
// file and the cause before the way back.
TEST(SoapboxRun, AnUnreadableContestInWorkIsNamed) {
    auto box = NewBox();
    box->Remove("Inifiles/Werkfile.ini");
    // A folder in the place of the file exists but cannot be read as one. This also works for a
    // test run as root, which permission bits would not stop.
    std::filesystem::create_directory(box->Path("Inifiles/Werkfile.ini"));
    auto r = box->Run("Quamsumm", {});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("final", 25).find("Werkfile.ini niet te lezen: Geen gewoon bestand."), std::string::npos)
        << box->DumpRow("final", 25);
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// The soapbox files it makes in a data folder shared with others get the folder's write bits,
// whatever the user's umask; a file that was there keeps its mode.
TEST(SoapboxRun, NewFilesTakeTheSharedFoldersWriteBits) {
    auto box = NewBox();
    // The text file is there beforehand with mode 0600, while the state file is left for the run
    // to make, so one run covers both rules.
    box->Write(kLines, " 2 \r\n\r\n\r\n");
    ::chmod(box->Path(kLines).c_str(), 0600);
    ::chmod(box->Path("Dataquam").c_str(), 0777);
    // A child process inherits the umask, so the program starts with 077, which by itself would
    // cut a new file down to 0600. It is put back right after the run, before the assertions can
    // end the test.
    const mode_t oldMask = ::umask(077);
    auto r = box->Run("Quamsumm", {"key ENTER", "text abc", "key ESC", "key ENTER", "key ESC"});
    ::umask(oldMask);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    auto mode = [&](const std::string& rel) {
        struct stat st {};
        ::stat(box->Path(rel).c_str(), &st);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(kState), 0666u);
    EXPECT_EQ(mode(kLines), 0600u);
}

TEST(SoapboxRun, TheMenuHighlightFollowsThePointer) {
    auto box = NewBox();
    // The script has no arrow key, so ENTER can only reach the print item through the highlight
    // that the pointer moved. The record below proves that it printed.
    auto r = box->Run("Quamsumm", {"move 16 40", "dump moved", "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const int item3 = ColumnOf(*box, "moved", 16, "Soapbox afdrukken");
    ASSERT_GT(item3, 0);
    EXPECT_EQ(Attr(*box, "moved", 16, item3), "15/2");
    const int item1 = ColumnOf(*box, "moved", 14, "Naar werkscherm");
    EXPECT_EQ(Attr(*box, "moved", 14, item1), "7/0");
    EXPECT_EQ(box->Record(), (Lines{"open-text temp/Soaptext.prt", "start QUAMBEG"}));
}

TEST(SoapboxRun, AMissingMainMenuProgramGetsTheRunTimesReport) {
    auto box = NewBox();
    box->Remove("QUAMBEG");
    auto r = box->Run("Quamsumm", {"key ESC", "key ENTER"});
    // Status 2 sets this end apart from an ordinary return to the main menu, which gives 0.
    EXPECT_EQ(r.status, 2) << r.stderrText;
}

TEST(SoapboxRun, PrintFromTheEditorAndANewTextThatIsNotSaved) {
    auto box = NewBox();
    auto r = box->Run("Quamsumm", {"key ENTER", "text abc", "key CTRL+P", "text d", "key ESC",
                                   "key ENTER", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // Ctrl+P saved before printing, and the editing screen came back at the saved cursor.
    EXPECT_EQ(e2e::SplitLines(box->Read("temp/Soaptext.prt")).at(3), Blanks(7) + "abc");
    EXPECT_EQ(box->Read(kLines), " 3 \r\n" + Body({"abcd" + Blanks(60), "", ""}));
    EXPECT_EQ(box->Record(), (Lines{"open-text temp/Soaptext.prt", "start QUAMBEG"}));

    // A new text starts empty; left without saving, the saved text comes back.
    r = box->Run("Quamsumm", {"key DOWN", "key ENTER", "text j", "dump new", "text xyz", "key F8",
                              "key ENTER", "dump old", "key ESC", "text t", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(e2e::Cells(box->DumpRow("new", 4), 8, 4), Blanks(4));
    EXPECT_EQ(e2e::Cells(box->DumpRow("old", 4), 8, 4), "abcd");
    EXPECT_EQ(box->Read(kLines), " 3 \r\n" + Body({"abcd" + Blanks(60), "", ""}));
}
