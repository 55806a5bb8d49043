// The first start on a PC: folders, per-PC settings, the marker, the width dialog, the way on to
// the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "e2e.h"
#include <cctype>
#include "settings_fixture.h"

namespace {

namespace fs = std::filesystem;

int EntriesNamed(const std::string& dir, const std::string& name) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (std::ranges::equal(e.path().filename().string(), name, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            ++n;
    return n;
}

TEST(SettingsFirstRun, WidthDialogThenSettingsScreenThenMainMenu) {
    e2e::Sandbox box({"QUAM"});
    fs::create_directories(box.Path("Inifiles"));
    settings_test::AddProgram(box, "QUAMBEG");
    const auto r = box.Run("QUAM", {"dump width", "key F1", "wait 0.1", "dump width15", "key ENTER",
                                    "wait 0.1", "dump screen", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;

    for (const char* folder : {"QUAMCabr", "Temp", "Files", "Updates", "Dataquam"}) {
        EXPECT_EQ(EntriesNamed(box.Dir(), folder), 1) << folder;
        EXPECT_TRUE(fs::is_directory(box.Path(folder))) << folder;
    }
    EXPECT_EQ(box.Read("Inifiles/Datadir.ini"), "Dataquam\r\n");
    EXPECT_EQ(box.Read("Temp/QUA9tlx.ini"), "02-14-2026\r\n");
    // Confirmed at 15, loaded at 16 (the settings program's floor), stored so by ENTER.
    EXPECT_EQ(box.Read("Inifiles/Fontnr.ini"), " 16\r\n 10 \r\n 10 \r\n");
    EXPECT_FALSE(box.Exists("Inifiles/Compsvnr.ini"));

    // The empty Fontnr.ini of the first opening holds no size: the one in force is shown.
    EXPECT_NE(box.DumpRow("width", 11).find("Lettergrootte is nu 16 punts"), std::string::npos);
    EXPECT_NE(box.DumpRow("width15", 11).find("Lettergrootte is nu 15 punts"), std::string::npos);
    // No font chosen yet: this program's own default, not the main menu's.
    EXPECT_NE(box.DumpRow("width", 14).find("Gebruikte font is LiberationMB.ttf."), std::string::npos);
    EXPECT_NE(box.DumpRow("screen", 1).find("Instellingen voor QUAM contest"), std::string::npos);
    EXPECT_EQ(box.DumpRow("screen", 1).substr(1, 14), "Za 14 Feb 2026");
    EXPECT_EQ(box.Record(), std::vector<std::string>{"start QUAMBEG"});
}

TEST(SettingsFirstRun, WidthStepsStayWithinLimits) {
    const struct {
        const char* stored;
        const char* key;
        const char* written;
    } cases[] = {
        {"50", "key F5", "50"},       {"15", "key F1", "15"},         {"15", "key F5", " 16"},
        {"17", "key A", " 17"},       {"20", "key F1", " 19"},        {"20", "dclick 16 47", " 21"},
        {"20", "dclick 16 34", " 19"}, {"20", "click 16 47", "20"},
        // No size stored yet: the steps start from the 16 in force.
        {"", "key F5", " 17"},        {"", "key F1", " 15"},
    };
    for (const auto& c : cases) {
        e2e::Sandbox box({"QUAM"});
        box.Write("Inifiles/Fontnr.ini", std::string(c.stored) + "\r\n 30 \r\n 40 \r\n");
        box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
        // The marker is absent, so the restart after the step comes back to the dialog.
        const auto r = box.Run("QUAM", {"wait 0.1", c.key});
        EXPECT_EQ(r.status, 3) << c.stored << c.key;
        EXPECT_EQ(box.Read("Inifiles/Fontnr.ini"), std::string(c.written) + "\r\n 30 \r\n 40 \r\n")
            << c.stored << " " << c.key;
        EXPECT_FALSE(box.Exists("Temp/QUA9tlx.ini"));
    }
}

TEST(SettingsFirstRun, EscConfirmsLikeEnterAndKeepsTheSizeText) {
    e2e::Sandbox box({"QUAM"});
    box.Write("Inifiles/Fontnr.ini", "17\r\n 30 \r\n 40 \r\n");
    box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    const auto r = box.Run("QUAM", {"key ESC", "wait 0.1", "dump after"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(box.Read("Inifiles/Fontnr.ini"), "17\r\n 30 \r\n 40 \r\n");
    EXPECT_EQ(box.Read("Temp/QUA9tlx.ini"), "02-14-2026\r\n");
    EXPECT_NE(box.DumpRow("after", 1).find("Instellingen voor QUAM contest"), std::string::npos);
}

}  // namespace
