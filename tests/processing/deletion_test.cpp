// Deleting a QSO: exactly the chosen record goes, and only while it and every record before it
// are as read for the user; QSOs other workstations append meanwhile are kept, and nothing
// another workstation stores is ever lost.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/errors.h"
// after errors.h, which it uses
#include "common_files/scratch.h"
#include "processing/qso_deletion.h"

using common::QsoFile;
using common::QsoRecord;
using processing::DeleteQsoRecord;
using processing::ReadForDeletion;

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

// Bytes put at the end of the log the way a program that ignores the lock would.
void AppendByHand(const std::string& bytes) {
    std::ofstream(kLogPath, std::ios::binary | std::ios::app) << bytes;
}

// Record n (from 1) of the log written over by hand, without the lock.
void OverwriteByHand(int32_t n, const QsoRecord& r) {
    std::fstream f(kLogPath, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp((n - 1) * common::QsoRecordLength);
    f << r.Bytes();
}

// PA is multiplier 5, DL 7.
common::MultiplierRule Rule() {
    common::MultiplierPrefixList list;
    list.entries = {{"PA", 5}, {"DL", 7}};
    return common::MultiplierRule(list);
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
        EXPECT_EQ(DeleteQsoRecord(file, ReadForDeletion(file, k.number)), QsoFile::WriteResult::Written);
        EXPECT_EQ(Get(kLogPath), k.after) << k.number;
        EXPECT_EQ(file.Count(), 3);
    }
    Put(kLogPath, std::string(a.Bytes()));
    QsoFile only(kLog);
    EXPECT_EQ(DeleteQsoRecord(only, ReadForDeletion(only, 1)), QsoFile::WriteResult::Written);
    EXPECT_TRUE(Exists(kLogPath));
    EXPECT_EQ(Get(kLogPath), "");
}

TEST_F(QsoDeletion, AShortTailGoesWithTheRewrite) {
    Put(kLogPath, Bytes({Qso("A"), Qso("B")}) + std::string(17, 'T'));
    QsoFile file(kLog);
    EXPECT_EQ(DeleteQsoRecord(file, ReadForDeletion(file, 1)), QsoFile::WriteResult::Written);
    EXPECT_EQ(Get(kLogPath), Qso("B").Bytes());
}

