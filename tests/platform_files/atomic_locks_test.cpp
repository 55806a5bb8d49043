#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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
        OpenFile(1, tx.TempPath(), FileMode::Append);  // a step written by the caller's own opens
        PrintTextLine(1, "two");
        CloseFile(1);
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

TEST_F(Locks, OnlyOneInstanceHoldsTheInstanceLock) {
    Put("temp/.keep", "");
    auto mine = InstanceLock::TryAcquire("TEMP\\Quaminpt.run");
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(InChild([] { return InstanceLock::TryAcquire("temp/Quaminpt.run") ? 1 : 0; }), 0);
    mine.reset();
    EXPECT_EQ(InChild([] { return InstanceLock::TryAcquire("temp/Quaminpt.run") ? 1 : 0; }), 1);
    EXPECT_RUN_ERROR(InstanceLock::TryAcquire("nofolder/x.run"), 76);
}
