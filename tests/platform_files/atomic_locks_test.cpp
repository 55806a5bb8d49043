#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "e2e.h"
#include "platform/atomic.h"
#include "platform/files.h"
#include "platform/listing.h"
#include "platform/locks.h"
#include "scratch.h"

using namespace platform;

namespace {

// Runs `body` in a child process and returns its exit status.
template <class F>
int InChild(F body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t FilesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

class Atomic : public ScratchFolder {};

TEST_F(Atomic, StepsThroughTheTemporaryFileThenOneRename) {
    Put("Data/Werkfile.ini", "old\r\n");
    ::chmod(Abs("Data/Werkfile.ini").c_str(), 0640);
    {
        AtomicReplace tx("data\\WERKFILE.INI");
        EXPECT_EQ(tx.TargetPath(), "Data/Werkfile.ini");
        tx.Append("one\r\n");
        tx.Append("two\r\n");
        tx.Append("three\r\n");
        EXPECT_EQ(Get("Data/Werkfile.ini"), "old\r\n");
        EXPECT_TRUE(ListFolder("data").size() == 1);  // the half-written file is not listed
        tx.Commit();
    }
    EXPECT_EQ(Get("Data/Werkfile.ini"), "one\r\ntwo\r\nthree\r\n");
    struct stat st {};
    ::stat(Abs("Data/Werkfile.ini").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir_ / "Data"), 1u);
    EXPECT_RUN_ERROR(AtomicReplace("none\\x"), 76);
}


// A unit of several files is saved whole or not at all: nothing changes before the renames, and
// a rename that fails puts back those done before it.
TEST_F(Atomic, AUnitOfFilesIsSavedWholeOrNotAtAll) {
    Put("Data/a.INF", "old a");
    Put("Ini/w.ini", "old w");
    {
        AtomicReplaceSet unit;
        unit.Add("Data\\a.INF").Append("new a");
        unit.Add("Data\\b.new").Append("new b");
        unit.Add("Ini\\w.ini").Append("new w");
        unit.Flush();
        EXPECT_EQ(Get("Data/a.INF"), "old a");
        EXPECT_FALSE(Has("Data/b.new"));
        unit.Commit();
    }
    EXPECT_EQ(Get("Data/a.INF"), "new a");
    EXPECT_EQ(Get("Data/b.new"), "new b");
    EXPECT_EQ(Get("Ini/w.ini"), "new w");
    EXPECT_EQ(FilesIn(dir_ / "Data") + FilesIn(dir_ / "Ini"), 3u);

    // The last rename fails (a folder stands in the way): the first two are put back.
    Put("Ini/last/x", "");
    AtomicReplaceSet unit;
    unit.Add("Data\\a.INF").Append("newer a");
    unit.Add("Data\\c.new").Append("new c");
    unit.Add("Ini\\last").Append("new last");
    unit.Flush();
    EXPECT_RUN_ERROR(unit.Commit(), err::PathFileAccess);
    EXPECT_EQ(unit.FailedIndex(), 2);
    EXPECT_EQ(Get("Data/a.INF"), "new a");
    EXPECT_FALSE(Has("Data/c.new"));
    EXPECT_EQ(FilesIn(dir_ / "Data"), 2u);  // no temporary file, no kept copy left
    EXPECT_EQ(FilesIn(dir_ / "Ini"), 2u);
}
TEST_F(Atomic, AFailureInTheMiddleLeavesTheOldFileByteIdentical) {
    std::string old = "QSO\0\x01\x02 records\r\n";
    old.append(1000, 'q');
    Put("Data/log.QLG", old);
    {
        AtomicReplace tx("data\\log.qlg");
        tx.Append("partial");
        // abandoned: destroyed without Commit
    }
    EXPECT_EQ(Get("Data/log.QLG"), old);
    EXPECT_EQ(FilesIn(dir_ / "Data"), 1u);

    // A real write failure half-way (file size limit, as a full disk would do).
    int status = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        try {
            AtomicReplace tx("Data/log.QLG");
            tx.Append(std::string(3000, 'n'));
            tx.Append(std::string(3000, 'n'));
            tx.Commit();
        } catch (const RunError& e) {
            return e.number();
        }
        return 0;
    });
    EXPECT_EQ(status, 61);
    EXPECT_EQ(Get("Data/log.QLG"), old);
    EXPECT_EQ(FilesIn(dir_ / "Data"), 1u);
}

class Locks : public ScratchFolder {};

