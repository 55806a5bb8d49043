// A unit of files (a contest's info file and the Werkfile.ini that names it) saved while other
// saves of the same file run: a roll-back puts back only what the unit's own exchange took out,
// and only over the unit's own file, so a save another writer was told was done is never lost;
// and what a unit killed midway left behind is cleared by the next save, and nothing else.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

#include "held_child.h"
#include "image_folder.h"
#include "platform/atomic.h"
#include "platform/fileops.h"
#include "scratch.h"

using namespace platform;

namespace {

bool IsRename(long number) {
#ifdef SYS_rename
    if (number == SYS_rename) return true;
#endif
    return number == SYS_renameat || number == SYS_renameat2;
}

// A wait for a lock, as for a folder's turn.
bool WaitForATurn(long number, const uint64_t* args) { return number == SYS_fcntl && args[1] == F_OFD_SETLKW; }

// Stops at the entry of the n-th rename from the one this is made at.
struct NthRename {
    int n;
    int seen = 0;
    bool operator()(long number) { return IsRename(number) && ++seen == n; }
};

}  // namespace

class UnitSave : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        Fresh();
    }
    void Fresh() {
        std::filesystem::remove_all(dir_ / "Data");
        std::filesystem::remove_all(dir_ / "Ini");
        Put("Data/PACC26.INF", "old inf");
        Put("Ini/Werkfile.ini", "old werk");
    }

    // The unit held in a child: the info file first, Werkfile.ini last. 0 when refused at
    // Werkfile.ini, 1 when saved, 2 on any other failure.
    static HeldChild HeldUnit() { return HeldChild(HeldUnitBody); }
    static int HeldUnitBody() {
        try {
            AtomicReplaceSet unit;
            unit.Add("Data\\PACC26.INF").Append("unit inf");
            unit.Add("Ini\\Werkfile.ini").Append("unit werk");
            unit.Flush();
            unit.Commit();
            return 1;
        } catch (const RunError&) {
            return 0;
        }
        return 2;
    }

    // Werkfile.ini refuses the unit's rename from now on: a folder stands in its place (a
    // read-only folder would not stop root).
    void RefuseWerkfile() {
        std::filesystem::remove(Abs("Ini/Werkfile.ini"));
        std::filesystem::create_directory(Abs("Ini/Werkfile.ini"));
    }

    // The names starting with a dot in a folder, but for the lock of the units' turns there.
    std::set<std::string> Hidden(const std::string& folder) {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / folder)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with(".") && name != ".units.lck") out.insert(name);
        }
        return out;
    }
};

// The unit is held right before it exchanges its info file in; a whole-file save of that file
// runs to its end meanwhile. The unit's second file then fails: the info file holds that save,
// not the file from before both.
TEST_F(UnitSave, ARollBackNeverPutsBackAFileOlderThanASaveMeanwhile) {
    HeldChild unit = HeldUnit();
    ASSERT_TRUE(unit.RunTo(NthRename{1}));
    RefuseWerkfile();
    WriteWholeFile("Data\\PACC26.INF", "save A");
    EXPECT_EQ(unit.Release(), 0);
    EXPECT_EQ(Get("Data/PACC26.INF"), "save A");
    EXPECT_EQ(Hidden("Data"), std::set<std::string>{});
    EXPECT_EQ(Hidden("Ini"), std::set<std::string>{});
}

