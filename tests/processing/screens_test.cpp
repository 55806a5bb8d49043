// The screens of the deletion, the edit, the prints and exports, the multiplier list and the
// time graph, driven by scripted input against a small log.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "processing/delete_screen.h"
#include "processing/edit_screen.h"
#include "processing/multiplier_list_screen.h"
#include "processing/print_screens.h"
#include "processing/time_graph_screen.h"
#include "e2e.h"
#include "file_size_limit.h"
#include "screens_fixture.h"

using namespace processing;

namespace {

// The calls, times and multipliers all differ, so a lost, moved or mixed-up record shows in the
// bytes. The multipliers include -1 and 1000.
const QsoRecord kA = Qso("PA1A", "0001", 3), kB = Qso("PA1B", "0002", -1), kC = Qso("PA1C", "0003", 1000),
                kD = Qso("PA1D", "0004");

}  // namespace

// --- Deletion ------------------------------------------------------------------------------------

TEST_F(ProcessingScreens, DeletionOnlyAfterJ) {
    struct Case {
        std::vector<std::string> script;
        DeleteOutcome outcome;
    };
    // Both letter cases of J delete. The double clicks on two places of the screen cancel just as
    // N and ESC do.
    const Case cases[] = {
        {{"text j"}, DeleteOutcome::Deleted},
        {{"text J"}, DeleteOutcome::Deleted},
        {{"text n"}, DeleteOutcome::Cancelled},
        {{"key ESC"}, DeleteOutcome::Cancelled},
        {{"dclick 2 75"}, DeleteOutcome::Cancelled},
        {{"dclick 23 63"}, DeleteOutcome::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script[0]);
        Log({kA, kB, kC, kD});
        Script(c.script);
        // The record is read before the question is asked, and DeleteQso gets that reading and not
        // just a number.
        EXPECT_EQ(DeleteQso(s_, ReadForDeletion(s_.qsoFile, 2)), c.outcome);
        // After a deletion the later records close up and the file is one record shorter; after a
        // cancel it is the same byte for byte.
        EXPECT_EQ(Get(kLogPath), c.outcome == DeleteOutcome::Deleted ? Bytes({kA, kC, kD}) : Bytes({kA, kB, kC, kD}));
        s_.qsoFile.Close();
    }
}

TEST_F(ProcessingScreens, DeletionLeavesAnOldWorkFileAlone) {
    // Six records, more than the log holds, so a deletion that wrote through this file would
    // change it visibly.
    const std::string hulp = Bytes({Qso("X1"), Qso("X2"), Qso("X3"), Qso("X4"), Qso("X5"), Qso("X6")});
    Put("Dataquam/HULP", hulp);
    Log({kA, kB, kC, kD});
    Script({"text j"});
    // Record 4 is the last one, so here the file only gets shorter and nothing moves up.
    EXPECT_EQ(DeleteQso(s_, ReadForDeletion(s_.qsoFile, 4)), DeleteOutcome::Deleted);
    EXPECT_EQ(Get(kLogPath), Bytes({kA, kB, kC}));
    EXPECT_EQ(Get("Dataquam/HULP"), hulp);
}