TEST_F(Locks, ASecondProcessWaitsUntilTheLockIsReleased) {
    Put("Data/log.QLG", "");
    // The child is forked before the lock exists: a forked copy of the locked descriptor would
    // share (and so keep) the lock.
    int go[2], got[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(got), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        char c;
        if (::read(go[0], &c, 1) != 1) ::_exit(1);
        FileLock mine("Data/log.QLG");  // blocks while the parent holds it
        (void)!::write(got[1], &c, 1);
        ::_exit(0);
    }
    ::close(got[1]);
    auto held = std::make_unique<FileLock>("DATA\\LOG.QLG");
    EXPECT_EQ(held->LockPath(), "Data/log.QLG.lck");
    char c = 'x';
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    pollfd p{got[0], POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 300), 0);  // still waiting while the lock is held
    held.reset();
    EXPECT_EQ(::read(got[0], &c, 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {go[0], go[1], got[0]}) ::close(fd);
}

TEST_F(Locks, ClosingAnotherHandleOfTheSameFilesKeepsTheLock) {
    Put("Data/log.QLG", "");
    FileLock held("Data/log.QLG");
    for (const char* f : {"Data/log.QLG.lck", "Data/log.QLG"}) {
        int fd = ::open(Abs(f).c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    OpenFile(1, "data\\log.qlg", FileMode::Random, 41);
    CloseAllFiles();
    EXPECT_EQ(InChild([] { return FileLock::TryAcquire("Data/log.QLG") ? 1 : 0; }), 0);
    EXPECT_EQ(InChild([] { return FileLock::TryAcquire("Data/other.QLG") ? 1 : 0; }), 1);
    EXPECT_TRUE(Has("Data/log.QLG.lck"));
}

// The mark a reader compares is read without the lock: whatever stands in the lock file's place
// gives an answer at once, and one it cannot read is no mark to compare with.
TEST_F(Locks, TheChangeMarkIsReadWithoutWaitingOnWhatStandsInTheLockFilesPlace) {
    Put("Data/log.QLG", "");
    EXPECT_FALSE(ChangeMarkOf("Data/log.QLG").Usable());  // no lock file yet, and none made
    EXPECT_FALSE(Has("Data/log.QLG.lck"));
    FileStamp after;
    after.file.size = 41;
    uint64_t series = 0;
    {
        FileLock held("Data/log.QLG");
        held.BeginChange({});
        EXPECT_FALSE(ChangeMarkOf("Data/log.QLG").Usable());  // a writer at work
        held.EndChange(after);
        series = held.Mark().series;
    }
    const ChangeMark m = ChangeMarkOf("Data/log.QLG");
    EXPECT_TRUE(m.Usable());
    EXPECT_NE(series, 0u);
    EXPECT_EQ(m.series, series);
    EXPECT_EQ(m.data, after);
    // A lock file made anew starts a series of its own, so its count never meets an old one.
    std::filesystem::remove(Abs("Data/log.QLG.lck"));
    {
        FileLock held("Data/log.QLG");
        held.Settle(after);
    }
    EXPECT_NE(ChangeMarkOf("Data/log.QLG").series, series);
    // Half a mark (an older writer's count over it) is none.
    Put("Data/log.QLG.lck", std::string(8, '\x05') + Get("Data/log.QLG.lck").substr(8));
    EXPECT_FALSE(ChangeMarkOf("Data/log.QLG").Usable());

    Put("Data/pipe.QLG", "");
    ASSERT_EQ(::mkfifo(Abs("Data/pipe.QLG.lck").c_str(), 0666), 0);
    Put("Data/folder.QLG", "");
    std::filesystem::create_directory(Abs("Data/folder.QLG.lck"));
    for (const char* log : {"Data/pipe.QLG", "Data/folder.QLG"}) {
        const std::string name = log;
        EXPECT_EQ(InChild([name] {
                      ::alarm(5);  // a read that waits on the pipe ends the child
                      return ChangeMarkOf(name).Usable() ? 0 : 1;
                  }),
                  1)
            << log;
    }
}

// A lock file deleted or replaced while a program holds its lock keeps no one out: the holder
// sees it has lost the lock, and a program that waited on the old file takes the new one.
TEST_F(Locks, ALockFileDeletedOrReplacedIsLockedAnew) {
    Put("Data/log.QLG", "");
    for (const bool replace : {false, true}) {
        int go[2], got[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(got), 0);
        // Started before the lock is taken, so it holds no descriptor of it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            char c;
            if (::read(go[0], &c, 1) != 1) ::_exit(2);
            FileLock waiting("Data/log.QLG");  // waits on the old file, then finds the new one
            ::_exit(waiting.StillAtItsPath() && ::write(got[1], "y", 1) == 1 ? 0 : 1);
        }
        auto held = std::make_unique<FileLock>("Data/log.QLG");
        EXPECT_TRUE(held->StillAtItsPath());
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        pollfd p{got[0], POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 200), 0);  // waiting while the lock is held
        if (replace) {
            Put("Data/new.lck", "");
            std::filesystem::rename(Abs("Data/new.lck"), Abs("Data/log.QLG.lck"));
        } else {
            std::filesystem::remove(Abs("Data/log.QLG.lck"));
        }
        EXPECT_FALSE(held->StillAtItsPath());
        // The file now at the path is free, though the old one is still held.
        EXPECT_EQ(InChild([] { return FileLock::TryAcquire("Data/log.QLG") ? 1 : 0; }), 1);
        held.reset();
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << replace;
        for (int fd : {go[0], go[1], got[0], got[1]}) ::close(fd);
    }
}

