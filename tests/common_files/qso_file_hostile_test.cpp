// What other users of a shared data folder may put in the log's place or make of it: links, other
// names, rights, and stores killed while making the log or its lock file.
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
