// Whole runs of the browser's actions on a QSO and on the list: deletion (also with another
// workstation storing QSOs meanwhile), change, the prints and exports with their hand-offs, and
// the multiplier list.
#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/qso_file.h"
#include "fixture.h"
#include "held_child.h"

using namespace proctest;

namespace {

const char* const kLog = "Dataquam/QUAM2601.QLG";

fixture::Qso Q(const std::string& call, int16_t multiplier = 0) {
    return {call, "2", "1234", "599001", "599NH", "2", "140226", "C", multiplier};
}

std::vector<fixture::Qso> FourQsos() { return {Q("PA1A"), Q("PA1B", 2), Q("PA1C"), Q("PA1D", 1)}; }

std::string Bytes(const std::vector<fixture::Qso>& qsos) { return fixture::QsoFileBytes(qsos); }

std::vector<fixture::Qso> Without(std::vector<fixture::Qso> qsos, size_t index) {
    qsos.erase(qsos.begin() + static_cast<std::ptrdiff_t>(index));
    return qsos;
}

Lines Then(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Lines kEnd = {"dump main", "text @", "key ENTER"};

}  // namespace

TEST(ProcessingActions, DeletionKeepsExactlyTheOtherRecordsAndStartsOver) {
    struct Case {
        const char* what;
        std::vector<fixture::Qso> log;
        Lines keys;
        std::string after;
        const char* count;
    };
    const auto four = FourQsos();
    const Case cases[] = {
        {"first", four, {"key ENTER", "text v", "text j"}, Bytes(Without(four, 0)), "3"},
        {"middle", four, {"key ENTER", "key DOWN", "key DOWN", "text V", "text j"}, Bytes(Without(four, 2)), "3"},
        {"last", four, {"key ENTER", "key END", "text v", "text J"}, Bytes(Without(four, 3)), "3"},
        {"the only one", {Q("PA1A")}, {"key ENTER", "text v", "text j"}, "", "0"},
        // The 17-byte tail goes with the rewrite: only whole records are written.
        {"with a tail", four, {"key ENTER", "text v", "text j"}, Bytes(Without(four, 0)), "3"},
        {"N", four, {"key ENTER", "text v", "text n", "key ESC"}, Bytes(four), "4"},
        {"ESC", four, {"key ENTER", "text v", "key ESC", "key ESC"}, Bytes(four), "4"},
        {"upper back arrow", four, {"key ENTER", "text v", "dclick 2 75", "key ESC"}, Bytes(four), "4"},
        {"lower back arrow", four, {"key ENTER", "text v", "dclick 23 63", "key ESC"}, Bytes(four), "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = NewBox();
        ProcessingFolder(*box);
        const bool tail = std::string(c.what) == "with a tail";
        box->Write(kLog, Bytes(c.log) + (tail ? std::string(17, 'x') : ""));
        const std::string hulp = Bytes({Q("X1"), Q("X2"), Q("X3"), Q("X4"), Q("X5"), Q("X6")});
        box->Write("Dataquam/HULP", hulp);
        auto r = box->Run("Quamverw", Then(c.keys, kEnd));
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Read(kLog), c.after);
        EXPECT_EQ(box->Read("Dataquam/HULP"), hulp);
        EXPECT_EQ(box->DumpCells("main", 21, 44, 1), c.count);
    }
}

// A folder the program may not write: deleting a QSO says why in its box, naming the log's folder,
// and goes back to the list; a saved file ends on the error screen. The old file stays either way.
TEST(ProcessingActions, AReadOnlyFolderSaysSoWithTheOldFileKept) {
    const std::string why = e2e::UnprivilegedUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* folder;
        const char* file;
        std::string bytes;
        Lines keys;
        int row;  // where the message is, 0: anywhere
        std::vector<std::string> shown;
        Lines end;  // the keys that end the program from there
    };
    const Case cases[] = {
        {"Dataquam", kLog, Bytes(FourQsos()), {"key ENTER", "text v", "text j"}, 0,
         {"QSO niet verwijderd", "Geen schrijfrechten", "Map: Dataquam"}, {"key ESC", "key ESC", "text @", "key ENTER"}},
        {"Files", "Files/OLD.CSV", "older", {"key ENTER", "key F10", "key UP", "key ENTER", "text old", "key ENTER",
                                            "text o"}, 19, {"Er is wat mis gegaan."}, {"key ESC", "key ENTER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        auto box = NewBox();
        ProcessingFolder(*box);
        box->Write(kLog, Bytes(FourQsos()));
        box->Write(c.file, c.bytes);
        e2e::HandToUnprivileged(box->Dir());
        std::filesystem::permissions(box->Path(c.folder),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        e2e::RunOptions o;
        o.unprivileged = true;
        auto r = box->Run("Quamverw", Then(Then(c.keys, {"dump error"}), c.end), o);
        std::filesystem::permissions(box->Path(c.folder), std::filesystem::perms::owner_all);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        std::string shown;
        if (c.row) {
            shown = box->DumpRow("error", c.row);
        } else {
            for (const auto& row : box->DumpRows("error")) shown += row + "\n";
        }
        for (const std::string& line : c.shown) EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
        EXPECT_EQ(box->Read(c.file), c.bytes);
    }
}

// Another workstation stores while the question is open (the program held where it first opens
// anything of the log after the "J"). An append, by the protocol or by hand, does not stop the
// deletion: the program starts over on the log less the QSO, with the new one. A change of the
// chosen QSO or of one before it does: the box then says that nothing was deleted, and the list
// comes back as the log now stands, made by the same selection (all QSOs: the one appended
// meanwhile counted in it; the call search "PA1": the changed one no longer in it).
TEST(ProcessingActions, DeletionBesideAnotherWorkstationThatStores) {
    const fixture::Qso added = Q("PA9NEW"), changed = Q("PA9ZZ");
    const auto record = [](const fixture::Qso& q) { return common::QsoRecord::FromBytes(Bytes({q})); };
    const auto append = [&](const e2e::Sandbox& b) { common::QsoFile(b.Path(kLog)).Append(record(added)); };
    const auto byHand = [&](const e2e::Sandbox& b) {
        std::ofstream(b.Path(kLog), std::ios::binary | std::ios::app) << Bytes({added});
    };
    const auto change = [&](const e2e::Sandbox& b) {
        common::QsoFile other(b.Path(kLog));
        other.WriteIfUnchanged(other.ReadForUpdate(1), record(changed));
        other.Append(record(added));
    };
    const Lines onFirst = {"key ENTER", "text v"}, onThird = {"key ENTER", "key DOWN", "key DOWN", "text v"};
    const Lines searched = {"key F1", "text PA1", "key ENTER", "key DOWN", "key DOWN", "text v"};
    const auto four = FourQsos();
    struct Case {
        const char* what;
        Lines keys;  // to the question about PA1A (record 1) or PA1C (record 3)
        std::function<void(const e2e::Sandbox&)> meanwhile;
        std::vector<fixture::Qso> after;
        const char* listed;  // refused: the list's count as it comes back; else nothing
    };
    const Case cases[] = {
        {"appended", onFirst, append, {four[1], four[2], four[3], added}, nullptr},
        {"appended by hand", onThird, byHand, {four[0], four[1], four[3], added}, nullptr},
        {"the chosen QSO changed", onFirst, change, {changed, four[1], four[2], four[3], added}, "5"},
        {"one before it changed", onThird, change, {changed, four[1], four[2], four[3], added}, "5"},
        {"one before it changed, in a call search", searched, change, {changed, four[1], four[2], four[3], added},
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = NewBox();
        ProcessingFolder(*box);
        box->Write(kLog, Bytes(four));
        Lines script = Then(c.keys, {"dump question", "text j"});
        const bool refused = c.listed != nullptr;
        if (refused) script = Then(script, {"dump answer", "wait 4", "dump list", "key ESC"});
        e2e::RunOptions o;
        o.held = true;
        auto run = box->Start("Quamverw", Then(script, kEnd), o);
        {
            HeldChild program = HeldChild::Of(run.Pid());
            const auto opening = [&program](std::string part) {
                return [&program, part](long number, const uint64_t* args) {
                    return number == SYS_openat && program.TextAt(args[1]).find(part) != std::string::npos;
                };
            };
            EXPECT_TRUE(program.RunTo(opening("/question.")) && program.RunTo(opening("QUAM2601")))
                << "ended before";
            c.meanwhile(*box);
        }
        auto r = run.Wait();
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Read(kLog), Bytes(c.after));
        EXPECT_EQ(box->DumpCells("main", 21, 44, 1), refused ? "5" : "4");
        if (!refused) continue;
        const Lines answer = box->DumpRows("answer");
        for (const std::string& row : answer) EXPECT_EQ(row.find("wordt verwijderd"), std::string::npos) << row;
        for (int row : {20, 25})
            EXPECT_NE(box->DumpRow("answer", row).find("Log is intussen gewijzigd. Niets verwijderd."),
                      std::string::npos)
                << box->DumpRow("answer", row);
        // The list's count, and its count on 20 m in the info panel.
        const std::string listed = c.listed;
        EXPECT_NE(box->DumpRow("list", 3).find("Records : " + listed), std::string::npos) << box->DumpRow("list", 3);
        EXPECT_NE(box->DumpRow("list", 23).find("20 " + listed), std::string::npos) << box->DumpRow("list", 23);
    }
}

TEST(ProcessingActions, EditThroughEveryFieldLeavesTheLogByteIdentical) {
    auto box = NewBox();
    ProcessingFolder(*box);
    box->Write(kLog, Bytes(FourQsos()));
    auto r = box->Run("Quamverw", Then({"key ENTER", "key DOWN", "text w", "key ENTER", "key ENTER", "key ENTER",
                                        "key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER", "text j",
                                        "key ESC"},
                                       kEnd));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read(kLog), Bytes(FourQsos()));
}

namespace {

// PA is multiplier 1, and the log is marked as the multiplier program marks it: PA2BB holds
// it on 15 m CW, PA1AA on 20 m CW; PA3CC, later on 20 m CW, holds none.
fixture::Qso OnBand(const std::string& call, const std::string& band, int16_t multiplier) {
    fixture::Qso q = Q(call, multiplier);
    q.band = band;
    return q;
}
const std::vector<fixture::Qso> kMarked = {OnBand("PA2BB", "5", 1), OnBand("PA1AA", "2", 1), OnBand("PA3CC", "2", 0)};

}  // namespace

TEST(ProcessingActions, MovingOrDeletingTheMultiplierHolderLeavesTheNumberToItsGroup) {
    struct Case {
        const char* what;
        Lines keys;
        std::vector<fixture::Qso> after;  // what the multiplier program gives the changed log
        const char* total;                // the result screen's QSOs and multipliers
    } cases[] = {
        // The list opens on PA1AA (by call). Workstation, mode, band (PgUp: 20 to 15 m, where
        // PA2BB holds the number), call, reports, time, date, "J".
        {"edit", {"key ENTER", "text w", "key ENTER", "key ENTER", "key PGUP", "key ENTER", "key ENTER",
                  "key ENTER", "key ENTER", "key ENTER", "key ENTER", "text j", "key ESC"},
         {OnBand("PA2BB", "5", 1), OnBand("PA1AA", "5", 0), OnBand("PA3CC", "2", 1)}, "Totaal        3          2"},
        {"deletion", {"key ENTER", "text v", "text j"},
         {OnBand("PA2BB", "5", 1), OnBand("PA3CC", "2", 1)}, "Totaal        2          2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = NewBox();
        ProcessingFolder(*box);
        box->Write("MPL/Multi.ZMT", "\"Test\"\r\n1\r\nPA\r\n1\r\n");
        box->Write(kLog, Bytes(kMarked));
        auto r = box->Run("Quamverw", Then(Then(c.keys, {"text r", "dump result", "key ESC"}), kEnd));
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Read(kLog), Bytes(c.after));
        EXPECT_NE(box->DumpRow("result", 16).find(c.total), std::string::npos) << box->DumpRow("result", 16);
    }
}

// The info panel's counts under the list follow every change of a QSO in it: an edit that
// moves PA1AA from 20 to 15 m, then F7 on PA2BB taking its multiplier away.
TEST(ProcessingActions, TheListPanelCountsTheLogAsChanged) {
    auto box = NewBox();
    ProcessingFolder(*box);
    box->Write("MPL/Multi.ZMT", "\"Test\"\r\n1\r\nPA\r\n1\r\n");
    box->Write(kLog, Bytes(kMarked));
    auto r = box->Run("Quamverw", Then({"key ENTER", "wait 1", "dump listed", "text w", "key ENTER", "key ENTER",
                                        "key PGUP", "key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER",
                                        "key ENTER", "text j", "wait 1", "dump edited", "key DOWN", "key F7", "key F7",
                                        "wait 1", "dump chosen", "key ESC"},
                                       kEnd));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const struct {
        const char* dump;
        std::vector<const char*> counts;
    } panels[] = {{"listed", {"20 2", "15 1", "Mp 2"}}, {"edited", {"20 1", "15 2", "Mp 2"}}, {"chosen", {"Mp 1"}}};
    for (const auto& p : panels) {
        const std::string row = box->DumpRow(p.dump, 23);
        for (const char* count : p.counts) EXPECT_NE(row.find(count), std::string::npos) << p.dump << ": " << row;
    }
}

TEST(ProcessingActions, PrintsAndExportsWithTheirHandOffs) {
    auto box = NewBox();
    ProcessingFolder(*box);
    box->Write("Files/.keep", "");
    box->Write(kLog, Bytes(FourQsos()));
    auto r = box->Run("Quamverw", Then({"key ENTER", "key F10", "key ENTER", "wait 4",     // W: the viewer
                                        "key F10", "key UP", "key ENTER", "text a-b.c", "key ENTER", "text o",
                                        "key ENTER", "text e", "text lab1", "key ENTER", "text x"},
                                       kEnd));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), (Lines{"open-text temp/_QUAMprt", "open-file Files/ABC.CSV"}));
    const std::string print = box->Read("temp/_QUAMprt");
    EXPECT_NE(print.find(" PA3ABC Pag 1 - 1 "), std::string::npos) << print;
    EXPECT_NE(print.find("   Multipliers: 2 "), std::string::npos) << print;
    const Lines csv = e2e::SplitLines(box->Read("Files/ABC.CSV"));
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], "Qnr;Tijd ;Call     ;Rstr   ;Rsts   ;Date    ;Bnd;Mod;Zone;Multi;Wst");
    EXPECT_EQ(csv[2].substr(0, 3), " 2;");
    EXPECT_NE(csv[2].find(";M2 ;2"), std::string::npos) << csv[2];
    const Lines label = e2e::SplitLines(box->Read("Files/LAB1.CSV"));
    ASSERT_EQ(label.size(), 5u);
    EXPECT_EQ(label[1], "   PA1A;Feb.14.2026;12.34;20 m;599NH;CW ");
}