// A save of the info file lands at each point of the unit's failure and roll-back: it stays.
TEST_F(UnitSave, ASaveLandingDuringTheRollBackStays) {
    const struct {
        const char* when;
        int rename;  // held at the entry of the unit's n-th rename
        bool after;  // or right after it
    } cases[] = {
        {"before the second file's rename", 2, false},
        {"before the roll-back's exchange", 3, false},
        {"right after the roll-back's exchange", 3, true},
    };
    for (const auto& c : cases) {
        Fresh();
        HeldChild unit = HeldUnit();
        ASSERT_TRUE(unit.RunTo(NthRename{1})) << c.when;
        RefuseWerkfile();
        ASSERT_TRUE(unit.RunTo(NthRename{c.rename - 1})) << c.when;
        if (c.after) {
            ASSERT_TRUE(unit.RunTo([](long) { return true; })) << c.when;
        }
        WriteWholeFile("Data\\PACC26.INF", "save C");
        EXPECT_EQ(unit.Release(), 0) << c.when;
        EXPECT_EQ(Get("Data/PACC26.INF"), "save C") << c.when;
        EXPECT_EQ(Hidden("Data"), std::set<std::string>{}) << c.when;
    }
}

// The unit is held once its info file is in place, its second file about to fail. Whole-file
// saves of the info file run meanwhile; the first frees the number of the unit's own file, which
// the next may take (a fresh file system gives a freed number out again at once, so the data
// folder is one where that can be done). The roll-back still knows its own file and leaves the
// last save in place.
TEST_F(UnitSave, ARollBackNeverTakesALaterSaveForItsOwnFile) {
    const ImageFolder data({"-t", "ext4"}, "8M", Abs("Data"));
    if (data.Path().empty()) std::cerr << "on the scratch folder's own file system: " << data.Unavailable() << "\n";
    Put("Data/PACC26.INF", "old inf");
    HeldChild unit = HeldUnit();
    ASSERT_TRUE(unit.RunTo(NthRename{1}));
    RefuseWerkfile();
    ASSERT_TRUE(unit.RunTo(NthRename{1}));  // the info file exchanged in, Werkfile.ini next
    struct stat own {};
    ASSERT_EQ(::stat(Abs("Data/PACC26.INF").c_str(), &own), 0);
    ASSERT_EQ(Get("Data/PACC26.INF"), "unit inf");
    std::string last;
    for (int n = 1; n <= 20; ++n) {
        last = "save " + std::to_string(n);
        WriteWholeFile("Data\\PACC26.INF", last);
        struct stat saved {};
        ASSERT_EQ(::stat(Abs("Data/PACC26.INF").c_str(), &saved), 0);
        EXPECT_NE(saved.st_ino, own.st_ino) << last << " took the number of the unit's own file";
        if (saved.st_ino == own.st_ino) break;
    }
    EXPECT_EQ(unit.Release(), 0);
    EXPECT_EQ(Get("Data/PACC26.INF"), last);
    EXPECT_EQ(Hidden("Data"), std::set<std::string>{});
}