TEST_F(Locks, OnlyOneInstanceHoldsTheInstanceLock) {
    Put("temp/.keep", "");
    auto mine = InstanceLock::TryAcquire("TEMP\\Quaminpt.run");
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(InChild([] { return InstanceLock::TryAcquire("temp/Quaminpt.run") ? 1 : 0; }), 0);
    mine.reset();
    EXPECT_EQ(InChild([] { return InstanceLock::TryAcquire("temp/Quaminpt.run") ? 1 : 0; }), 1);
    EXPECT_RUN_ERROR(InstanceLock::TryAcquire("nofolder/x.run"), 76);
}

// Whatever another user may put where a lock file belongs that is no plain file of its own is
// refused with 75 naming the lock file, by the lock of the log and by a program's guard alike;
// a file it links to keeps its bytes.
TEST_F(Locks, NothingButAPlainFileOfItsOwnIsTakenAsLockFile) {
    Put("Data/log.QLG", "");
    Put("temp/.keep", "");
    Put("other", "someone's bytes");
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> plants = {
        {"symbolic link", [&](const std::string& p) { ASSERT_EQ(::symlink(Abs("other").c_str(), p.c_str()), 0); }},
        {"second name", [&](const std::string& p) { ASSERT_EQ(::link(Abs("other").c_str(), p.c_str()), 0); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
        {"socket",
         [](const std::string& p) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             p.copy(a.sun_path, sizeof a.sun_path - 1);
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
             ::close(s);
         }},
    };
    const std::vector<std::pair<std::string, std::function<void()>>> takers = {
        {"Data/log.QLG.lck", [] { FileLock held("Data/log.QLG"); }},
        {"temp/Quaminpt.run", [] { (void)InstanceLock::TryAcquire("temp/Quaminpt.run"); }},
    };
    for (const auto& [what, plant] : plants) {
        for (const auto& [lockFile, take] : takers) {
            std::filesystem::remove(lockFile);
            plant(lockFile);
            try {
                take();
                ADD_FAILURE() << what << " taken as " << lockFile;
            } catch (const FileError& e) {
                EXPECT_EQ(e.number(), err::PathFileAccess) << what << " as " << lockFile << ": " << e.what();
                EXPECT_EQ(e.path(), lockFile) << what;
            }
            std::filesystem::remove(lockFile);
        }
    }
    EXPECT_EQ(Get("other"), "someone's bytes");
}

namespace {

// The unprivileged user takes the lock of Data/log.QLG: 0 taken, else the number of the failure
// that names the lock file (1 for any other failure).
int LockAsTheOtherUser() {
    return e2e::RunUnprivileged([] {
        try {
            FileLock mine("Data/log.QLG");
            return 0;
        } catch (const FileError& e) {
            return e.path() == "Data/log.QLG.lck" ? e.number() : 1;
        } catch (...) {
            return 1;
        }
    });
}

// The unprivileged user tries the instance lock: 0 taken, 1 in use, 2 an error.
int GuardAsTheOtherUser() {
    return e2e::RunUnprivileged([] {
        try {
            return InstanceLock::TryAcquire("temp\\Quaminpt.run") ? 0 : 1;
        } catch (...) {
            return 2;
        }
    });
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

// Two users on one shared data folder (root and the tests' unprivileged user): whoever may write
// the data file may take its lock, whoever made the lock file and whatever the umask.
TEST_F(Locks, EveryoneWhoMayWriteTheDataFileMayTakeItsLock) {
    if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
    const mode_t oldMask = ::umask(022);
    const std::string log = Abs("Data/log.QLG"), lock = Abs("Data/log.QLG.lck");

    // The operator's log (0644): the lock root makes becomes the operator's.
    Put("Data/log.QLG", "");
    e2e::HandToUnprivileged(dir_.string());
    { FileLock root("Data/log.QLG"); }
    EXPECT_EQ(LockAsTheOtherUser(), 0);

    // A log root shares with everyone (0666): its lock is open to everyone too.
    std::filesystem::remove(lock);
    ASSERT_EQ(::chown(log.c_str(), 0, 0), 0);
    ::chmod(log.c_str(), 0666);
    { FileLock root("Data/log.QLG"); }
    EXPECT_EQ(ModeOf(lock), 0666u);
    EXPECT_EQ(LockAsTheOtherUser(), 0);

    // A lock file root left 0644 beside the operator's log (an older version did): refused with
    // 75, the lock file named. A lock file this program did not make is never changed.
    std::filesystem::remove(lock);
    e2e::HandToUnprivileged(dir_.string());
    ::chmod(log.c_str(), 0644);
    ::close(::open(lock.c_str(), O_RDWR | O_CREAT, 0644));
    EXPECT_EQ(LockAsTheOtherUser(), err::PathFileAccess);
    { FileLock root("Data/log.QLG"); }
    EXPECT_EQ(ModeOf(lock), 0644u);
    EXPECT_EQ(LockAsTheOtherUser(), err::PathFileAccess);
    ::umask(oldMask);
}

// A lock no reader needs (the turn of the unit saves in a folder) is open only to those who may
// write its folder: one who may only read it cannot hold it and keep the writers waiting.
TEST_F(Locks, ALockWithoutReadersIsOpenOnlyToTheFoldersWriters) {
    const mode_t oldMask = ::umask(022);
    const struct {
        mode_t folder, lock;
    } cases[] = {{0755, 0600}, {02775, 0660}, {0777, 0666}, {0733, 0666}, {0753, 0606}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(Abs("Turns"));
        std::filesystem::create_directory(Abs("Turns"));
        ::chmod(Abs("Turns").c_str(), c.folder);
        { FileLock turn("Turns\\.units", LockReaders::WritersOnly); }
        EXPECT_EQ(ModeOf(Abs("Turns/.units.lck")), c.lock) << std::oct << c.folder;
    }
    ::umask(oldMask);
}

// The guard of one copy per program folder reads "in use" for another user only while a copy
// runs, also with a guard file an older version left without rights for that user.
TEST_F(Locks, TheInstanceLockIsFreeForAnotherUserWhenNoCopyRuns) {
    if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
    const mode_t oldMask = ::umask(022);
    const std::string guard = Abs("temp/Quaminpt.run");
    Put("temp/.keep", "");
    e2e::HandToUnprivileged(dir_.string());
    ASSERT_TRUE(InstanceLock::TryAcquire("temp/Quaminpt.run"));  // root ran and ended
    EXPECT_EQ(GuardAsTheOtherUser(), 0);
    {
        auto running = InstanceLock::TryAcquire("temp/Quaminpt.run");
        ASSERT_TRUE(running);
        EXPECT_EQ(GuardAsTheOtherUser(), 1);
        ::chmod(guard.c_str(), 0644);  // as an older version made it
        EXPECT_EQ(GuardAsTheOtherUser(), 1);
    }
    ::chmod(guard.c_str(), 0644);
    EXPECT_EQ(GuardAsTheOtherUser(), 0);

    // The other user's copy runs on that file: root's copy finds it in use.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(e2e::RunUnprivileged([&] {
            auto mine = InstanceLock::TryAcquire("temp/Quaminpt.run");
            char c = mine ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(go[0], &c, 1);
            return 0;
        }));
    }
    ::close(ready[1]);  // a child that ends early gives end of file, not a wait
    ::close(go[0]);
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(InstanceLock::TryAcquire("temp/Quaminpt.run"));
    auto* oldPipeHandler = ::signal(SIGPIPE, SIG_IGN);  // the child may be gone
    (void)!::write(go[1], &c, 1);
    ::signal(SIGPIPE, oldPipeHandler);
    ::close(go[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready[0]);
    ::umask(oldMask);
}

// A replaced file stays its owner's, with its group and mode, also when root replaces it.
TEST_F(Atomic, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (!e2e::UnprivilegedUnavailable().empty()) GTEST_SKIP() << e2e::UnprivilegedUnavailable();
    Put("Data/log.QLG", "old");
    e2e::HandToUnprivileged(dir_.string());
    ::chmod(Abs("Data/log.QLG").c_str(), 0664);
    struct stat before {}, after {};
    ::stat(Abs("Data/log.QLG").c_str(), &before);
    AtomicReplace tx("Data/log.QLG");
    tx.Append("new");
    tx.Commit();
    ::stat(Abs("Data/log.QLG").c_str(), &after);
    EXPECT_EQ(Get("Data/log.QLG"), "new");
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(e2e::RunUnprivileged([&] {
                  int fd = ::open("Data/log.QLG", O_WRONLY | O_APPEND);
                  return fd >= 0 ? 0 : 1;
              }),
              0);
}
