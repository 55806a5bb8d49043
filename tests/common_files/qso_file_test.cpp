// The QSO file: counting, appends under the lock, guarded writes, whole-file rewrites, and
// several processes writing at once.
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

using namespace common;

namespace {

const char* kPath = "Dataquam\\QUAM2601.QLG";
const char* kDisk = "Dataquam/QUAM2601.QLG";

QsoRecord Qso(const std::string& call, char band = '8') {
    QsoRecord r;
    r.Set(QsoField::Call, call);
    r.Set(QsoField::Band, std::string(1, band));
    r.Set(QsoField::Time, "1203");
    r.Set(QsoField::Received, "59001");
    r.Set(QsoField::Sent, "59UT");
    r.Set(QsoField::Workstation, "");
    r.Set(QsoField::Date, "140226");
    r.Set(QsoField::Mode, "C");
    r.SetMultiplier(0);
    return r;
}

// Another program's edit of the second QSO's call, under the lock.
void EditSecondQso(const char* call) {
    QsoFile other(kPath);
    const QsoFile::Snapshot seen = other.ReadForUpdate(2);
    QsoRecord r = seen.record;
    r.Set(QsoField::Call, call);
    other.WriteIfUnchanged(seen, r);
}

std::string Calls(QsoFile& f) {
    std::string out;
    for (const QsoRecord& r : f.ReadView().records) out += TrimTrailingBlanks(r.Get(QsoField::Call)) + " ";
    return out;
}

}  // namespace

using QsoFiles = ScratchFolder;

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

namespace {

// Runs `body` in a child held the first time it asks for a file to be put on disk; `meanwhile`
// runs while it is held, then the child goes on. The child's exit status, -1 when it was not
// held or did not end by itself.
int HeldAtItsFirstFlush(const std::function<int()>& body, const std::function<void()>& meanwhile) {
    HeldChild child(body);
    if (!child.RunTo([](long number) { return number == SYS_fsync; })) return -1;
    meanwhile();
    return child.Release();
}

}  // namespace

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
        // The next writer finds a change it did not count and counts it: read whole once more.
        {"appended after a change by hand", [&] { other.Append(Qso("PA5E")); }, true, 3},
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

namespace {

struct Status {
    uid_t owner = 0;
    mode_t mode = 0;
    std::string bytes;
    bool operator==(const Status&) const = default;
};

void PrintTo(const Status& s, std::ostream* os) {
    *os << "owner " << s.owner << ", mode " << std::oct << s.mode << std::dec << ", \"" << s.bytes << "\"";
}

Status StatusOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    std::ifstream in(path, std::ios::binary);
    return {st.st_uid, st.st_mode & 07777, std::string(std::istreambuf_iterator<char>(in), {})};
}

mode_t ModeOf(const char* path) {
    struct stat st {};
    ::stat(path, &st);
    return st.st_mode & 0777;
}

}  // namespace

// Another user who may write the data folder plants a link where the lock file (or the log)
// belongs, to a private file of the user who logs: that user's store and rewrite refuse it by
// name, and the linked file keeps its owner, mode and bytes. Nothing is stored through it.
TEST_F(QsoFiles, APlantedLinkNeverGetsTheLinkedFileWrittenOrOpenedUp) {
    if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
    const mode_t oldMask = ::umask(022);
    ::chmod(dir_.c_str(), 0755);
    ::chmod("Dataquam", 0777);  // a data folder everyone may write
    Put("secret", "the operator's own bytes");
    ::chmod("secret", 0600);
    const std::string secret = (dir_ / "secret").string();
    const Status before = StatusOf(secret);

    struct Case {
        const char* what;
        const char* planted;  // the name the link takes in the data folder
    };
    for (const Case& c : {Case{"a link as lock file", "Dataquam/QUAM2601.QLG.lck"},
                          Case{"a link as the log", "Dataquam/QUAM2601.QLG"}}) {
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        ::chmod("Dataquam", 0777);
        QsoFile(kPath).Append(Qso("PA1A"));
        ::chmod(kDisk, 0666);  // the operator shares the log with the other workstations
        const std::string log = Get(kDisk);
        const std::string planted = c.planted;
        ASSERT_EQ(e2e::RunUnprivileged([&] {
                      std::filesystem::remove(planted);
                      return ::symlink(secret.c_str(), planted.c_str()) == 0 ? 0 : 1;
                  }),
                  0)
            << c.what;
        const auto refused = [&](const std::function<void()>& write) {
            try {
                write();
            } catch (const platform::FileError& e) {
                return e.number() == platform::err::PathFileAccess && e.path() == planted;
            }
            return false;
        };
        QsoFile mine(kPath, QsoFile::Access::ReadOnly);
        EXPECT_TRUE(refused([] { QsoFile(kPath).Append(Qso("PA2B")); })) << c.what;
        EXPECT_TRUE(refused([] {
            RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>& r) { r.clear(); });
        })) << c.what;
        EXPECT_EQ(StatusOf(secret), before) << c.what;
        if (planted != kDisk) {
            EXPECT_EQ(Get(kDisk), log) << c.what;
        }
    }
    ::umask(oldMask);
}

