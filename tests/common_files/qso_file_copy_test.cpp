// A copy of the QSO file kept in memory and the change mark it is checked against: appends taken
// in, the whole log read again after any other change.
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
#include "going_on.h"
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

// A copy of the log kept in memory takes in only what was appended, also by others, and is read
// whole after anything else: a record written in place (same size, same file), a rewrite. Plain
// appends leave the change count alone, so they never force that. A file shortened by hand is
// not taken for the log at all: the copy stays as it was.
TEST_F(QsoFiles, ACopyInMemoryTakesInAppendsAndIsReadWholeAfterAnyOtherChange) {
    QsoFile mine(kPath), other(kPath);
    for (const char* c : {"PA1A", "PA2B"}) other.Append(Qso(c));
    QsoFile::Update u = mine.ReadSince({});
    EXPECT_TRUE(u.whole);
    EXPECT_EQ(u.records.size(), 2u);
    EXPECT_EQ(u.to.count, 2);

    struct Case {
        const char* change;
        std::function<void()> make;
        bool whole;
        size_t records;
        int refused = 0;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, false, 0},
        {"appended by another", [&] { other.Append(Qso("PA3C")); other.Append(Qso("PA4D")); }, false, 2},
        {"written in place",
         [&] {
             auto seen = other.ReadForUpdate(2);
             QsoRecord edited = seen.record;
             edited.Set(QsoField::Call, "PA2BB");
             ASSERT_EQ(other.WriteIfUnchanged(seen, edited), QsoFile::WriteResult::Written);
         },
         true, 4},
        {"rewritten",
         [&] { other.Rewrite(other.Identity(), [](std::vector<QsoRecord>& r) { r.pop_back(); }); }, true, 3},
        {"shortened by hand", [&] { Put(kDisk, Get(kDisk).substr(0, 2 * 41 + 7)); }, false, 0,
         platform::err::LogShortened},
        // The next writer's operator goes on in the log as it stands: read whole once more.
        {"appended after a change by hand", [&] { AppendGoingOn(other, Qso("PA5E")); }, true, 3},
        {"appended again", [&] { other.Append(Qso("PA6F")); }, false, 1},
    };
    QsoFile::Position at = u.to;
    for (const Case& c : cases) {
        c.make();
        if (c.refused) {
            EXPECT_EQ(ErrorOf([&] { mine.ReadSince(at); }), c.refused) << c.change;
            continue;
        }
        u = mine.ReadSince(at);
        EXPECT_EQ(u.whole, c.whole) << c.change;
        EXPECT_EQ(u.records.size(), c.records) << c.change;
        at = u.to;
    }
    EXPECT_EQ(at.count, 4);
    EXPECT_EQ(TrimTrailingBlanks(u.records.back().Get(QsoField::Call)), "PA6F");

    // Deciding under the lock: the QSO another workstation appended is in the update, and the
    // appended record is the copy's next one.
    other.Append(Qso("DL1A"));
    const int32_t number = mine.AppendSince(at, [&](const QsoFile::Update& since) -> std::optional<QsoRecord> {
        EXPECT_FALSE(since.whole);
        EXPECT_EQ(since.records.size(), 1u);
        at = since.to;
        return Qso("DL2B");
    });
    EXPECT_EQ(number, at.count + 1);
    at.count = number;
    at.last = Qso("DL2B");
    u = mine.ReadSince(at);
    EXPECT_FALSE(u.whole);
    EXPECT_TRUE(u.records.empty());
    EXPECT_EQ(Calls(mine), "PA1A PA2BB PA5E PA6F DL1A DL2B ");
}

// A copy brought up to date without the lock while the log changes under it: the change is made
// while the reader is held at each of its system calls in turn. What that read takes in may be
// the log before the change, but the next read brings the copy to what a fresh read holds.
TEST_F(QsoFiles, ACopyReadWhileTheLogChangesIsRightAtTheNextRead) {
    const auto byHand = [](std::string_view bytes) {
        std::fstream disk(kDisk, std::ios::in | std::ios::out | std::ios::binary);
        disk.seekp(41);
        disk << bytes;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"appended by another", [] { QsoFile(kPath).Append(Qso("PA4D")); }},
        {"written in place by another", [] { EditSecondQso("PA2BB"); }},
        {"rewritten", [] { RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>& r) { r.erase(r.begin()); }); }},
        {"a record written over by hand", [&] { byHand(Qso("PA2X").Bytes()); }},
        {"cut back by hand, then appended past the old end",
         [] {
             std::filesystem::resize_file(kDisk, 41);
             std::ofstream(kDisk, std::ios::binary | std::ios::app) << Qso("PA5E").Bytes() << Qso("PA6F").Bytes() << Qso("PA7G").Bytes();
         }},
        {"the lock file deleted, then written in place", [] {
             std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
             EditSecondQso("PA2CC");
         }},
    };
    for (const auto& [what, change] : changes) {
        for (int n = 1;; ++n) {
            std::filesystem::remove_all("Dataquam");
            std::filesystem::create_directory("Dataquam");
            {
                QsoFile f(kPath);
                for (const char* c : {"PA1A", "PA2B", "PA3C"}) f.Append(Qso(c));
            }
            QsoFile mine(kPath, QsoFile::Access::ReadOnly);
            QsoFile::Position at = mine.ReadSince({}).to;
            std::vector<QsoRecord> copy = mine.ReadView().records;
            QsoFile(kPath).Append(Qso("PA8H"));  // an append the copy takes in as such
            HeldChild reader([&] {
                for (int read = 0; read < 2; ++read) {
                    const QsoFile::Update u = mine.ReadSince(at);
                    if (u.whole) copy.clear();
                    copy.insert(copy.end(), u.records.begin(), u.records.end());
                    at = u.to;
                    if (read == 0) ::getppid();  // the first read is over
                }
                return copy == mine.ReadView().records ? 0 : 1;
            });
            int call = 0;
            bool over = false;
            reader.RunTo([&](long number) { return (over = number == SYS_getppid) || ++call == n; });
            if (over) break;
            change();
            EXPECT_EQ(reader.Release(), 0) << what << ", the reader held at system call " << n;
        }
    }
}