// Leftovers are cleared at each moment a live unit's files carry no live mark: its temporary
// file just made, the old info file just taken out by the exchange, and a later save the
// roll-back's exchange has just taken out on its way back in. None of them goes. They were
// changed a moment ago; and between its renames a unit holds its folders' turn, which another
// unit's clearing waits for (where a file system leaves a file's change time as it was on an
// exchange, that turn keeps the file taken out). Each unit ends as it would have alone.
TEST_F(UnitSave, NoFileOfALiveUnitIsTakenForALeftover) {
    const auto madeTemporary = [this](HeldChild& unit) {
        return unit.RunTo([&](long number, const uint64_t* args) {
            return number == SYS_openat && unit.TextAt(args[1]).find("/.PACC26.INF.") != std::string::npos;
        });
    };
    const auto next = [](long) { return true; };
    const struct {
        const char* moment;
        std::function<bool(HeldChild&)> holdThere;
        bool betweenRenames;
        int result;
        const char* inf;
        const char* werk;
    } cases[] = {
        {"its temporary file just made",
         [&](HeldChild& unit) { return madeTemporary(unit) && unit.RunTo(next); }, false, 1, "unit inf",
         "unit werk"},
        {"the old info file just taken out",
         [&](HeldChild& unit) {
             if (!unit.RunTo(NthRename{1})) return false;
             RefuseWerkfile();
             return unit.RunTo(next);
         },
         true, 0, "old inf", nullptr},
        {"a later save just taken out by the roll-back",
         [&](HeldChild& unit) {
             if (!unit.RunTo(NthRename{1})) return false;
             RefuseWerkfile();
             if (!unit.RunTo(NthRename{1})) return false;  // Werkfile.ini's rename, which fails
             WriteWholeFile("Data\\PACC26.INF", "save L");
             return unit.RunTo(NthRename{1}) && unit.RunTo(next);  // right after the roll-back's exchange
         },
         true, 0, "save L", nullptr},
    };
    for (const auto& c : cases) {
        Fresh();
        HeldChild unit = HeldUnit();
        ASSERT_TRUE(c.holdThere(unit)) << c.moment;
        const std::set<std::string> live = Hidden("Data");
        ASSERT_FALSE(live.empty()) << c.moment;
        // A clearing that takes no turn.
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        RemoveDeadReplacements("Data\\PACC26.INF", now);
        EXPECT_EQ(Hidden("Data"), live) << c.moment;
        // Another unit save, which clears in the folder's turn.
        HeldChild other([] {
            AtomicReplaceSet save;
            save.Add("Data\\PACC26.INF");  // clears, then is abandoned
            return 0;
        });
        ASSERT_TRUE(other.RunTo(WaitForATurn)) << c.moment;
        if (!c.betweenRenames) {
            EXPECT_EQ(other.Release(), 0) << c.moment;
            EXPECT_EQ(Hidden("Data"), live) << c.moment;
        }
        EXPECT_EQ(unit.Release(), c.result) << c.moment;
        if (c.betweenRenames) {
            EXPECT_EQ(other.Release(), 0) << c.moment;  // its turn once the unit ended
        }
        EXPECT_EQ(Get("Data/PACC26.INF"), c.inf) << c.moment;
        if (c.werk) {
            EXPECT_EQ(Get("Ini/Werkfile.ini"), c.werk) << c.moment;
        }
        EXPECT_EQ(Hidden("Data"), std::set<std::string>{}) << c.moment;
    }
}

