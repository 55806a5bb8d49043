// Whole scripted runs of the duplicate check on the shared sample contest with five more QSOs:
// the count and listing, the print file, both removals with their backup, refusals, the error
// screen, a backup that would be the log itself, a failing rewrite and QSOs stored meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "common/qso_file.h"
#include "contest_fixture.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
const std::string kLog = "Dataquam/QUAM2601.QLG";
const std::string kBackup = "Files/QUAM2601.QLG";

// The nine QSOs of the sample contest and five more: records 10, 11 and 13 are duplicates.
std::string FourteenQsos() {
    std::vector<fixture::Qso> qsos = fixture::ContestQsos();
    qsos.push_back({"DL1ABC", "2", "1305", "599031", "599ZH", "1", "300426", "C", 0});
    qsos.push_back({"PA3XYZ", "8", "1400", "59NH", "59ZH", "1", "300426", "S", 0});
    qsos.push_back({"dl1abc", "2", "1410", "599032", "599ZH", "1", "300426", "C", 0});
    qsos.push_back({"DL1ABC", " ", "1420", "599033", "599ZH", "1", "300426", "C", 0});
    qsos.push_back({"PA3XYZ", "8", "1430", "59NH", "59ZH", "1", "300426", "C", 0});
    return fixture::QsoFileBytes(qsos);
}

std::string Records(const std::string& log, std::initializer_list<int> numbers) {
    std::string out;
    for (int n : numbers) out += log.substr((n - 1) * 41, 41);
    return out;
}

std::unique_ptr<e2e::Sandbox> NewBox() {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"DUPESCAN"});
    fixture::WriteContest(*box);
    box->Write(kLog, FourteenQsos());
    box->Write("Quamverw", "stand-in\n");
    fs::permissions(box->Path("Quamverw"), fs::perms::owner_all, fs::perm_options::add);
    return box;
}

Lines Dump(const std::string& name) { return {"wait 0.5", "dump " + name}; }
using fixture::operator+;
bool Shows(const e2e::Sandbox& box, const std::string& dump, int row, const std::string& text) {
    return box.DumpRow(dump, row).find(text) != std::string::npos;
}