// A log that has other names (where the system lets anyone link anyone's file, another user may
// make the log a second name of a private file of the one who logs) is never written: a store,
// one by a program that held the log already, an edit in place and a rewrite are each refused
// naming the log, which the operator is told has a second name; the file keeps its bytes and mode.
TEST_F(QsoFiles, ALogWithOtherNamesIsNeverWritten) {
    for (const char* c : {"PA1A", "PA2B"}) QsoFile(kPath).Append(Qso(c));
    QsoFile held(kPath);
    const QsoFile::Snapshot seen = held.ReadForUpdate(1);
    ASSERT_EQ(::link(kDisk, "outside"), 0);
    const Status before = StatusOf("outside");
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"a store", [] { QsoFile(kPath).Append(Qso("PA3C")); }},
        {"a store by a program that held the log", [&] { held.Append(Qso("PA3C")); }},
        {"an edit in place", [&] { held.WriteIfUnchanged(seen, Qso("PA1AA")); }},
        {"a rewrite",
         [] { RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>& r) { r.pop_back(); }); }},
    };
    for (const auto& [what, write] : writes) {
        try {
            write();
            ADD_FAILURE() << what << ": written";
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.number(), platform::err::PathFileAccess) << what;
            EXPECT_EQ(e.path(), kDisk) << what;
            EXPECT_EQ(FileFailureCause(e.number(), e.path()), "Tweede naam (harde koppeling)") << what;
        }
        EXPECT_EQ(StatusOf("outside"), before) << what;
        EXPECT_EQ(StatusOf(kDisk), before) << what;
    }
}

// The log and its lock that the first store makes in a data folder others may write are open to
// them too, whatever the umask; in a folder of its own a new log is made as ever.
TEST_F(QsoFiles, ALogMadeInASharedFolderIsOpenToWhoeverMayWriteThere) {
    if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
    const mode_t oldMask = ::umask(022);
    ::chmod(dir_.c_str(), 0755);
    ::chmod("Dataquam", 01777);
    QsoFile(kPath).Append(Qso("PA1A"));
    EXPECT_EQ(ModeOf(kDisk), 0666u);
    EXPECT_EQ(ModeOf("Dataquam/QUAM2601.QLG.lck"), 0666u);
    EXPECT_EQ(e2e::RunUnprivileged([] { return ErrorOf([] { QsoFile(kPath).Append(Qso("PA2B")); }); }), 0);
    QsoFile all(kPath);
    EXPECT_EQ(Calls(all), "PA1A PA2B ");

    std::filesystem::remove(kDisk);
    std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
    ::chmod("Dataquam", 0755);
    QsoFile(kPath).Append(Qso("PA1A"));
    EXPECT_EQ(ModeOf(kDisk), 0644u);
    ::umask(oldMask);
}

