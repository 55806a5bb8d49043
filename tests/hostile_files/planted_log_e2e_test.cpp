// The entry program on a log another user planted in a shared data folder: a second name of a
// file outside, or a device behind a symbolic link (or in the log's place). It stops on its Dutch
// error screen naming the log: the file outside keeps its bytes, the device is never opened.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fcntl.h>

#include "hostile_table.h"

namespace {

const std::string kLog = fixture::kQsoFile;

void ExpectLogNamedOnTheErrorScreen(const e2e::RunResult& r, const std::string& screen, const std::string& cause) {
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.status << r.stderrText << screen;
    EXPECT_NE(screen.find("Foutmelding nr. 75"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" " + cause + " "), std::string::npos) << screen;
    EXPECT_NE(screen.find("│  ▄  │"), std::string::npos) << "the cause runs over the sign beside it\n" << screen;
    EXPECT_NE(screen.find("Bestand: QUAM2601.QLG"), std::string::npos) << screen;
}

TEST(PlantedLog, ASecondNameOfAFileOutsideIsNeverWritten) {
    auto box = hostile::NewBox("Quaminpt");
    const std::string outside = box->Path("../outside");
    const std::string bytes = box->Read(kLog);
    box->Write("../outside", bytes);
    ASSERT_EQ(::chmod(outside.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(outside.c_str(), &before), 0);
    box->Remove(kLog);
    ASSERT_EQ(::link(outside.c_str(), box->Path(kLog).c_str()), 0);

    // A QSO typed and confirmed, then out.
    const auto r = box->Run("Quaminpt",
                            {"text PA3XYZ", "key ENTER", "text NH", "key ENTER", "key ENTER", "key ENTER", "text J",
                             "wait 1", "key ESC", "wait 1", "key ESC", "wait 1"},
                            hostile::Limited(*box));
    // The cause the operator can put right: the log's other name.
    ExpectLogNamedOnTheErrorScreen(r, hostile::Screen(*box, "final"), "Tweede naam (harde koppeling)");
    struct stat after {};
    ASSERT_EQ(::stat(outside.c_str(), &after), 0);
    EXPECT_EQ(box->Read("../outside"), bytes);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Opening a device acts on it (a serial port keys a transmitter): the program looks at what the
// log is without opening it. The kernel tells every real open of the node to a watch on it.
TEST(PlantedLog, ADeviceAsTheLogIsNeverOpened) {
    for (const bool throughLink : {true, false}) {
        SCOPED_TRACE(throughLink ? "a link to a device" : "a device in the log's place");
        auto box = hostile::NewBox("Quaminpt");
        const std::string device = throughLink ? box->Path("../device") : box->Path(kLog);
        box->Remove(kLog);
        if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no device nodes here";
        if (throughLink) {
            ASSERT_EQ(::symlink(device.c_str(), box->Path(kLog).c_str()), 0);
        }
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, device.c_str(), IN_OPEN), 0);
        char events[4096];
        const int look = ::open(device.c_str(), O_PATH | O_CLOEXEC);
        ::close(look);
        if (::read(watch, events, sizeof events) > 0) GTEST_SKIP() << "this kernel tells a look as an open";

        const auto r = box->Run("Quaminpt", {"wait 1", "key ESC", "wait 1", "key ESC", "wait 1"}, hostile::Limited(*box));
        EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the device was opened";
        const int opened = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // the watch sees opens
        ::close(opened);
        EXPECT_GT(::read(watch, events, sizeof events), 0);
        ::close(watch);
        ExpectLogNamedOnTheErrorScreen(r, hostile::Screen(*box, "final"), "Geen gewoon bestand");
    }
}

}  // namespace
