// Several writers of one QSO file at once, and writers killed or held at any point.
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

// Four workstations append 250 QSOs each while a fifth keeps the file open and reads, and a
// sixth rewrites the whole file now and then. Every QSO must be there exactly once and whole.
TEST_F(QsoFiles, ConcurrentAppendsReadsAndRewritesLoseNothing) {
    { QsoFile create(kPath); }
    constexpr int kWriters = 4, kEach = 250;
    std::vector<pid_t> kids;
    auto spawn = [&](auto body) {
        pid_t pid = ::fork();
        if (pid == 0) {
            int rc = 0;
            try {
                rc = body();
            } catch (...) {
                rc = 9;
            }
            ::_exit(rc);
        }
        kids.push_back(pid);
    };
    for (int w = 0; w < kWriters; ++w)
        spawn([w] {
            QsoFile f(kPath);
            for (int i = 0; i < kEach; ++i) f.Append(Qso("W" + std::to_string(w) + "N" + std::to_string(i)));
            return 0;
        });
    spawn([] {  // keeps the file open; every record it sees is whole
        QsoFile f(kPath, QsoFile::Access::ReadOnly);
        for (int round = 0; round < 200; ++round)
            for (const QsoRecord& r : f.ReadView().records)
                if (r.Get(QsoField::Call)[0] != 'W' || r.Get(QsoField::Date) != "140226") return 1;
        return 0;
    });
    spawn([] {  // marks every QSO with multiplier 7; refused whenever an append came between
        int done = 0;  // varies from run to run; several go through
        for (int round = 0; round < 60; ++round) {
            QsoFile f(kPath);
            auto view = f.ReadView();
            auto r = f.Rewrite(view.file, [](std::vector<QsoRecord>& recs) {
                for (auto& q : recs) q.SetMultiplier(7);
            });
            if (r == QsoFile::WriteResult::Written) ++done;
        }
        (void)done;
        return 0;
    });
    for (pid_t pid : kids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << pid << " status " << status;
    }

    std::string bytes = Get(kDisk);
    ASSERT_EQ(bytes.size(), size_t{kWriters * kEach * QsoRecordLength});
    std::map<std::string, int> seen;
    for (size_t off = 0; off < bytes.size(); off += QsoRecordLength) {
        QsoRecord r = QsoRecord::FromBytes(bytes.substr(off, QsoRecordLength));
        EXPECT_EQ(r.Get(QsoField::Time), "1203");
        ++seen[TrimTrailingBlanks(r.Get(QsoField::Call))];
    }
    EXPECT_EQ(seen.size(), size_t{kWriters * kEach});
    for (auto& [call, n] : seen) EXPECT_EQ(n, 1) << call;
}