namespace {

// Runs `body` in a child in which the system answers the calls given with `answer` (a filter
// action: the process killed, or the call failing with an error number); the child's exit
// status (0: the body ended, 1: it raised), -1 when it was killed.
int WithCallsAnswered(std::initializer_list<long> calls, uint32_t answer, const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
        for (const long call : calls)  // on a match skip the ALLOW that follows the list
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call),
                                       static_cast<uint8_t>(calls.size() - (program.size() - 1)), 0));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, answer));
        sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
            ::_exit(2);
        try {
            body();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `body` in a child that the system kills the moment it changes the owner or the mode of a
// file (as if it were killed right after it made one); true when it ended so.
bool KilledWhenGivingRights(const std::function<void()>& body) {
    return WithCallsAnswered({SYS_fchmod, SYS_fchown}, SECCOMP_RET_KILL_PROCESS, body) == -1;
}

}  // namespace

// A store killed right after it made the log or its lock, before it gave the file its owner and
// rights, leaves nothing in their place that the other users of the data folder cannot open:
// they store on.
TEST_F(QsoFiles, AStoreKilledWhileMakingTheLogOrItsLockLocksNoOneOut) {
    if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
    const mode_t oldMask = ::umask(022);
    ::chmod(dir_.c_str(), 0755);
    struct Case {
        const char* what;
        std::function<void()> before;  // as root, with the data folder empty
    };
    const std::vector<Case> cases = {
        {"a shared folder: the lock file", [] { ::chmod("Dataquam", 01777); }},
        {"a shared folder: the log",
         [] {
             ::chmod("Dataquam", 01777);
             platform::FileLock made(kPath);
         }},
        {"the operator's folder: the lock of the log",
         [&] {
             QsoFile(kPath).Append(Qso("PA1A"));
             std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
             e2e::HandToUnprivileged(dir_.string());
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        c.before();
        EXPECT_TRUE(KilledWhenGivingRights([] { QsoFile(kPath).Append(Qso("PA2B")); })) << c.what;
        EXPECT_EQ(e2e::RunUnprivileged([] { return ErrorOf([] { QsoFile(kPath).Append(Qso("PA3C")); }); }), 0)
            << c.what;
    }
    ::umask(oldMask);
}

// Where a file made without a name may not be linked in place (a file system or a rule that
// refuses links), the first store makes the log and its lock where they belong as ever, open to
// the other users of a shared data folder.
TEST_F(QsoFiles, WithoutLinksTheFirstStoreStillMakesTheLogAndItsLock) {
    const mode_t oldMask = ::umask(022);
    ::chmod("Dataquam", 01777);
    EXPECT_EQ(WithCallsAnswered({SYS_linkat, SYS_link}, SECCOMP_RET_ERRNO | EPERM, [] { QsoFile(kPath).Append(Qso("PA1A")); }),
              0);
    QsoFile f(kPath);
    EXPECT_EQ(Calls(f), "PA1A ");
    EXPECT_EQ(ModeOf(kDisk), 0666u);
    EXPECT_EQ(ModeOf("Dataquam/QUAM2601.QLG.lck"), 0666u);
    ::umask(oldMask);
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

// A log that held records and is gone (its folder replaced by an empty one, as a share mounted
// again at the wrong place) is reported, not begun anew: an append raises 53 naming the log and
// makes nothing there, also once a read found it gone. Back in its place it takes the QSO. A log
// that never held a record is made again as before.
TEST_F(QsoFiles, ALogThatHeldRecordsAndIsGoneIsNotBegunAnew) {
    QsoFile f(kPath);
    f.Append(Qso("PA1A"));
    QsoFile empty("Dataquam\\QUAM2602.QLG");
    std::filesystem::rename("Dataquam", "Share");
    std::filesystem::create_directory("Dataquam");
    for (bool readFirst : {false, true}) {
        if (readFirst) {
            EXPECT_EQ(f.Count(), 0);
        }
        try {
            f.Append(Qso("PA2B"));
            ADD_FAILURE() << "appended, read first: " << readFirst;
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.number(), platform::err::FileNotFound);
            EXPECT_EQ(platform::BaseName(e.path()), "QUAM2601.QLG");
        }
        EXPECT_TRUE(std::filesystem::is_empty("Dataquam")) << readFirst;
    }
    EXPECT_EQ(empty.Append(Qso("PA9Z")), 1);
    std::filesystem::remove_all("Dataquam");
    std::filesystem::rename("Share", "Dataquam");
    EXPECT_EQ(f.Append(Qso("PA2B")), 2);
    EXPECT_EQ(Calls(f), "PA1A PA2B ");
}

// A log that held records is never continued in a file that holds fewer when none of the suite's
// own rewrites made it so: emptied or cut short in place, an empty log made in its place by hand
// or by a second workstation in a data folder mounted at the wrong place, or cut short and then
// stored into by another workstation. The copy's read and its store raise, naming the log, and
// leave the file as it was; a writer without a copy refuses an empty file the same way. With the
// log back, the copy's store goes on after its records, once. Whether or not a lock file was
// there when the copy was read.
TEST_F(QsoFiles, ALogIsNeverContinuedInAFileWithFewerRecordsThanItHeld) {
    namespace fs = std::filesystem;
    std::string log;
    for (const char* call : {"PA1A", "PA2B", "PA3C"}) log += Qso(call).Bytes();
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        int number;
        const char* leftThere;  // the spoiled file as it must stay
    };
    const auto aside = [] { fs::rename(kDisk, "Dataquam/QUAM2601.OLD"); };
    const auto back = [] {
        fs::remove(kDisk);
        fs::rename("Dataquam/QUAM2601.OLD", kDisk);
    };
    const auto shareBack = [] {
        fs::remove_all("Dataquam");
        fs::rename("Share", "Dataquam");
    };
    const std::vector<Case> cases = {
        {"emptied in place", [] { fs::resize_file(kDisk, 0); }, [&] { Put(kDisk, log); },
         platform::err::LogShortened, ""},
        {"cut short in place", [] { fs::resize_file(kDisk, 41 + 7); }, [&] { Put(kDisk, log); },
         platform::err::LogShortened, "PA1A "},
        {"an empty log made in its place", [&] { aside(); Put(kDisk, ""); }, back, platform::err::LogShortened, ""},
        {"a second workstation's empty log in a data folder put in its place",
         [] {
             fs::rename("Dataquam", "Share");
             fs::create_directory("Dataquam");
             QsoFile second(kPath);
         },
         shareBack, platform::err::LogShortened, ""},
        {"cut short, then another workstation stored",
         [] {
             fs::resize_file(kDisk, 41);
             QsoFile(kPath).Append(Qso("ON9X"));
         },
         [&] { Put(kDisk, log); }, platform::err::LogShortened, "PA1A ON9X "},
        {"gone with its folder",
         [] {
             fs::rename("Dataquam", "Share");
             fs::create_directory("Dataquam");
         },
         shareBack, platform::err::FileNotFound, nullptr},
    };
    for (bool lockFile : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (lockFile ? ", lock file kept" : ", no lock file"));
        fs::remove_all("Dataquam");
        fs::create_directory("Dataquam");
        Put(kDisk, log);
        if (lockFile) QsoFile(kPath).AppendChecked([](const std::vector<QsoRecord>&) { return std::nullopt; });
        QsoFile mine(kPath), held(kPath);
        QsoFile::Position at = mine.ReadSince({}).to;
        ASSERT_EQ(at.count, 3);
        c.spoil();
        const auto refused = [&](const std::function<void()>& f) {
            try {
                f();
                ADD_FAILURE() << "not refused";
            } catch (const platform::FileError& e) {
                EXPECT_EQ(e.number(), c.number);
                EXPECT_EQ(platform::BaseName(e.path()), "QUAM2601.QLG");
            }
        };
        refused([&] { mine.ReadSince(at); });
        refused([&] {
            mine.AppendSince(at, [](const QsoFile::Update&) -> std::optional<QsoRecord> {
                ADD_FAILURE() << "decided on the shorter file";
                return Qso("DL1A");
            });
        });
        if (!c.leftThere || !*c.leftThere) refused([&] { held.Append(Qso("DL1A")); });
        if (c.leftThere) EXPECT_EQ(Calls(held), c.leftThere);
        else EXPECT_FALSE(Exists(kDisk));
        c.mend();
        EXPECT_EQ(mine.AppendSince(at, [&](const QsoFile::Update& since) -> std::optional<QsoRecord> {
            at = since.to;
            return Qso("DL1A");
        }), 4);
        EXPECT_EQ(Calls(mine), "PA1A PA2B PA3C DL1A ");
    }
}

