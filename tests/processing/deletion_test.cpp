// Deleting a QSO: exactly the chosen record goes, and only while nothing changed since it was
// read for the user; nothing another workstation stores is ever lost.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/errors.h"
// after errors.h, which it uses
#include "common_files/scratch.h"
#include "processing/qso_deletion.h"

using common::QsoFile;
using common::QsoRecord;
using processing::DeleteQsoRecord;

namespace {

constexpr const char* kLog = "Dataquam\\TEST.QLG";
constexpr const char* kLogPath = "Dataquam/TEST.QLG";

QsoRecord Qso(const std::string& call, int16_t multiplier = 0) {
    QsoRecord r;
    r.Set(common::QsoField::Call, call);
    r.Set(common::QsoField::Band, "2");
    r.Set(common::QsoField::Sent, "599  q");
    r.Set(common::QsoField::Workstation, "2");
    r.SetMultiplier(multiplier);
    return r;
}

std::string Bytes(std::initializer_list<QsoRecord> records) {
    std::string s;
    for (const auto& r : records) s += r.Bytes();
    return s;
}

}  // namespace

using QsoDeletion = ScratchFolder;

TEST_F(QsoDeletion, OnlyTheChosenRecordGoesOthersKeepTheirBytesAndOrder) {
    const QsoRecord a = Qso("PA1A", 3), b = Qso("PA1B", -1), c = Qso("PA1C", 1000), d = Qso("PA1D");
    struct Case {
        int32_t number;
        std::string after;
    };
    for (const Case& k : {Case{1, Bytes({b, c, d})}, Case{2, Bytes({a, c, d})},
                          Case{4, Bytes({a, b, c})}}) {
        Put(kLogPath, Bytes({a, b, c, d}));
        QsoFile file(kLog);
        EXPECT_EQ(DeleteQsoRecord(file, file.ReadForUpdate(k.number)), QsoFile::WriteResult::Written);
        EXPECT_EQ(Get(kLogPath), k.after) << k.number;
        EXPECT_EQ(file.Count(), 3);
    }
    Put(kLogPath, std::string(a.Bytes()));
    QsoFile only(kLog);
    EXPECT_EQ(DeleteQsoRecord(only, only.ReadForUpdate(1)), QsoFile::WriteResult::Written);
    EXPECT_TRUE(Exists(kLogPath));
    EXPECT_EQ(Get(kLogPath), "");
}

TEST_F(QsoDeletion, AShortTailGoesWithTheRewrite) {
    Put(kLogPath, Bytes({Qso("A"), Qso("B")}) + std::string(17, 'T'));
    QsoFile file(kLog);
    EXPECT_EQ(DeleteQsoRecord(file, file.ReadForUpdate(1)), QsoFile::WriteResult::Written);
    EXPECT_EQ(Get(kLogPath), Qso("B").Bytes());
}

TEST_F(QsoDeletion, RefusedWhenTheLogChangedSinceTheQuestion) {
    const std::string four = Bytes({Qso("A"), Qso("B"), Qso("C"), Qso("D")});
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
    };
    const std::vector<Case> cases = {
        {"appended", [] { QsoFile(kLog).Append(Qso("NEW")); }},
        {"record changed in place",
         [] {
             QsoFile other(kLog);
             QsoRecord changed = Qso("B");
             changed.SetMultiplier(7);
             ASSERT_EQ(other.WriteIfUnchanged(other.ReadForUpdate(2), changed),
                       QsoFile::WriteResult::Written);
         }},
        {"compacted", [] {
             QsoFile other(kLog);
             other.Rewrite(other.Identity(), [](std::vector<QsoRecord>& r) { r.pop_back(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(kLogPath, four);
        QsoFile file(kLog);
        const auto chosen = file.ReadForUpdate(2);
        c.meanwhile();
        const std::string before = Get(kLogPath);
        EXPECT_EQ(DeleteQsoRecord(file, chosen), QsoFile::WriteResult::ChangedMeanwhile);
        EXPECT_EQ(Get(kLogPath), before);
    }
}

TEST_F(QsoDeletion, AppendsOfAnotherWorkstationDuringDeletionsAreAllKept) {
    std::string initial;
    for (int i = 0; i < 60; ++i) initial += Qso("OLD" + std::to_string(i)).Bytes();
    Put(kLogPath, initial);

    std::atomic<bool> go{false};
    std::thread other([&] {
        QsoFile file(kLog);
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 100; ++i) file.Append(Qso("NEW" + std::to_string(i)));
    });
    QsoFile file(kLog);
    std::vector<std::string> deleted;
    int refused = 0;
    go = true;
    for (int round = 0; round < 40; ++round) {
        // Among the first 20, which stay old records: at most 40 of the 60 go.
        const auto chosen = file.ReadForUpdate(1 + round % 20);
        if (DeleteQsoRecord(file, chosen) == QsoFile::WriteResult::Written)
            deleted.emplace_back(chosen.record.Bytes());
        else
            ++refused;
    }
    other.join();

    const std::string log = Get(kLogPath);
    ASSERT_EQ(log.size() % common::QsoRecordLength, 0u);
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(log.find(Qso("NEW" + std::to_string(i)).Bytes()), std::string::npos) << i;
    for (const std::string& gone : deleted) EXPECT_EQ(log.find(gone), std::string::npos);
    EXPECT_EQ(log.size() / common::QsoRecordLength, 160u - deleted.size());
    EXPECT_EQ(deleted.size() + refused, 40u);
}

TEST_F(QsoDeletion, AnOldWorkFileIsNeitherReadNorChanged) {
    const std::string stale =
        Bytes({Qso("X1"), Qso("X2"), Qso("X3"), Qso("X4"), Qso("X5"), Qso("X6")});
    Put(kLogPath, Bytes({Qso("A"), Qso("B")}));
    Put("Dataquam/HULP", stale);
    QsoFile file(kLog);
    EXPECT_EQ(DeleteQsoRecord(file, file.ReadForUpdate(1)), QsoFile::WriteResult::Written);
    EXPECT_EQ(Get(kLogPath), Qso("B").Bytes());
    EXPECT_EQ(Get("Dataquam/HULP"), stale);
}