// The copy a program reads at its start counts as fresh against the mark it read first, also
// with no lock file yet, so its first store takes in appends only. A
// change made while that read is held at each of its system calls in turn (before, between and
// after the mark and the log are read) must still reach the first store: what the store's
// update leaves in the copy is the log as it is under the lock.
TEST_F(QsoFiles, AChangeDuringTheStartUpReadReachesTheFirstStore) {
    const std::vector<std::pair<const char*, std::function<void()>>> lockFiles = {
        {"no lock file", [] {}},
        {"the lock file of a store", [] { QsoFile(kPath).Append(Qso("PA3C")); }},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"written in place by another", [] { EditSecondQso("PA2BB"); }},
        {"a record written over by hand",
         [] {
             std::fstream disk(kDisk, std::ios::in | std::ios::out | std::ios::binary);
             disk.seekp(41);
             disk << Qso("PA2X").Bytes();
         }},
        {"the lock file deleted after a write in place", [] {
             EditSecondQso("PA2CC");
             std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
         }},
    };
    for (const auto& [lockFile, makeLockFile] : lockFiles) {
        for (const auto& [what, change] : changes) {
            for (int n = 1;; ++n) {
                std::filesystem::remove_all("Dataquam");
                std::filesystem::create_directory("Dataquam");
                std::ofstream(kDisk, std::ios::binary) << Qso("PA1A").Bytes() << Qso("PA2B").Bytes();
                makeLockFile();
                QsoFile mine(kPath);
                HeldChild program([&] {
                    const QsoFile::Update start = mine.ReadSince({});
                    ::getppid();  // the start-up read is over
                    std::vector<QsoRecord> copy = start.records;
                    bool right = false;
                    mine.AppendSince(start.to, [&](const QsoFile::Update& since) -> std::optional<QsoRecord> {
                        if (since.whole) copy.clear();
                        copy.insert(copy.end(), since.records.begin(), since.records.end());
                        right = copy == QsoFile(kPath, QsoFile::Access::ReadOnly).ReadView().records;
                        return std::nullopt;
                    });
                    return right ? 0 : 1;
                });
                int call = 0;
                bool over = false;
                program.RunTo([&](long number) { return (over = number == SYS_getppid) || ++call == n; });
                if (over) break;
                change();
                EXPECT_EQ(program.Release(), 0) << lockFile << ", " << what << ", the start-up held at system call " << n;
            }
        }
    }
}

// Not mended (it needs another way to see changes): on a file system that keeps change times in
// whole seconds (or two, as some network shares and memory sticks do), a copy put over the log
// by hand in the same second as the last write leaves the log's size, identity and change time
// as they were. The change mark then holds the log as it is: a copy in memory takes it for
// unchanged (only its last record is compared), the next writer does not count the change, and
// store decisions go on from the old records. Here a call earlier in the log is changed that
// way; the copy and the next store must see it. Runs on such a folder named by
// QUAM_COARSE_FOLDER (e.g. an ext2 image mounted with 128-byte inodes).
TEST_F(QsoFiles, DISABLED_AChangeByHandInTheSameSecondOnACoarseClockIsSeen) {
    const char* coarse = std::getenv("QUAM_COARSE_FOLDER");
    if (!coarse) GTEST_SKIP() << "no QUAM_COARSE_FOLDER";
    const std::string folder = std::string(coarse) + "/quam-coarse-" + std::to_string(::getpid());
    std::filesystem::create_directory(folder);
    std::filesystem::remove_all("Dataquam");
    std::filesystem::create_directory_symlink(folder, "Dataquam");
    QsoFile mine(kPath, QsoFile::Access::ReadOnly);
    QsoFile::Position at;
    std::vector<QsoRecord> copy;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::filesystem::remove(kDisk);
        std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
        QsoFile f(kPath);
        for (const char* c : {"PA1A", "PA2B", "PA3C"}) f.Append(Qso(c));
        const QsoFile::Update u = mine.ReadSince({});
        at = u.to;
        copy = u.records;
        const platform::FileStamp was = u.to.file;
        std::string bytes = Get(kDisk);
        bytes.replace(0, 41, Qso("DL1X").Bytes());
        std::ofstream(kDisk, std::ios::binary | std::ios::trunc) << bytes;  // as cp does
        struct stat st {};
        ::stat(kDisk, &st);
        if (platform::StampOf(st) == was) break;  // the same second: nothing to see by the stamp
    }
    QsoFile(kPath).Append(Qso("PA4D"));  // another workstation stores
    const QsoFile::Update u = mine.ReadSince(at);
    if (u.whole) copy.clear();
    copy.insert(copy.end(), u.records.begin(), u.records.end());
    EXPECT_EQ(copy, mine.ReadView().records);
    std::filesystem::remove("Dataquam");
    std::filesystem::remove_all(folder);
}