// A unit killed right after its info file was exchanged in leaves the file taken out and
// Werkfile.ini's temporary file; an earlier version left a second name of the info file. A save
// right away leaves them (they look as a live save's do in its first moments); a day on, the
// clearing takes exactly those: names that only look alike, another file's, and the temporary
// file of a save still at work stay, and that save still succeeds.
TEST_F(UnitSave, AKilledUnitsLeftoversAreClearedADayOnAndNothingElse) {
    {
        HeldChild killed = HeldUnit();
        ASSERT_TRUE(killed.RunTo(NthRename{2}));
        killed.Kill();
    }
    ASSERT_EQ(::link(Abs("Data/PACC26.INF").c_str(), Abs("Data/.PACC26.INF.Zq9xW2.old").c_str()), 0);
    Put("outside", "outside");
    const std::set<std::string> stay = {".PACC26.INF.abc12", ".PACC26.INF.abc123.bak", ".PACC26.INF.ab-123",
                                        ".PACC26.INF.Folder", ".PACC26.INF.SymLnk", ".OTHER.INF.abc123"};
    for (const std::string& n : stay) Put("Data/" + n, "not a leftover");
    std::filesystem::remove(Abs("Data/.PACC26.INF.Folder"));
    std::filesystem::create_directory(Abs("Data/.PACC26.INF.Folder"));
    std::filesystem::remove(Abs("Data/.PACC26.INF.SymLnk"));
    std::filesystem::create_symlink(Abs("outside"), Abs("Data/.PACC26.INF.SymLnk"));
    Put("Data/PACC26.INF.abc123", "visible");
    const std::set<std::string> left = Hidden("Data");
    ASSERT_GE(left.size(), stay.size() + 2) << "the killed unit left its info file's leftover";
    const std::set<std::string> leftInIni = Hidden("Ini");
    ASSERT_FALSE(leftInIni.empty()) << "the killed unit left Werkfile.ini's temporary file";

    AtomicReplaceSet next;
    next.Add("Data\\PACC26.INF").Append("next inf");
    next.Add("Ini\\Werkfile.ini").Append("next werk");
    next.Flush();
    next.Commit();
    EXPECT_EQ(Hidden("Data"), left);
    EXPECT_EQ(Hidden("Ini"), leftInIni);
    EXPECT_EQ(Get("Data/PACC26.INF"), "next inf");
    EXPECT_EQ(Get("Ini/Werkfile.ini"), "next werk");

    // A whole-file save of the info file held before its rename: its temporary file is live.
    HeldChild live([] {
        try {
            WriteWholeFile("Data\\PACC26.INF", "live save");
            return 0;
        } catch (const RunError& e) {
            return e.number();
        }
    });
    ASSERT_TRUE(live.RunTo(IsRename));
    const std::set<std::string> withLive = Hidden("Data");
    ASSERT_EQ(withLive.size(), left.size() + 1);

    timespec dayOn {};
    ::clock_gettime(CLOCK_REALTIME, &dayOn);
    dayOn.tv_sec += 25 * 60 * 60;
    RemoveDeadReplacements("Data\\PACC26.INF", dayOn);
    RemoveDeadReplacements("Ini\\Werkfile.ini", dayOn);
    std::set<std::string> expected = stay;
    for (const std::string& n : withLive)
        if (!left.contains(n)) expected.insert(n);  // the live save's
    EXPECT_EQ(Hidden("Data"), expected);
    EXPECT_EQ(Hidden("Ini"), std::set<std::string>{});
    EXPECT_EQ(Get("Data/PACC26.INF.abc123"), "visible");
    EXPECT_EQ(Get("outside"), "outside");
    struct stat st {};
    ASSERT_EQ(::stat(Abs("Data/PACC26.INF").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);

    EXPECT_EQ(live.Release(), 0);
    EXPECT_EQ(Get("Data/PACC26.INF"), "live save");
    EXPECT_EQ(Hidden("Data"), stay);
}

// Two units of the same files, both refused at Werkfile.ini. The second comes to its renames while
// the first has its info file in place: it waits for the first to end, so neither roll-back
// meets the other's file, and the info file is the one from before both.
TEST_F(UnitSave, TwoFailedUnitsLeaveTheInfoFileFromBeforeBoth) {
    RefuseWerkfile();
    HeldChild first = HeldUnit();
    ASSERT_TRUE(first.RunTo(NthRename{1}));
    ASSERT_TRUE(first.RunTo([](long) { return true; }));  // its info file exchanged in
    HeldChild second = HeldUnit();
    // Held where it waits for its turn; a unit that took no turn would go on to exchange its info
    // file in over the first's.
    long at = 0;
    ASSERT_TRUE(second.RunTo([&](long number, const uint64_t* args) {
        at = number;
        return WaitForATurn(number, args) || IsRename(number);
    }));
    if (IsRename(at)) {
        ASSERT_TRUE(second.RunTo([](long) { return true; }));
    }
    EXPECT_EQ(first.Release(), 0);
    EXPECT_EQ(second.Release(), 0);
    EXPECT_EQ(Get("Data/PACC26.INF"), "old inf");
    EXPECT_EQ(Hidden("Data"), std::set<std::string>{});
}

// Another user of the folder swaps the file the roll-back is about to put back (under its hidden
// name) for a link: the link never takes the info file's place.
TEST_F(UnitSave, ALinkSwappedInForTheFileTakenOutNeverTakesTheTargetsPlace) {
    Put("outside", "outside");
    HeldChild unit = HeldUnit();
    ASSERT_TRUE(unit.RunTo(NthRename{1}));
    RefuseWerkfile();
    ASSERT_TRUE(unit.RunTo(NthRename{2}));  // the roll-back's exchange, right after its look
    const std::set<std::string> hidden = Hidden("Data");
    ASSERT_EQ(hidden.size(), 1u);
    const std::string aside = Abs("Data/" + *hidden.begin());
    ASSERT_EQ(::unlink(aside.c_str()), 0);
    ASSERT_EQ(::symlink(Abs("outside").c_str(), aside.c_str()), 0);
    EXPECT_EQ(unit.Release(), 0);
    struct stat st {};
    ASSERT_EQ(::lstat(Abs("Data/PACC26.INF").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(Get("Data/PACC26.INF"), "unit inf");
    EXPECT_EQ(Get("outside"), "outside");
}

// Another user of the folder puts a link to a private file, or a pipe, at the info file's hidden
// names (its temporary file, the file taken out) at each of the unit's system calls, the unit's
// last file refused. Nothing hangs, the private file keeps its bytes, and the info file is a plain
// file: the old one or the unit's.
TEST_F(UnitSave, NothingPutAtTheHiddenNamesTakesTheInfoFilesPlace) {
    Put("private", "private bytes");
    const std::pair<const char*, std::function<int(const char*)>> plants[] = {
        {"a link to a private file", [&](const char* at) { return ::symlink(Abs("private").c_str(), at); }},
        {"a pipe", [](const char* at) { return ::mkfifo(at, 0666); }},
    };
    for (const auto& [what, plant] : plants) {
        bool ended = false;
        for (int n = 1; !ended; ++n) {
            const std::string where = std::string(what) + " at call " + std::to_string(n);
            Fresh();
            RefuseWerkfile();
            HeldChild unit([] {
                ::alarm(20);  // a unit waiting on the pipe would wait for good
                return HeldUnitBody();
            });
            int calls = 0;
            ended = !unit.RunTo([&](long) { return ++calls == n; });
            for (const std::string& name : Hidden("Data")) {
                const std::string at = Abs("Data/" + name);
                ASSERT_EQ(::unlink(at.c_str()), 0) << where;
                ASSERT_EQ(plant(at.c_str()), 0) << where;
            }
            EXPECT_EQ(ended ? unit.Ended() : unit.Release(), 0) << where;
            EXPECT_EQ(Get("private"), "private bytes") << where;
            struct stat st {};
            ASSERT_EQ(::lstat(Abs("Data/PACC26.INF").c_str(), &st), 0) << where;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << where;
            const std::string inf = Get("Data/PACC26.INF");
            EXPECT_TRUE(inf == "old inf" || inf == "unit inf") << where << ": " << inf;
            if (HasFailure()) return;
        }
    }
}

// The files of a unit lie in one folder that their paths name in two ways (a data folder set to
// the Inifiles folder by its full path, with "." in it, or through a link): the unit takes that
// folder's turn once, and is saved.
TEST_F(UnitSave, AFolderNamedInTwoWaysIsOneTurn) {
    std::filesystem::create_directory_symlink(Abs("Data"), Abs("Link"));
    const std::pair<std::string, std::string> units[] = {
        {"Data\\PACC26.INF", Abs("Data") + "/Werkfile.ini"},
        {".\\Data\\PACC26.INF", "Data\\Werkfile.ini"},
        {"Link\\PACC26.INF", "Data\\Werkfile.ini"},
    };
    for (const auto& [inf, werk] : units) {
        Put("Data/PACC26.INF", "old inf");
        Put("Data/Werkfile.ini", "old werk");
        HeldChild unit([&] {
            ::alarm(5);  // a unit waiting for its own turn waits for good
            AtomicReplaceSet save;
            save.Add(inf).Append("unit inf");
            save.Add(werk).Append("unit werk");
            save.Flush();
            save.Commit();
            return 1;
        });
        EXPECT_EQ(unit.Release(), 1) << inf << " and " << werk;
        EXPECT_EQ(Get("Data/PACC26.INF"), "unit inf") << inf << " and " << werk;
        EXPECT_EQ(Get("Data/Werkfile.ini"), "unit werk") << inf << " and " << werk;
    }
}
