// CopyFileBlocks: exact bytes at every length, replacing over older files, refusing to copy a
// file onto itself, and what a failure leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "common/block_copy.h"
#include "e2e.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "scratch.h"

using common::CopyFileBlocks;

namespace {

// The step of 7 shares no factor with 256, so all byte values occur before the pattern repeats.
// Stretches 100 bytes apart differ (700 mod 256 is 188), so a block that is lost, doubled or
// swapped changes the result.
std::string Bytes(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>((i * 7 + 3) % 256);
    return s;
}

// Names in a folder, hidden ones included.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename());
    // The directory iterator gives no fixed order, so the names are sorted to compare with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

// stat follows symbolic links, so a link reports the inode of the file it points to. The struct
// starts zeroed, so a path that cannot be read gives 0.
ino_t Inode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

}  // namespace

class BlockCopy : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        platform::ResetProgramFolder();
        // This folder plays the target medium. It starts empty, so its listing shows exactly what
        // a copy left there.
        std::filesystem::create_directory("stick");
    }
};

TEST_F(BlockCopy, CopiesEveryLengthExactlyAndLeavesOnlyTheTarget) {
    // The lengths lie on and around multiples of 100, plus an empty file, which must still create
    // its target. From the second round on, the copy replaces the file of the round before.
    for (size_t n : {0u, 1u, 99u, 100u, 101u, 200u, 250u, 70000u}) {
        SCOPED_TRACE(n);
        Put("temp/src.adf", Bytes(n));
        CopyFileBlocks("temp\\src.adf", "stick\\LOG1.txt");
        EXPECT_EQ(Get("stick/LOG1.txt"), Bytes(n));
        EXPECT_EQ(Entries("stick"), std::vector<std::string>{"LOG1.txt"});
        EXPECT_EQ(Get("temp/src.adf"), Bytes(n));
    }
}

TEST_F(BlockCopy, AnOlderLongerTargetIsReplacedWhole) {
    // The old file is longer than the new one: writing over it without shortening would leave 713
    // x signs at the end.
    Put("stick/QUAM2601.qlg", std::string(1000, 'x'));
    Put("Dataquam/QUAM2601.QLG", Bytes(287));
    // The target's existing spelling is kept, as the file system's other names are.
    CopyFileBlocks("Dataquam\\QUAM2601.QLG", "stick\\quam2601.QLG");
    // The copy asked for quam2601.QLG but must find the existing file whatever its case, or the
    // folder would hold two.
    EXPECT_EQ(Get("stick/QUAM2601.qlg"), Bytes(287));
    EXPECT_EQ(Entries("stick"), std::vector<std::string>{"QUAM2601.qlg"});
}

TEST_F(BlockCopy, TheSourceItselfIsNeverTheTarget) {
    Put("Dataquam/QUAM2601.QLG", Bytes(287));
    const ino_t before = Inode("Dataquam/QUAM2601.QLG");
    // This maps drive K to the source's folder, so the K: target below is the source under another
    // name.
    Put("Inifiles/Drives.ini", "K=Dataquam\r\n");
    std::filesystem::create_symlink("../Dataquam/QUAM2601.QLG", "stick/link.qlg");
    // Four ways to name the source: the same path, another case, a mapped drive and a symbolic
    // link. Comparing the path texts would catch only the first.
    for (const char* target : {"Dataquam\\QUAM2601.QLG", "dataquam\\quam2601.qlg",
                               "K:\\QUAM2601.qlg", "stick\\link.qlg"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(ErrorOf([&] { CopyFileBlocks("Dataquam\\QUAM2601.QLG", target); }),
                  platform::err::PathFileAccess);
        EXPECT_EQ(Get("Dataquam/QUAM2601.QLG"), Bytes(287));
        // Equal bytes are not enough, since a new file with the same content moved over the source
        // would pass. The inode shows that it is still the same file.
        EXPECT_EQ(Inode("Dataquam/QUAM2601.QLG"), before);
        EXPECT_EQ(Entries("Dataquam"), std::vector<std::string>{"QUAM2601.QLG"});
    }
}

TEST_F(BlockCopy, ABadSourceCreatesNothingAtEitherPath) {
    std::filesystem::create_directory("temp/afolder");
    struct Case {
        const char* source;
        int error;
    };
    // An empty name counts as a missing file, a missing folder has its own error, and a folder
    // given as source is an access error.
    for (const Case& c : {Case{"temp\\missing.adf", platform::err::FileNotFound},
                          Case{"", platform::err::FileNotFound},
                          Case{"nofolder\\x.adf", platform::err::PathNotFound},
                          Case{"temp\\afolder", platform::err::PathFileAccess}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ErrorOf([&] { CopyFileBlocks(c.source, "stick\\X.txt"); }), c.error);
        EXPECT_TRUE(Entries("stick").empty());
        // Opening a missing source must not create it, so only the folder made above may be there.
        EXPECT_EQ(Entries("temp"), std::vector<std::string>{"afolder"});
    }
}

TEST_F(BlockCopy, AFullMediumLeavesTheOlderTargetAndNoTemporaryFile) {
    Put("temp/big.txb", Bytes(64 * 1024));
    Put("stick/BIG.txt", std::string(100 * 1024, 'o'));
    // The medium fills up during the copy: a file-size limit in a child process.
    pid_t pid = ::fork();
    // The limit cannot be raised again by an ordinary process, so it is set in a child and the
    // test program keeps its own. With SIGXFSZ ignored, a write past the limit returns an error
    // instead of killing the child.
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The source is 64 KiB and the limit 16 KiB, so the copy fails after part of it has been
        // written.
        struct rlimit limit {16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports through its exit code and leaves with _exit, so it never runs the rest
        // of the test program.
        int number = ErrorOf([] { CopyFileBlocks("temp\\big.txb", "stick\\BIG.txt"); });
        ::_exit(number == platform::err::DiskFull ? 0 : 100);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit code counts only if the child ended by itself; a child killed by a signal fails
    // here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not the disk-full error";
    EXPECT_EQ(Get("stick/BIG.txt"), std::string(100 * 1024, 'o'));
    EXPECT_EQ(Entries("stick"), std::vector<std::string>{"BIG.txt"});
}

TEST_F(BlockCopy, AWriteProtectedOrMissingTargetFolderFails) {
    Put("temp/x.adf", "abc");
    // This case needs no special user, so it comes before the possible skip.
    EXPECT_EQ(ErrorOf([] { CopyFileBlocks("temp\\x.adf", "gone\\X.txt"); }), platform::err::PathNotFound);
    // A write-protected medium: folder permissions, which only bind an unprivileged user.
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    // The file and the handover come first, because nothing can be added once the folder is
    // read-only.
    Put("stick/X.txt", "older");
    e2e::HandToUnprivileged(dir_.string());
    // Read and execute still allow listing and entering the folder, but not creating, renaming or
    // removing names in it.
    std::filesystem::permissions("stick", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const int number = e2e::RunUnprivileged([] { return ErrorOf([] { CopyFileBlocks("temp\\x.adf", "stick\\X.txt"); }); });
    // Write permission is given back before the checks, so a failed check cannot leave a folder
    // that resists clean-up.
    std::filesystem::permissions("stick", std::filesystem::perms::owner_all);
    EXPECT_EQ(number, platform::err::PathFileAccess);
    EXPECT_EQ(Entries("stick"), std::vector<std::string>{"X.txt"});
    EXPECT_EQ(Get("stick/X.txt"), "older");
}