// The suite's own rewrites may leave fewer records (every QSO deleted one by one, as log
// processing deletes them, or at once): a copy takes the shorter log in and the next store goes
// on, also after rewrites it did not look at in between, with no lock file when the copy was read
// (the first rewrite makes it) or with one that older writers kept. A writer without a copy goes
// on the same way; so does a copy that stored a QSO of its own before its lock file was cleared
// as "stale".
TEST_F(QsoFiles, AfterTheSuiteEmptiedTheLogTheNextStoreGoesOn) {
    const auto markOnly = [] { QsoFile(kPath).AppendChecked([](const std::vector<QsoRecord>&) { return std::nullopt; }); };
    const std::vector<std::pair<const char*, std::function<void()>>> lockFiles = {
        {"lock file kept", markOnly},
        {"no lock file", [] {}},
        // The mark as older writers kept it: the first eight words alone.
        {"lock file of the older kind",
         [&] {
             markOnly();
             std::filesystem::resize_file("Dataquam/QUAM2601.QLG.lck", 64);
         }},
        {"a store of the copy's own, then its lock file cleared", markOnly},
    };
    for (const auto& [lockFile, makeLockFile] : lockFiles)
    for (bool oneByOne : {true, false}) {
        SCOPED_TRACE(std::string(lockFile) + (oneByOne ? ", one by one" : ", at once"));
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        std::string log;
        for (const char* call : {"PA1A", "PA2B", "PA3C"}) log += Qso(call).Bytes();
        Put(kDisk, log);
        makeLockFile();
        QsoFile mine(kPath), held(kPath);
        QsoFile::Position at = mine.ReadSince({}).to;
        if (std::string(lockFile).starts_with("a store")) {
            // As the entry program's tables take their own QSO in (LogTables::TakeAppended).
            QsoRecord stored = Qso("PA4D");
            at.count = mine.AppendSince(at, [&](const QsoFile::Update& since) -> std::optional<QsoRecord> {
                at = since.to;
                return stored;
            });
            at.last = stored;
            std::filesystem::remove("Dataquam/QUAM2601.QLG.lck");
        }
        if (oneByOne) {
            QsoFile deleting(kPath);
            while (deleting.Count() > 0)
                ASSERT_EQ(deleting.Rewrite(deleting.Identity(), [](std::vector<QsoRecord>& r) { r.erase(r.begin()); }),
                          QsoFile::WriteResult::Written);
        } else {
            ASSERT_EQ(RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>& r) { r.clear(); }),
                      QsoFile::WriteResult::Written);
        }
        const QsoFile::Update u = mine.ReadSince(at);
        EXPECT_TRUE(u.whole);
        EXPECT_TRUE(u.records.empty());
        EXPECT_EQ(held.Append(Qso("DL1A")), 1);
        EXPECT_EQ(mine.AppendSince(at, [&](const QsoFile::Update& since) -> std::optional<QsoRecord> {
            EXPECT_TRUE(since.whole);
            EXPECT_EQ(since.records.size(), 1u);
            return Qso("DL2B");
        }), 2);
        EXPECT_EQ(Calls(mine), "DL1A DL2B ");
    }

    // A copy read while the rewrite was under way (held at its rename, the count odd) belongs to
    // that rewrite's series all the same: what the rewrite left is taken in.
    std::filesystem::remove_all("Dataquam");
    std::filesystem::create_directory("Dataquam");
    for (const char* call : {"PA1A", "PA2B", "PA3C"}) QsoFile(kPath).Append(Qso(call));
    QsoFile mine(kPath);
    HeldChild rewriting([&] {
        return RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>& r) { r.clear(); }) ==
                       QsoFile::WriteResult::Written
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(rewriting.RunTo([](long number) { return number == SYS_renameat2 || number == SYS_rename; }));
    const QsoFile::Position at = mine.ReadSince({}).to;
    EXPECT_EQ(at.count, 3);
    EXPECT_EQ(rewriting.Release(), 0);
    EXPECT_EQ(ErrorOf([&] { mine.ReadSince(at); }), 0);
    EXPECT_EQ(mine.AppendSince(at, [](const QsoFile::Update&) -> std::optional<QsoRecord> { return Qso("DL1A"); }), 1);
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
