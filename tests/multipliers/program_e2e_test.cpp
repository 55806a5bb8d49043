// Whole runs of BONUSMRK: the marks question, the one rewrite of the log, the unknown-prefix
// panel, the result, the error screens, and a log that grows while the program runs.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "common/multiplier_lists.h"
#include "common/qso_file.h"
#include "fixture.h"
#include "held_child.h"
#include "multipliers/assignment.h"

using namespace multest;

namespace {

// Splits on runs of white space, so callers compare the words of a screen row without depending on
// how far apart the columns stand. Where alignment matters, a test compares the cells themselves.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The nine fixture QSOs all carry multiplier 5, so a run over this log begins with the question
// about existing marks, and a script has to answer it first. Clock mode 3 leaves calls of no
// listed prefix at 0; with the default 0 they get 1000.
std::unique_ptr<e2e::Sandbox> NewBox(int clockMode = 0) {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"BONUSMRK", "Fonts"});
    Folder(*box, clockMode);
    return box;
}

// Bytes 39-40 of the nine QSOs after a run; every other byte must be as before.
void ExpectNumbers(const e2e::Sandbox& box, const std::vector<int>& numbers) {
    const std::string before = NineQsos(), after = box.Read(kLog);
    // The sizes must agree before any substr or Multiplier call below indexes by record. A failed
    // ASSERT returns from this helper only, so the calling test carries on with its other checks.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The first 39 bytes, 0 to 38, cover call, band, tag and mode. The two bytes after them
        // are the multiplier, the only part a run may change.
        EXPECT_EQ(after.substr(i * 41, 39), before.substr(i * 41, 39)) << i + 1;
        EXPECT_EQ(Multiplier(after, i + 1), numbers[i]) << i + 1;
    }
}

// The general error screen's dump "error": its own text, then the failure's three lines.
std::string ErrorScreenFailure(const e2e::Sandbox& box) {
    // Checked here so that a script which stopped on another screen fails at this line, and not
    // only later, when a caller finds its cause text absent from rows 20 to 22.
    EXPECT_EQ(box.DumpCells("error", 17, 27, 30), "Er is wat mis gegaan. Printer?");
    std::string shown;
    for (int row = 20; row <= 22; ++row) shown += box.DumpRow("error", row) + "\n";
    return shown;
}

}  // namespace

