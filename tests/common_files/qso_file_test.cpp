// The QSO file: counting, appends under the lock, guarded writes, whole-file rewrites, and
// several processes writing at once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <set>

#include "common/qso_file.h"
#include "common/record_text.h"
#include "platform/errors.h"
#include "platform/locks.h"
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

    Put(kDisk, Qso("PA1A").Bytes() + Qso("PA2B").Bytes().substr(0, 40));  // 81 bytes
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

TEST_F(QsoFiles, AGuardedWriteCanWriteTheRecordAgainInsideTheSameLockHold) {
    QsoFile f(kPath);
    for (const char* c : {"PA1A", "PA2B", "PA3C"}) f.Append(Qso(c));
    auto seen = f.ReadForUpdate(2);
    QsoRecord edited = seen.record;
    edited.Set(QsoField::Call, "PA2BB");
    int calls = 0;
    auto second = [&](const std::vector<QsoRecord>& onDisk) -> std::optional<QsoRecord> {
        ++calls;
        EXPECT_FALSE(platform::FileLock::TryAcquire(kPath));  // still under the writer's lock
        EXPECT_EQ(onDisk.size(), 3u);
        EXPECT_EQ(onDisk[1], edited);  // the first write is there to be looked at
        QsoRecord again = onDisk[1];
        again.SetMultiplier(7);
        return again;
    };
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited, second), QsoFile::WriteResult::Written);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.Read(2).Multiplier(), 7);
    EXPECT_EQ(Calls(f), "PA1A PA2BB PA3C ");
    EXPECT_TRUE(platform::FileLock::TryAcquire(kPath));  // released afterwards

    // The record changed since it was read: neither write happens, the step is not asked.
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited, second), QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_EQ(calls, 1);
    // No second record: the first write stands alone.
    seen = f.ReadForUpdate(3);
    edited = seen.record;
    edited.Set(QsoField::Call, "PA3CC");
    EXPECT_EQ(f.WriteIfUnchanged(seen, edited, [](const auto&) { return std::optional<QsoRecord>(); }),
              QsoFile::WriteResult::Written);
    EXPECT_EQ(f.Read(3), edited);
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
// whole after anything else: a record written in place (same size, same file), a rewrite, a
// shortened file. Plain appends leave the change count alone, so they never force that.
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
        {"shortened", [&] { Put(kDisk, Get(kDisk).substr(0, 2 * 41 + 7)); }, true, 2},
        {"appended again", [&] { other.Append(Qso("PA5E")); }, false, 1},
    };
    QsoFile::Position at = u.to;
    for (const Case& c : cases) {
        c.make();
        u = mine.ReadSince(at);
        EXPECT_EQ(u.whole, c.whole) << c.change;
        EXPECT_EQ(u.records.size(), c.records) << c.change;
        at = u.to;
    }
    EXPECT_EQ(at.count, 3);
    EXPECT_EQ(TrimTrailingBlanks(u.records.back().Get(QsoField::Call)), "PA5E");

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
    u = mine.ReadSince(at);
    EXPECT_FALSE(u.whole);
    EXPECT_TRUE(u.records.empty());
    EXPECT_EQ(Calls(mine), "PA1A PA2BB PA5E DL1A DL2B ");
}