// While the question is open another workstation appends a QSO, or changes the chosen one or
// one before it. An append does not stop the deletion; a change does, and then the box no longer
// says that the QSO is being deleted: it says that nothing was.
TEST_F(ProcessingScreens, DeletionBesideAQsoStoredWhileTheQuestionWasOpen) {
    ::setenv("QUAM_DUMP", dir_.c_str(), 1);
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        DeleteOutcome outcome;
        std::string after;
    };
    const QsoRecord changed = Qso("PA9ZZ");
    // Changes a record through a separate QsoFile with a snapshot of its own, so the write
    // succeeds while s_.qsoFile stays open.
    const auto inPlace = [&](int32_t n) {
        QsoFile other(kLog);
        other.WriteIfUnchanged(other.ReadForUpdate(n), changed);
    };
    // The appended QSO must survive the deletion and end up behind kD. A change to record 1
    // refuses the deletion of record 2, although the chosen record itself is still the same.
    const std::vector<Case> cases = {
        {"appended", [] { QsoFile(kLog).Append(Qso("NEW")); }, DeleteOutcome::Deleted,
         Bytes({kA, kC, kD, Qso("NEW")})},
        {"the chosen one changed", [&] { inPlace(2); }, DeleteOutcome::Refused, Bytes({kA, changed, kC, kD})},
        {"one before it changed", [&] { inPlace(1); }, DeleteOutcome::Refused, Bytes({changed, kB, kC, kD})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dump has the same name in every case, so an old one could be taken for the answer of
        // this one.
        std::filesystem::remove(dir_ / "answer.txt");
        Log({kA, kB, kC, kD});
        const DeletionChoice chosen = ReadForDeletion(s_.qsoFile, 2);
        // Runs between the reading of the choice and the answer, which is the time that the
        // question stands open.
        c.meanwhile();
        Script({"text j", "dump answer", "wait 4"});
        EXPECT_EQ(DeleteQso(s_, chosen), c.outcome);
        EXPECT_EQ(Get(kLogPath), c.after);
        if (c.outcome == DeleteOutcome::Refused) {
            const std::string answer = Get("answer.txt");
            // An empty dump would pass this check too; the count of 25 rows below rules that out.
            EXPECT_EQ(answer.find("wordt verwijderd"), std::string::npos) << answer;
            const std::vector<std::string> rows = e2e::SplitLines(answer);
            // Screen rows count from 1 and the vector from 0, hence row - 1 below. The message has
            // to stand in row 20 as well as in row 25.
            ASSERT_EQ(rows.size(), 25u);
            for (int row : {20, 25})
                EXPECT_NE(rows[row - 1].find("Log is intussen gewijzigd. Niets verwijderd."), std::string::npos)
                    << answer;
        }
        s_.qsoFile.Close();
    }
    ::unsetenv("QUAM_DUMP");
}

// A deletion that cannot rewrite the log (here: no lock to be had) deletes nothing and says why,
// naming the file and its folder; the "J" held a moment too long does not close the message, a
// fresh key goes back to the list.
TEST_F(ProcessingScreens, ADeletionThatCannotWriteSaysWhyAndKeepsTheLog) {
    ::setenv("QUAM_DUMP", dir_.c_str(), 1);
    Log({kA, kB, kC, kD});
    const DeletionChoice chosen = ReadForDeletion(s_.qsoFile, 1);
    // A directory at the path of the lock file cannot be opened for writing, whatever rights the
    // user running the test has.
    std::filesystem::create_directory(dir_ / (std::string(kLogPath) + ".lck"));  // no lock to be had
    // The J is held for 0.9 seconds, and the message must still be there for the dump. ENTER is
    // the fresh key that closes it.
    Script({"down 0.9 text j", "dump failed", "wait 0.3", "key ENTER"});
    EXPECT_EQ(DeleteQso(s_, chosen), DeleteOutcome::Refused);
    ::unsetenv("QUAM_DUMP");
    EXPECT_EQ(Get(kLogPath), Bytes({kA, kB, kC, kD}));
    const std::string failed = Get("failed.txt");
    for (const char* line : {"QSO niet verwijderd", "Geen schrijfrechten", "Slotbestand: TEST.QLG.lck", "Map: Dataquam"})
        EXPECT_NE(failed.find(line), std::string::npos) << line << "\n" << failed;
}

// --- Edit ------------------------------------------------------------------------------------------

namespace {
// Enter through the workstation, mode, band, call, both reports and the time.
const std::vector<std::string> kToDate = {"key ENTER", "key ENTER", "key ENTER", "key ENTER",
                                          "key ENTER", "key ENTER", "key ENTER"};
// Takes the first list by value, so kToDate and other shared scripts stay as they are.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST_F(ProcessingScreens, EditWithoutChangesLeavesTheLogByteIdentical) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        EditOutcome outcome;
    };
    // Eight ENTERs lead through the fields to the confirmation. ESC goes one step back, so from
    // there it takes nine: one to the date, seven to the first field and one out of the window.
    // Three fields forward need four.
    const Case cases[] = {
        {"enter everywhere", Then(kToDate, {"key ENTER", "text j"}), EditOutcome::Written},
        {"esc after going forward and back",
         {"key ENTER", "key ENTER", "key ENTER", "key ESC", "key ESC", "key ESC", "key ESC"},
         EditOutcome::Left},
        {"no to the confirmation, then back", Then(kToDate, {"key ENTER", "key ESC", "key ESC", "key ESC",
                                                             "key ESC", "key ESC", "key ESC", "key ESC",
                                                             "key ESC", "key ESC"}),
         EditOutcome::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log({kA, kB, kC});
        Script(c.script);
        EXPECT_EQ(EditQsoProcessing(s_, s_.qsoFile.ReadForUpdate(2)), c.outcome);
        // The first case does write, so this also shows that each field returns from the window
        // exactly as it was stored, the multiplier -1 included.
        EXPECT_EQ(Get(kLogPath), Bytes({kA, kB, kC}));
        s_.qsoFile.Close();
    }
}

