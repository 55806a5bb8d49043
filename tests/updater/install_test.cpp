// The install run on the screen: each update's progress and name, a failed copy shown under its
// name and not counted, and what it leaves in the program folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../support/scripted_screen.h"
#include "platform/screen.h"
#include "updater/install.h"

namespace fs = std::filesystem;

namespace {

class UpdaterInstall : public ScriptedScreenTest {
protected:
    UpdaterInstall() : ScriptedScreenTest(common::Program::Quamupd1) {}
    // The stream is a temporary that closes at the end of its statement, so the bytes are written
    // before a test sets the file's time. Callers pass a path with a folder in it.
    static void Put(const std::string& rel, const std::string& bytes) {
        fs::create_directories(fs::path(rel).parent_path());
        std::ofstream(rel, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Get(const std::string& rel) {
        std::ifstream in(rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Trim(const std::string& row) {
        const size_t a = row.find_first_not_of(' ');
        return a == std::string::npos ? "" : row.substr(a, row.find_last_not_of(' ') - a + 1);
    }
};

}  // namespace

TEST_F(UpdaterInstall, AFailedCopyIsShownAndNotCounted) {
    Put("Updates/quamstrt.exe", "new QUAMSTRT\n");
    Put("Updates/QUAMWIJZ", "new QUAMWIJZ\n");
    Put("QUAMWIJZ/inside", "x");  // a folder where the program should be
    const struct timespec stamp[2] = {{1771066260, 0}, {1771066260, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "Updates/quamstrt.exe", stamp, 0), 0);

    updater::UpdaterState s;
    s.ctx = ctx_;
    // The first listed name differs from its program name: Updates/quamstrt.exe has to arrive as
    // QUAMSTRT.
    s.run.selected = {{"quamstrt.exe", "QUAMSTRT", 0}, {"QUAMWIJZ", "QUAMWIJZ", 0}};
    // The mask belongs to the whole process, so it is put back after the run. With 022, a mode of
    // 0777 becomes the 0755 checked below.
    const mode_t mask = ::umask(022);
    updater::InstallUpdates(s);
    ::umask(mask);

    EXPECT_EQ(s.run.installedCount, 1);
    EXPECT_EQ(s.run.failedCount, 1);
    EXPECT_EQ(s.run.finalMessage, "Aantal updates aangebracht: 1");
    // The screen keeps the last update tried, and the number counts attempts: 2, although one was
    // installed.
    EXPECT_EQ(Trim(platform::GridRowText(18)), "Bezig met installeren update 2");
    EXPECT_EQ(Trim(platform::GridRowText(19)), "QUAMWIJZ");  // nothing left of the longer name
    EXPECT_EQ(Trim(platform::GridRowText(20)), "niet gelukt");
    EXPECT_EQ(platform::GridFore(20, 36), 12);
    EXPECT_EQ(platform::GridBack(20, 36), 26);

    EXPECT_EQ(Get("QUAMSTRT"), "new QUAMSTRT\n");
    // Zeroed, so if stat fails, the mode and time checks fail too.
    struct stat st {};
    ::stat("QUAMSTRT", &st);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(st.st_mtime, 1771066260);
    EXPECT_EQ(Get("QUAMWIJZ/inside"), "x");
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
    // Folder listings have no fixed order. Capitals sort before small letters, which puts temp
    // last. The exact list also catches a file left behind by the failed copy.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"QUAMSTRT", "QUAMWIJZ", "Updates", "temp"}));
}