// Names in a folder of the sandbox, hidden ones included.
Lines Entries(const e2e::Sandbox& box, const std::string& folder) {
    Lines out;
    for (auto& e : fs::directory_iterator(box.Path(folder))) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DupCheckRun, CountsListsAndGoesBack) {
    auto box = NewBox();
    const auto r = box->Run("DUPESCAN", Dump("count") + Lines{"key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    bool count = false, content = false;
    for (int row = 13; row <= 19; ++row) {
        count = count || Shows(*box, "count", row, "Er zijn 3 dubbele QSO's");
        content = content || Shows(*box, "count", row, " Inhoud 14 QSO's ");
    }
    EXPECT_TRUE(count && content);
    EXPECT_EQ(box->DumpCells("count", 9, 12, 30), "DL1ABC    PA3XYZ    DL1ABC");
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
    EXPECT_EQ(box->Read(kLog), FourteenQsos());
    EXPECT_FALSE(box->Exists("hulp.hlp"));
    EXPECT_FALSE(box->Exists("Dataquam/HULP"));
    EXPECT_FALSE(box->Exists(kBackup));
}

TEST(DupCheckRun, AMissingLogCountsNothingAndIsNotCreated) {
    auto box = NewBox();
    box->Remove(kLog);
    const auto r = box->Run("DUPESCAN", Dump("count") + Lines{"key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::string shown;
    for (int row = 13; row <= 19; ++row) shown += box->DumpRow("count", row);
    EXPECT_NE(shown.find("Er zijn geen dubbele QSO's."), std::string::npos);
    EXPECT_NE(shown.find(" Inhoud 0 QSO's "), std::string::npos);
    EXPECT_NE(box->DumpRow("count", 25).find("Elke toets terug"), std::string::npos);
    EXPECT_FALSE(box->Exists(kLog));
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
}

TEST(DupCheckRun, PrintsTheCallsForTheViewer) {
    auto box = NewBox();
    const auto r = box->Run("DUPESCAN", Lines{"key A"} + Dump("menu") + Lines{"key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("temp/dubcall"), "DL1ABC    PA3XYZ    DL1ABC    \r\n");
    EXPECT_TRUE(Shows(*box, "menu", 19, "Dubbele QSO's [V]erwijderen"));
    EXPECT_EQ(box->Record(), (Lines{"open-text temp/dubcall", "start Quamverw"}));
}

TEST(DupCheckRun, InvalidateBlanksTheBandCodesAfterABackup) {
    auto box = NewBox();
    const auto r = box->Run("DUPESCAN", Lines{"key O", "key J"} + Dump("result") + Lines{"key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::string expected = FourteenQsos();
    expected[382] = expected[423] = ' ';  // record 13 had a blank band code already
    EXPECT_EQ(box->Read(kLog), expected);
    EXPECT_EQ(box->Read(kBackup), FourteenQsos());
    EXPECT_EQ(box->DumpCells("result", 17, 27, 30), "Er zijn gewijzigd  3 QSO's");
    EXPECT_EQ(box->DumpCells("result", 19, 27, 36), "Oude file in FILES map: QUAM2601.QLG");
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
}

TEST(DupCheckRun, DeleteKeepsTheRestInOrderAfterABackup) {
    auto box = NewBox();
    box->Write(kBackup, std::string(2000, 'x'));  // an older, longer backup is replaced whole
    const auto r = box->Run("DUPESCAN", Lines{"key V", "key J"} + Dump("result") + Lines{"key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string log = FourteenQsos();
    EXPECT_EQ(box->Read(kLog), Records(log, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14}));
    EXPECT_EQ(box->Read(kLog).size(), 451u);
    EXPECT_EQ(box->Read(kBackup), log);
    EXPECT_EQ(box->DumpCells("result", 17, 27, 30), "Er zijn verwijderd 3 QSO's");
    for (const auto& name : Entries(*box, "Dataquam")) EXPECT_NE(name[0], '.') << name;
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
}

TEST(DupCheckRun, ADeletedDuplicateHoldingTheMultiplierLeavesItToTheQsoKept) {
    // PA is multiplier 1. The second PA1AA on 20 m CW holds it (the first gave it up when it was
    // moved to another band and back); DL2BB is in no list and keeps its 0.
    auto box = NewBox();
    box->Write("MPL/Multi.ZMT", "\"Test\"\r\n1\r\nPA\r\n1\r\n");
    auto qso = [](const char* call, const char* band, const char* time, int16_t multiplier) {
        return fixture::Qso{call, band, time, "599001", "599ZH", "1", "300426", "C", multiplier};
    };
    box->Write(kLog, fixture::QsoFileBytes({qso("PA1AA", "2", "1200", 0), qso("PA1AA", "2", "1210", 1),
                                            qso("PA2BB", "4", "1220", 1), qso("DL2BB", "4", "1230", 0)}));
    const auto r = box->Run("DUPESCAN", Lines{"key V", "key J"} + Dump("result") + Lines{"key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read(kLog), fixture::QsoFileBytes({qso("PA1AA", "2", "1200", 1), qso("PA2BB", "4", "1220", 1),
                                                      qso("DL2BB", "4", "1230", 0)}));
    EXPECT_EQ(box->DumpCells("result", 17, 27, 23), "Er is verwijderd 1 QSO.");
}

TEST(DupCheckRun, ARefusalChangesNothingAndShowsTheListAgain) {
    for (const Lines& answer : {Lines{"key V", "key N"}, Lines{"key O", "key ESC"},
                                Lines{"key V", "wait 0.5", "dclick 22 60"}}) {
        SCOPED_TRACE(answer[1]);
        auto box = NewBox();
        const auto r = box->Run("DUPESCAN", answer + Dump("again") + Lines{"key ESC"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->DumpCells("again", 9, 12, 30), "DL1ABC    PA3XYZ    DL1ABC");
        EXPECT_TRUE(Shows(*box, "again", 25, "Verwijder O"));  // the menu's help line
        EXPECT_EQ(box->Read(kLog), FourteenQsos());
        EXPECT_FALSE(box->Exists(kBackup));
        EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
    }
}

TEST(DupCheckRun, ErrorsBeforeTheListEndOnTheErrorScreenWithoutChange) {
    struct Case {
        const char* what;
        void (*prepare)(e2e::Sandbox&);
        Lines keys;
    } cases[] = {
        {"no Werkfile.ini", [](e2e::Sandbox& b) { b.Remove("Inifiles/Werkfile.ini"); }, {}},
        {"a file name leaving the data folder",
         [](e2e::Sandbox& b) {
             b.Write("Inifiles/Werkfile.ini",
                     "\"PA9TST\",\"ZH\",\"..\\X\",0,\"E\",\"01\",\"QUAM contest 2026\",\"300426\",\"1200\"\r\n");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = NewBox();
        c.prepare(*box);
        const auto r = box->Run("DUPESCAN", c.keys + Dump("error") + Lines{"key X"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->DumpCells("error", 18, 30, 30), "Er is ergens iets fout gegaan.");
        EXPECT_TRUE(box->Record().empty());
        EXPECT_EQ(box->Read(kLog), FourteenQsos());
    }
}

TEST(DupCheckRun, ABackupThatWouldBeTheLogItselfChangesNothing) {
    auto box = NewBox();
    box->Write("Files/QUAM2601.QLG", FourteenQsos());
    box->Remove(kLog);
    box->Write("Inifiles/Datadir.ini", "Files\r\n");
    const auto r = box->Run("DUPESCAN", Lines{"key V", "key J"} + Dump("notice") + Lines{"key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("notice", 17, 27, 30), "Datamap is de FILES map:");
    EXPECT_EQ(box->DumpCells("notice", 19, 27, 30), "geen kopie, niets gewijzigd.");
    EXPECT_EQ(box->Read("Files/QUAM2601.QLG"), FourteenQsos());
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
}

// A removal that fails says why and where, and goes back to the menu: the user stays in the suite
// and may try again once the folder is put right.
TEST(DupCheckRun, AFailedRemovalSaysWhatFailedAndGoesBackToTheMenu) {
    auto box = NewBox();
    fs::remove_all(box->Path("Files"));
    const auto r = box->Run("DUPESCAN", Lines{"key V", "key J"} + Dump("error") + Lines{"key X"} + Dump("menu") +
                                            Lines{"key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("error", 18, 30, 30), "Er is ergens iets fout gegaan.");
    EXPECT_TRUE(Shows(*box, "error", 19, "Pad niet gevonden")) << box->DumpRow("error", 19);
    EXPECT_TRUE(Shows(*box, "error", 20, "Bestand: QUAM2601.QLG")) << box->DumpRow("error", 20);
    EXPECT_TRUE(Shows(*box, "error", 21, "Map: Files")) << box->DumpRow("error", 21);
    EXPECT_TRUE(Shows(*box, "menu", 25, "Verwijder Ongeldig. ESCterug")) << box->DumpRow("menu", 25);
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
    EXPECT_EQ(box->Read(kLog), FourteenQsos());
}

TEST(DupCheckRun, AFailingRewriteLeavesTheLogAndNoTemporaryFile) {
    auto box = NewBox();
    const Lines before = Entries(*box, "Dataquam");
    e2e::RunOptions o;
    o.fileSizeLimit = 500;  // the backup and the new log cannot be written whole (nor dumps)
    const auto r = box->Run("DUPESCAN", {"key O", "key J", "wait 0.5", "key X", "wait 0.5", "key ESC"}, o);
    // The error screen's key goes back to the menu, and its ESC to log processing.
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
    EXPECT_EQ(box->Read(kLog), FourteenQsos());
    Lines after = Entries(*box, "Dataquam");
    std::erase(after, "QUAM2601.QLG.lck");  // the lock file stays
    EXPECT_EQ(after, before);
    EXPECT_EQ(Entries(*box, "Files"), Lines{".keep"});
}

// Another workstation appends 2,000 QSOs while the duplicates are deleted: each stays, once and
// whole; the duplicates go in a run whose rewrite was not refused.
TEST(DupCheckRun, QsosStoredMeanwhileAreKept) {
    auto box = NewBox();
    const std::string path = box->Path(kLog);
    auto appended = [](int i) {
        return fixture::QsoRecordBytes({"N" + std::to_string(10000 + i), "4", "1500", "599", "599ZH",
                                        "2", "300426", "C", 0});
    };
    std::atomic<bool> failed = false;
    std::thread writer([&] {
        try {
            common::QsoFile file(path);
            for (int i = 0; i < 2000; ++i) file.Append(common::QsoRecord::FromBytes(appended(i)));
        } catch (...) {
            failed = true;
        }
    });
    // Each run deletes the duplicates, is refused as the log changed meanwhile, or finds none
    // left (its count screen takes "V" and goes back).
    for (int run = 0; run < 4; ++run) {
        const std::string first = "first" + std::to_string(run), result = "result" + std::to_string(run);
        const auto r = box->Run("DUPESCAN", Dump(first) + Lines{"key V", "key J"} + Dump(result) +
                                                Lines{"key X"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        std::string shown;
        for (int row = 14; row <= 19; ++row) shown += box->DumpRow(first, row) + box->DumpRow(result, row);
        EXPECT_TRUE(shown.find("Er zijn verwijderd 3 QSO's") != std::string::npos ||
                    shown.find("Log is intussen gewijzigd.") != std::string::npos ||
                    shown.find("Er zijn geen dubbele QSO's.") != std::string::npos)
            << shown;
    }
    writer.join();
    ASSERT_FALSE(failed);
    const auto r = box->Run("DUPESCAN", {"key V", "key J", "key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;

    const std::string log = box->Read(kLog);
    std::string expected = Records(FourteenQsos(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14});
    for (int i = 0; i < 2000; ++i) expected += appended(i);
    EXPECT_EQ(log.size(), expected.size());
    EXPECT_TRUE(log == expected) << "a QSO lost, doubled, torn or out of order";
}

// A data folder the user may not write: the screen says so and names the folder; the log stays.
TEST(DupCheckRun, AReadOnlyDataFolderIsNamedOnTheErrorScreen) {
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    auto box = NewBox();
    box->Write(kLog + ".lck", "");
    fs::permissions(box->Path("Dataquam"), fs::perms::owner_write, fs::perm_options::remove);
    e2e::RunOptions o;
    o.unprivileged = true;
    const auto r = box->Run("DUPESCAN", Lines{"key V", "key J"} + Dump("error") + Lines{"key X", "key ESC"}, o);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Shows(*box, "error", 19, "Geen schrijfrechten")) << box->DumpRow("error", 19);
    EXPECT_TRUE(Shows(*box, "error", 21, "Map: Dataquam")) << box->DumpRow("error", 21);
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
    EXPECT_EQ(box->Read(kLog), FourteenQsos());
}
