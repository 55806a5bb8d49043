#include <fcntl.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "e2e.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/fileops.h"
#include "platform/image.h"
#include "platform/listing.h"
#include "platform/recordfile.h"
#include "platform/sdl_file.h"
#include "platform/sound.h"
#include "scratch.h"

using namespace platform;

class FileOps : public ScratchFolder {};

TEST_F(FileOps, OperationsAndTheirClassicErrors) {
    Put("Files/a.txt", "abc");
    EXPECT_TRUE(FileExists("FILES\\A.TXT"));
    EXPECT_FALSE(FileExists("files"));
    EXPECT_TRUE(FolderExists("files"));
    EXPECT_EQ(FileLength("files\\a.txt"), 3);

    EXPECT_RUN_ERROR(DeleteFile("files\\none.txt"), 53);
    EXPECT_RUN_ERROR(DeleteFile("nofolder\\none.txt"), 76);
    EXPECT_RUN_ERROR(DeleteFile("files"), 75);
    EXPECT_RUN_ERROR(MakeFolder("FILES"), 75);
    EXPECT_RUN_ERROR(MakeFolder("no\\such"), 76);
    MakeFolder("Temp");
    EXPECT_TRUE(FolderExists("temp"));

    ::chmod(Abs("Files/a.txt").c_str(), 0755);  // a program copied in stays runnable
    CopyFile("files\\a.txt", "TEMP\\b.txt");
    EXPECT_EQ(Get("Temp/b.txt"), "abc");
    struct stat st {};
    ::stat(Abs("Temp/b.txt").c_str(), &st);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    EXPECT_RUN_ERROR(CopyFile("files\\none", "temp\\c.txt"), 53);
    EXPECT_RUN_ERROR(CopyFile("files\\a.txt", "none\\c.txt"), 76);
    EXPECT_RUN_ERROR(RenameFile("files\\a.txt", "temp\\B.TXT"), 58);
    EXPECT_RUN_ERROR(RenameFile("files\\none", "temp\\x"), 53);
    RenameFile("files\\a.txt", "temp\\c.txt");
    EXPECT_EQ(Get("Temp/c.txt"), "abc");
    EXPECT_FALSE(Has("Files/a.txt"));
    DeleteFile("TEMP\\C.TXT");
    EXPECT_FALSE(Has("Temp/c.txt"));
    EXPECT_RUN_ERROR(ReadWholeFile("temp\\c.txt"), 53);
}

// A whole-file read takes no more than its bound: a file above it, by its size or by what it gives
// while read (a file of /proc tells a size of 0), is damaged (72, naming it) and is not read; an
// 8 GB sparse file is refused at once, also by a caller that names no bound.
TEST_F(FileOps, AWholeFileReadStopsAtItsBound) {
    Put("T/at.txt", std::string(100, 'a'));
    Put("T/over.txt", std::string(101, 'a'));
    Put("T/huge.txt", "");
    ASSERT_EQ(::truncate(Abs("T/huge.txt").c_str(), 8LL << 30), 0);
    struct Case {
        std::string file;
        int64_t bound;
        bool read;
    } cases[] = {
        {"T/at.txt", 100, true},
        {"T/over.txt", 100, false},
        {"T/at.txt", 99, false},
        {"T/huge.txt", DefaultReadBound, false},
        {"/proc/self/maps", 100, false},
    };
    for (const Case& c : cases) {
        for (bool ifPresent : {false, true}) {
            SCOPED_TRACE(c.file + " within " + std::to_string(c.bound) + (ifPresent ? " if present" : ""));
            try {
                const std::string data = ifPresent ? ReadWholeFileIfPresent(c.file, c.bound).value_or("none")
                                                   : ReadWholeFile(c.file, c.bound);
                EXPECT_TRUE(c.read);
                EXPECT_EQ(data, std::string(100, 'a'));
            } catch (const FileError& e) {
                EXPECT_FALSE(c.read);
                EXPECT_EQ(e.number(), err::DamagedFile);
                EXPECT_TRUE(e.path().ends_with(c.file.substr(c.file.rfind('/')))) << e.path();
            }
        }
    }
    EXPECT_RUN_ERROR(ReadWholeFile("T/huge.txt"), err::DamagedFile);
}

