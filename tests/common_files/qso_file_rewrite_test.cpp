// Whole-file rewrites of the QSO file (compaction, duplicate removal, the multiplier program):
// refused when the log changed meanwhile, never over another's store, never half done.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "common/qso_file.h"
#include "common/record_text.h"
#include "common/write_failure.h"
#include "e2e.h"
#include "file_size_limit.h"
#include "held_child.h"
#include "platform/errors.h"
#include "platform/atomic.h"
#include "platform/locks.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "scratch.h"
#include "qso_log_fixture.h"

using namespace common;
using namespace qsolog;

// Two users on one shared data folder: a rewrite run by root (the duplicate check) keeps the log
// its owner's, and the lock file root made is one that owner can open; the owner stores on.
TEST_F(QsoFiles, AfterARewriteByAnotherUserTheOwnerStillStores) {
    if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
    const mode_t oldMask = ::umask(022);
    for (const char* c : {"PA1A", "PA2B"}) QsoFile(kPath).Append(Qso(c));
    std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
    e2e::HandToUnprivileged(dir_.string());  // the operator's folder and log (0644)
    struct stat owner {};
    ::stat(kDisk, &owner);

    QsoFile root(kPath);
    EXPECT_EQ(root.Rewrite(root.ReadView().file, [](std::vector<QsoRecord>& r) { r.erase(r.begin()); }),
              QsoFile::WriteResult::Written);
    struct stat log {}, lock {};
    ::stat(kDisk, &log);
    ::stat("Dataquam/QUAM2601.QLG.lck", &lock);
    EXPECT_EQ(log.st_uid, owner.st_uid);
    EXPECT_EQ(log.st_gid, owner.st_gid);
    EXPECT_EQ(log.st_mode & 0777, owner.st_mode & 0777);
    EXPECT_EQ(lock.st_uid, owner.st_uid);

    EXPECT_EQ(e2e::RunUnprivileged([] { return ErrorOf([] { QsoFile(kPath).Append(Qso("PA3C")); }); }), 0);
    EXPECT_EQ(Calls(root), "PA2B PA3C ");
    ::umask(oldMask);
}

