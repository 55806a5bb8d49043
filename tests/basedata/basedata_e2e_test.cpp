// Whole scripted runs of the base-data change program: change and save, leave unchanged, every
// way back, the printout and saving with no contest in work.
#include <gtest/gtest.h>

#include <memory>

#include "fixture.h"

using namespace bdtest;

namespace {

// The file name carries an old folder on purpose: a save writes the bare name, while a run that
// saves nothing must leave the folder in place.
const std::string kWork =
    "\"PA3ABC\",\"NH\",\"D:\\OUD\\QUAM2601.QLG\",2,\"A\",\"01\",\"QUAM contest 2026\","
    "\"140226\",\"1200\",\"PA3ABC PD0XYZ\",\"\"\r\n";
const std::string kStation = "\"Jan Jansen\"\r\n\"01\"\r\n\"Dorpsstraat 1\"\r\n\"1234 AB AMSTERDAM\"\r\n";
const std::string kManager = "\"Piet Puk\"\r\n\"Log@example.org\"\r\n\"Laan 2\"\r\n\"5678 CD ERGENS\"\r\n";
// The content means nothing; the tests compare it to show that the QSO file is never rewritten.
const std::string kLog(82, 'q');

// Each call builds a fresh sandbox owned by the caller, so no run sees what an earlier one left.
// Werkfile.ini and the .INF start with the same line, which lets a test see whether a save kept
// the two in step.
std::unique_ptr<e2e::Sandbox> NewBox() {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"QUAMWIJZ"});
    BaseFolder(*box);
    box->Write("Inifiles/Werkfile.ini", kWork);
    box->Write("Dataquam/QUAM2601.INF", kWork);
    box->Write("Dataquam/QUAM2601.QLG", kLog);
    box->Write("Inifiles/zaadres.ini", kStation);
    box->Write("Inifiles/cmadres.ini", kManager);
    return box;
}

// The files are compared byte for byte with what NewBox wrote. A test that changes or removes one
// of them first has to make its own checks.
void ExpectUnchanged(const e2e::Sandbox& box) {
    EXPECT_EQ(box.Read("Inifiles/Werkfile.ini"), kWork);
    EXPECT_EQ(box.Read("Dataquam/QUAM2601.INF"), kWork);
    EXPECT_EQ(box.Read("Dataquam/QUAM2601.QLG"), kLog);
    EXPECT_EQ(box.Read("Inifiles/zaadres.ini"), kStation);
    EXPECT_EQ(box.Read("Inifiles/cmadres.ini"), kManager);
}

// From the menu through every field with Enter; the title and start time changed on the way.
std::vector<std::string> ChangeTitleAndTime() {
    // The form has no field 4: five Enters pass fields 1, 2, 3, 5 and 6 and reach the title, field
    // 7. F5 empties a field before the new text, and one Enter between the two changes accepts the
    // date, field 8. The Enters for 10 to 19 end at the question whether to save, which the caller
    // answers.
    std::vector<std::string> keys = {"key W"};
    for (int field : {1, 2, 3, 5, 6}) keys.push_back(field ? "key ENTER" : "");
    for (const char* k : {"key F5", "text Nieuwe titel", "key ENTER", "key ENTER", "key F5",
                          "text 0930", "key ENTER"})
        keys.push_back(k);
    for (int field = 10; field <= 19; ++field) keys.push_back("key ENTER");
    return keys;
}

