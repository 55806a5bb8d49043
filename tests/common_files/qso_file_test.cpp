// The QSO file: counting, reading, appends under the lock, guarded writes in place, and what a
// failed write leaves and says.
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

TEST_F(QsoFiles, ShortTailsAreNotCountedAndAnAppendReplacesThem) {
    Put(kDisk, std::string(40, 'x'));
    QsoFile f(kPath);
    EXPECT_EQ(f.Count(), 0);
    EXPECT_EQ(f.Append(Qso("PA1A")), 1);
    EXPECT_EQ(Get(kDisk).size(), 41u);

    Put(kDisk, std::string(Qso("PA1A").Bytes()) + std::string(Qso("PA2B").Bytes().substr(0, 40)));  // 81 bytes
    EXPECT_EQ(f.Count(), 1);  // the length is taken anew at every count
    EXPECT_EQ(f.Read(1).Get(QsoField::Call), "PA1A         ");
    EXPECT_EQ(f.Read(4).Bytes(), std::string(41, '\0'));  // past the end: zero bytes
    EXPECT_EQ(f.Append(Qso("PA3C")), 2);
    EXPECT_EQ(Get(kDisk).size(), 82u);
    EXPECT_EQ(Calls(f), "PA1A PA3C ");
}

TEST_F(QsoFiles, AViewOfALongLogHoldsEveryRecordInOrder) {
    std::string bytes;
    for (int i = 1; i <= 2100; ++i) bytes += Qso("N" + std::to_string(i)).Bytes();
    Put(kDisk, bytes + "tail");
    QsoFile f(kPath, QsoFile::Access::ReadOnly);
    auto view = f.ReadView();
    ASSERT_EQ(view.records.size(), 2100u);
    EXPECT_EQ(view.file.size, static_cast<int64_t>(bytes.size() + 4));
    for (int n : {1, 1024, 1025, 2048, 2049, 2100}) EXPECT_EQ(view.records[n - 1], f.Read(n)) << n;
}

// A pass in blocks hands over every whole record once, in order, in blocks of at most
// kBlockRecords; a log beyond a 32-bit count raises 6 before any block.
TEST_F(QsoFiles, BlocksHandOverEveryWholeRecordOnceAndCheckTheCountFirst) {
    const int32_t n = 2 * QsoFile::kBlockRecords + 5;
    std::string bytes;
    for (int i = 1; i <= n; ++i) bytes += Qso("N" + std::to_string(i)).Bytes();
    Put(kDisk, bytes + "tail");
    QsoFile f(kPath, QsoFile::Access::ReadOnly);
    std::string seen;
    std::vector<size_t> sizes;
    EXPECT_EQ(f.ReadBlocks([&](std::string_view b) {
        seen += b;
        sizes.push_back(b.size() / QsoRecordLength);
    }), n);
    EXPECT_EQ(seen, bytes);
    const size_t full = QsoFile::kBlockRecords;
    EXPECT_EQ(sizes, (std::vector<size_t>{full, full, 5}));

    QsoFile missing("Dataquam\\NONE.QLG", QsoFile::Access::ReadOnly);
    EXPECT_EQ(missing.ReadBlocks([](std::string_view) { ADD_FAILURE(); }), 0);
    EXPECT_FALSE(Exists("Dataquam/NONE.QLG"));

    ASSERT_EQ(::truncate(kDisk, 90LL << 30), 0);
    EXPECT_EQ(ErrorOf([&] { f.ReadBlocks([](std::string_view) { ADD_FAILURE(); }); }),
              platform::err::Overflow);
    EXPECT_EQ(ErrorOf([&] { f.ReadView(); }), platform::err::Overflow);
}

TEST_F(QsoFiles, ReadOnlyOpenCreatesNothingAndSeesTheFileOnceItExists) {
    QsoFile reader(kPath, QsoFile::Access::ReadOnly);
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_FALSE(Exists(kDisk));
    EXPECT_EQ(ErrorOf([&] { reader.Append(Qso("X")); }), platform::err::BadFileMode);

    QsoFile writer(kPath);  // the entry program's open creates it
    EXPECT_TRUE(Exists(kDisk));
    writer.Append(Qso("PA1A"));
    EXPECT_EQ(reader.Count(), 1);
}