TEST_F(QsoFiles, AfterACompactionOldRecordNumbersWriteNothingAndReadersReopen) {
    QsoFile entry(kPath), reader(kPath, QsoFile::Access::ReadOnly);
    for (const char* c : {"PA1A", "PA2B", "PA3C"}) entry.Append(Qso(c));
    auto seen = entry.ReadForUpdate(3);
    EXPECT_EQ(reader.Count(), 3);

    // Another program removes QSO 1.
    auto view = QsoFile(kPath, QsoFile::Access::ReadOnly).ReadView();
    EXPECT_EQ(RewriteQsoFile(kPath, view.file, [](std::vector<QsoRecord>& r) { r.erase(r.begin()); }),
              QsoFile::WriteResult::Written);

    QsoRecord edited = seen.record;
    edited.Set(QsoField::Call, "PA3CC");
    EXPECT_EQ(entry.WriteIfUnchanged(seen, edited), QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_EQ(reader.Count(), 2);
    EXPECT_EQ(Calls(reader), "PA2B PA3C ");
    EXPECT_FALSE(reader.Identity().SameFile(view.file));
}

TEST_F(QsoFiles, RewriteIsRefusedWhenTheFileChangedAndKeepsWritesMadeInPlace) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B"}) f.Append(Qso(c));
    auto view = f.ReadView();

    // A mark written in place since the view is carried into the rewrite.
    auto seen = f.ReadForUpdate(1);
    QsoRecord marked = seen.record;
    marked.Set(QsoField::Sent, "59UT q");
    f.WriteIfUnchanged(seen, marked);
    auto setMultipliers = [](std::vector<QsoRecord>& r) {
        for (auto& q : r) q.SetMultiplier(5);
    };
    EXPECT_EQ(f.Rewrite(view.file, setMultipliers), QsoFile::WriteResult::Written);
    EXPECT_TRUE(f.Read(1).Marked());
    EXPECT_EQ(f.Read(2).Multiplier(), 5);

    // An append since the view: refused, nothing written.
    view = f.ReadView();
    f.Append(Qso("PA3C"));
    std::string before = Get(kDisk);
    EXPECT_EQ(f.Rewrite(view.file, [](std::vector<QsoRecord>& r) { r.clear(); }),
              QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_EQ(Get(kDisk), before);

    // A record written in place while the rewrite is under way, by a hand (or a program whose
    // lock file was deleted meanwhile) that keeps the file and its size: never renamed over.
    view = f.ReadView();
    auto byHand = [](std::vector<QsoRecord>& r) {
        std::fstream disk(kDisk, std::ios::in | std::ios::out | std::ios::binary);
        disk.seekp(41);
        disk << Qso("PA2BB").Bytes();
        disk.close();
        for (auto& q : r) q.SetMultiplier(7);
    };
    EXPECT_EQ(f.Rewrite(view.file, byHand), QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_EQ(Calls(f), "PA1A PA2BB PA3C ");
}

// A rewrite that is putting the new log on disk while a QSO is appended by a writer that takes no
// lock (by hand, or a program of an older kind): the rewrite sees it at its last look and is
// refused, never renamed over it. (Writers that take the lock wait for the rewrite.)
TEST_F(QsoFiles, ARewriteNeverRenamesOverAStoreMadeWhileItFlushed) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B"}) f.Append(Qso(c));
    const platform::FileIdentity view = f.ReadView().file;
    const int rewrite = HeldAtItsFirstFlush(
        [&] {
            const auto r = RewriteQsoFile(kPath, view, [](std::vector<QsoRecord>& all) { all.pop_back(); });
            return r == QsoFile::WriteResult::Written ? 0 : 1;
        },
        [&] { std::ofstream(kDisk, std::ios::binary | std::ios::app) << Qso("PA3C").Bytes(); });
    EXPECT_EQ(rewrite, 1);
    EXPECT_EQ(Calls(f), "PA1A PA2B PA3C ");
}

// The log replaced while a store or an edit is decided (by a rewrite whose lock file was deleted,
// or a copy moved over it by hand): nothing goes into the file that is gone. The store is
// decided again and lands in the log now there; the edit is told the log changed meanwhile.
TEST_F(QsoFiles, AWriteNeverGoesIntoALogReplacedWhileItWasDecided) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B"}) f.Append(Qso(c));
    const auto replaced = [] {
        std::filesystem::copy_file(kDisk, "Dataquam/copy.QLG");
        std::filesystem::rename("Dataquam/copy.QLG", kDisk);
    };
    int asked = 0;
    const int32_t number = f.AppendSince({}, [&](const QsoFile::Update& since) {
        if (++asked == 1) replaced();
        return std::optional(Qso("PA3C" + std::to_string(since.records.size())));
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(Calls(f), "PA1A PA2B PA3C2 ");

    const QsoFile::Snapshot seen = f.ReadForUpdate(2);
    QsoRecord edited = seen.record;
    edited.Set(QsoField::Call, "PA2BB");
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited, [&](std::vector<QsoRecord>&) { replaced(); }),
              QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_EQ(Calls(f), "PA1A PA2B PA3C2 ");
}

TEST_F(QsoFiles, AFailureInTheMiddleOfARewriteLeavesTheOriginal) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B", "PA3C"}) f.Append(Qso(c));
    std::string before = Get(kDisk);
    auto view = f.ReadView();
    auto failing = [](std::vector<QsoRecord>& r) {
        r.erase(r.begin());
        throw platform::RunError(platform::err::DiskFull);
    };
    EXPECT_EQ(ErrorOf([&] { f.Rewrite(view.file, failing); }), platform::err::DiskFull);
    EXPECT_EQ(Get(kDisk), before);

    // The disk fills up while the new file is being written (a file-size limit in a child).
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {200, 200};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto grow = [](std::vector<QsoRecord>& r) { r.insert(r.end(), 20, Qso("PA9ZZZ")); };
        int number = 0;
        try {
            QsoFile(kPath).Rewrite(view.file, grow);
        } catch (const platform::RunError& e) {
            number = e.number();
        }
        ::_exit(number == 0 ? 100 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the rewrite went through";
    EXPECT_EQ(Get(kDisk), before);

    int leftovers = 0;
    for (auto& e : std::filesystem::directory_iterator("Dataquam"))
        if (e.path().filename().string().find(".QLG.") != std::string::npos &&
            e.path().extension() != ".lck")
            ++leftovers;
    EXPECT_EQ(leftovers, 0);
}

// A rewrite killed midway leaves its hidden copy; the next rewrite of the same log removes such
// copies of that log under its lock, and nothing else: not another log's, nor names that only
// look alike.
TEST_F(QsoFiles, ARewriteRemovesTheCopiesKilledRewritesOfTheSameLogLeft) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B", "PA3C"}) f.Append(Qso(c));
    // Two rewrites killed after writing their copy (no destructor, no clean-up runs).
    for (int i = 0; i < 2; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto* killed = new platform::AtomicReplace(kPath);
            killed->Append(Get(kDisk));
            ::_exit(0);
        }
        ::waitpid(pid, nullptr, 0);
    }
    const std::vector<std::string> alike = {".QUAM2601.QLG.abc12",    ".QUAM2601.QLG.abc123.old",
                                            ".QUAM2601.QLG.ab-123",   "QUAM2601.QLG.abc123",
                                            ".QUAM2602.QLG.abc123",   ".quam2601.qlg.abc123",
                                            ".QUAM2601.QLGX.abc123"};
    for (const std::string& name : alike) Put("Dataquam/" + name, "keep");
    auto hidden = [] {
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator("Dataquam"))
            if (e.path().filename().string().starts_with(".QUAM2601.QLG.")) names.insert(e.path().filename());
        return names;
    };
    ASSERT_EQ(hidden().size(), 5u);  // the two copies and three look-alikes

    EXPECT_EQ(f.Rewrite(f.ReadView().file, [](std::vector<QsoRecord>& r) { r.pop_back(); }),
              QsoFile::WriteResult::Written);
    EXPECT_EQ(Calls(f), "PA1A PA2B ");
    EXPECT_EQ(hidden(), (std::set<std::string>{".QUAM2601.QLG.abc12", ".QUAM2601.QLG.abc123.old",
                                               ".QUAM2601.QLG.ab-123"}));
    for (const std::string& name : alike) EXPECT_EQ(Get("Dataquam/" + name), "keep") << name;
}
