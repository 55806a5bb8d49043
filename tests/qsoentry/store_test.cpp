// Storing QSOs in a QSO file that other programs and workstations write at the same time, also
// with the entry program's log tables kept in memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "common/record_text.h"
#include "going_on.h"
#include "platform/locks.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "qsoentry/band_list.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/state.h"
#include "qsoentry/store.h"
#include "scratch_folder.h"
#include "image_folder.h"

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

// Starts `work` in a process of its own (as another program or workstation would); it ends with
// status 0 when the work ended well, 1 when it raised.
pid_t Started(const std::function<int()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 1;
        try {
            status = work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "in process %d: %s\n", static_cast<int>(::getpid()), e.what());
        } catch (...) {
        }
        ::_exit(status);
    }
    return pid;
}

bool EndedWell(pid_t pid) {
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the tables say about a log, to compare a copy kept up to date with one read whole.
std::string Summary(const LogTables& t) {
    std::string out = std::to_string(t.Count()) + ":";
    for (const common::QsoRecord& r : t.Records()) {
        const std::string_view raw = r.Bytes();
        out += std::to_string(t.FindDuplicate(raw.substr(0, 13), raw.substr(13, 1), raw[38]).number) + ",";
    }
    for (const char* band : {"2", "8"})
        for (char mode : {'S', 'C'}) out += std::to_string(t.BandList(band, mode).size()) + " ";
    for (uint16_t marks : t.Worked().byNumber) out += std::to_string(marks) + " ";
    for (int32_t c : t.Mini().counts) out += std::to_string(c) + " ";
    return out;
}

// The i-th call workstation p stores: every other one its own, the rest tried by all.
std::string SharedOrOwnCall(int i, int p) {
    static const char* const kPrefixes[] = {"PA", "DL", "ON", "G"};
    return std::string(kPrefixes[i % 4]) + std::to_string(i) + (i % 2 ? "X" + std::to_string(p) : "");
}

// What a store decides for a QSO: the earlier QSO the duplicate question names (0: none), and,
// when stored, the multiplier number it carries.
struct Decision {
    int32_t asked = 0;
    int16_t multiplier = 0;
    bool operator==(const Decision&) const = default;
};

void PrintTo(const Decision& d, std::ostream* os) { *os << "asked " << d.asked << ", multiplier " << d.multiplier; }

// The decision on the log read whole, as a fresh start of the program would take it.
Decision FreshDecision(const char* path, const MultiplierLists& lists, const StoreRequest& r) {
    LogTables whole;
    whole.Take(common::QsoFile(path, common::QsoFile::Access::ReadOnly).ReadSince({}));
    const std::string raw(r.record.Bytes());
    Decision d;
    const DuplicateSearch dup = whole.FindDuplicate(raw.substr(0, 13), raw.substr(13, 1), raw[38]);
    if (dup.found) {
        d.asked = dup.number;
        return d;
    }
    MultiplierTables tables = MultiplierTablesOf(lists.prefixes, lists.multipliers, whole.Worked());
    d.multiplier = LookupMultiplierIn(tables, SplitMultiplierKey(r.multiplierKey + "S"), raw[38]);
    return d;
}

// The decision of a store on the copy kept in memory (a duplicate is not stored).
Decision StoredDecision(common::QsoFile& file, LogTables& log, const MultiplierLists& lists,
                        const StoreRequest& r) {
    Decision d;
    const StoreResult result = StoreQsoRecord(file, log, lists, r, [&](int32_t earlier) {
        d.asked = earlier;
        return false;
    });
    if (result.stored) d.multiplier = result.multiplier;
    return d;
}

// The duplicate look-up the entry screen makes on its copy brought up to date without the lock.
int32_t LookedUp(common::QsoFile& file, LogTables& log, const StoreRequest& r) {
    log.Take(file.ReadSince(log.Where()));
    const std::string raw(r.record.Bytes());
    const DuplicateSearch dup = log.FindDuplicate(raw.substr(0, 13), raw.substr(13, 1), raw[38]);
    return dup.found ? dup.number : 0;
}

std::string Bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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

// Edits that keep the file's size and identity, made by another process between two stores:
// the second store's duplicate and multiplier decisions see them.
TEST_F(SharedLog, AnEditInPlaceByAnotherProcessCountsAtTheNextStore) {
    struct Case {
        const char* edit;
        std::function<void(common::QsoRecord&)> change;  // of record 1 (PA1AA, 20 m SSB, multiplier 1)
        const char* second;                               // the call stored next, 20 m SSB
        int16_t multiplier;                               // it gets
    };
    const std::vector<Case> cases = {
        {"duplicate made invalid", [](common::QsoRecord& r) { r.Set(common::QsoField::Band, " "); }, "PA1AA", 1},
        {"call corrected", [](common::QsoRecord& r) { r.Set(common::QsoField::Call, "PA9ZZ"); }, "PA1AA", 0},
        {"multiplier taken away", [](common::QsoRecord& r) { r.SetMultiplier(0); }, "PA3CC", 1},
        {"moved to 80 m", [](common::QsoRecord& r) { r.Set(common::QsoField::Band, "8"); }, "PA1AA", 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all("Dataquam");  // each case a log of its own
        std::filesystem::create_directory("Dataquam");
        common::QsoFile mine(kLog);
        LogTables log;
        const MultiplierLists lists = Lists();
        ASSERT_EQ(StoreQsoRecord(mine, log, lists, Request("PA1AA", '2', 'S'), kNo).multiplier, 1) << c.edit;
        ASSERT_TRUE(StoreQsoRecord(mine, log, lists, Request("PA2BB", '2', 'S'), kNo).stored) << c.edit;

        ASSERT_TRUE(EndedWell(Started([&] {
            common::QsoFile theirs(kLog);
            const common::QsoFile::Snapshot seen = theirs.ReadForUpdate(1);
            common::QsoRecord edited = seen.record;
            c.change(edited);
            return theirs.WriteIfUnchanged(seen, edited) == common::QsoFile::WriteResult::Written ? 0 : 1;
        }))) << c.edit;

        int32_t asked = 0;
        const StoreResult r = StoreQsoRecord(mine, log, lists, Request(c.second, '2', 'S'), [&](int32_t earlier) {
            asked = earlier;
            return false;
        });
        EXPECT_EQ(asked, 0) << c.edit << ": no duplicate any more";
        EXPECT_TRUE(r.stored) << c.edit;
        EXPECT_EQ(r.multiplier, c.multiplier) << c.edit;
        LogTables whole;
        whole.Take(mine.ReadSince({}));
        EXPECT_EQ(Summary(log), Summary(whole)) << c.edit;
    }
}

TEST_F(SharedLog, WhatAnotherWorkstationAppendedIsTakenInWithoutReadingTheLogAgain) {
    common::QsoFile mine(kLog), other(kLog);
    LogTables log;
    const MultiplierLists lists = Lists();
    StoreQsoRecord(mine, log, lists, Request("ON1AA", '2', 'S'), kNo);
    common::QsoRecord dl = Request("DL1AA", '2', 'C').record;
    dl.SetMultiplier(3);
    other.Append(dl);
    other.Append(Request("PA1AA", '8', 'S').record);

    const common::QsoFile::Update since = mine.ReadSince(log.Where());
    EXPECT_FALSE(since.whole);
    EXPECT_EQ(since.records.size(), 2u);
    log.Take(since);
    EXPECT_EQ(log.FindDuplicate(common::PadText("PA1AA", 13), "8", 'S').number, 3);
    EXPECT_EQ(log.BandList("2", 'C'), (std::vector<int32_t>{2}));

    // Their multiplier is worked here too; their QSO is a duplicate here too.
    EXPECT_EQ(StoreQsoRecord(mine, log, lists, Request("DL2BB", '2', 'C'), kNo).multiplier, 0);
    int32_t asked = 0;
    EXPECT_FALSE(StoreQsoRecord(mine, log, lists, Request("PA1AA", '8', 'S'), [&](int32_t earlier) {
                     asked = earlier;
                     return false;
                 }).stored);
    EXPECT_EQ(asked, 3);
    // Each store left the copy at the file's end: nothing more to read, nothing read whole.
    const common::QsoFile::Update after = mine.ReadSince(log.Where());
    EXPECT_FALSE(after.whole);
    EXPECT_TRUE(after.records.empty());
    LogTables whole;
    whole.Take(mine.ReadSince({}));
    EXPECT_EQ(Summary(log), Summary(whole));
}

// Four workstations, each with its own copy kept up to date, store at once; half of the calls
// all four try. Every call ends up once, the first QSO of each multiplier carries its number,
// and once all have stored, every copy brought up to date agrees with the log read whole.
TEST_F(SharedLog, FourWorkstationsWithCopiesInMemoryStoreEveryQsoOnce) {
    constexpr int kProcesses = 4, kStores = 200;
    int stored[2], allStored[2];  // each tells the test it is done; the test lets all compare
    ASSERT_EQ(::pipe(stored), 0);
    ASSERT_EQ(::pipe(allStored), 0);
    std::vector<pid_t> workstations;
    for (int p = 0; p < kProcesses; ++p) {
        workstations.push_back(Started([&, p] {
            ::close(stored[0]);
            ::close(allStored[1]);
            common::QsoFile log(kLog);
            LogTables copy;
            const MultiplierLists lists = Lists();
            for (int i = 0; i < kStores; ++i)
                StoreQsoRecord(log, copy, lists, Request(SharedOrOwnCall(i, p), i % 3 ? '2' : '8', i % 5 ? 'S' : 'C'),
                               kNo);
            char byte = 1;
            if (::write(stored[1], &byte, 1) != 1 || ::read(allStored[0], &byte, 1) != 0) return 3;
            LogTables whole;
            whole.Take(log.ReadSince({}));
            copy.Take(log.ReadSince(copy.Where()));
            return Summary(copy) == Summary(whole) ? 0 : 2;
        }));
    }
    ::close(stored[1]);
    ::close(allStored[0]);
    char byte;
    for (int p = 0; p < kProcesses; ++p) EXPECT_EQ(::read(stored[0], &byte, 1), 1);
    ::close(allStored[1]);  // every copy reads the end of the pipe: all have stored
    ::close(stored[0]);
    for (pid_t pid : workstations) EXPECT_TRUE(EndedWell(pid));

    LogTables whole;
    whole.Take(common::QsoFile(kLog, common::QsoFile::Access::ReadOnly).ReadSince({}));
    ASSERT_EQ(whole.Count(), kStores / 2 + kProcesses * kStores / 2);
    std::set<std::string> calls;
    std::map<std::string, int> numbered;  // multiplier, band, mode -> QSOs that carry the number
    std::map<std::string, bool> firstSeen;
    for (const common::QsoRecord& r : whole.Records()) {
        const std::string call = common::TrimTrailingBlanks(r.Get(common::QsoField::Call));
        EXPECT_TRUE(calls.insert(call).second) << call << " stored twice";
        const std::string key = call.substr(0, call[0] == 'G' ? 1 : 2) + r.Get(common::QsoField::Band) +
                                r.Get(common::QsoField::Mode);
        if (!firstSeen[key]) {
            EXPECT_GT(r.Multiplier(), 0) << key << ": the first carries the number";
        }
        firstSeen[key] = true;
        if (r.Multiplier() > 0) ++numbered[key];
    }
    for (const auto& [key, n] : numbered) EXPECT_EQ(n, 1) << key;
}

// temp\listrec.tmp follows the band list: new entries are appended to it while the list only
// grows, and it is written whole again when the band changes, the log was written in place or
// the file is not what was last written. It always equals the list built from the log read whole.
TEST_F(SharedLog, TheBandListFileFollowsTheLogWhetherAppendedOrRewritten) {
    common::QsoFile other(kLog);
    EntryState s;
    s.QsoFilePath = kLog;
    s.CurrentModeText = "SSB";
    const auto expected = [&](const char* band) {
        const std::vector<int32_t> list = BandListOf(other.ReadView().records, band, 'S');
        std::string bytes;
        for (int32_t n : list) {
            std::string record(kBandListRecordLength, '\0');
            platform::PutI32(record, 8, n);
            bytes += record;
        }
        return bytes;
    };
    const auto file = [] {
        std::ifstream in("temp/listrec.tmp", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto build = [&](const char* bandText) {
        s.QsoFields[2] = bandText;
        const std::vector<int32_t> list = BuildBandList(s);
        EXPECT_EQ(list.size() * kBandListRecordLength, file().size());
    };
    for (const char* call : {"PA1AA", "PA2BB", "DL1AA"}) other.Append(Request(call, '8', 'S').record);
    other.Append(Request("ON1AA", '2', 'S').record);
    build("80");
    EXPECT_EQ(file(), expected("8"));

    other.Append(Request("G1AA", '8', 'S').record);  // another workstation's QSO
    other.Append(Request("G2BB", '8', 'S').record);
    build("80");
    EXPECT_EQ(file(), expected("8")) << "appended";
    build("80");
    EXPECT_EQ(file(), expected("8")) << "unchanged";

    build("20");
    EXPECT_EQ(file(), expected("2")) << "another band";
    build("80");
    EXPECT_EQ(file(), expected("8")) << "back";

    const common::QsoFile::Snapshot seen = other.ReadForUpdate(2);  // PA2BB moves to 20 m
    common::QsoRecord moved = seen.record;
    moved.Set(common::QsoField::Band, "2");
    ASSERT_EQ(other.WriteIfUnchanged(seen, moved), common::QsoFile::WriteResult::Written);
    other.Append(Request("G3CC", '8', 'S').record);
    build("80");
    EXPECT_EQ(file(), expected("8")) << "written in place";

    std::filesystem::resize_file("temp/listrec.tmp", 5);
    other.Append(Request("G4DD", '8', 'S').record);
    build("80");
    EXPECT_EQ(file(), expected("8")) << "file cut short";
    std::filesystem::remove("temp/listrec.tmp");
    build("80");
    EXPECT_EQ(file(), expected("8")) << "file gone";
}

// Changes that the copy in memory cannot take for appends, made while the entry program holds
// the log: the duplicate look-up on its copy and the store's decision both equal a fresh read's.
TEST_F(SharedLog, AfterAnyChangeTheCopyDecidesAsAFreshReadWould) {
    constexpr const char* kDisk = "Dataquam/TEST.QLG";
    struct Case {
        const char* change;
        std::function<void(common::QsoFile& other)> make;
        StoreRequest request;
    };
    const std::vector<Case> cases = {
        // The lock file made anew counts from the start again; DL1AA left 20 m meanwhile.
        {"lock file made anew, then a QSO moved in place",
         [](common::QsoFile& other) {
             std::filesystem::remove("Dataquam/TEST.QLG.lck");
             const common::QsoFile::Snapshot seen = other.ReadForUpdate(1);
             common::QsoRecord moved = seen.record;
             moved.Set(common::QsoField::Band, "8");
             ASSERT_EQ(other.WriteIfUnchanged(seen, moved), common::QsoFile::WriteResult::Written);
         },
         Request("DL7XYZ", '2', 'S')},
        // Cut back to its first QSO by hand; another workstation, its operator going on in it,
        // then stores past the old end.
        {"cut back by hand, then appended past the old end",
         [&](common::QsoFile& other) {
             std::filesystem::resize_file(kDisk, 41);
             for (const char* call : {"PA7T01", "PA7T02", "PA7T03", "PA7T04", "PA7T05"})
                 AppendGoingOn(other, Request(call, '8', 'C').record);
         },
         Request("PA1AA", '2', 'S')},
        // An older copy of the same length put back over it (as cp does: the same file).
        {"a file of the same length copied over it",
         [&](common::QsoFile&) {
             std::string bytes = Bytes(kDisk);
             common::QsoRecord r = common::QsoRecord::FromBytes(std::string_view(bytes).substr(41, 41));
             r.Set(common::QsoField::Call, "PA7N05");
             bytes.replace(41, 41, r.Bytes());
             std::ofstream(kDisk, std::ios::binary | std::ios::trunc) << bytes;
         },
         Request("PA7N05", '2', 'S')},
        // A QSO appended by hand, outside every lock.
        {"appended by hand",
         [&](common::QsoFile&) {
             std::ofstream(kDisk, std::ios::binary | std::ios::app) << Request("PA9ZZ", '2', 'S').record.Bytes();
         },
         Request("PA9ZZ", '2', 'S')},
    };
    const MultiplierLists lists = Lists();
    for (const Case& c : cases) {
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        common::QsoFile mine(kLog), other(kLog);
        LogTables log;
        for (const auto& [call, band] : std::vector<std::pair<const char*, char>>{
                 {"DL1AA", '2'}, {"PA1AA", '2'}, {"ON1AA", '8'}, {"G1AA", '8'}, {"PA2BB", '8'}})
            ASSERT_TRUE(StoreQsoRecord(mine, log, lists, Request(call, band, 'S'), kNo).stored) << c.change;
        // A record written in place by another workstation, taken in: the count has moved on.
        const common::QsoFile::Snapshot seen = other.ReadForUpdate(5);
        common::QsoRecord later = seen.record;
        later.Set(common::QsoField::Time, "1300");
        ASSERT_EQ(other.WriteIfUnchanged(seen, later), common::QsoFile::WriteResult::Written);
        log.Take(mine.ReadSince(log.Where()));

        c.make(other);
        const Decision fresh = FreshDecision(kLog, lists, c.request);
        EXPECT_EQ(LookedUp(mine, log, c.request), fresh.asked) << c.change;
        EXPECT_EQ(StoredDecision(mine, log, lists, c.request), fresh) << c.change;
        LogTables whole;
        whole.Take(mine.ReadSince({}));
        EXPECT_EQ(Summary(log), Summary(whole)) << c.change;
    }
}

// On a file system that keeps change times in whole seconds (FAT, exFAT, ext2 with small inodes),
// a change of the same size in the same second leaves the log's identity, size and change time
// as they were. With no lock file when the copy was read at the start and none at the first store
// (another program's lock file cleared as "stale", or a copy put over the log by hand), that store
// must still decide as a fresh read of the log would: record 12 of 20 made ON4FR a duplicate, or
// already carries the multiplier ON4FR would get.
TEST_F(SharedLog, OnAWholeSecondFileSystemTheFirstStoreSeesAChangeOfTheSameSecond) {
    const WholeSecondFolder coarse;
    if (!coarse.Unavailable().empty()) GTEST_SKIP() << coarse.Unavailable();
    constexpr const char* kDisk = "Dataquam/TEST.QLG";
    std::filesystem::remove_all("Dataquam");
    std::filesystem::create_directory_symlink(coarse.Path(), "Dataquam");
    struct Change {
        const char* what;
        std::function<void(const common::QsoRecord& twelfth)> make;
    };
    const std::vector<Change> changes = {
        {"another program's edit in place, its lock file cleared",
         [](const common::QsoRecord& twelfth) {
             common::QsoFile other(kLog);
             const common::QsoFile::Snapshot seen = other.ReadForUpdate(12);
             ASSERT_EQ(other.WriteIfUnchanged(seen, twelfth), common::QsoFile::WriteResult::Written);
             std::filesystem::remove("Dataquam/TEST.QLG.lck");
         }},
        {"a copy put over the log by hand",
         [&](const common::QsoRecord& twelfth) {
             std::string bytes = Bytes(kDisk);
             bytes.replace(11 * 41, 41, twelfth.Bytes());
             std::ofstream(kDisk, std::ios::binary | std::ios::trunc) << bytes;
         }},
    };
    // What record 12 becomes, and what a fresh read then decides (the old log: no question, 2).
    common::QsoRecord multiplier = Request("ON1XX", '8', 'S').record;
    multiplier.SetMultiplier(2);
    const std::vector<std::pair<common::QsoRecord, Decision>> twelfths = {
        {Request("ON4FR", '8', 'S').record, {.asked = 12}}, {multiplier, {.multiplier = 0}}};
    const MultiplierLists lists = Lists();
    for (const Change& c : changes) {
        for (const auto& [twelfth, decided] : twelfths) {
            SCOPED_TRACE(std::string(c.what) + ", record 12 now " + std::string(twelfth.Bytes().substr(0, 5)));
            bool sameStamp = false;
            for (int attempt = 0; attempt < 20 && !sameStamp; ++attempt) {
                std::filesystem::remove(kDisk);
                std::filesystem::remove("Dataquam/TEST.QLG.lck");
                {
                    std::ofstream log(kDisk, std::ios::binary);
                    for (int i = 1; i <= 20; ++i) log << Request("PA" + std::to_string(i) + "AA", '8', 'S').record.Bytes();
                }
                common::QsoFile mine(kLog);
                LogTables copy;
                copy.Take(mine.ReadSince({}));
                c.make(twelfth);
                struct stat st {};
                ASSERT_EQ(::stat(kDisk, &st), 0);
                // Only a change in the very second of the copy's stamp is unseen by the stamp.
                if (!(platform::StampOf(st) == copy.Where().file)) continue;
                sameStamp = true;
                const Decision fresh = FreshDecision(kLog, lists, Request("ON4FR", '8', 'S'));
                EXPECT_EQ(fresh, decided);
                EXPECT_EQ(StoredDecision(mine, copy, lists, Request("ON4FR", '8', 'S')), fresh);
            }
            EXPECT_TRUE(sameStamp) << "no change fell in the second of the copy's read in 20 attempts";
        }
    }
    std::filesystem::remove("Dataquam");
}

// A writer that dies between its two marks, after it wrote a QSO in place (DL1CC moved from 80 to
// 40 m), while the entry program read the log in between: the copy that read the old record is
// read whole again, and DL1CC on 40 m meets the duplicate question.
TEST_F(SharedLog, AWriterKilledBetweenItsMarksLeavesNoCopyStale) {
    common::QsoFile mine(kLog);
    LogTables log;
    const MultiplierLists lists = Lists();
    ASSERT_TRUE(StoreQsoRecord(mine, log, lists, Request("DL1CC", '8', 'S'), kNo).stored);
    ASSERT_TRUE(StoreQsoRecord(mine, log, lists, Request("PA1AA", '2', 'S'), kNo).stored);

    int begun[2], read[2];
    ASSERT_EQ(::pipe(begun), 0);
    ASSERT_EQ(::pipe(read), 0);
    const pid_t writer = Started([&] {
        platform::FileLock lock(kLog);
        platform::RecordFile f(kLog, common::QsoRecordLength);
        lock.Settle(f.Stamp());
        lock.BeginChange(f.Identity());
        char c = 1;
        if (::write(begun[1], &c, 1) != 1 || ::read(read[0], &c, 1) != 1) return 1;
        common::QsoRecord moved = common::QsoRecord::FromBytes(f.Read(1));
        moved.Set(common::QsoField::Band, "4");
        f.Write(1, moved.Bytes());
        f.Flush();
        ::raise(SIGKILL);  // gone before its second mark
        return 1;
    });
    char c = 0;
    ASSERT_EQ(::read(begun[0], &c, 1), 1);
    log.Take(mine.ReadSince(log.Where()));  // between the marks: the old record
    ASSERT_EQ(::write(read[1], &c, 1), 1);
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    for (int fd : {begun[0], begun[1], read[0], read[1]}) ::close(fd);

    const StoreRequest again = Request("DL1CC", '4', 'S');
    const Decision fresh = FreshDecision(kLog, lists, again);
    EXPECT_EQ(fresh.asked, 1);
    EXPECT_EQ(LookedUp(mine, log, again), fresh.asked);
    EXPECT_EQ(StoredDecision(mine, log, lists, again), fresh);
}

// Four workstations store while another program deletes or replaces the lock file each time the
// log is written: every store reported done is in the log at the number it was given, and no
// QSO is in it twice.
TEST_F(SharedLog, StoresWhileTheLockFileIsDeletedOrReplacedLoseNothing) {
    constexpr int kProcesses = 4, kStores = 100;
    const pid_t meddler = Started([] {
        const int in = ::inotify_init1(IN_CLOEXEC);
        if (in < 0 || ::inotify_add_watch(in, "Dataquam", IN_MODIFY) < 0) return 1;
        alignas(inotify_event) char events[4096];
        for (int n = 0;;) {
            const ssize_t got = ::read(in, events, sizeof events);  // waits for the next write
            if (got <= 0) return 1;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->len == 0 || std::string(e->name) != "TEST.QLG") continue;
                if (++n % 2) {
                    ::unlink("Dataquam/TEST.QLG.lck");
                } else {
                    std::ofstream("Dataquam/stale.lck") << "restored";
                    ::rename("Dataquam/stale.lck", "Dataquam/TEST.QLG.lck");
                }
            }
        }
    });
    struct Ender {
        pid_t pid;
        ~Ender() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } endMeddler{meddler};
    int reports[2];  // "<number> <call>" for each store reported done
    ASSERT_EQ(::pipe(reports), 0);

    std::vector<pid_t> workstations;
    for (int p = 0; p < kProcesses; ++p) {
        workstations.push_back(Started([&, p] {
            ::close(reports[0]);
            common::QsoFile log(kLog);
            LogTables copy;
            const MultiplierLists lists = Lists();
            for (int i = 0; i < kStores; ++i) {
                const std::string call = SharedOrOwnCall(i, p);
                const StoreResult r = StoreQsoRecord(log, copy, lists, Request(call, '2', 'S'), kNo);
                const std::string line = std::to_string(r.number) + " " + call + "\n";
                if (r.stored && ::write(reports[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                    return 2;
            }
            return 0;
        }));
    }
    ::close(reports[1]);
    std::string told;
    char buf[4096];
    for (ssize_t n; (n = ::read(reports[0], buf, sizeof buf)) > 0;) told.append(buf, static_cast<size_t>(n));
    ::close(reports[0]);
    for (pid_t pid : workstations) EXPECT_TRUE(EndedWell(pid));

    const std::string bytes = Bytes("Dataquam/TEST.QLG");
    ASSERT_EQ(bytes.size() % 41, 0u);
    std::map<std::string, int> inLog;
    std::vector<std::string> calls;
    for (size_t at = 0; at < bytes.size(); at += 41) {
        calls.push_back(common::TrimTrailingBlanks(
            common::QsoRecord::FromBytes(std::string_view(bytes).substr(at, 41)).Get(common::QsoField::Call)));
        ++inLog[calls.back()];
    }
    std::istringstream lines(told);
    size_t reported = 0;
    for (std::string call; lines >> reported >> call;) {
        ASSERT_GE(reported, 1u);
        ASSERT_LE(reported, calls.size());
        EXPECT_EQ(calls[reported - 1], call) << "the store of " << call << " said record " << reported;
        EXPECT_EQ(inLog[call], 1) << call;
    }
    // Each workstation's own calls and one of each call all four tried.
    EXPECT_EQ(calls.size(), static_cast<size_t>(kStores / 2 + kProcesses * kStores / 2));
}
