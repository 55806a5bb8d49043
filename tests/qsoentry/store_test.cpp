// Storing QSOs in a QSO file that other programs and workstations write at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/record_text.h"
#include "platform/paths.h"
#include "qsoentry/store.h"
#include "scratch_folder.h"

using namespace qsoentry;

namespace {

MultiplierLists Lists() {
    MultiplierLists l;
    l.prefixes.entries = {{"PA", 1}, {"DL", 3}, {"ON", 2}, {"G", 4}};
    l.multipliers.entries = {{"Nederland", 1}, {"Belgie", 2}, {"Duitsland", 3}, {"Engeland", 4}};
    return l;
}

StoreRequest Request(const std::string& call, char band, char mode) {
    StoreRequest r;
    r.record.Set(common::QsoField::Call, call);
    r.record.Set(common::QsoField::Band, std::string(1, band));
    r.record.Set(common::QsoField::Time, "1200");
    r.record.Set(common::QsoField::Mode, std::string(1, mode));
    r.multiplierKey = MultiplierKeyOf(call, band == '2' ? "20" : "80");
    return r;
}

class SharedLog : public ScratchFolder {
protected:
    static constexpr const char* kLog = "Dataquam\\TEST.QLG";
};

const auto kNo = [](int32_t) { return false; };

}  // namespace

TEST_F(SharedLog, WhatOthersStoredMeanwhileCounts) {
    common::QsoFile mine(kLog);
    common::QsoFile other(kLog);
    const MultiplierLists lists = Lists();

    // A duplicate appended by another workstation while the box waited: the question comes.
    other.Append(Request("PA1AA", '2', 'S').record);
    int32_t asked = 0;
    StoreResult r = StoreQsoRecord(mine, lists, Request("PA1AA", '2', 'S'), [&](int32_t earlier) {
        asked = earlier;
        return false;
    });
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(mine.Count(), 1);
    r = StoreQsoRecord(mine, lists, Request("PA1AA", '2', 'S'), [](int32_t) { return true; });
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(r.number, 2);
    // The other workstation's QSO carried no number; this one is the first PA on 20 m SSB.
    EXPECT_EQ(r.multiplier, 1);

    // A multiplier the other workstation stored meanwhile gives 0 here.
    common::QsoRecord dl = Request("DL1AA", '2', 'C').record;
    dl.SetMultiplier(3);
    other.Append(dl);
    r = StoreQsoRecord(mine, lists, Request("DL2BB", '2', 'C'), kNo);
    EXPECT_EQ(r.multiplier, 0);
    EXPECT_EQ(mine.Read(r.number).Multiplier(), 0);

    // A compaction meanwhile: the new QSO goes last into the new file.
    auto view = other.ReadView();
    other.Rewrite(view.file, [](std::vector<common::QsoRecord>& records) { records.erase(records.begin()); });
    r = StoreQsoRecord(mine, lists, Request("G4XX", '8', 'S'), kNo);
    EXPECT_EQ(r.number, 4);
    const auto records = other.ReadView().records;
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(common::TrimTrailingBlanks(records.back().Get(common::QsoField::Call)), "G4XX");
    EXPECT_EQ(records.back().Multiplier(), 4);
}

TEST_F(SharedLog, FourWorkstationsStoreAtOnce) {
    constexpr int kProcesses = 4, kStores = 250;
    // Each process: 125 calls of its own and 125 that all four try; two bands, both modes.
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        std::filesystem::create_directories(dir_ / ("ws" + std::to_string(p)) / "temp");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            try {
                std::filesystem::current_path(dir_ / ("ws" + std::to_string(p)));
                platform::ResetProgramFolder();
                common::QsoFile log((dir_ / "Dataquam" / "TEST.QLG").string());
                const MultiplierLists lists = Lists();
                static const char* const kPrefixes[] = {"PA", "DL", "ON", "G"};
                for (int i = 0; i < kStores; ++i) {
                    const bool shared = i % 2 == 0;
                    const std::string call = std::string(kPrefixes[i % 4]) + std::to_string(i / 2) +
                                             (shared ? "S" : "W" + std::to_string(p));
                    const char band = (i / 4) % 2 ? '2' : '8';
                    const char mode = (i / 8) % 2 ? 'C' : 'S';
                    StoreQsoRecord(log, lists, Request(call, band, mode), kNo);
                }
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const std::string bytes = [] {
        std::ifstream in("Dataquam/TEST.QLG", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_EQ(bytes.size(), 625u * 41);
    std::set<std::string> calls;
    std::map<std::string, std::vector<std::pair<size_t, int16_t>>> perMultiplier;  // key -> (record, number)
    for (size_t n = 0; n < 625; ++n) {
        const common::QsoRecord r = common::QsoRecord::FromBytes(std::string_view(bytes).substr(n * 41, 41));
        const std::string call = common::TrimTrailingBlanks(r.Get(common::QsoField::Call));
        EXPECT_TRUE(calls.insert(call).second) << call << " stored twice";
        const std::string prefix = call.substr(0, call[0] == 'G' ? 1 : 2);
        perMultiplier[prefix + r.Get(common::QsoField::Band) + r.Get(common::QsoField::Mode)].push_back(
            {n, r.Multiplier()});
    }
    const std::map<std::string, int16_t> numbers = {{"PA", 1}, {"DL", 3}, {"ON", 2}, {"G", 4}};
    for (const auto& [key, qsos] : perMultiplier) {
        const std::string prefix = key.substr(0, key.size() - 2);
        EXPECT_EQ(qsos.front().second, numbers.at(prefix)) << key << ": the first carries the number";
        for (size_t i = 1; i < qsos.size(); ++i) EXPECT_EQ(qsos[i].second, 0) << key;
    }
}
