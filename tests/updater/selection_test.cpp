// Which files of Updates count as program files, and which of them are selected against the
// installed ones.
#include <gtest/gtest.h>

#include "updater/update_list.h"

namespace {

using platform::FolderEntry;

// A regular file modified on 14 Feb 2026 at hh:mm.
FolderEntry File(const std::string& name, int hour, int minute, int day = 14) {
    FolderEntry e;
    e.name = name;
    e.isFile = true;
    e.modified = platform::DateTime{2026, 2, day, hour, minute, 30};
    return e;
}

std::vector<std::string> Names(const std::vector<updater::ProgramFile>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(f.listedName);
    return out;
}

}  // namespace

TEST(UpdaterSelection, OnlyTheSuitesProgramsCount) {
    FolderEntry folder = File("DUPESCAN", 13, 0);
    folder.isFile = false;
    folder.isFolder = true;
    FolderEntry pipe = File("REGIOLST", 13, 0);
    pipe.isFile = false;
    const std::vector<FolderEntry> listing = {
        File("..\\Inifiles\\Werkfile.ini", 13, 0), File("Callquam.wav", 13, 0),
        folder, File("indexen.EXE", 13, 0), File("QUAMBEG", 13, 0), File("QUAMBEG.exe", 13, 0),
        File("QUAMBEG.exe.exe", 13, 0), File("QUAMUPDT.EXE", 13, 0), pipe, File("start", 13, 0),
        File("Werkfile.ini", 13, 0),
    };
    const auto files = updater::ProgramFilesOf(listing);
    EXPECT_EQ(Names(files), (std::vector<std::string>{"indexen.EXE", "QUAMBEG", "start"}));
    EXPECT_EQ(files[0].program, "INDEXEN");
    EXPECT_EQ(files[0].stamp, 202602141300);
    EXPECT_EQ(updater::SuiteProgramName("quamupd1.exe"), "Quamupd1");
    EXPECT_EQ(updater::SuiteProgramName(".exe"), "");
}

TEST(UpdaterSelection, NewOrMoreThanTenStampUnitsNewer) {
    const auto installed = updater::ProgramFilesOf({
        File("BONUSMRK", 12, 0), File("DUPESCAN", 12, 0), File("EXPTQUAM", 12, 0),
        File("INDEXEN", 12, 59), File("QUAM", 12, 0, 13), File("QUAMBEG", 12, 0),
        File("QUAMBEG.exe", 9, 0),  // the second of one name plays no part
        File("QUAMSTRT", 12, 0),
    });
    struct Case {
        FolderEntry update;
        bool selected;
    } cases[] = {
        {File("BONUSMRK", 12, 10), false},      // 10 above
        {File("DUPESCAN", 12, 11), true},       // 11 above
        {File("EXPTQUAM", 11, 59), false},      // older
        {File("INDEXEN", 13, 0), true},         // 12:59 -> 13:00 is 41 above
        {File("QUAM", 11, 0), true},            // a later day
        {File("Quaminpt", 1, 0), true},         // nothing installed
        {File("quambeg.EXE", 12, 11), true},    // case and ".exe" play no part
        {File("QUAMSTRT", 12, 5), false},
    };
    for (const Case& c : cases) {
        const auto updates = updater::ProgramFilesOf({c.update});
        ASSERT_EQ(updates.size(), 1u) << c.update.name;
        EXPECT_EQ(updater::SelectUpdates(updates, installed).size(), c.selected ? 1u : 0u)
            << c.update.name;
    }

    // Two files of Updates naming one program: the first in listing order counts.
    const auto updates = updater::ProgramFilesOf(
        {File("QUAMSTRT", 12, 5), File("quamstrt.exe", 13, 0), File("Quaminpt", 1, 0)});
    EXPECT_EQ(Names(updater::SelectUpdates(updates, installed)),
              std::vector<std::string>{"Quaminpt"});
}