// An install: the copy carries the update's date, a replaced program keeps its mode, a new one
// gets the chosen mode; a folder in the target's place fails and leaves nothing behind.
TEST_F(FileOps, CopyOptionsForInstallingPrograms) {
    Put("Updates/Prog", "new");
    Put("Old", "old");
    ::chmod(Abs("Updates/Prog").c_str(), 0600);
    ::chmod(Abs("Old").c_str(), 0750);
    const struct timespec stamp[2] = {{1771068660, 0}, {1771068660, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Abs("Updates/Prog").c_str(), stamp, 0), 0);
    const mode_t mask = ::umask(022);
    const CopyOptions install{true, 0755};
    CopyFile("updates\\prog", "old", install);
    CopyFile("updates\\prog", "New", install);
    CopyFile("updates\\prog", "Plain");
    ::umask(mask);
    struct stat st {};
    for (const char* name : {"Old", "New"}) {
        ::stat(Abs(name).c_str(), &st);
        EXPECT_EQ(Get(name), "new") << name;
        EXPECT_EQ(st.st_mtime, 1771068660) << name;
        EXPECT_EQ(st.st_mode & 0777, std::string(name) == "Old" ? 0750u : 0755u) << name;
    }
    ::stat(Abs("Plain").c_str(), &st);
    EXPECT_NE(st.st_mtime, 1771068660);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Put("Dir/inside", "x");
    EXPECT_RUN_ERROR(CopyFile("updates\\prog", "dir", install), err::PathFileAccess);
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Dir", "New", "Old", "Plain", "Updates"}));
    EXPECT_EQ(Get("Dir/inside"), "x");
}

