// Whole-file rewrites in a data folder shared through a group (2775, the log another member's):
// the temporary file is swapped for a link to a private file outside, or for a pipe, between
// any two system calls of the writer (the test acts for the other member: who swaps changes
// nothing for the writer). Nothing outside is touched, nothing hangs, and the rewrite either
// fails (75 on the target, old file as it was) or is in place exactly. Two saves that overlap
// leave one of them, never the file from before both; a set-id bit stays only with its owner.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "e2e.h"
#include "held_child.h"
#include "platform/atomic.h"
#include "platform/fileops.h"
#include "scratch.h"

using namespace platform;

namespace {

struct Status {
    uid_t owner = 0;
    mode_t mode = 0;
    int64_t mtime = 0;
    nlink_t links = 0;
    std::string bytes;
    bool operator==(const Status&) const = default;
};

void PrintTo(const Status& s, std::ostream* os) {
    *os << "owner " << s.owner << ", mode " << std::oct << s.mode << std::dec << ", links " << s.links
        << ", \"" << s.bytes << "\"";
}

// Counts a writer's system calls from the one that made its temporary file (an exclusive create)
// on, leaving out memory management (the sanitizer's own, which differ from run to run): step 1
// is the call right after the making.
class Steps {
public:
    bool operator()(long number, const uint64_t* args) {
        if (!made_) {
            made_ = number == SYS_openat && (args[2] & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
            return false;
        }
        for (long memory : {SYS_mmap, SYS_munmap, SYS_mprotect, SYS_madvise, SYS_brk, SYS_mremap})
            if (number == memory) return false;
        return ++taken_ == stopAt_ || stopAt_ == 0;
    }
    explicit Steps(int stopAt) : stopAt_(stopAt) {}  // 0: at every step
    int Taken() const { return taken_; }

private:
    int stopAt_;
    int taken_ = 0;
    bool made_ = false;
};

bool IsRename(long number) {
#ifdef SYS_rename
    if (number == SYS_rename) return true;
#endif
    return number == SYS_renameat || number == SYS_renameat2;
}

}  // namespace

class ReplacementSwap : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
        const passwd* pw = ::getpwnam("nobody");
        ASSERT_NE(pw, nullptr);
        other_ = pw->pw_uid;
        group_ = pw->pw_gid;
        ::chmod(dir_.c_str(), 0755);  // the other user reaches the data folder
        Put("private/secret", "private bytes\n");
        ASSERT_EQ(::chmod(Abs("private/secret").c_str(), 0600), 0);
        ::chmod(Abs("private").c_str(), 0755);
        secret_ = Of("private/secret");
    }

    // The data folder afresh: the group's (set-group-id, 2775), holding the other user's log.
    void FreshDataFolder() {
        std::filesystem::remove_all(dir_ / "Data");
        Put("Data/log.QLG", "old log");
        Put("source", "copied bytes");
        ASSERT_EQ(::chown(Abs("Data").c_str(), 0, group_), 0);
        ASSERT_EQ(::chmod(Abs("Data").c_str(), 02775), 0);
        ASSERT_EQ(::chown(Abs("Data/log.QLG").c_str(), other_, group_), 0);
        ASSERT_EQ(::chmod(Abs("Data/log.QLG").c_str(), 0664), 0);
    }

    Status Of(const std::string& rel) {
        struct stat st {};
        if (::lstat(Abs(rel).c_str(), &st) != 0) return {};
        return {st.st_uid, st.st_mode, st.st_mtim.tv_sec, st.st_nlink, S_ISREG(st.st_mode) ? Get(rel) : ""};
    }

    // The temporary file of a replacement of Data/<name>, when there is one.
    std::optional<std::string> TemporaryOf(const std::string& name) {
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "Data")) {
            const std::string n = e.path().filename().string();
            if (n.size() == name.size() + 8 && n.starts_with("." + name + ".")) return "Data/" + n;
        }
        return std::nullopt;
    }

    // The regular files under hidden names in Data: temporary files or kept old files.
    std::vector<std::string> HiddenFiles() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "Data"))
            if (e.path().filename().string().starts_with(".") && e.is_regular_file() && !e.is_symlink())
                out.push_back(e.path().filename().string());
        return out;
    }

    uid_t other_ = 0;
    gid_t group_ = 0;
    Status secret_;
};