// A braced list cannot be an operand in C++, so the callers spell out the vector type around their
// keys. The left side is taken by value, which leaves the caller's list as it was and lets sums be
// chained.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// "J" answers the question and saves. No key follows: the message closes by itself within the wait
// and the program goes on to start QUAMBEG.
TEST(BaseDataRun, ChangedTitleAndStartTimeAreSaved) {
    auto box = NewBox();
    box->Write("Inifiles/Links.ini", "vereniging.test\r\nquam.test\r\nmaker@vereniging.test\r\n");
    const auto r = box->Run("QUAMWIJZ", ChangeTitleAndTime() + std::vector<std::string>{"key J"} +
                                            Dump("saved") + std::vector<std::string>{"wait 3"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // Three things differ from kWork: the title, the start time and the file name, which has lost
    // its folder.
    const std::string line =
        "\"PA3ABC\",\"NH\",\"QUAM2601.QLG\",2,\"A\",\"01\",\"Nieuwe titel\",\"140226\","
        "\"0930\",\"PA3ABC PD0XYZ\",\"\"\r\n";
    EXPECT_EQ(box->Read("Inifiles/Werkfile.ini"), line);
    EXPECT_EQ(box->Read("Dataquam/QUAM2601.INF"), line);
    EXPECT_EQ(box->Read("Dataquam/QUAM2601.QLG"), kLog);
    EXPECT_EQ(box->Read("Inifiles/zaadres.ini"), kStation);
    EXPECT_EQ(box->Read("Inifiles/cmadres.ini"), kManager);
    EXPECT_TRUE(Contains(box->DumpRow("saved", 13), "Basisinstellingen zijn gewijzigd"));
    EXPECT_TRUE(Contains(box->DumpRow("saved", 25), "maker@vereniging.test"));  // the links setting
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// A save that fails part-way leaves the contest's files in step: Werkfile.ini and the .INF
// both keep the old line, and no other file changes or appears.
TEST(BaseDataRun, AFailedSaveLeavesEveryFileAsItWas) {
    for (const SaveFailure& failure : kSaveFailures) {
        auto box = NewBox();
        // The snapshot is taken before PrepareSaveFailure works on the box, so it holds the state
        // that NewBox wrote.
        const auto before = SavedFolders(*box);
        e2e::RunOptions o;
        std::string why;
        // GTEST_SKIP returns from the test body, so a failure that cannot be set up here also ends
        // the loop for those behind it in the list.
        if (!PrepareSaveFailure(*box, failure, o, why)) GTEST_SKIP() << failure.what << ": " << why;
        const auto r = box->Run("QUAMWIJZ", ChangeTitleAndTime() + std::vector<std::string>{"key J"} +
                                                Dump("failed") + std::vector<std::string>{"wait 3", "key ESC"},
                                o);
        ExpectNothingSaved(*box, before, failure, r, 13);
    }
}

TEST(BaseDataRun, LeavingWithoutConfirmingChangesNothing) {
    // The second way fills in the whole form and then answers the question with F10 instead of
    // "J", so the new title and time must be dropped. The ESC after it leaves the menu.
    const std::vector<std::vector<std::string>> ways = {
        {"key W", "text PA9ZZZ", "key ESC", "key ESC"},           // ESC in field 1: restart
        ChangeTitleAndTime() + std::vector<std::string>{"key F10", "key ESC"},
        {"key W", "key F5", "text @", "key ENTER"},                // "@": ends, starts nothing
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        auto box = NewBox();
        const auto r = box->Run("QUAMWIJZ", ways[i]);
        EXPECT_EQ(r.status, 0) << i << r.stderrText;
        ExpectUnchanged(*box);
        // The "@" way is known by its place in the list, index 2. A new way put before it would
        // need this number changed too.
        EXPECT_EQ(box->Record(), i == 2 ? Lines{} : Lines{"start QUAMBEG"}) << i;
    }
}

// The word has to be exactly "TCAB" to lead back to QUAMTCAB: small letters or a word behind it
// give QUAMBEG, as does no word. The TCAB cases also show that ESC, another key, F10 and a double
// click leave the menu by the same route.
TEST(BaseDataRun, TheWayBackFollowsTheCommandWord) {
    struct {
        const char* word;
        std::vector<std::string> keys;
        const char* record;
    } cases[] = {
        {"TCAB", {"key ESC"}, "start QUAMTCAB"},
        {"TCAB", {"key X"}, "start QUAMTCAB"},
        {"TCAB", {"key F10"}, "start QUAMTCAB"},
        {"TCAB", {"wait 0.5", "dclick 24 70"}, "start QUAMTCAB"},
        {"tcab", {"key ESC"}, "start QUAMBEG"},
        {"TCAB X", {"key ESC"}, "start QUAMBEG"},
        {"", {"key ESC"}, "start QUAMBEG"},
        {"", {"close", "key ESC"}, "start QUAMBEG"},  // the close button does not end it
    };
    for (const auto& c : cases) {
        auto box = NewBox();
        e2e::RunOptions o;
        o.word = c.word;
        const auto r = box->Run("QUAMWIJZ", c.keys, o);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Record(), Lines{c.record}) << c.word;
        ExpectUnchanged(*box);
    }
}

// The dump is taken after the viewer was called and before ESC, so it shows that the program went
// on running. The record keeps the order: first the viewer, then QUAMBEG.
TEST(BaseDataRun, PrintoutIsHandedToTheViewerAndTheMenuComesBack) {
    auto box = NewBox();
    const auto r = box->Run("QUAMWIJZ", {"key a", "wait 0.5", "dump again", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), (Lines{"open-text temp/basafdrk.prt", "start QUAMBEG"}));
    EXPECT_TRUE(Contains(box->DumpRow("again", 25), "Afdruk Wijzigen ESCterug"));
    const auto lines = e2e::SplitLines(box->Read("temp/basafdrk.prt"));
    ASSERT_EQ(lines.size(), 25u);
    // Two empty lines open the printout, which puts the title at index 2.
    EXPECT_EQ(box->Read("temp/basafdrk.prt").substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(lines[2], "             Basisgegevens van QUAM contest 2026");
    // The labels are set flush right before the colon: 7 blanks and the 12 letters of
    // "Stationscall" put it at offset 19, as do 11 blanks and the 8 letters of "Filenaam".
    for (int i = 4; i <= 14; ++i) EXPECT_EQ(lines[i].find(':'), 19u) << lines[i];
    EXPECT_EQ(lines[4], "       Stationscall: PA3ABC");
    // The stored name "D:\OUD\QUAM2601.QLG" is printed without its folder and extension.
    EXPECT_EQ(lines[7], "           Filenaam: QUAM2601");
    EXPECT_EQ(lines[8], "         Schermklok: 2");
    EXPECT_EQ(lines[12], "       Aanvangstijd: 1200 UTC");
    EXPECT_EQ(lines[15], "     Postcode: 1234 AB AMSTERDAM");
    EXPECT_EQ(lines[16], "        Operators: PA3ABC PD0XYZ");
    EXPECT_EQ(lines[19], "    Contestmanager : Piet Puk");
    EXPECT_EQ(lines[20], "            E-mail : Log@example.org");
    EXPECT_EQ(lines[22], "     Postcode: 5678 CD ERGENS");
    // The expected date and time are fixed, so the sandbox has to run the program on a fixed
    // clock.
    EXPECT_EQ(lines[24], "     Afgedrukt d.d. 14-02-2026  Tijd: 12:30");
    ExpectUnchanged(*box);
}

// Without Werkfile.ini the form opens with empty values but can still be filled in to the end. The
// refusal comes at "J", when there is no contest to save to.
TEST(BaseDataRun, NoContestInWorkSavesNothing) {
    auto box = NewBox();
    box->Remove("Inifiles/Werkfile.ini");
    // Empty values: the category and province must be chosen before the form can go on.
    std::vector<std::string> keys = {"key W", "text PA3ABC", "key ENTER", "text A", "key ENTER",
                                     "text NH", "key ENTER"};
    for (const char* k : {"key ENTER", "key ENTER", "key ENTER", "text 140226", "key ENTER"})
        keys.push_back(k);  // clock mode, section, title; the date has no default here
    // The start time is accepted with Enter as well, so this loop begins at field 9, one earlier
    // than in ChangeTitleAndTime.
    for (int field = 9; field <= 19; ++field) keys.push_back("key ENTER");
    const auto r = box->Run("QUAMWIJZ", keys + std::vector<std::string>{"key J"} +
                                            Dump("refused") +
                                            std::vector<std::string>{"wait 3", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("refused", 13), "Geen contest in bewerking: niets opgeslagen."));
    EXPECT_FALSE(box->Exists("Inifiles/Werkfile.ini"));
    // An empty contest name with the extension behind it would give this file, so its absence
    // shows that no save was tried under an empty name.
    EXPECT_FALSE(box->Exists("Dataquam/.INF"));
    EXPECT_EQ(box->Read("Inifiles/zaadres.ini"), kStation);
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// Two wheel steps sent without a pause bring the form from field 1 to the category, field 2, and
// one step the other way brings it back. The first ESC then leaves the form and the second the
// program.
TEST(BaseDataRun, OneWheelTurnMovesOneField) {
    auto box = NewBox();
    const auto r = box->Run("QUAMWIJZ", std::vector<std::string>{"key W", "wait 0.5", "wheel 1",
                                                                 "wheel 1"} +
                                            Dump("down") +
                                            std::vector<std::string>{"wheel -1"} + Dump("up") +
                                            std::vector<std::string>{"key ESC", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("down", 25), "Keuze categorie"));
    EXPECT_TRUE(Contains(box->DumpRow("up", 25), "Stationscall waarmee wordt gewerkt."));
    ExpectUnchanged(*box);
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// Enter goes to the category field and F1 opens its list. The spot "[ENTER]" fills columns 53 to
// 59, so the double click at 59 tests its right edge. Choosing moves on to the province, field 3,
// and four ESCs lead through fields 2 and 1 and the menu to the end.
TEST(BaseDataRun, PickerOfTheChangeForm) {
    auto box = NewBox();
    const auto r = box->Run(
        "QUAMWIJZ", std::vector<std::string>{"key W", "key ENTER", "key F1", "wait 0.5",
                                             "move 24 53"} +
                        Dump("picker") + std::vector<std::string>{"dclick 24 59"} +
                        Dump("chosen") +
                        std::vector<std::string>{"key ESC", "key ESC", "key ESC", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("picker", 20), " Inhoud 2 records─"));
    EXPECT_EQ(box->DumpCells("picker", 24, 53, 7), "[ENTER]");
    // A double click on the spot's last column chooses the selected (first) row.
    EXPECT_EQ(box->DumpCells("chosen", 6, 20, 18), "A   Enkel operator");
    EXPECT_TRUE(Contains(box->DumpRow("chosen", 25), "Keuze provincie"));
    ExpectUnchanged(*box);
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// A refused value keeps its field open, so the next F5 and text go to the same field. 310226 is no
// day and 2460 no time, while 150226 is taken and shown with its weekday.
TEST(BaseDataRun, DateAndStartTimeMustBeReal) {
    auto box = NewBox();
    std::vector<std::string> keys = {"key W"};
    for (int field : {1, 2, 3, 5, 6, 7}) keys.push_back(field ? "key ENTER" : "");
    keys = keys + std::vector<std::string>{"key F5", "text 310226", "key ENTER"} + Dump("date") +
           std::vector<std::string>{"key F5", "text 150226", "key ENTER", "key F5", "text 2460",
                                    "key ENTER"} +
           Dump("time");
    // From the start time, field 9, eight ESCs pass back through 8, 7, 6, 5, 3, 2 and 1 to the
    // menu, and the ninth ends the program.
    for (int i = 0; i < 9; ++i) keys.push_back("key ESC");  // field by field back to the menu
    const auto r = box->Run("QUAMWIJZ", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("date", 12, 27, 21), " Ingeven als ddmmjj");  // 31 February
    EXPECT_TRUE(Contains(box->DumpRow("date", 25), "Aanvangsdatum QUAM contest ddmmjj."));
    EXPECT_EQ(box->DumpCells("time", 12, 27, 20), " > Zo 15 Feb 2026 <");
    EXPECT_TRUE(Contains(box->DumpRow("time", 25), "Aanvangstijd in HHMM (UTC)"));  // edited again
    ExpectUnchanged(*box);
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// A stored title longer than its field is shown whole when the field opens; once the edit ends
// the field shows the kept value and nothing of the rest.
TEST(BaseDataRun, AnOverlongTitleLeavesNothingBehindTheField) {
    auto box = NewBox();
    std::string work = kWork;
    // The 17 characters of the old title give way to 37. The edit keeps the first 25, "QUAM
    // contest 2026 met een", so End and eight backspaces take off " met een" and leave the old
    // title again.
    work.replace(work.find("QUAM contest 2026"), 17, "QUAM contest 2026 met een lange titel");
    box->Write("Inifiles/Werkfile.ini", work);
    std::vector<std::string> keys = {"key W"};
    keys.insert(keys.end(), 5, "key ENTER");  // fields 1, 2, 3, 5 and 6 to the title
    keys.push_back("key END");
    keys.insert(keys.end(), 8, "key BKSP");
    keys = keys + std::vector<std::string>{"key ENTER"} + Dump("shortened") +
           std::vector<std::string>(9, "key ESC");
    const auto r = box->Run("QUAMWIJZ", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // The 60 cells reach well past the field, so any leftover of "lange titel" behind it would
    // make the comparison fail.
    EXPECT_EQ(box->DumpCells("shortened", 11, 20, 60), "QUAM contest 2026");
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}
