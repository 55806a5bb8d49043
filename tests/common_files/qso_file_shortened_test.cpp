// A log that is gone, or holds fewer records than the suite knew it held: reported, never begun
// anew or silently continued; the operator decides, once, whether to go on in a shorter one.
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
#include <limits>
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
// there when the copy was read (with one, the other workstation's store into the cut log is
// asked about too, and its operator's decision holds for every copy: see the shortened log's
// tests).
TEST_F(QsoFiles, ALogIsNeverContinuedInAFileWithFewerRecordsThanItHeld) {
    namespace fs = std::filesystem;
    std::string log;
    for (const char* call : {"PA1A", "PA2B", "PA3C"}) log += Qso(call).Bytes();
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        int number;
        const char* leftThere;  // the spoiled file as it must stay
        bool withoutLockFileOnly = false;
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
         [&] { Put(kDisk, log); }, platform::err::LogShortened, "PA1A ON9X ", true},
        {"gone with its folder",
         [] {
             fs::rename("Dataquam", "Share");
             fs::create_directory("Dataquam");
         },
         shareBack, platform::err::FileNotFound, nullptr},
    };
    for (bool lockFile : {true, false})
    for (const Case& c : cases) {
        if (lockFile && c.withoutLockFileOnly) continue;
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

namespace {

// What a copy at `at` meets when it stores: the question's ShortenedLog, or none (the store
// went on, numbered `*stored`).
std::optional<ShortenedLog> Asked(QsoFile& f, QsoFile::Position& at, const QsoRecord& record,
                                  const platform::FileStamp* goOn = nullptr, int32_t* stored = nullptr) {
    try {
        const int32_t n = f.AppendSince(
            at,
            [&](const QsoFile::Update& since) -> std::optional<QsoRecord> {
                at = since.to;
                return record;
            },
            goOn);
        at.count = n;
        at.last = record;
        if (stored) *stored = n;
        return std::nullopt;
    } catch (const ShortenedLog& found) {
        return found;
    }
}

std::string Log(std::initializer_list<const char*> calls) {
    std::string log;
    for (const char* call : calls) log += Qso(call).Bytes();
    return log;
}

}  // namespace

// A log found with fewer records than known, where nothing shows that the suite's own writers
// made it so, is never continued by the store alone: it names both counts and writes nothing.
// Taken as it stands (the operator's "J" for exactly that file), the QSO goes in after the
// records there, the copy reads them whole, and the decision holds for every workstation: a copy
// read before it and a program started after it go on without a question. Whether the copy was
// read before the change or after it (a start after the log was cut while no program ran, where
// the lock file's mark shows what the log held). A file changed again after the question is
// asked about anew. A start after the suite's own duplicate removal is asked nothing.
TEST_F(QsoFiles, TheOperatorDecidesOnceWhetherToGoOnInAShorterLog) {
    namespace fs = std::filesystem;
    const auto rewrite = [](std::function<void(std::vector<QsoRecord>&)> change) {
        ASSERT_EQ(RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), change), QsoFile::WriteResult::Written);
    };
    struct Case {
        const char* what;
        std::function<void()> shorten;
        int32_t now;  // records left
        const char* left;
        bool byHand = true;  // not the suite's: a start after it asks too
    } cases[] = {
        {"two duplicates removed, then the lock file cleared as stale",
         [&] {
             rewrite([](std::vector<QsoRecord>& r) { r.erase(r.begin() + 1, r.begin() + 3); });
             fs::remove("Dataquam/QUAM2601.QLG.lck");
         },
         2, "PA1A PA4D ", false},
        {"two duplicates removed by a writer that keeps the older mark",
         [&] {
             rewrite([](std::vector<QsoRecord>& r) { r.erase(r.begin() + 1, r.begin() + 3); });
             fs::resize_file("Dataquam/QUAM2601.QLG.lck", 64);
         },
         2, "PA1A PA4D ", false},
        {"emptied by hand", [] { fs::resize_file(kDisk, 0); }, 0, ""},
        {"cut to one record by hand", [] { fs::resize_file(kDisk, 41); }, 1, "PA1A "},
        {"an empty log put in its place", [] { fs::remove(kDisk); ScratchFolder::Put(kDisk, ""); }, 0, ""},
    };
    for (bool readAfter : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (readAfter ? ", read after it (a start)" : ", read before it"));
        fs::remove_all("Dataquam");
        fs::create_directory("Dataquam");
        for (const char* call : {"PA1A", "PA2B", "PA3C", "PA4D"}) QsoFile(kPath).Append(Qso(call));
        QsoFile mine(kPath), theirs(kPath);
        QsoFile::Position at = mine.ReadSince({}).to, theirsAt = theirs.ReadSince({}).to;
        c.shorten();
        if (readAfter) at = mine.ReadSince({}).to;
        const std::string shortened = Get(kDisk);
        if (readAfter && !c.byHand) {
            EXPECT_FALSE(Asked(mine, at, Qso("DL1A")));
            continue;
        }

        std::optional<ShortenedLog> asked = Asked(mine, at, Qso("DL1A"));
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->number(), platform::err::LogShortened);
        EXPECT_EQ(platform::BaseName(asked->path()), "QUAM2601.QLG");
        EXPECT_EQ(asked->Known(), 4);
        EXPECT_EQ(asked->Now(), c.now);
        EXPECT_EQ(Get(kDisk), shortened);
        EXPECT_TRUE(Asked(mine, at, Qso("DL1A")));  // asked again: never decided alone

        // Changed again since the question: that file is asked about.
        ScratchFolder::Put(kDisk, shortened + std::string(Qso("ON9X").Bytes()));
        const std::optional<ShortenedLog> again = Asked(mine, at, Qso("DL1A"), &asked->File());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Now(), c.now + 1);
        int32_t stored = 0;
        EXPECT_FALSE(Asked(mine, at, Qso("DL1A"), &again->File(), &stored));
        EXPECT_EQ(stored, c.now + 2);
        EXPECT_EQ(Calls(mine), std::string(c.left) + "ON9X DL1A ");
        EXPECT_EQ(at.count, c.now + 2);

        // Every other copy goes on; so does the next start.
        EXPECT_FALSE(Asked(theirs, theirsAt, Qso("DL2B")));
        QsoFile started(kPath);
        QsoFile::Position startedAt = started.ReadSince({}).to;
        EXPECT_FALSE(Asked(started, startedAt, Qso("DL3C")));
        EXPECT_FALSE(Asked(mine, at, Qso("DL4D")));
        EXPECT_EQ(Calls(mine), std::string(c.left) + "ON9X DL1A DL2B DL3C DL4D ");
    }
}