// A store, an edit and a rewrite, each killed at every one of its system calls in turn (in a data
// folder everyone may write): the log holds what it held or the whole change, nothing else; a
// copy in memory brought up to date reads what a fresh read reads, before the next store and
// after it; another user's next store and the next rewrite go through, and the rewrite leaves no
// copy behind.
TEST_F(QsoFiles, AWriterKilledAtAnyPointLeavesTheLogWholeAndEveryCopyRight) {
    const mode_t oldMask = ::umask(022);
    ::chmod(dir_.c_str(), 0755);
    const auto bytes = [](const std::vector<QsoRecord>& records) { return std::string(BytesOf(records)); };
    const auto edited = [] {
        QsoRecord r = Qso("PA2B");
        r.Set(QsoField::Call, "PA2BB");
        return r;
    };
    const auto twoQsos = [] {
        QsoFile f(kPath);
        for (const char* c : {"PA1A", "PA2B"}) f.Append(Qso(c));
    };
    const auto store = [] { QsoFile(kPath).Append(Qso("PA3C")); };
    struct Case {
        const char* what;
        std::function<void()> before;  // the data folder as the writer finds it
        std::function<void()> act;     // the writer
        std::string was, after;        // the log before, and once the change is whole
    };
    const std::string two = bytes({Qso("PA1A"), Qso("PA2B")}), three = bytes({Qso("PA1A"), Qso("PA2B"), Qso("PA3C")});
    const std::vector<Case> cases = {
        {"store", twoQsos, store, two, three},
        {"first store", [] {}, store, "", bytes({Qso("PA3C")})},
        {"store beside an older version's lock file",
         [&] {
             twoQsos();
             Put("Dataquam/QUAM2601.QLG.lck", std::string("\x07\0\0\0\0\0\0\0", 8));
         },
         store, two, three},
        {"edit", twoQsos,
         [&] {
             QsoFile f(kPath);
             f.WriteIfUnchanged(f.ReadForUpdate(2), edited());
         },
         two, bytes({Qso("PA1A"), edited()})},
        {"rewrite", twoQsos,
         [] { RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>& r) { r.pop_back(); }); },
         two, bytes({Qso("PA1A")})},
    };
    // The copy at `at` brought up to date; true when it holds what the log read whole holds.
    const auto upToDate = [](QsoFile& f, QsoFile::Position& at, std::vector<QsoRecord>& copy) {
        const QsoFile::Update u = f.ReadSince(at);
        if (u.whole) copy.clear();
        copy.insert(copy.end(), u.records.begin(), u.records.end());
        at = u.to;
        return copy == f.ReadView().records;
    };
    for (const Case& c : cases) {
        int killed = 0;
        for (int n = 1;; ++n) {
            std::filesystem::remove_all("Dataquam");
            std::filesystem::create_directory("Dataquam");
            ::chmod("Dataquam", 01777);
            c.before();
            QsoFile mine(kPath, QsoFile::Access::ReadOnly);
            std::vector<QsoRecord> copy;
            QsoFile::Position at;
            upToDate(mine, at, copy);
            int call = 0;
            HeldChild writer([&] {
                c.act();
                return 0;
            });
            if (!writer.RunTo([&](long) { return ++call == n; })) {
                EXPECT_EQ(writer.Ended(), 0) << c.what;
                EXPECT_EQ(Get(kDisk), c.after) << c.what;
                break;
            }
            writer.Kill();
            ++killed;
            const std::string where = std::string(c.what) + " killed at system call " + std::to_string(n);
            const std::string disk = Get(kDisk);
            EXPECT_TRUE(disk == c.was || disk == c.after) << where;
            EXPECT_TRUE(upToDate(mine, at, copy)) << where;
            EXPECT_EQ(e2e::RunUnprivileged([] { return ErrorOf([] { QsoFile(kPath).Append(Qso("PA9Z")); }); }), 0)
                << where;
            EXPECT_TRUE(upToDate(mine, at, copy)) << where << ", then a store";
            EXPECT_EQ(RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>&) {}),
                      QsoFile::WriteResult::Written)
                << where;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Dataquam"), {}), 2) << where;
        }
        EXPECT_GT(killed, 10) << c.what;
    }
    ::umask(oldMask);
}

// The lock file is a file anyone who may write the data folder may delete. One deleted while a
// writer is between its last check and its write (held there: at its append, at its rename) lets
// another workstation take a new lock file; that one still waits for the log itself, which the
// writer holds, and then decides on what the writer left: no call stored twice (a duplicate the
// check keeps out), no store renamed over by a rewrite (lost, though reported stored).
TEST_F(QsoFiles, AWriterHeldBetweenItsLastCheckAndItsWriteKeepsOthersOut) {
    const auto storeOnce = [](const char* call) {
        return QsoFile(kPath).AppendChecked([&](const std::vector<QsoRecord>& onDisk) -> std::optional<QsoRecord> {
            for (const QsoRecord& r : onDisk)
                if (TrimTrailingBlanks(r.Get(QsoField::Call)) == call) return std::nullopt;
            return Qso(call);
        });
    };
    struct Case {
        const char* what;
        std::vector<long> heldAt;    // the system calls the writer is held at (the first of them)
        std::function<void()> write;  // the writer, in a child
        const char* after;           // the log's calls once both wrote
    };
    const std::vector<Case> cases = {
        {"two stores of one call", {SYS_write}, [&] { storeOnce("PA3C"); }, "PA1A PA2B PA3C "},
        // The old log is exchanged with the new one where the file system can, else renamed over.
        {"a rewrite and a store", {SYS_renameat2, SYS_rename},
         [] { RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>& r) { r.erase(r.begin()); }); },
         "PA2B PA3C "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        for (const char* call : {"PA1A", "PA2B"}) QsoFile(kPath).Append(Qso(call));
        HeldChild writer([&] {
            c.write();
            return 0;
        });
        ASSERT_TRUE(writer.RunTo([&](long number) { return std::ranges::count(c.heldAt, number) > 0; })) << c.what;
        std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
        // The other store takes a new lock file and comes as far as its wait for the log (its
        // second lock wait); one that does not wait there ends on its own.
        HeldChild other([&] { return storeOnce("PA3C") >= 0 ? 0 : 1; });
        int waits = 0;
        const bool waiting = other.RunTo([&](long number, const uint64_t* args) {
            return number == SYS_fcntl && args[1] == F_OFD_SETLKW && ++waits == 2;
        });
        EXPECT_TRUE(waiting) << c.what << ": stored while the writer held the log";
        EXPECT_EQ(writer.Release(), 0) << c.what;
        EXPECT_EQ(other.Release(), waiting ? 0 : other.Ended()) << c.what;
        QsoFile f(kPath);
        EXPECT_EQ(Calls(f), c.after) << c.what;
    }
}