// With clock mode 0 the unlisted ZZ9ZZ gets 1000. PB2BB on SSB gets 0 because PA1AA already holds
// the shared number 1 on that band and mode, while on CW it gets 1 again. DL1DD has mode 'c',
// which counts as SSB, so DL1CC holds its 3. The blank band and band code 3 give 0.
TEST(MultiplierRun, UnknownPrefixesAreMarkedAndReported) {
    auto box = NewBox(0);
    auto r = box->Run("BONUSMRK", {"dump marks", "text j", "dump unknown", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    ExpectNumbers(*box, {1, 0, 1, 3, 1000, 0, 0, 7, 0});
    EXPECT_EQ(box->DumpCells("marks", 16, 27, 35), "Er zijn al Multipliers aangebracht.");
    EXPECT_EQ(box->DumpCells("unknown", 15, 26, 33), " Er zijn onbekende prefixen ( 1 )");
    EXPECT_EQ(box->DumpCells("unknown", 19, 26, 25), " daar voor 'QSO GEMERKT'.");
    EXPECT_EQ(box->Record(), std::vector<std::string>{"start Quamverw"});
    // The work file: four entries, then the record of number 7.
    EXPECT_EQ(box->Read("temp/Muopslag.tmp").size(), 7u * 31);
}

// Clock mode 3 leaves ZZ9ZZ at 0, so nothing is reported as unknown. After the question the script
// passes two pauses, one over the finished pass and one over the result table.
TEST(MultiplierRun, ResultScreenCountsTheLogAsWritten) {
    auto box = NewBox(3);
    auto r = box->Run("BONUSMRK", {"text j", "dump pass", "key x", "dump table", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    ExpectNumbers(*box, {1, 0, 1, 3, 0, 0, 0, 7, 0});
    // The first pause stands over the finished pass.
    EXPECT_EQ(Words(box->DumpCells("pass", 14, 15, 50)),
              (std::vector<std::string>{"QSO:", "9", "Aantal", "gevonden", "multipliers:", "4"}));
    // Seven of the nine QSOs count: the one with a blank band and the one on band code 3 are left
    // out of the total. 40 m has three QSOs (DL1CC, ZZ9ZZ, DL1DD) but one multiplier. The points
    // are the product of the totals, 7 * 4 = 28.
    const std::pair<int, std::vector<std::string>> rows[] = {
        {9, {"Band", "QSO", "Multi"}}, {10, {"160", "0", "0"}}, {11, {"80", "1", "1"}},
        {12, {"40", "3", "1"}},        {13, {"20", "3", "2"}},  {14, {"15", "0", "0"}},
        {15, {"10", "0", "0"}},        {16, {"Totaal", "7", "4"}},
        {19, {"Wedstrijdpunten:", "28"}},
    };
    for (const auto& [row, words] : rows)
        EXPECT_EQ(Words(box->DumpCells("table", row, 27, 28)), words) << row;
    // Words drops the blanks, so the right alignment of a count in its seven positions is checked
    // on the raw cells.
    EXPECT_EQ(box->DumpCells("table", 10, 35, 7), "      0");
    EXPECT_NE(box->DumpRow("table", 25).find("Contest resultaat 28 wedstrijdpunten."),
              std::string::npos);
    EXPECT_EQ(box->Record(), std::vector<std::string>{"start Quamverw"});
}

// ESC, the double click and "n" all go back to log processing, whereas "@" ends the program
// without starting it, hence its empty record.
TEST(MultiplierRun, AnswersOtherThanYesLeaveTheLog) {
    const struct {
        const char* answer;
        std::vector<std::string> record;
    } cases[] = {{"key ESC", {"start Quamverw"}}, {"dclick 22 65", {"start Quamverw"}},
                 {"text n", {"start Quamverw"}},  {"text @", {}}};
    for (const auto& c : cases) {
        auto box = NewBox();
        // Equal bytes alone would not show that the log was left alone, since a rewrite could put
        // a new file with the same content in its place. The inode number tells the two apart.
        const ino_t inode = Inode(*box, kLog);
        auto r = box->Run("BONUSMRK", {c.answer, "key x"});
        EXPECT_EQ(r.status, 0) << c.answer << r.stderrText;
        EXPECT_EQ(box->Read(kLog), NineQsos()) << c.answer;
        EXPECT_EQ(Inode(*box, kLog), inode) << c.answer;
        EXPECT_EQ(box->Record(), c.record) << c.answer;
        // The work file is a product of the marking pass, so its absence shows that the pass left
        // nothing behind after a refusal.
        EXPECT_FALSE(box->Exists("temp/Muopslag.tmp")) << c.answer;
    }
}

// The name list is read before the marks question and the prefix list after it, which is why only
// the case of 701 names fails without being asked. The entry DL 0 is refused because DL1CC in the
// fixture log reaches it, and PA 1000 because that value is the mark for unknown prefixes.
TEST(MultiplierRun, BadListsStopOnTheErrorScreenWithTheLogUntouched) {
    auto withPrefixes = [](std::string list) {
        // The list is captured by value: the returned function is called long after the parameter
        // of withPrefixes is gone.
        return [list](e2e::Sandbox& box) { box.Write("MPL/Multi.ZMT", list); };
    };
    const struct {
        const char* what;
        std::function<void(e2e::Sandbox&)> damage;
        bool asked;  // the marks question comes before the failure
    } cases[] = {
        {"no prefix list", [](e2e::Sandbox& box) { box.Remove("MPL/Multi.ZMT"); }, true},
        {"count 5, four entries", withPrefixes(PrefixList(kPrefixes, 5)), true},
        {"DL numbered 0", withPrefixes(PrefixList({{"PA", 1}, {"DL", 0}, {"PB", 1}})), true},
        {"PA numbered 1000", withPrefixes(PrefixList({{"PA", 1000}, {"DL", 3}})), true},
        {"701 names", [](e2e::Sandbox& box) { box.Write("MPL/Muinfo.ZMT", NameList(701)); }, false},
    };
    for (const auto& c : cases) {
        auto box = NewBox();
        c.damage(*box);
        const ino_t inode = Inode(*box, kLog);
        std::vector<std::string> script = {"dump error", "key ESC"};
        // The answer goes in front of the dump only when the question appears. In the other case
        // the "text j" would reach the error screen, where any key but ESC starts the program
        // again.
        if (c.asked) script.insert(script.begin(), "text j");
        auto r = box->Run("BONUSMRK", script);
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(box->DumpCells("error", 17, 27, 30), "Er is wat mis gegaan. Printer?") << c.what;
        EXPECT_EQ(box->Read(kLog), NineQsos()) << c.what;
        EXPECT_EQ(Inode(*box, kLog), inode) << c.what;
        EXPECT_TRUE(box->Record().empty()) << c.what;
    }
}

// "text x" leaves the first error screen and the run begins anew, so the dump "again" must show
// the question and not the error. Only the final ESC ends the run, which is why log processing is
// recorded once.
TEST(MultiplierRun, AnyOtherKeyOnTheErrorScreenStartsAgain) {
    auto box = NewBox();
    box->Write("MPL/Muinfo.ZMT", NameList(700));  // the largest list that is accepted
    box->Remove("MPL/Multi.ZMT");
    auto r = box->Run("BONUSMRK", {"text j", "dump error", "text x", "dump again", "dclick 10 10",
                                   "dump twice", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("error", 17, 27, 30), "Er is wat mis gegaan. Printer?");
    // The restart shows the title and asks again; with the list still missing, the same screen.
    EXPECT_NE(box->DumpRow("again", 5).find("Multipliers opnieuw"), std::string::npos);
    EXPECT_EQ(box->DumpCells("again", 16, 27, 35), "Er zijn al Multipliers aangebracht.");
    // A double click on the question is no answer; ESC returns.
    EXPECT_EQ(box->Record(), std::vector<std::string>{"start Quamverw"});
    EXPECT_EQ(box->Read(kLog), NineQsos());
}

// Each kind of damage leads to the same message about Werkfile.ini, whichever file or folder is
// really absent. The run then ends without starting log processing.
TEST(MultiplierRun, WithoutTheContestInWorkTheProgramEnds) {
    const struct {
        const char* what;
        std::function<void(e2e::Sandbox&)> damage;
    } cases[] = {
        {"no Datadir.ini", [](e2e::Sandbox& box) { box.Remove("Inifiles/Datadir.ini"); }},
        {"no data folder", [](e2e::Sandbox& box) { std::filesystem::remove_all(box.Path("Dataquam")); }},
        {"no Werkfile.ini", [](e2e::Sandbox& box) { box.Remove("Inifiles/Werkfile.ini"); }},
        {"a log name that leaves the data folder",
         [](e2e::Sandbox& box) {
             // The replaced name is 12 characters long. The new one points at a file that exists,
             // so the message must come from the name leaving the data folder and not from a file
             // that cannot be found.
             std::string line = WorkLine(0);
             line.replace(line.find("QUAM2601.QLG"), 12, "..\\Inifiles\\Werkfile.ini");
             box.Write("Inifiles/Werkfile.ini", line);
         }},
    };
    for (const auto& c : cases) {
        auto box = NewBox();
        c.damage(*box);
        auto files = [&] {
            std::vector<std::string> out;
            for (const auto& e : std::filesystem::recursive_directory_iterator(box->Dir()))
                out.push_back(e.path().string());
            // Directory iteration has no defined order, so the paths are sorted before the lists
            // are compared. Only paths are collected: a created or removed file shows up, a
            // changed content does not.
            std::sort(out.begin(), out.end());
            return out;
        };
        const auto before = files();
        auto r = box->Run("BONUSMRK", {"dump nobase", "key ESC", "dump end", "key x"});
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(box->DumpCells("nobase", 10, 14, 54),
                  "Het file 'Werkfile.ini' is niet aanwezig of staat niet") << c.what;
        EXPECT_NE(box->DumpRow("nobase", 25).find("Filenaam: Werkfile.ini"), std::string::npos);
        EXPECT_NE(box->DumpRow("end", 25).find("Press any key to continue"), std::string::npos);
        EXPECT_EQ(files(), before) << c.what;
        EXPECT_TRUE(box->Record().empty()) << c.what;
    }
}

// ESC at the question hands over to Quamverw. With that program gone the hand-over fails, and the
// run ends with status 2 and error number 53 on stderr instead of returning normally.
TEST(MultiplierRun, WithoutLogProcessingTheRunTimeReports) {
    auto box = NewBox();
    box->Remove("Quamverw");
    auto r = box->Run("BONUSMRK", {"key ESC", "dump report", "key x"});
    EXPECT_EQ(r.status, 2) << r.stderrText;
    EXPECT_NE(r.stderrText.find("#53"), std::string::npos) << r.stderrText;
    EXPECT_EQ(box->Read(kLog), NineQsos());
}

// Without a log there are no marks to ask about, so the script starts directly with the key for
// the first pause. Reading must not create the file as a side effect.
TEST(MultiplierRun, AMissingLogCountsAsEmptyAndIsNotCreated) {
    auto box = NewBox(3);
    box->Remove(kLog);
    auto r = box->Run("BONUSMRK", {"key x", "dump table", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Words(box->DumpCells("table", 16, 27, 28)),
              (std::vector<std::string>{"Totaal", "0", "0"}));
    EXPECT_FALSE(box->Exists(kLog));
    EXPECT_EQ(box->Record(), std::vector<std::string>{"start Quamverw"});
}

// The product is 3200 * 3200 = 10240000, eight digits for a field of seven. All multipliers are
// stored as 0, so no question about marks comes first.
TEST(MultiplierRun, PointsWiderThanSevenPositionsArePrintedWhole) {
    // 267 multipliers on all twelve bands and modes: 3,200 QSOs, each the first of its kind.
    auto box = NewBox(3);
    std::vector<std::pair<std::string, int>> prefixes;
    // Every prefix has the same length, Q1001 to Q1267, so none is the beginning of another and
    // each call matches exactly one entry.
    for (int m = 1; m <= 267; ++m) prefixes.push_back({"Q" + std::to_string(1000 + m), m});
    box->Write("MPL/Multi.ZMT", PrefixList(prefixes));
    const char bands[] = "124568";
    std::string log;
    // k / 12 selects the prefix, k % 6 the band and k % 12 the mode, SSB for the first six and CW
    // for the rest. Twelve successive QSOs thus fill twelve different slots of one number, and no
    // QSO repeats a slot.
    for (int k = 0; k < 3200; ++k)
        log += Qso("Q" + std::to_string(1001 + k / 12) + "AA", bands[k % 6], k % 12 < 6 ? 'S' : 'C',
                   0, k);
    box->Write(kLog, log);
    auto r = box->Run("BONUSMRK", {"key x", "dump table", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("table", 25).find("Contest resultaat 10240000 wedstrijdpunten."),
              std::string::npos);
    EXPECT_EQ(box->DumpCells("table", 19, 46, 9), "10240000");
    EXPECT_EQ(Words(box->DumpCells("table", 16, 27, 28)),
              (std::vector<std::string>{"Totaal", "3200", "3200"}));
}

// A thread stores 1000 QSOs through QsoFile while ten runs rewrite the same log. Afterwards no
// record may be lost, doubled or out of order, and one more run on the quiet log must mark it
// fully.
TEST(MultiplierRun, QsosStoredMeanwhileAreKeptAndMarked) {
    auto box = NewBox(3);
    const std::string path = box->Path(kLog);
    const char* calls[] = {"PA", "DL", "PB", "ZZ", "XX1"};
    const char bands[] = "12456839 ";
    // Five prefixes, nine band codes and two modes have no common factor, so i runs through all 90
    // combinations, among them bands that do not count. Serials start at 1000, which keeps these
    // records distinct from the nine of the fixture.
    auto appended = [&](int i) {
        return Qso(std::string(calls[i % 5]) + std::to_string(i), bands[i % 9], i % 2 ? 'C' : 'S',
                   0, 1000 + i);
    };
    // An exception that leaves a thread function terminates the whole test process, so the writer
    // catches everything and reports through this flag, which is read after the join.
    std::atomic<bool> failed = false;
    std::thread writer([&] {
        try {
            common::QsoFile file(path);
            for (int i = 0; i < 1000; ++i) file.Append(common::QsoRecord::FromBytes(appended(i)));
        } catch (...) {
            failed = true;
        }
    });
    // Every run ends: the question (when asked) takes "j", the two pauses take the next keys;
    // an error screen after three refused rewrites takes "x" and the question after the
    // restart returns on it.
    for (int run = 0; run < 10; ++run) {
        auto r = box->Run("BONUSMRK", {"text j", "key x", "key x"});
        // EXPECT and not ASSERT: returning here would destroy a thread that is still joinable, and
        // that calls std::terminate. For the same reason the join comes before the ASSERT on the
        // flag.
        EXPECT_EQ(r.status, 0) << run << r.stderrText;
    }
    writer.join();
    ASSERT_FALSE(failed);

    auto check = [&](bool marked) {
        const std::string log = box->Read(kLog);
        ASSERT_EQ(log.size(), 41u * (9 + 1000));
        const std::string nine = NineQsos();
        for (size_t i = 0; i < 9; ++i) EXPECT_EQ(log.substr(i * 41, 39), nine.substr(i * 41, 39));
        for (int i = 0; i < 1000; ++i)
            EXPECT_EQ(log.substr((9 + i) * 41, 39), appended(i).substr(0, 39)) << i;
        // While the writer was active, QSOs may have arrived after the last rewrite, so the first
        // check looks only at the other bytes. The numbers are compared once a run has finished
        // with nobody writing.
        if (!marked) return;
        std::vector<common::QsoRecord> records;
        for (size_t n = 0; n < log.size() / 41; ++n)
            records.push_back(common::QsoRecord::FromBytes(log.substr(n * 41, 41)));
        common::MultiplierPrefixList list;
        common::ReadMultiplierPrefixList(list, box->Path("MPL/Multi.ZMT"));
        // The expected numbers are worked out from the records just read, so they follow the order
        // in which the log really holds them.
        const auto expected = multipliers::AssignMultiplierNumbers(records, list, 3);
        for (size_t n = 0; n < records.size(); ++n)
            EXPECT_EQ(records[n].Multiplier(), expected.numbers[n]) << n + 1;
    };
    check(false);
    auto r = box->Run("BONUSMRK", {"text j", "key x", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    check(true);
}

// A QSO is appended while each of the three rewrites puts the new log on disk (by a writer that
// takes no lock): every rewrite is refused, and the general screen says the log changed
// meanwhile, naming it, not that it may not be written. Every QSO stays.
TEST(MultiplierRun, ALogThatKeptChangingIsSaidSoOnTheErrorScreen) {
    // The program is started held, so that the test can stop it at each fsync and change the log
    // at exactly that moment, without relying on timing.
    auto box = NewBox();
    e2e::RunOptions o;
    o.held = true;
    auto run = box->Start("BONUSMRK", {"text j", "dump error", "key ESC"}, o);
    {
        HeldChild program = HeldChild::Of(run.Pid());
        for (int rewrite = 0; rewrite < 3; ++rewrite) {
            ASSERT_TRUE(program.RunTo([](long number) { return number == SYS_fsync; })) << rewrite;
            // Appended by a writer that takes no lock (one that does waits for the rewrite).
            std::ofstream(box->Path(kLog), std::ios::binary | std::ios::app) << NineQsos().substr(0, 41);
        }
    }
    const e2e::RunResult r = run.Wait();
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string shown = ErrorScreenFailure(*box);
    EXPECT_NE(shown.find("Log is intussen gewijzigd"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Bestand: QUAM2601.QLG"), std::string::npos) << shown;
    const std::string first = NineQsos().substr(0, 41);
    // The fixture's QSOs still carry their old 5, which shows that none of the three refused
    // rewrites reached the log, and the appended records follow in full.
    EXPECT_EQ(box->Read(kLog), NineQsos() + first + first + first);
}

// A data folder the user may not write: the general screen keeps its text and adds the cause and
// the folder; the log stays as it was.
TEST(MultiplierRun, AReadOnlyDataFolderIsNamedOnTheErrorScreen) {
    // The test needs a user bound by the permission bits, because root may write to a folder
    // whatever they say.
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    auto box = NewBox();
    // The lock file has to exist before the write permission is taken away, since no file can be
    // created in the folder after that.
    box->Write(std::string(kLog) + ".lck", "");
    std::filesystem::permissions(box->Path("Dataquam"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    e2e::RunOptions o;
    o.unprivileged = true;
    auto r = box->Run("BONUSMRK", {"text j", "dump error", "key ESC"}, o);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string shown = ErrorScreenFailure(*box);
    EXPECT_NE(shown.find("Geen schrijfrechten"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Map: Dataquam"), std::string::npos) << shown;
    EXPECT_EQ(box->Read(kLog), NineQsos());
}