// A rewrite killed at its rename, before or after it, leaves its mark odd with the file it was
// to leave recorded: the log as it left it (the old one or its own) is the suite's, and the next
// store goes on; any other file with fewer records put there afterwards is asked about.
TEST_F(QsoFiles, ARewriteKilledAtItsRenameVouchesOnlyForItsOwnFiles) {
    namespace fs = std::filesystem;
    for (bool renamed : {false, true})
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(std::string(renamed ? "killed after its rename" : "killed at its rename") +
                     (replaced ? ", then a shorter file put in place" : ""));
        fs::remove_all("Dataquam");
        fs::create_directory("Dataquam");
        for (const char* call : {"PA1A", "PA2B", "PA3C", "PA4D"}) QsoFile(kPath).Append(Qso(call));
        QsoFile mine(kPath);
        QsoFile::Position at = mine.ReadSince({}).to;
        {
            HeldChild rewriting([] {
                return RewriteQsoFile(kPath, platform::IdentityOfPath(kPath),
                                      [](std::vector<QsoRecord>& r) { r.pop_back(); }) == QsoFile::WriteResult::Written
                           ? 0
                           : 1;
            });
            ASSERT_TRUE(rewriting.RunTo([](long number) { return number == SYS_renameat2 || number == SYS_rename; }));
            if (renamed) {
                ASSERT_TRUE(rewriting.RunTo([](long) { return true; }));
            }
            rewriting.Kill();
        }
        ASSERT_EQ(fs::file_size(kDisk), (renamed ? 3u : 4u) * 41);
        if (replaced) {
            fs::remove(kDisk);
            ScratchFolder::Put(kDisk, Log({"PA1A", "PA2B"}));
        }
        const std::optional<ShortenedLog> asked = Asked(mine, at, Qso("DL1A"));
        EXPECT_EQ(asked.has_value(), replaced);
        if (asked) {
            EXPECT_EQ(asked->Now(), 2);
        }
        EXPECT_EQ(Calls(mine), replaced ? "PA1A PA2B " : renamed ? "PA1A PA2B PA3C DL1A " : "PA1A PA2B PA3C PA4D DL1A ");
    }
}