// The writer held at each of its system calls after its temporary file appeared; the other user
// puts a link to the private file, or a pipe, in the temporary file's place; the writer goes on.
TEST_F(ReplacementSwap, NothingSwappedInIsWrittenFollowedOrWaitedFor) {
    struct Writer {
        const char* what;
        std::string name;  // in Data
        std::function<void()> write;
        std::string bytes;  // the file's bytes once in place
    };
    std::vector<Writer> writers = {
        {"a rewrite of the other user's log", "log.QLG",
         [] {
             AtomicReplace tx("Data\\log.QLG");
             tx.Append("new ");
             tx.Append("log");
             tx.Commit();
         },
         "new log"},
        {"a new file shared with the folder", "new.SXT",
         [] {
             AtomicReplace tx("Data\\new.SXT");
             tx.ShareWithFolder();
             tx.Append("new file");
             tx.Commit();
         },
         "new file"},
        {"a copy that keeps the source's time", "log.QLG",
         [] { CopyFile("source", "Data\\log.QLG", {.keepModifiedTime = true}); }, "copied bytes"},
    };
    const std::vector<std::pair<const char*, std::function<int(const char*)>>> swaps = {
        {"a link to a private file", [&](const char* at) { return ::symlink(Abs("private/secret").c_str(), at); }},
        {"a pipe", [](const char* at) { return ::mkfifo(at, 0666); }},
    };
    for (const Writer& w : writers) {
        // The writer's steps at which its temporary file is there.
        std::vector<int> calls;
        FreshDataFolder();
        HeldChild probe([&] {
            try {
                w.write();
            } catch (const RunError&) {
            }
            return 0;
        });
        Steps every(0);
        while (probe.RunTo(std::ref(every)))
            if (TemporaryOf(w.name)) calls.push_back(every.Taken());
        ASSERT_GT(calls.size(), 3u) << w.what;
        for (const auto& [swapName, plant] : swaps) {
            for (int n : calls) {
                FreshDataFolder();
                const Status was = Of("Data/" + w.name);
                const std::string where = std::string(w.what) + ", " + swapName + " at step " + std::to_string(n);
                HeldChild writer([&] {
                    ::alarm(20);  // a writer waiting on the pipe would wait for good
                    try {
                        w.write();
                        return 0;
                    } catch (const FileError& e) {
                        return e.path() == ResolvePath("Data\\" + w.name) ? e.number() : 1;
                    } catch (const RunError&) {
                        return 2;
                    }
                });
                Steps step(n);
                ASSERT_TRUE(writer.RunTo(std::ref(step))) << where;
                const std::optional<std::string> temp = TemporaryOf(w.name);
                ASSERT_TRUE(temp) << where;
                const std::string at = Abs(*temp);
                ASSERT_EQ(::unlink(at.c_str()), 0) << where;
                ASSERT_EQ(plant(at.c_str()), 0) << where;
                const int result = writer.Release();
                EXPECT_EQ(Of("private/secret"), secret_) << where;
                if (result == 0) {
                    const Status now = Of("Data/" + w.name);
                    EXPECT_TRUE(S_ISREG(now.mode) && now.links == 1) << where;
                    EXPECT_EQ(now.bytes, w.bytes) << where;
                } else {
                    EXPECT_EQ(result, err::PathFileAccess) << where;
                    EXPECT_EQ(Of("Data/" + w.name), was) << where;
                }
                if (testing::Test::HasFailure()) return;
            }
        }
    }
}

