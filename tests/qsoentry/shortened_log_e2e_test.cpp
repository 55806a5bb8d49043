// A log found with fewer QSOs than the program knew, where none of the suite's own rewrites made
// it so, is the operator's to decide: the store asks, naming the log, its folder and both counts,
// and goes on in it only after "J". Never a dead end: no restart and no file deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/qso_file.h"
#include "held_program.h"
#include "loop_fixture.h"

using looptest::kEnter;

namespace {

const std::string kLog = entrytest::kQsoFile;

// An 80 m province QSO in the after-the-fact mode, confirmed with the box's Enter.
std::vector<std::string> Qso(const std::string& call, const std::string& time) {
    return {"text " + call, kEnter, "text NH", kEnter, "text " + time, kEnter, kEnter};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string CallOf(const std::string& record) { return record.substr(0, record.find(' ')); }

void ExpectAsked(const e2e::Sandbox& box, const std::string& dump, const std::string& counts) {
    EXPECT_NE(box.DumpRow(dump, 9).find(" Doorgaan in dit log? "), std::string::npos) << dump;
    EXPECT_NE(box.DumpRow(dump, 11).find("Log is leeg of ingekort"), std::string::npos) << dump;
    EXPECT_NE(box.DumpRow(dump, 12).find("Bestand: QUAM2601.QLG"), std::string::npos) << dump;
    EXPECT_NE(box.DumpRow(dump, 13).find("Map: Dataquam"), std::string::npos) << dump;
    EXPECT_NE(box.DumpRow(dump, 14).find(counts), std::string::npos) << dump << ": " << box.DumpRow(dump, 14);
}

}  // namespace

// Two QSOs stored and the program left; the log emptied, or cut to one QSO, by hand while no
// program ran, the lock file kept. At the next start the first store asks: the keys typed on
// into the question do not answer it, "N" writes nothing and keeps the QSO, and "J" stores it
// once, after the log as it stands.
TEST(EntryShortenedLog, ALogCutShortWhileNoProgramRanIsAskedAboutAtTheFirstStore) {
    for (const int kept : {0, 1}) {
        SCOPED_TRACE(std::to_string(kept) + " QSO kept");
        auto box = looptest::NewBox({.qsos = 0, .band = "80", .mode = "SSB"});
        auto r = box->Run("Quaminpt", Qso("PA3XYZ", "1217") + Qso("PA3ABC", "1218") + std::vector<std::string>{"key CTRL+F12"});
        ASSERT_EQ(r.status, 0) << r.stderrText;
        ASSERT_EQ(looptest::Records(*box), 2);
        const std::string cut = box->Read(kLog).substr(0, 41 * static_cast<size_t>(kept));
        box->Write(kLog, cut);

        const std::vector<std::string> script =
            Qso("PA3DEF", "1219") +
            std::vector<std::string>{"typed 30 text jj",  // hammered on into the question
                                     "wait 0.4", "dump asked", "text n", "dump back", kEnter, kEnter,
                                     "wait 0.4", "dump again", "text j", "wait 0.5", "dump stored", "key CTRL+F12"};
        r = box->Run("Quaminpt", script);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        for (const char* dump : {"asked", "again"}) ExpectAsked(*box, dump, "Bekend: 2 QSO's, nu: " + std::to_string(kept) + " QSO's");
        EXPECT_NE(box->DumpRow("back", 20).find("PA3DEF"), std::string::npos) << box->DumpRow("back", 20);
        EXPECT_EQ(box->DumpRow("stored", 9).find("Doorgaan"), std::string::npos);
        const std::string log = box->Read(kLog);
        ASSERT_EQ(log.size(), 41 * static_cast<size_t>(kept + 1));
        EXPECT_EQ(log.substr(0, cut.size()), cut);
        EXPECT_EQ(CallOf(log.substr(cut.size())), "PA3DEF");

        // Decided once: the next start stores without a question.
        r = box->Run("Quaminpt", Qso("PA3GHI", "1220") + std::vector<std::string>{"dump next", "key CTRL+F12"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->DumpRow("next", 9).find("Doorgaan"), std::string::npos);
        EXPECT_EQ(looptest::Records(*box), kept + 2);
    }
}

// 42 QSOs stored and the program left; the log cut to 30 QSOs by hand while no program ran, its
// lock file kept; then the multiplier program, or the duplicate check's removal of the one
// duplicate left, rewrote it. A rewrite vouches for the log only as far as what it read was
// vouched for: the entry program's first store asks, naming the QSOs the suite knew, "N" writes
// nothing, and "J" stores the QSO once, after the log as the rewrite left it.
TEST(EntryShortenedLog, ALogCutByHandIsAskedAboutAfterTheSuiteRewroteIt) {
    const struct {
        const char* program;
        std::vector<std::string> script;
        int left;  // QSOs the rewrite left
    } rewriters[] = {
        {"BONUSMRK", {"key x", "key x"}, 30},
        {"DUPESCAN", {"key V", "key J", "wait 0.5", "key X"}, 29},
    };
    for (const auto& c : rewriters) {
        SCOPED_TRACE(c.program);
        auto box = looptest::NewBox({.qsos = 41, .band = "80", .mode = "SSB"});
        std::string log = box->Read(kLog);
        log.replace(19 * 41, 41, log.substr(9 * 41, 41));  // QSO 20 again as QSO 10: a duplicate
        box->Write(kLog, log);
        auto r = box->Run("Quaminpt", Qso("PA3XYZ", "1217") + std::vector<std::string>{"key CTRL+F12"});
        ASSERT_EQ(r.status, 0) << r.stderrText;
        ASSERT_EQ(looptest::Records(*box), 42);
        std::filesystem::resize_file(box->Path(kLog), 30 * 41);
        box->CopyIn(c.program);
        box->Write("Files/.keep", "");  // where the duplicate check keeps its backup
        box->Write("Quamverw", "stand-in\n");  // where the rewriters go back to (recorded, never run)
        std::filesystem::permissions(box->Path("Quamverw"), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        r = box->Run(c.program, c.script);
        ASSERT_EQ(r.status, 0) << r.stderrText;
        const std::string left = box->Read(kLog);
        ASSERT_EQ(left.size(), 41u * static_cast<size_t>(c.left));

        r = box->Run("Quaminpt", Qso("PA3DEF", "1219") +
                                     std::vector<std::string>{"wait 0.4", "dump asked", "text n", kEnter, kEnter,
                                                              "wait 0.4", "dump again", "text j", "wait 0.5",
                                                              "key CTRL+F12"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        for (const char* dump : {"asked", "again"})
            ExpectAsked(*box, dump, "Bekend: 42 QSO's, nu: " + std::to_string(c.left) + " QSO's");
        const std::string after = box->Read(kLog);
        ASSERT_EQ(after.size(), left.size() + 41);
        EXPECT_EQ(after.substr(0, left.size()), left);
        EXPECT_EQ(CallOf(after.substr(left.size())), "PA3DEF");
    }
}

// Two QSOs removed by the suite's duplicate removal while the program holds the log, then the
// lock file cleared as stale: nothing shows any more that the suite's own writer shortened the
// log. The store asks instead of refusing for good; "J" stores the QSO once, without a restart,
// and the next QSO goes in without a question.
TEST(EntryShortenedLog, AfterTheLockFileWasClearedTheStoreAsksAndGoesOnWithoutARestart) {
    auto box = looptest::NewBox({.qsos = 44, .band = "80", .mode = "SSB"});
    std::vector<std::string> first = Qso("PA3XYZ", "1217");
    first.insert(first.end() - 1, "dump box");  // the confirmation box is up, the log read
    e2e::RunOptions o;
    o.held = true;
    auto run = box->Start("Quaminpt",
                          first + std::vector<std::string>{"wait 0.4", "dump asked", "text j", "wait 0.5"} +
                              Qso("PA3ABC", "1218") + std::vector<std::string>{"dump next", "key CTRL+F12"},
                          o);
    std::string left;
    {
        HeldChild program = HeldChild::Of(run.Pid());
        ASSERT_TRUE(program.RunTo(heldtest::Naming(program, "/box."))) << "ended before";
        common::QsoFile removing(box->Path(kLog));
        ASSERT_EQ(removing.Rewrite(removing.Identity(),
                                   [](std::vector<common::QsoRecord>& r) {
                                       r.erase(r.begin() + 20);
                                       r.erase(r.begin() + 10);
                                   }),
                  common::QsoFile::WriteResult::Written);
        ASSERT_TRUE(std::filesystem::remove(box->Path(kLog + ".lck")));
        left = box->Read(kLog);
    }
    const e2e::RunResult r = run.Wait();
    EXPECT_EQ(r.status, 0) << r.stderrText;
    ExpectAsked(*box, "asked", "Bekend: 44 QSO's, nu: 42 QSO's");
    EXPECT_EQ(box->DumpRow("next", 9).find("Doorgaan"), std::string::npos);
    const std::string log = box->Read(kLog);
    ASSERT_EQ(log.size(), 44u * 41);
    EXPECT_EQ(log.substr(0, left.size()), left);
    EXPECT_EQ(CallOf(log.substr(42 * 41, 41)), "PA3XYZ");
    EXPECT_EQ(CallOf(log.substr(43 * 41, 41)), "PA3ABC");
}