TEST_F(ProcessingScreens, EditModeSwitchAltKeysAndFieldRules) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        QsoRecord after;
    };
    // The switch to SSB takes the third character out of both reports. In the sent one the last
    // character keeps its own place: "599NHq" becomes "59NH q", with a blank filling the gap.
    QsoRecord ssb = kB;
    ssb.Set(QsoField::Received, "59012");
    ssb.Set(QsoField::Sent, "59NH q");
    ssb.Set(QsoField::Mode, "S");
    // Before 2359 is taken, 2400, 1260 and 12AB are refused. 310219 is refused as 31 February, and
    // 290224 is accepted because 2024 is a leap year.
    QsoRecord timed = kB;
    timed.Set(QsoField::Time, "2359");
    timed.Set(QsoField::Date, "290224");
    // The sent report is six characters wide. The 7 is dropped, and the 6 takes the place where
    // the q stood.
    QsoRecord sent6 = kB;
    sent6.Set(QsoField::Sent, "123456");
    QsoRecord ws = kB;
    ws.Set(QsoField::Workstation, "-");
    // F6 goes before each typed text, so that the text replaces the old contents of the field
    // instead of mixing with them.
    const std::string clear = "key F6";
    const Case cases[] = {
        {"PgDn on CW", Then({"key ENTER", "key PGDN", "key ENTER"}, Then({"key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER"}, {"text j"})), ssb},
        // Alt+F1 in the band field reads as Up: back to the mode field, where PgDn switches.
        {"Alt+F1 back to the mode", Then({"key ENTER", "key ENTER", "key ALT+F1", "key PGDN", "key ENTER"},
                                         {"key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER",
                                          "key ENTER", "text j"}),
         ssb},
        {"time and date must be real",
         {"key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER", clear, "text 2400",
          "key ENTER", clear, "text 1260", "key ENTER", clear, "text 12AB", "key ENTER", clear, "text 2359",
          "key ENTER", clear, "text 310219", "key ENTER", clear, "text 290224", "key ENTER", "text j"},
         timed},
        {"a 7th sent character is refused",
         {"key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER", clear, "text 1234567", "key ENTER",
          "key ENTER", "key ENTER", "text j"},
         sent6},
        {"workstation 0 becomes -", {clear, "text 0", "key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER",
                                     "key ENTER", "key ENTER", "key ENTER", "text j"},
         ws},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log({kA, kB, kC});
        Script(c.script);
        EXPECT_EQ(EditQsoProcessing(s_, s_.qsoFile.ReadForUpdate(2)), EditOutcome::Written);
        // Both neighbours are compared as well, so a write at the wrong offset would show.
        EXPECT_EQ(Get(kLogPath), Bytes({kA, c.after, kC}));
        s_.qsoFile.Close();
    }
}

TEST_F(ProcessingScreens, EditWarnsOfADuplicateOnlyForTheLaterQso) {
    ::setenv("QUAM_DUMP", dir_.c_str(), 1);
    // Same call, band and mode, with only the time different; the first was worked at 08.15, which
    // is the time the warning must name.
    const QsoRecord first = Qso("PA5X", "0815"), second = Qso("PA5X", "0930");
    // Through the call field; the warning (if any) is dumped and answered "N": the call field
    // again. Without a warning the "n" goes into the received report. ESC leads back out.
    std::vector<std::string> script = {"key ENTER", "key ENTER", "key ENTER", "key ENTER", "wait 1",
                                       "dump warn", "text n",    "key ESC",   "key ESC",   "key ESC",
                                       "key ESC"};
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        std::filesystem::remove(dir_ / "warn.txt");
        Log({first, second});
        // For QSO 1 there is no warning and the cursor is one field further, in the received
        // report, so it takes five ESCs to get out instead of four.
        Script(number == 1 ? Then(script, {"key ESC"}) : script);
        EXPECT_EQ(EditQsoProcessing(s_, s_.qsoFile.ReadForUpdate(number)), EditOutcome::Left);
        const std::string dump = Get("warn.txt");
        // One comparison covers both sides: the text must be there for QSO 2 and must be absent
        // for QSO 1.
        EXPECT_EQ(dump.find("Reeds gewerkt om 08.15") != std::string::npos, number == 2) << dump;
        s_.qsoFile.Close();
    }
    ::unsetenv("QUAM_DUMP");
}