namespace {

// 42 QSOs stored, then the log cut by hand to 30 (its lock file with the mark kept).
void FortyTwoCutToThirty() {
    std::ofstream out(kDisk, std::ios::binary);
    for (int i = 1; i <= 41; ++i) out << Qso("PA" + std::to_string(i) + "AA").Bytes();
    out.close();
    QsoFile(kPath).Append(Qso("PA42AA"));
    std::filesystem::resize_file(kDisk, 30 * 41);
}

int RewriteKilledAfterItsRename(const std::function<void(std::vector<QsoRecord>&)>& change) {
    HeldChild rewriting([&] {
        return RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), change) == QsoFile::WriteResult::Written ? 0 : 1;
    });
    if (!rewriting.RunTo([](long number) { return number == SYS_renameat2 || number == SYS_rename; }) ||
        !rewriting.RunTo([](long) { return true; }))
        return -1;
    rewriting.Kill();
    return 0;
}

}  // namespace

// A log cut by hand stays a log the suite does not vouch for after any of the suite's own writers
// changed it (a deletion, the multiplier program's rewrite, a QSO marked in place, a deletion
// killed after its rename): they vouch for what they write only as far as what they read was
// vouched for. A program started afterwards asks at its first store, naming the records the suite
// knew, and writes nothing; the operator's "J" goes on in the log as it stands and holds for every
// workstation, also once the suite shortened the log again.
TEST_F(QsoFiles, ARewriteNeverVouchesForALogCutByHand) {
    const auto rewrite = [](std::function<void(std::vector<QsoRecord>&)> change) {
        ASSERT_EQ(RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), change), QsoFile::WriteResult::Written);
    };
    const auto dropFirst = [](std::vector<QsoRecord>& r) { r.erase(r.begin()); };
    const struct {
        const char* what;
        std::function<void()> change;
        int32_t now;  // records left
    } cases[] = {
        {"a QSO deleted", [&] { rewrite(dropFirst); }, 29},
        {"multipliers applied",
         [&] {
             rewrite([](std::vector<QsoRecord>& r) {
                 for (QsoRecord& q : r) q.SetMultiplier(5);
             });
         },
         30},
        {"a QSO marked in place", [] { EditSecondQso("PA2XX"); }, 30},
        {"a deletion killed after its rename", [&] { ASSERT_EQ(RewriteKilledAfterItsRename(dropFirst), 0); }, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        FortyTwoCutToThirty();
        c.change();
        const std::string left = Get(kDisk);
        ASSERT_EQ(left.size(), 41u * static_cast<size_t>(c.now));

        QsoFile started(kPath);
        QsoFile::Position at = started.ReadSince({}).to, otherAt = at;
        const std::optional<ShortenedLog> asked = Asked(started, at, Qso("DL1A"));
        if (!asked) {
            ADD_FAILURE() << "stored without a question";
            continue;
        }
        EXPECT_EQ(asked->Known(), 42);
        EXPECT_EQ(asked->Now(), c.now);
        EXPECT_EQ(Get(kDisk), left);
        EXPECT_TRUE(Asked(started, at, Qso("DL1A")));  // until the operator decides

        int32_t stored = 0;
        EXPECT_FALSE(Asked(started, at, Qso("DL1A"), &asked->File(), &stored));
        EXPECT_EQ(stored, c.now + 1);
        EXPECT_EQ(Get(kDisk), left + std::string(Qso("DL1A").Bytes()));
        QsoFile other(kPath);
        EXPECT_FALSE(Asked(other, otherAt, Qso("DL2B")));
        rewrite(dropFirst);
        QsoFile later(kPath);
        QsoFile::Position laterAt = later.ReadSince({}).to;
        EXPECT_FALSE(Asked(later, laterAt, Qso("DL3C")));
        EXPECT_EQ(later.Count(), c.now + 2);
    }
}