// Two saves of one file with no lock between them (two workstations saving one settings file):
// the first is held at its rename, or right after it, while the second runs from start to end.
// Both are told they succeeded and the file holds one of the two, never the file from before
// them; no save's bytes stay behind under a hidden name. Only what no save leaves there (a link
// put in place right after the rename) makes the first fail and brings the old file back.
TEST_F(ReplacementSwap, OverlappingSavesLeaveTheLaterOneNeverTheOldFile) {
    const auto save = [] { WriteWholeFile("Data\\log.QLG", "save B"); };
    const auto link = [&] {
        ::symlink(Abs("private/secret").c_str(), Abs("Data/link").c_str());
        ::rename(Abs("Data/link").c_str(), Abs("Data/log.QLG").c_str());
    };
    const struct {
        const char* what;
        bool renamed;  // the first held right after its rename, else right before it
        std::function<void()> second;
        int result;
        const char* stays;
    } cases[] = {
        {"a save before the first's rename", false, save, 0, "save A"},
        {"a save right after the first's rename", true, save, 0, "save B"},
        {"a link right after the first's rename", true, link, err::PathFileAccess, "old log"},
    };
    for (const auto& c : cases) {
        FreshDataFolder();
        HeldChild first([] {
            try {
                AtomicReplace tx("Data\\log.QLG");
                tx.Append("save A");
                tx.Commit();
                return 0;
            } catch (const RunError& e) {
                return e.number();
            }
        });
        ASSERT_TRUE(first.RunTo(IsRename)) << c.what;
        if (c.renamed) {
            ASSERT_TRUE(first.RunTo([](long) { return true; })) << c.what;
        }
        c.second();
        EXPECT_EQ(first.Release(), c.result) << c.what;
        EXPECT_EQ(Of("Data/log.QLG").bytes, c.stays) << c.what;
        EXPECT_EQ(HiddenFiles(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(Of("private/secret"), secret_) << c.what;
    }
}

// A unit whose second file is refused after the first was renamed puts the first one's old file
// back, but never over a save another writer made of that file meanwhile: that save stays.
TEST_F(ReplacementSwap, AUnitPutBackLeavesALaterSaveInPlace) {
    FreshDataFolder();
    Put("Data/b.ini", "old b");
    HeldChild unit([&] {
        AtomicReplaceSet files;
        files.Add("Data\\log.QLG").Append("unit log");
        files.Add("Data\\b.ini").Append("unit b");
        files.Flush();
        const std::string temp = Abs(*TemporaryOf("b.ini"));
        ::unlink(temp.c_str());
        ::symlink(Abs("private/secret").c_str(), temp.c_str());
        try {
            files.Commit();
        } catch (const RunError& e) {
            return e.number() == err::PathFileAccess && files.FailedIndex() == 1 ? 0 : 1;
        }
        return 2;
    });
    ASSERT_TRUE(unit.RunTo(IsRename));
    ASSERT_TRUE(unit.RunTo([](long) { return true; }));  // the first file is in place
    WriteWholeFile("Data\\log.QLG", "save B");
    EXPECT_EQ(unit.Release(), 0);
    EXPECT_EQ(Get("Data/log.QLG"), "save B");
    EXPECT_EQ(Get("Data/b.ini"), "old b");
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{});
}

// A set-id bit goes only with the owner it belonged to. Another member of the folder's group,
// who cannot give the rewritten log back to its owner, gets it without the bit; the owner
// itself, and root (which gives the file back), keep the bits.
TEST_F(ReplacementSwap, ASetIdBitGoesOnlyWithItsOwner) {
    const uid_t member = other_ + 1000;  // no account is needed to own a file
    const struct {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool byRoot;
        Status after;
    } cases[] = {
        {"another member's set-user-id log", member, 04775, false, {other_, S_IFREG | 0775, 0, 1, "new log"}},
        {"another member's set-group-id log", member, 02775, false, {other_, S_IFREG | 0775, 0, 1, "new log"}},
        {"another member's log with both", member, 06775, false, {other_, S_IFREG | 0775, 0, 1, "new log"}},
        {"the writer's own log", other_, 06775, false, {other_, S_IFREG | 06775, 0, 1, "new log"}},
        {"another member's log rewritten by root", member, 06775, true, {member, S_IFREG | 06775, 0, 1, "new log"}},
    };
    const auto rewrite = [] {
        try {
            WriteWholeFile("Data\\log.QLG", "new log");
            return 0;
        } catch (const RunError& e) {
            return e.number();
        }
    };
    for (const auto& c : cases) {
        FreshDataFolder();
        ASSERT_EQ(::chown(Abs("Data/log.QLG").c_str(), c.owner, group_), 0);
        ASSERT_EQ(::chmod(Abs("Data/log.QLG").c_str(), c.mode), 0);
        EXPECT_EQ(c.byRoot ? rewrite() : e2e::RunUnprivileged(rewrite), 0) << c.what;
        Status now = Of("Data/log.QLG");
        now.mtime = 0;
        EXPECT_EQ(now, c.after) << c.what;
    }
}

// A unit of files whose second temporary file was swapped for a link: the unit is refused at
// that file and the first file, already renamed, is put back as it was; the link is left alone.
TEST_F(ReplacementSwap, AUnitWithASwappedTemporaryFileIsPutBackWhole) {
    FreshDataFolder();
    Put("Data/b.ini", "old b");
    AtomicReplaceSet unit;
    unit.Add("Data\\log.QLG").Append("new log");
    unit.Add("Data\\b.ini").Append("new b");
    unit.Flush();
    const std::string temp = Abs(*TemporaryOf("b.ini"));
    ASSERT_EQ(::unlink(temp.c_str()), 0);
    ASSERT_EQ(::symlink(Abs("private/secret").c_str(), temp.c_str()), 0);
    EXPECT_RUN_ERROR(unit.Commit(), err::PathFileAccess);
    EXPECT_EQ(unit.FailedIndex(), 1);
    EXPECT_EQ(Get("Data/log.QLG"), "old log");
    EXPECT_EQ(Of("Data/b.ini").bytes, "old b");
    EXPECT_EQ(Of("private/secret"), secret_);
    struct stat st {};
    EXPECT_TRUE(::lstat(temp.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
}