TEST(ProcessingActions, MultiplierListPrintGoesToTheViewer) {
    auto box = NewBox();
    ProcessingFolder(*box);
    box->Write(kLog, Bytes({Q("PA1A", 1), Q("PA1B", 2), Q("PA1C", 1), Q("PA1D")}));
    auto r = box->Run("Quamverw", Then({"key ENTER", "text l", "key F9", "text a", "wait 4", "key ESC", "key ESC"},
                                       kEnd));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), Lines{"open-text temp/Multi.tmp"});
    EXPECT_EQ(box->Read("temp/Mu1.mu"), "M1  M2  M1  ");
    EXPECT_EQ(box->Read("temp/Mu2.mu"), "M1  M2  ");
    EXPECT_NE(box->Read("temp/Multi.tmp").find(" Blz.: 1 - 1  Totaal 2(3) multipliers.  1 - 2 "), std::string::npos);
}

TEST(ProcessingActions, TimeGraphOfASelectionWithoutBandsOrSlotsGoesOnToTheList) {
    struct Case {
        const char* what;
        const char* band;  // the stored band code
        const char* time;
        int bandSteps;     // Down keys from 160 in the band chooser
        const char* largestBand;  // on the chart
        const char* largestSlot;  // on the half-hour graph
    };
    for (const Case& c : {Case{"kind Ong", " ", "1234", 6, " 0", " 3"}, Case{"only 2500", "2", "2500", 3, " 3", " 0"}}) {
        SCOPED_TRACE(c.what);
        auto box = NewBox();
        ProcessingFolder(*box);
        std::vector<fixture::Qso> qsos;
        for (const char* call : {"PA1A", "PA1B", "PA1C"}) qsos.push_back({call, c.band, c.time, "599001", "599NH", "2", "140226", "C", 1});
        box->Write(kLog, Bytes(qsos));
        // F2: the selection menu; its 10th item the sort order, there "Grafisch"; then kind 3.
        Lines keys = {"key F2", "key UP", "key ENTER", "key DOWN", "key DOWN", "key DOWN", "key ENTER",
                      "key DOWN", "key DOWN", "key ENTER"};
        for (int i = 0; i < c.bandSteps; ++i) keys.push_back("key DOWN");
        keys = Then(keys, {"key ENTER", "dump chart", "text x", "key DOWN", "key UP", "dump slots", "text s",
                           "dump list", "key ESC", "key ESC"});
        auto r = box->Run("Quamverw", Then(keys, kEnd));
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_NE(box->DumpRow("chart", 25).find("Totaal"), std::string::npos) << box->DumpRow("chart", 25);
        EXPECT_NE(box->DumpRow("slots", 25).find("voor tijdschaal"), std::string::npos) << box->DumpRow("slots", 25);
        EXPECT_EQ(box->DumpCells("chart", 18, 70, 2), c.largestBand);
        EXPECT_EQ(box->DumpCells("slots", 6, 74, 2), c.largestSlot);
        EXPECT_NE(box->DumpRow("list", 25), box->DumpRow("slots", 25));
        EXPECT_EQ(box->Read(kLog), Bytes(qsos));
    }
}