// A cut the mark remembers is done with once the suite made the log afresh (a contest deleted and
// made again), or once the log is as large again as the suite knew it (grown by hand): a store
// after the suite's next deletion asks nothing.
TEST_F(QsoFiles, ACutIsDoneWithOnceTheLogIsMadeAfreshOrAsLargeAgain) {
    const auto deleteFirst = [] {
        QsoFile deleting(kPath);
        ASSERT_EQ(deleting.Rewrite(deleting.Identity(), [](std::vector<QsoRecord>& r) { r.erase(r.begin()); }),
                  QsoFile::WriteResult::Written);
    };
    const struct {
        const char* what;
        std::function<void()> after;
        int32_t now;
    } cases[] = {
        {"made afresh",
         [] {
             std::filesystem::remove(kDisk);
             Put(kDisk, "");
             NoteNewLog(kPath);
         },
         0},
        {"grown by hand to 42 QSOs again, then a QSO deleted",
         [&] {
             std::string more;
             for (int i = 30; i < 43; ++i) more += Qso("ON" + std::to_string(i) + "X").Bytes();
             Put(kDisk, Get(kDisk) + more);
             deleteFirst();
         },
         41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        FortyTwoCutToThirty();
        deleteFirst();
        c.after();
        QsoFile started(kPath);
        QsoFile::Position at = started.ReadSince({}).to;
        EXPECT_EQ(at.count, c.now);
        EXPECT_FALSE(Asked(started, at, Qso("DL1A")));
        EXPECT_EQ(started.Count(), c.now + 1);
    }
}

// The suite's own ways of beginning a log anew ask nothing: a contest deleted (its lock file,
// which the main menu leaves, still showing the records of the log of that name) and made again
// stores its first QSO without a question. A workstation still at work on the deleted log is
// asked before it stores into the new one.
TEST_F(QsoFiles, ALogTheSuiteMadeAfreshIsNoShorterLog) {
    for (const char* call : {"PA1A", "PA2B", "PA3C"}) QsoFile(kPath).Append(Qso(call));
    QsoFile old(kPath);
    QsoFile::Position oldAt = old.ReadSince({}).to;
    std::filesystem::remove(kDisk);
    ASSERT_TRUE(Exists("Dataquam/QUAM2601.QLG.lck"));
    Put(kDisk, "");
    NoteNewLog(kPath);
    QsoFile started(kPath);
    QsoFile::Position at = started.ReadSince({}).to;
    EXPECT_FALSE(Asked(started, at, Qso("DL1A")));
    EXPECT_EQ(Calls(started), "DL1A ");
    const std::optional<ShortenedLog> asked = Asked(old, oldAt, Qso("DL9OLD"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->Known(), 3);
    EXPECT_EQ(Calls(started), "DL1A ");
}

// The change mark lies in the lock file, which every writer of the log may write: one that names
// a log no file system can hold (planted, or damaged) makes the store ask, never fail for good,
// also once one of the suite's rewrites ran on the log after it.
TEST_F(QsoFiles, AMarkNamingAnImpossibleLogIsAskedAboutNotAFailure) {
    for (bool rewritten : {false, true}) {
        SCOPED_TRACE(rewritten ? "rewritten since" : "as planted");
        std::filesystem::remove_all("Dataquam");
        std::filesystem::create_directory("Dataquam");
        for (const char* call : {"PA1A", "PA2B"}) QsoFile(kPath).Append(Qso(call));
        {
            platform::FileLock lock(kPath);
            platform::FileStamp planted = lock.Mark().data;
            planted.file.inode += 1;
            planted.file.size = int64_t{1} << 60;
            lock.Settle(planted);
        }
        if (rewritten) {
            ASSERT_EQ(RewriteQsoFile(kPath, platform::IdentityOfPath(kPath), [](std::vector<QsoRecord>&) {}),
                      QsoFile::WriteResult::Written);
        }
        QsoFile started(kPath);
        QsoFile::Position at = started.ReadSince({}).to;
        const std::optional<ShortenedLog> asked = Asked(started, at, Qso("DL1A"));
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->Known(), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(asked->Now(), 2);
        EXPECT_FALSE(Asked(started, at, Qso("DL1A"), &asked->File()));
        EXPECT_EQ(Calls(started), "PA1A PA2B DL1A ");
    }
}