TEST_F(ProcessingScreens, EditOfARecordChangedMeanwhileWritesNothing) {
    Log({kA, kB, kC});
    const QsoFile::Snapshot chosen = s_.qsoFile.ReadForUpdate(2);
    const QsoRecord other = Qso("PA9ZZ");
    // Reads and writes the record through other QsoFile objects after the snapshot was taken, as
    // another workstation would.
    QsoFile(kLog).WriteIfUnchanged(QsoFile(kLog).ReadForUpdate(2), other);
    Script(Then(kToDate, {"key ENTER", "text j"}));
    // The user still confirms with J; the refusal comes from the write, when the record no longer
    // matches the snapshot.
    EXPECT_EQ(EditQsoProcessing(s_, chosen), EditOutcome::ChangedMeanwhile);
    EXPECT_EQ(Get(kLogPath), Bytes({kA, other, kC}));
}

// A change that cannot be written (a lock file that cannot be opened) says why and where; after a
// key the window stands with the change as edited and asks again. The log stays as it was, and
// once the cause is gone the same change is written.
TEST_F(ProcessingScreens, AFailedEditWriteKeepsTheChangeAndTheLog) {
    ::setenv("QUAM_DUMP", dir_.c_str(), 1);
    QsoRecord timed = kB;
    timed.Set(QsoField::Time, "2359");
    // Six ENTERs reach the time field. After 2359 one ENTER goes to the date and the next to the
    // confirmation, where J writes.
    const std::vector<std::string> toConfirm = {"key ENTER", "key ENTER", "key ENTER", "key ENTER",
                                                "key ENTER", "key ENTER", "key F6",    "text 2359",
                                                "key ENTER", "key ENTER", "text j"};
    Log({kA, kB, kC});
    // Blocks the lock in the same way as in the deletion test: a directory stands where the lock
    // file should be.
    std::filesystem::create_directory(dir_ / "Dataquam/TEST.QLG.lck");
    // After the first failure ESC closes the message and the confirmation is back. The second J
    // fails again, because the cause is still there, and needs its own ESC.
    std::vector<std::string> script = Then(toConfirm, {"wait 1", "dump failed", "key ESC", "wait 1", "dump back",
                                                       "text j", "key ESC"});
    // Nine, as in the edit test above: one to the date, seven to the first field and one to leave.
    script.insert(script.end(), 9, "key ESC");  // from the confirmation back out of the window
    Script(script);
    EXPECT_EQ(EditQsoProcessing(s_, s_.qsoFile.ReadForUpdate(2)), EditOutcome::Left);
    EXPECT_EQ(Get(kLogPath), Bytes({kA, kB, kC}));
    const std::string failed = Get("failed.txt");
    for (const char* text : {"Wijziging niet opgeslagen", "Geen schrijfrechten", "Slotbestand: TEST.QLG.lck",
                             "Map: Dataquam"})
        EXPECT_NE(failed.find(text), std::string::npos) << text << "\n" << failed;
    // The dump taken after the message still shows the typed time, so the window did not reload
    // the stored record.
    EXPECT_NE(Get("back.txt").find("2359"), std::string::npos) << Get("back.txt");

    std::filesystem::remove(dir_ / "Dataquam/TEST.QLG.lck");
    // This is a new edit from the stored record, so the time has to be typed again.
    Script(toConfirm);
    EXPECT_EQ(EditQsoProcessing(s_, s_.qsoFile.ReadForUpdate(2)), EditOutcome::Written);
    EXPECT_EQ(Get(kLogPath), Bytes({kA, timed, kC}));
    ::unsetenv("QUAM_DUMP");
}

// --- Prints and exports -------------------------------------------------------------------------

namespace {
ExportInput ListOf(const std::vector<QsoRecord>& records) {
    ExportInput in;
    in.listCount = static_cast<int32_t>(records.size());
    // The records are captured by value, because the lambda lives on in the returned input after
    // the argument is gone. Rows count from 1 and the vector from 0.
    in.rowAt = [records](int32_t n) { return ExportRow{records[static_cast<size_t>(n - 1)], "EU", "ON "}; };
    in.heading = {"PA3ABC", "Call", 1};
    return in;
}
}  // namespace