TEST_F(FileOps, PatternsAndDeletingByPattern) {
    struct Case { const char* name; const char* pattern; bool match; } cases[] = {
        {"PACC.INF", "*.inf", true}, {"pacc.qlg", "*.INF", false}, {"QUAMBEG", "quam????", false},
        {"QUAMSTRT", "quam????", true}, {"noext", "*.*", true}, {"a.b.c", "*.c", true},
        {"abc", "a*c*", true}, {"abd", "a*c", false},
    };
    for (auto c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    Put("D/x.tmp", "");
    Put("D/Y.TMP", "");
    Put("D/keep.txt", "");
    EXPECT_EQ(DeleteMatching("d", "*.tmp"), 2);
    EXPECT_TRUE(Has("D/keep.txt"));
    EXPECT_RUN_ERROR(DeleteMatching("none", "*"), 76);
}

TEST_F(FileOps, ListingsSortedWithoutCaseAndHiddenSkipped) {
    Put("L/beta.INF", "12345");
    Put("L/Alpha.inf", "1");
    Put("L/.hidden", "");
    Put("L/gamma.qlg", "");
    Put("L/Sub/x", "");
    auto all = ListFolder("l");
    std::vector<std::string> names;
    for (auto& e : all) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha.inf", "beta.INF", "gamma.qlg", "Sub"}));
    EXPECT_EQ(all[1].size, 5);
    EXPECT_TRUE(all[3].isFolder);
    EXPECT_FALSE(all[3].isFile);
    EXPECT_TRUE(all[0].isFile);
    EXPECT_GE(all[0].modified.year, 2020);
    EXPECT_EQ(ListFolder("L", "*.INF").size(), 2u);
    EXPECT_RUN_ERROR(ListFolder("nothere"), 76);
}

// Only "no such file or folder" is absence. Any other failure to look raises, so a folder that
// cannot be read never passes for an empty one.
TEST_F(FileOps, ExistenceTestsRaiseEveryFailureButAbsence) {
    Put("D/x.QLG", "12345");
    Put("F", "file");
    for (const char* absent : {"D\\none", "none\\x", "F\\x"}) {
        EXPECT_FALSE(FileExists(absent)) << absent;
        EXPECT_FALSE(FolderExists(absent)) << absent;
        EXPECT_FALSE(ReadWholeFileIfPresent(absent)) << absent;
        EXPECT_EQ(IdentityOfPath(absent).size, -1) << absent;
    }
    EXPECT_EQ(ReadWholeFileIfPresent("d\\X.qlg"), "12345");

    ASSERT_EQ(::symlink("loop", Abs("loop").c_str()), 0);
    const std::string tooLong(300, 'n');
    for (const std::string& bad : {std::string("loop"), tooLong}) {
        const int number = bad == tooLong ? err::BadFileName : err::DeviceUnavailable;
        EXPECT_RUN_ERROR(FileExists(bad), number);
        EXPECT_RUN_ERROR(FolderExists(bad), number);
        EXPECT_RUN_ERROR(ReadWholeFileIfPresent(bad), number);
        EXPECT_RUN_ERROR(IdentityOfPath(bad), number);
    }
    // In a listing a dangling link is skipped, an entry that cannot be looked at is not.
    ASSERT_EQ(::symlink("gone", Abs("D/dangling").c_str()), 0);
    EXPECT_EQ(ListFolder("D").size(), 1u);
    ASSERT_EQ(::symlink("loop", Abs("D/loop").c_str()), 0);
    EXPECT_RUN_ERROR(ListFolder("D"), err::DeviceUnavailable);
}

// The same through file permissions, which only bind an unprivileged user.
TEST_F(FileOps, AFolderWithoutPermissionRaisesNotAbsent) {
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    Put("D/x.QLG", std::string(41, 'q'));
    e2e::HandToUnprivileged(dir_.string());
    struct Case {
        mode_t mode;
        bool fileLooks;  // stat of an entry works (the folder is searchable)
    } cases[] = {{0000, false}, {0300, true}, {0600, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod(Abs("D").c_str(), c.mode), 0);
        int status = e2e::RunUnprivileged([&] {
            int failed = 0;
            auto expect75 = [&](const char* what, const std::function<void()>& f) {
                try {
                    f();
                    std::fprintf(stderr, "mode %o: %s did not raise\n", c.mode, what);
                    ++failed;
                } catch (const RunError& e) {
                    if (e.number() != err::PathFileAccess) {
                        std::fprintf(stderr, "mode %o: %s raised %d\n", c.mode, what, e.number());
                        ++failed;
                    }
                }
            };
            expect75("ListFolder", [] { ListFolder("D"); });
            if (c.fileLooks) {
                failed += !FileExists("D\\x.QLG");
            } else {
                expect75("FileExists", [] { FileExists("D\\x.QLG"); });
                expect75("ReadWholeFileIfPresent", [] { ReadWholeFileIfPresent("D\\x.QLG"); });
                expect75("IdentityOfPath", [] { IdentityOfPath("D\\x.QLG"); });
                expect75("read-only record file",
                         [] { RecordFile("D\\x.QLG", 41, RecordFile::Access::ReadOnly); });
            }
            return failed;
        });
        EXPECT_EQ(status, 0) << "mode " << std::oct << c.mode;
    }
    ::chmod(Abs("D").c_str(), 0700);
}

namespace {
// The classic number `open` raised in a child process (0: none); -1 when the child did not end
// by itself within 5 seconds (it hung on the open) or crashed.
int NumberRaisedInChild(const std::function<void()>& open) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(5);
        try {
            open();
        } catch (const RunError& e) {
            ::_exit(e.number());
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// A pipe or device in the place of a log, table or settings file is refused with 75 like a
// folder, at once: no open waits for a writer or reader that never comes. Nor is either opened at
// all before it is refused (opening a device acts on it: a serial port keys a transmitter): the
// kernel tells a watch on them of every real open.
TEST_F(FileOps, APipeOrDeviceIsNoFileAndNeverWaitedOn) {
    Put("Files/a.txt", "abc");
    ASSERT_EQ(::mkfifo(Abs("pipe.qlg").c_str(), 0666), 0);
    // A device of this folder's own when the system lets us make one, else the system's.
    const bool ownDevice = ::mknod(Abs("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_EQ(::symlink(ownDevice ? Abs("null").c_str() : "/dev/null", Abs("device.qlg").c_str()), 0);
    ::mkdir(Abs("folder.qlg").c_str(), 0777);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, Abs("pipe.qlg").c_str(), IN_OPEN), 0);
    if (ownDevice) {
        ASSERT_GE(::inotify_add_watch(watch, Abs("null").c_str(), IN_OPEN), 0);
    }
    struct Case {
        const char* what;
        std::function<void(const std::string&)> open;
    } cases[] = {
        {"records", [](const std::string& p) { RecordFile(p, 41); }},
        {"records read-only", [](const std::string& p) { RecordFile(p, 41, RecordFile::Access::ReadOnly); }},
        {"handle random", [](const std::string& p) { OpenFile(1, p, FileMode::Random, 41); }},
        {"handle random read-only", [](const std::string& p) { OpenFile(1, p, FileMode::RandomReadOnly, 41); }},
        {"handle input", [](const std::string& p) { OpenFile(1, p, FileMode::Input); }},
        {"handle output", [](const std::string& p) { OpenFile(1, p, FileMode::Output); }},
        {"handle append", [](const std::string& p) { OpenFile(1, p, FileMode::Append); }},
        {"whole file", [](const std::string& p) { ReadWholeFile(p); }},
        {"whole file if present", [](const std::string& p) { ReadWholeFileIfPresent(p); }},
        {"copy from", [](const std::string& p) { CopyFile(p, "Files\\b.txt"); }},
    };
    for (const char* target : {"PIPE.QLG", "device.qlg", "null", "folder.qlg"}) {
        if (!ownDevice && std::string(target) == "null") continue;
        for (const Case& c : cases)
            EXPECT_EQ(NumberRaisedInChild([&] { c.open(target); }), 75) << c.what << " on " << target;
    }
    char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "a pipe or device was opened";
    ::close(watch);
    // The regular file behind a link is a file as ever.
    ASSERT_EQ(::symlink(Abs("Files/a.txt").c_str(), Abs("link.txt").c_str()), 0);
    EXPECT_EQ(ReadWholeFile("link.txt"), "abc");
    EXPECT_EQ(RecordFile("link.txt", 1, RecordFile::Access::ReadOnly).Count(), 3);
    // but nothing is written through a link: the file behind it stays as it is.
    try {
        RecordFile("link.txt", 1).Write(1, "x");
        ADD_FAILURE() << "written through a link";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), err::PathFileAccess);
        EXPECT_EQ(e.path(), "link.txt");
    }
    EXPECT_EQ(ReadWholeFile("Files/a.txt"), "abc");
    EXPECT_FALSE(Has("Files/b.txt"));
}

// A file with other names (a hard link another user made to a file of the one who writes, in a
// shared folder) is never written, nor truncated: 75 naming it, whatever writes it in place. It
// is still read as the file it is.
TEST_F(FileOps, AFileWithOtherNamesIsNeverWritten) {
    Put("outside", "abcdef");
    ASSERT_EQ(::chmod(Abs("outside").c_str(), 0640), 0);
    ASSERT_EQ(::link(Abs("outside").c_str(), Abs("log.qlg").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(Abs("outside").c_str(), &before), 0);
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"records", [] { RecordFile("LOG.QLG", 3).Write(1, "xyz"); }},
        {"handle random", [] { OpenFile(1, "log.qlg", FileMode::Random, 3); PutRecord(1, 1, "xyz"); }},
        {"handle output", [] { OpenFile(1, "log.qlg", FileMode::Output); PrintText(1, "xyz"); }},
        {"handle append", [] { OpenFile(1, "log.qlg", FileMode::Append); PrintText(1, "xyz"); }},
    };
    for (const auto& [what, write] : writes) {
        try {
            write();
            ADD_FAILURE() << what << ": written";
        } catch (const FileError& e) {
            EXPECT_EQ(e.number(), err::PathFileAccess) << what;
            EXPECT_EQ(e.path(), "log.qlg") << what;
        }
        CloseAllFiles();
        struct stat after {};
        ASSERT_EQ(::stat(Abs("outside").c_str(), &after), 0);
        EXPECT_EQ(Get("outside"), "abcdef") << what;
        EXPECT_EQ(after.st_size, before.st_size) << what;
        EXPECT_EQ(after.st_mode, before.st_mode) << what;
    }
    EXPECT_EQ(ReadWholeFile("log.qlg"), "abcdef");
    EXPECT_EQ(RecordFile("log.qlg", 3, RecordFile::Access::ReadOnly).Read(2), "def");
}