TEST_F(QsoFiles, EntryRoutinesStoreAndRewriteThroughTheBuffer) {
    QsoFile f;
    OpenQsoFile(f, kPath);
    QsoFields fields;
    QsoRecord buffer;
    fields[1] = "pa3abc";
    fields[2] = "40";
    fields[3] = "1305";
    fields[10] = "S";
    buffer.SetMultiplier(12);
    EXPECT_EQ(WriteQsoRecord(f, fields, "A", buffer), 1);

    QsoFields read;
    read[2] = "20";
    ReadQsoRecord(f, 1, buffer, read);
    EXPECT_EQ(read[0], "4");
    EXPECT_EQ(read[21], "A");
    EXPECT_EQ(buffer.Multiplier(), 12);

    auto before = f.ReadForUpdate(1);
    read[1] = "PA3ABC";
    EXPECT_EQ(WriteQsoRecord(f, before, read, "", buffer), QsoFile::WriteResult::Written);
    QsoRecord now = f.Read(1);
    EXPECT_EQ(now.Get(QsoField::Band), "2");  // the screen's band, as the entry program stores it
    EXPECT_EQ(now.Get(QsoField::Workstation), " ");
    EXPECT_EQ(now.Multiplier(), 12);
}

TEST_F(QsoFiles, GuardedWriteOnlyWhenTheRecordIsUnchanged) {
    QsoFile a(kPath), b(kPath);
    a.Append(Qso("PA1A"));
    a.Append(Qso("PA2B"));

    auto seenByA = a.ReadForUpdate(2);
    auto seenByB = b.ReadForUpdate(2);
    QsoRecord marked = seenByB.record;
    marked.Set(QsoField::Sent, "59UT q");
    EXPECT_EQ(b.WriteIfUnchanged(seenByB, marked), QsoFile::WriteResult::Written);

    QsoRecord edited = seenByA.record;
    edited.Set(QsoField::Call, "PA2BB");
    EXPECT_EQ(a.WriteIfUnchanged(seenByA, edited), QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_TRUE(a.Read(2).Marked());

    // An append by another workstation meanwhile does not stop a write of an earlier record.
    auto again = a.ReadForUpdate(2);
    b.Append(Qso("PA3C"));
    EXPECT_EQ(a.WriteIfUnchanged(again, edited), QsoFile::WriteResult::Written);
    EXPECT_EQ(Calls(b), "PA1A PA2BB PA3C ");
}

TEST_F(QsoFiles, AGuardedWriteCanWriteRecordsAgainInsideTheSameLockHold) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B", "PA3C"}) f.Append(Qso(c));
    auto seen = f.ReadForUpdate(2);
    QsoRecord edited = seen.record;
    edited.Set(QsoField::Call, "PA2BB");
    int calls = 0;
    auto second = [&](std::vector<QsoRecord>& onDisk) {
        ++calls;
        EXPECT_FALSE(platform::FileLock::TryAcquire(kPath));  // still under the writer's lock
        EXPECT_EQ(onDisk.size(), 3u);
        EXPECT_EQ(onDisk[1], edited);  // the first write is there to be looked at
        onDisk[1].SetMultiplier(7);
        onDisk[2].SetMultiplier(4);  // another record the change concerns
    };
    const QsoRecord first = f.Read(1);
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited, second), QsoFile::WriteResult::Written);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.Read(2).Multiplier(), 7);
    EXPECT_EQ(f.Read(3).Multiplier(), 4);
    EXPECT_EQ(f.Read(1), first);
    EXPECT_EQ(Calls(f), "PA1A PA2BB PA3C ");
    EXPECT_TRUE(platform::FileLock::TryAcquire(kPath));  // released afterwards

    // The record changed since it was read: neither write happens, the step is not asked.
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited, second), QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_EQ(calls, 1);
    // No second record: the first write stands alone.
    seen = f.ReadForUpdate(3);
    edited = seen.record;
    edited.Set(QsoField::Call, "PA3CC");
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited, [](auto&) {}), QsoFile::WriteResult::Written);
    EXPECT_EQ(f.Read(3), edited);
}