TEST_F(ProcessingScreens, ExportChoiceByKeysAndMouse) {
    struct Case {
        std::vector<std::string> script;
        std::string answer;
    };
    const Case cases[] = {
        {{"key ENTER"}, "W"},
        {{"key UP", "key ENTER"}, "S"},
        {{"text s", "key ENTER"}, "L"},  // a letter only moves down
        {{"key DOWN", "key DOWN", "key DOWN", "key ENTER"}, "W"},
        {{"text i"}, "I"},
        {{"key TAB"}, "I"},
        {{"key ESC"}, "\x1B"},
        {{"dclick 2 75"}, "\x1B"},
        {{"dclick 18 58"}, "\x1B"},
        {{"move 14 40", "key ENTER"}, "L"},
        {{"click 15 40", "wait 1", "key ENTER"}, "S"},
        {{"dclick 15 40"}, "S"},
    };
    for (const Case& c : cases) {
        Script(c.script);
        // The returned text is either the letter of the choice or the ESC character, which also
        // stands for the double clicks that close the box.
        EXPECT_EQ(PrintExportChoice(s_, 0), c.answer) << c.script[0];
    }
}

TEST_F(ProcessingScreens, ListingGoesToTheViewerAndBackToTheBrowser) {
    Log({kA, kB});
    // ENTER alone takes the first choice, W, which goes to the viewer and asks for no file name.
    Script({"key ENTER"});
    EXPECT_EQ(PrintSelection(s_, ListOf({kA, kB})), PrintOutcome::BrowserFirstPage);
    // The expected text comes from the program's own ListingFileText, so this checks which text
    // goes to which file and not its layout.
    EXPECT_EQ(Get("temp/_QUAMprt"),
              ListingFileText({"PA3ABC", "Call", 1}, 2, ListOf({kA, kB}).rowAt, s_.bandColumnTexts));
    EXPECT_EQ(Recorded(), "open-text temp/_QUAMprt\n");
}