// Without /proc (where an open goes through the descriptor of its look) a file is opened by its
// path as before: read, truncated and written only once it is known to be the file looked at,
// and everything else still refused.
TEST_F(FileOps, WithoutProcFilesAreStillOpenedAndRefusedAlike) {
    Put("a.txt", "abc");
    Put("out.txt", "old bytes");
    Put("outside", "abc");
    ASSERT_EQ(::link(Abs("outside").c_str(), Abs("second.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(Abs("pipe.qlg").c_str(), 0666), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(5);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0 || ::access("/proc/self/fd", F_OK) == 0)
            ::_exit(77);
        const auto raised = [](const std::function<void()>& open) {
            try {
                open();
            } catch (const RunError& e) {
                return e.number();
            }
            return 0;
        };
        if (ReadWholeFile("a.txt") != "abc") ::_exit(1);
        OpenFile(1, "out.txt", FileMode::Output);
        PrintText(1, "new");
        CloseFile(1);
        if (ReadWholeFile("out.txt") != "new") ::_exit(2);
        if (RecordFile("out.txt", 1).Append("s") != 4 || ReadWholeFile("out.txt") != "news") ::_exit(3);
        if (raised([] { RecordFile("pipe.qlg", 1, RecordFile::Access::ReadOnly); }) != 75) ::_exit(4);
        if (raised([] { OpenFile(1, "second.txt", FileMode::Output); }) != 75) ::_exit(5);
        ::_exit(ReadWholeFile("outside") == "abc" ? 0 : 6);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no /proc of our own to take away here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed at step " << WEXITSTATUS(status);
}

// The drive table and the mount list are settings too: a pipe in their place raises 75 naming it,
// at once (a path on a drive letter reads the table first); and so are the files the libraries
// draw and play: a pipe as font, logo or sound is no file, as a missing one.
TEST_F(FileOps, DriveTableMountListFontsLogosAndSoundsAreNeverWaitedOn) {
    Put("Inifiles/.keep", "");
    ASSERT_EQ(::mkfifo(Abs("Inifiles/Drives.ini").c_str(), 0666), 0);
    EXPECT_EQ(NumberRaisedInChild([] { ReadWholeFile("K:\\Dataquam\\QUAM2601.QLG"); }), 75);
    EXPECT_EQ(NumberRaisedInChild([] { DriveTable(); }), 75);
    try {
        DriveTable();
        ADD_FAILURE() << "a pipe read as the drive table";
    } catch (const FileError& e) {
        EXPECT_EQ(BaseName(e.path()), "Drives.ini");
    }
    ::unlink(Abs("Inifiles/Drives.ini").c_str());
    ASSERT_EQ(::mkfifo(Abs("mounts").c_str(), 0666), 0);
    SetMountsFileForTesting(Abs("mounts"));
    EXPECT_EQ(NumberRaisedInChild([] { ProbeDrives(); }), 75);
    SetMountsFileForTesting("");
    EXPECT_EQ(NumberRaisedInChild([] {
                  if (OpenRegularFileStream("mounts") != nullptr) ::_exit(1);
                  if (LoadImage("mounts") != 0) ::_exit(1);
                  if (SoundOpen("mounts") != 0) ::_exit(1);
              }),
              0);
}

// Output and append write in place: never through a symbolic link (75), the file behind it keeps
// its bytes.
TEST_F(FileOps, OutputAndAppendNeverWriteThroughALink) {
    Put("Files/a.txt", "abc");
    ASSERT_EQ(::symlink(Abs("Files/a.txt").c_str(), Abs("link.txt").c_str()), 0);
    EXPECT_RUN_ERROR(OpenFile(1, "link.txt", FileMode::Output), 75);
    EXPECT_RUN_ERROR(OpenFile(1, "link.txt", FileMode::Append), 75);
    EXPECT_EQ(Get("Files/a.txt"), "abc");
}