// A full disk (a file-size limit): an append that does not fit raises 61 and leaves the log
// byte for byte as it was (the part of the record written is cut back, a short tail it was
// written over put back), and goes in as the next record once there is room again.
TEST_F(QsoFiles, AnAppendThatDoesNotFitLeavesTheLogAsItWas) {
    const std::string three = std::string(Qso("PA1A").Bytes()) + std::string(Qso("PA2B").Bytes()) + std::string(Qso("PA3C").Bytes());
    struct Case {
        const char* what;
        std::string log;
        size_t room;  // bytes the file may still grow
        bool checked;
    } cases[] = {
        {"37 of 41 bytes fit", three, 37, false},
        {"a short tail written over", three + "tail", 20, false},
        {"not one byte fits", three, 0, false},
        {"37 of 41 bytes fit, an append decided under the lock", three, 37, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all("Dataquam");  // each case a log of its own
        std::filesystem::create_directory("Dataquam");
        Put(kDisk, c.log);
        QsoFile f(kPath);
        auto append = [&] {
            if (!c.checked) return f.Append(Qso("PA9NEW"));
            return f.AppendChecked([](const std::vector<QsoRecord>&) { return std::optional(Qso("PA9NEW")); });
        };
        {
            const FileSizeLimit full(c.log.size() + c.room);
            EXPECT_EQ(ErrorOf(append), platform::err::DiskFull) << c.what;
            EXPECT_EQ(Get(kDisk), c.log) << c.what;
        }
        EXPECT_EQ(append(), 4) << c.what;
        EXPECT_EQ(Get(kDisk), three + std::string(Qso("PA9NEW").Bytes())) << c.what;
    }
}

// A rewrite of a record whose second step fails (it raises) puts the record back as it was read:
// nothing of the edit stays, and it can be written again.
TEST_F(QsoFiles, AFailedGuardedWriteLeavesTheRecordAsItWas) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B"}) f.Append(Qso(c));
    const std::string before = Get(kDisk);
    auto seen = f.ReadForUpdate(2);
    QsoRecord edited = seen.record;
    edited.Set(QsoField::Call, "PA2BB");
    auto failing = [](const std::vector<QsoRecord>&) -> std::optional<QsoRecord> {
        throw platform::RunError(platform::err::DiskFull);
    };
    EXPECT_EQ(ErrorOf([&] { f.WriteIfUnchanged(seen, edited, failing); }), platform::err::DiskFull);
    EXPECT_EQ(Get(kDisk), before);
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited), QsoFile::WriteResult::Written);
    EXPECT_EQ(Calls(f), "PA1A PA2BB ");
}

// A lock file that cannot be opened (here a folder in its place) refuses the write, names the
// lock file, and leaves the log as it was; the message tells the cause, the file and the folder.
TEST_F(QsoFiles, AFailedWriteNamesItsCauseFileAndFolder) {
    QsoFile f(kPath);
    f.Append(Qso("PA1A"));
    const std::string before = Get(kDisk);
    std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
    std::filesystem::create_directory("Dataquam/QUAM2601.QLG.lck");
    WriteFailure lock;
    try {
        f.Append(Qso("PA2B"));
        ADD_FAILURE() << "stored without its lock";
    } catch (const platform::RunError& e) {
        EXPECT_EQ(e.number(), platform::err::PathFileAccess);
        lock = DescribeWriteFailure(e, kPath);
    }
    EXPECT_EQ(Get(kDisk), before);
    EXPECT_EQ(lock.cause, "Geen schrijfrechten");
    EXPECT_EQ(lock.file, "Slotbestand: QUAM2601.QLG.lck");
    EXPECT_EQ(lock.folder, "Map: Dataquam");
    std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
    EXPECT_EQ(f.Append(Qso("PA2B")), 2);

    // An error that names no file stands for the file being written; a long folder keeps its end.
    const std::string deep = "Dataquam/" + std::string(60, 'd') + "/QUAM2601.QLG";
    const WriteFailure full = DescribeWriteFailure(platform::RunError(platform::err::DiskFull), deep);
    EXPECT_EQ(full.cause, "Schijf vol");
    EXPECT_EQ(full.file, "Bestand: QUAM2601.QLG");
    EXPECT_EQ(full.folder, "Map: ..." + std::string(46, 'd'));
    EXPECT_EQ(DescribeWriteFailure(platform::RunError(57), kPath).cause, "Lees- of schrijffout op de schijf");
    EXPECT_EQ(DescribeWriteFailure(platform::RunError(5), kPath).cause, "Fout nr. 5");
}