TEST_F(ProcessingScreens, SavedFilesTakeOnlyCheckedNamesAndOpenOnO) {
    const ExportInput in = ListOf({kA, kB, kC});
    struct Case {
        const char* what;
        std::vector<std::string> script;
        const char* file;
        std::string bytes;
    };
    // UP leads to S, the CSV file, and DOWN to L, the listing. The typed "a-b.c" becomes ABC. In
    // the second case a slash, a blank, an equals sign and an empty name are refused in turn
    // before "list1" is accepted.
    const Case cases[] = {
        {"csv, typed a-b.c", {"key UP", "key ENTER", "text a-b.c", "key ENTER", "text o"}, "Files/ABC.CSV",
         FullCsvFileText(3, in.rowAt)},
        {"txt after refused names",
         {"key DOWN", "key ENTER", "text A/B", "key ENTER", "text A B", "key ENTER", "text A=B", "key ENTER",
          "key ENTER", "text list1", "key ENTER", "text o"},
         "Files/LIST1.txt", ListingFileText(in.heading, 3, in.rowAt, s_.bandColumnTexts)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorded() returns the whole file, so what the previous case opened has to go first.
        std::filesystem::remove(dir_ / "record.txt");
        Script(c.script);
        EXPECT_EQ(PrintSelection(s_, in), PrintOutcome::MainScreen);
        EXPECT_EQ(Get(c.file), c.bytes);
        EXPECT_EQ(Recorded(), std::string("open-file ") + c.file + "\n");
        // Exactly one file in the folder shows that the refused names left nothing behind. It also
        // needs the removal at the end of each case.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "Files"), {}), 1);
        std::filesystem::remove(dir_ / c.file);
    }
}

TEST_F(ProcessingScreens, AnExistingFileIsReplacedOnlyAfterO) {
    const ExportInput in = ListOf({kA});
    Put("Files/OLD.CSV", "old");
    // N refuses to replace the file; the two ESCs then lead out to the browser, still on the same
    // page.
    Script({"key UP", "key ENTER", "text old", "key ENTER", "text n", "key ESC", "key ESC"});
    EXPECT_EQ(PrintSelection(s_, in), PrintOutcome::BrowserSamePage);
    EXPECT_EQ(Get("Files/OLD.CSV"), "old");
    Script({"text lab", "key ENTER", "text x"});  // the label file, new name: no question
    EXPECT_EQ(WriteLabelFile(s_, in), PrintOutcome::MainScreen);
    EXPECT_EQ(Get("Files/LAB.CSV"), LabelFileText(1, in.rowAt));
    // Here the name exists, so O answers the question about replacing it. The X after it declines
    // to open the file.
    Script({"text old", "key ENTER", "text o", "text x"});
    EXPECT_EQ(WriteLabelFile(s_, in), PrintOutcome::MainScreen);
    EXPECT_EQ(Get("Files/OLD.CSV"), LabelFileText(1, in.rowAt));
    // Covers all three calls: none of them may have opened a file.
    EXPECT_EQ(Recorded(), "");
}

TEST_F(ProcessingScreens, AFailedSaveLeavesTheOldFile) {
    Put("Files/OLD.CSV", "old");
    Script({"key UP", "key ENTER", "text old", "key ENTER", "text o"});
    {
        // The limit lasts as long as this object, so the closing brace ends it before the checks
        // read the file.
        const FileSizeLimit full(16);
        EXPECT_THROW(PrintSelection(s_, ListOf({kA})), platform::RunError);
    }
    // O had already allowed the replacement, so the old file must stay until the new one has been
    // written in full.
    EXPECT_EQ(Get("Files/OLD.CSV"), "old");
    EXPECT_EQ(s_.handler, Handler::ErrorScreen);
}

// --- Multiplier list and time graph ----------------------------------------------------------------

TEST_F(ProcessingScreens, MultiplierListWritesItsFilesAndPrintsThroughTheViewer) {
    s_.multipliers = {{"ON", 1}, {"PA", 2}};
    // The multipliers are 1, 2, 1, 0 and 9. The 0 does not count, which leaves four QSOs with
    // three different names, as 9 has no entry in the table.
    Log({Qso("ON4A", "0001", 1), Qso("PA1B", "0002", 2), Qso("ON5C", "0003", 1), Qso("DL1D", "0004", 0),
         Qso("F1E", "0005", 9)});
    int lookups = 0;
    const CountryLookup lookup = [&](const std::string&) {
        ++lookups;
        return std::array<std::string, 6>{"", "Land", "  12", "EU", "14", "27"};
    };
    // F9 and then A start the print from within the list; ESC leaves the list afterwards.
    Script({"key F9", "text a", "wait 5", "key ESC"});
    MultiplierListScreen(s_, {1, 2, 3, 4, 5}, lookup);
    EXPECT_EQ(Get("temp/Mu1.mu"), "ON  PA  ON      ");
    EXPECT_EQ(Get("temp/Mu2.mu"), "ON  PA      ");  // the unnamed number: one blank row
    EXPECT_EQ(Recorded(), "open-text temp/Multi.tmp\n");
    const std::string print = Get("temp/Multi.tmp");
    EXPECT_NE(print.find("    ON        Land   "), std::string::npos) << print;
    // Three rows for four QSOs. The blank name is a row of its own and counts in both numbers.
    EXPECT_NE(print.find(" Blz.: 1 - 1  Totaal 3(4) multipliers.  1 - 3 "), std::string::npos) << print;
    EXPECT_GT(lookups, 0);
}

TEST_F(ProcessingScreens, TimeGraphWithoutBandsOrSlotsRunsAndLeavesOnS) {
    struct Case {
        const char* what;
        SelectionCounts counts;
    };
    // These QSOs have a time, so a half hour is filled, but no valid band has a count.
    SelectionCounts invalidBand;
    invalidBand.bandQsos[0] = 4;  // kind "Ong"
    invalidBand.halfHours[20] = 4;
    // The opposite case: a band has QSOs and a multiplier, but no half hour was filled.
    SelectionCounts noSlot;       // only QSOs timed "2500"
    noSlot.bandQsos[2] = 3;
    noSlot.bandMultipliers[2] = 1;
    noSlot.multiplierTotal = 1;
    for (const Case& c : {Case{"band counts 0", invalidBand}, Case{"no slot", noSlot}}) {
        SCOPED_TRACE(c.what);
        // The X, the arrow keys and the wheel must not end the graph; only the S at the end of the
        // script does.
        Script({"text x", "key DOWN", "key UP", "key UP", "wheel 1", "text s"});
        EXPECT_EQ(ShowTimeGraph(s_, c.counts), "S");
    }
    Script({"text x", "key ESC"});
    EXPECT_EQ(ShowTimeGraph(s_, noSlot), "\x1B");
    // ENTER does not leave the graph either. The double click does, and it returns the same ESC
    // character as the key.
    Script({"key ENTER", "dclick 23 75"});
    EXPECT_EQ(ShowTimeGraph(s_, noSlot), "\x1B");
}