TEST_F(QsoDeletion, QsosAppendedSinceTheChoiceAreKeptOnePlaceUpWithTheirMultipliersMended) {
    // PA1A holds PA's number on 20 m CW; the QSO appended later is the next PA QSO there.
    const QsoRecord a = Qso("PA1A", 5), b = Qso("DL1B", 7), c = Qso("G1C"), added = Qso("PA9NEW");
    QsoRecord addedWithNumber = added;
    addedWithNumber.SetMultiplier(5);
    QsoRecord bEdited = b;
    bEdited.Set(common::QsoField::Time, "2359");
    const std::string tail(17, 'T');
    struct Case {
        const char* what;
        std::string log;
        std::function<void()> meanwhile;
        int32_t chosen;
        std::string after;
    };
    const auto byProtocol = [&] { QsoFile(kLog).Append(added); };
    const auto byHand = [&] { AppendByHand(std::string(added.Bytes())); };
    const std::vector<Case> cases = {
        {"appended by the protocol, the holder deleted", Bytes({a, b, c}), byProtocol, 1, Bytes({b, c, addedWithNumber})},
        {"appended by hand, the holder deleted", Bytes({a, b, c}), byHand, 1, Bytes({b, c, addedWithNumber})},
        {"appended by the protocol, the last deleted", Bytes({a, b, c}), byProtocol, 3, Bytes({a, b, added})},
        {"appended by hand, one in the middle deleted", Bytes({a, b, c}), byHand, 2, Bytes({a, c, added})},
        // An append cuts a short tail off: the file grew to whole records.
        {"appended over a short tail", Bytes({a, b, c}) + tail, byProtocol, 1, Bytes({b, c, addedWithNumber})},
        {"two appended", Bytes({a, b, c}), [&] { byProtocol(); byHand(); }, 2, Bytes({a, c, added, added})},
        // A record after the chosen one is the other workstation's to change: its change stays.
        {"a later record edited", Bytes({a, b, c}),
         [&] {
             QsoFile other(kLog);
             ASSERT_EQ(other.WriteIfUnchanged(other.ReadForUpdate(2), bEdited), QsoFile::WriteResult::Written);
             other.Append(added);
         },
         1, Bytes({bEdited, c, addedWithNumber})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A log of its own, not the one before cut by hand (which the next store would ask about).
        std::filesystem::remove(std::string(kLogPath) + ".lck");
        Put(kLogPath, k.log);
        QsoFile file(kLog);
        const auto chosen = ReadForDeletion(file, k.chosen);
        k.meanwhile();
        EXPECT_EQ(DeleteQsoRecord(file, chosen, Rule()), QsoFile::WriteResult::Written);
        EXPECT_EQ(Get(kLogPath), k.after);
        EXPECT_EQ(file.Count(), static_cast<int32_t>(k.after.size() / common::QsoRecordLength));
    }
}

TEST_F(QsoDeletion, RefusedWhenTheChosenRecordOrOneBeforeItChangedOrTheFileDidOtherwise) {
    const QsoRecord a = Qso("PA1A", 5), b = Qso("PA1B"), c = Qso("PA1C"), d = Qso("PA1D"), other = Qso("PA9ZZ");
    const std::string four = Bytes({a, b, c, d});
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
    };
    const auto inPlace = [](int32_t n, const QsoRecord& r) {
        QsoFile file(kLog);
        ASSERT_EQ(file.WriteIfUnchanged(file.ReadForUpdate(n), r), QsoFile::WriteResult::Written);
    };
    const std::vector<Case> cases = {
        {"the chosen record changed", [&] { inPlace(3, other); }},
        {"a record before it changed", [&] { inPlace(1, other); }},
        {"a record before it changed by hand", [&] { OverwriteByHand(2, other); }},
        {"appended, and a record before it changed", [&] {
             QsoFile(kLog).Append(other);
             inPlace(2, other);
         }},
        {"compacted", [] {
             QsoFile o(kLog);
             o.Rewrite(o.Identity(), [](std::vector<QsoRecord>& r) { r.pop_back(); });
         }},
        {"replaced by the same bytes and one more", [&] {
             Put("Dataquam/NEW.QLG", four + std::string(other.Bytes()));
             std::filesystem::rename("Dataquam/NEW.QLG", kLogPath);
         }},
        {"shortened in place", [] { std::filesystem::resize_file(kLogPath, 3 * common::QsoRecordLength); }},
        // A writer that ignores the lock may still be at it: its part record is not cut off.
        {"part of a record appended by hand", [] { AppendByHand("PA9PART"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Put(kLogPath, four);
        QsoFile file(kLog);
        const auto chosen = ReadForDeletion(file, 3);
        k.meanwhile();
        const std::string before = Get(kLogPath);
        EXPECT_EQ(DeleteQsoRecord(file, chosen, Rule()), QsoFile::WriteResult::ChangedMeanwhile);
        EXPECT_EQ(Get(kLogPath), before);
    }
    // A record number beyond the log: nothing chosen, nothing written.
    Put(kLogPath, four);
    QsoFile file(kLog);
    EXPECT_EQ(DeleteQsoRecord(file, ReadForDeletion(file, 5)), QsoFile::WriteResult::ChangedMeanwhile);
    EXPECT_EQ(Get(kLogPath), four);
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
        const auto chosen = ReadForDeletion(file, 1 + round % 20);
        if (DeleteQsoRecord(file, chosen) == QsoFile::WriteResult::Written)
            deleted.emplace_back(chosen.upTo.back().Bytes());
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
    // Appends alone never stand in a deletion's way.
    EXPECT_EQ(refused, 0);
}

TEST_F(QsoDeletion, AnOldWorkFileIsNeitherReadNorChanged) {
    const std::string stale =
        Bytes({Qso("X1"), Qso("X2"), Qso("X3"), Qso("X4"), Qso("X5"), Qso("X6")});
    Put(kLogPath, Bytes({Qso("A"), Qso("B")}));
    Put("Dataquam/HULP", stale);
    QsoFile file(kLog);
    EXPECT_EQ(DeleteQsoRecord(file, ReadForDeletion(file, 1)), QsoFile::WriteResult::Written);
    EXPECT_EQ(Get(kLogPath), Qso("B").Bytes());
    EXPECT_EQ(Get("Dataquam/HULP"), stale);
}