// A log too large to hold (here just above the limit, sparse) raises 7 in every read of the whole
// log before anything is held or passed over, and nothing is written; a single record still
// reads, and a log below the limit reads whole as ever.
TEST_F(QsoFiles, ALogTooLargeToHoldRaisesOutOfMemoryBeforeAnythingIsHeld) {
    QsoFile f(kPath);
    f.Append(Qso("PA1A"));
    const int64_t size = platform::kMaxHeldBytes + QsoRecordLength;
    ASSERT_EQ(::truncate(kDisk, size), 0);
    const platform::FileIdentity held = f.Identity();
    auto never = [](const std::vector<QsoRecord>&) -> std::optional<QsoRecord> {
        ADD_FAILURE() << "a decision on a log too large";
        return std::nullopt;
    };
    EXPECT_EQ(ErrorOf([&] { f.ReadView(); }), platform::err::OutOfMemory);
    EXPECT_EQ(ErrorOf([&] { f.AppendChecked(never); }), platform::err::OutOfMemory);
    EXPECT_EQ(ErrorOf([&] { f.WriteIfUnchanged(f.ReadForUpdate(1), Qso("PA9Z"), never); }),
              platform::err::OutOfMemory);
    EXPECT_EQ(ErrorOf([&] { f.Rewrite(held, [](std::vector<QsoRecord>&) { ADD_FAILURE(); }); }),
              platform::err::OutOfMemory);
    EXPECT_EQ(platform::IdentityOfPath(kPath), held);  // the same file, the same size
    EXPECT_EQ(f.Read(1).Get(QsoField::Call), "PA1A         ");
    EXPECT_EQ(ErrorOf([&] { f.ReadBlocks([](std::string_view) { ADD_FAILURE(); }); }),
              platform::err::OutOfMemory);

    ASSERT_EQ(::truncate(kDisk, 41 * 100000), 0);  // the largest real log
    const auto view = f.ReadView();
    ASSERT_EQ(view.records.size(), 100000u);
    EXPECT_EQ(view.records[0], Qso("PA1A"));
    EXPECT_EQ(view.records[99999], QsoRecord());
}

// What fits: the log four times over within what the system has available and below the
// address-space limit, and never more than the fixed limit.
TEST(MemoryRoom, ALogFitsWhenFourTimesItsSizeIsThere) {
    using platform::MemoryRoom;
    constexpr int64_t MB = 1 << 20;
    struct Case {
        int64_t bytes;
        MemoryRoom room;
        bool fits;
    } cases[] = {
        {0, {0, 0}, true},
        {41 * 100000, {}, true},                        // a real log, nothing known
        {41 * 100000, {20 * MB, -1}, true},
        {41 * 100000, {-1, 16 * MB}, true},      // 15.6 MiB needed
        {41 * 100000, {15 * MB, -1}, false},            // four times 4.1 MB is not available
        {41 * 100000, {8000 * MB, 15 * MB}, false},     // nor below the address-space limit
        {platform::kMaxHeldBytes, {}, true},
        {platform::kMaxHeldBytes + 1, {}, false},       // beyond the fixed limit, whatever the room
        {2LL << 30, {64000 * MB, -1}, false},
        {2LL << 30, {-1, 512 * MB}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FitsInMemory(c.bytes, c.room), c.fits)
            << c.bytes << " in " << c.room.available << "/" << c.room.addressSpaceLeft;
    // This process, now: a real log fits.
    EXPECT_TRUE(platform::FitsInMemory(41 * 100000, platform::CurrentMemoryRoom()));
}

// Once a write is on disk it is reported done, even when the look at the file that follows fails
// (here the log was moved aside for a pipe while the write was put on disk): the QSO is not
// offered for storing a second time. The failure itself meets the next read.
TEST_F(QsoFiles, AWriteOnDiskIsReportedDoneWhateverTheLookAfterwardsFinds) {
    QsoFile(kPath).Append(Qso("PA1A"));
    const auto pipeInItsPlace = [] {
        std::filesystem::rename(kDisk, "Dataquam/moved.QLG");
        ASSERT_EQ(::mkfifo(kDisk, 0666), 0);
    };
    const auto putBack = [] {
        std::filesystem::remove(kDisk);
        std::filesystem::rename("Dataquam/moved.QLG", kDisk);
    };
    const auto nextReadFails = [](QsoFile& f) { return ErrorOf([&] { f.Count(); }) == platform::err::PathFileAccess; };
    EXPECT_EQ(HeldAtItsFirstFlush(
                  [&] {
                      QsoFile f(kPath);
                      return f.Append(Qso("PA2B")) == 2 && nextReadFails(f) ? 0 : 1;
                  },
                  pipeInItsPlace),
              0);
    putBack();
    QsoFile f(kPath);
    EXPECT_EQ(Calls(f), "PA1A PA2B ");

    const QsoFile::Snapshot seen = f.ReadForUpdate(2);
    EXPECT_EQ(HeldAtItsFirstFlush(
                  [&] {
                      QsoRecord edited = seen.record;
                      edited.Set(QsoField::Call, "PA2BB");
                      return f.WriteIfUnchanged(seen, edited) == QsoFile::WriteResult::Written && nextReadFails(f)
                                 ? 0
                                 : 1;
                  },
                  pipeInItsPlace),
              0);
    putBack();
    EXPECT_EQ(Calls(f), "PA1A PA2BB ");
}
