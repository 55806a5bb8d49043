// The per-PC settings files.
#include <gtest/gtest.h>

#include "common/links.h"
#include "common/settings_files.h"
#include "platform/errors.h"
#include "scratch.h"

using namespace common;

using SettingsFiles = ScratchFolder;

TEST_F(SettingsFiles, FontSettingsAreWrittenAsNumberTexts) {
    // The size is written as the text it is given, while the two numbers get a blank behind them
    // and a sign place in front: a blank for 120, the minus for -8.
    WriteFontSettings(FontSizeText(20), 120, 45);
    EXPECT_EQ(Get("Inifiles/Fontnr.ini"), " 20\r\n 120 \r\n 45 \r\n");
    WriteFontSettings("", -8, 0);
    EXPECT_EQ(Get("Inifiles/Fontnr.ini"), "\r\n-8 \r\n 0 \r\n");
    // Sizes are held between 15 and 50. A replaced value comes back without the leading blank, so
    // 51 gives "50" where 50 itself gives " 50".
    EXPECT_EQ(FontSizeText(14), "15");
    EXPECT_EQ(FontSizeText(51), "50");
    EXPECT_EQ(FontSizeText(50), " 50");
}

TEST_F(SettingsFiles, FontSettingsReadBackOrCountAsAbsent) {
    struct Case {
        const char* file;  // nullptr: no file
        bool present;
        const char* text;
        double size;
        int x, y;
    };
    // All three lines are needed: a missing third line or a position of 99999 makes the whole
    // setting absent, with every figure 0. A poor size does not: "72" keeps its text but counts as
    // 50, and "groot" counts as 0.
    for (Case c : {Case{" 20 \r\n 120 \r\n 45 \r\n", true, "20", 20, 120, 45},
                   {"16\r\n-8 \r\n 3 \r\n", true, "16", 16, -8, 3},
                   {"\r\n 10 \r\n 10 \r\n", true, "", 0, 10, 10},  // caller's floor applies
                   {" 72 \r\n 1 \r\n 2 \r\n", true, "72", 50, 1, 2},
                   {"groot\r\n 1 \r\n 2 \r\n", true, "groot", 0, 1, 2},
                   {nullptr, false, "", 0, 0, 0},
                   {"", false, "", 0, 0, 0},
                   {" 20 \r\n 120 \r\n", false, "", 0, 0, 0},
                   {" 20 \r\n 99999 \r\n 1 \r\n", false, "", 0, 0, 0}}) {
        // Clears the previous case's file, so the case without one really finds none.
        std::filesystem::remove("Inifiles/Fontnr.ini");
        if (c.file) Put("Inifiles/Fontnr.ini", c.file);
        FontSettings s = ReadFontSettings();
        // A null pointer cannot be turned into a string, so the case without a file gets a label
        // of its own.
        std::string label = c.file ? c.file : "(none)";
        EXPECT_EQ(s.present, c.present) << label;
        EXPECT_EQ(s.sizeText, c.text) << label;
        EXPECT_EQ(s.size, c.size) << label;
        EXPECT_EQ(s.x, c.x) << label;
        EXPECT_EQ(s.y, c.y) << label;
    }
}

TEST_F(SettingsFiles, DataFolderLosesItsTrailingSeparatorAndBlankMeansDataquam) {
    // Only a missing file gives no value; an empty one already means Dataquam.
    EXPECT_FALSE(ReadDataFolderSetting().has_value());
    struct Case {
        const char* file;
        const char* folder;
    };
    // The separator is removed before the blank check, so a lone backslash ends as Dataquam. An
    // unquoted comma ends the value, while quotes are stripped and keep the blank inside.
    for (Case c : {Case{"Dataquam\r\n", "Dataquam"}, {"K:\\QUAM\\\r\n", "K:\\QUAM"}, {"Data/\r\n", "Data"},
                   {"\\\r\n", "Dataquam"}, {"  \r\n", "Dataquam"}, {"", "Dataquam"},
                   {"Mijn,map\r\n", "Mijn"}, {"\"K:\\Con test\"\r\n", "K:\\Con test"}}) {
        Put("Inifiles/Datadir.ini", c.file);
        EXPECT_EQ(ReadDataFolderSetting().value_or("(none)"), c.folder) << c.file;
    }
    WriteDataFolderSetting("K:\\QUAM");
    EXPECT_EQ(Get("Inifiles/Datadir.ini"), "K:\\QUAM\r\n");
    // The prefix puts back the separator that reading removes, so the two together do not double
    // it.
    EXPECT_EQ(DataFolderPrefix("K:\\QUAM"), "K:\\QUAM\\");
}

TEST_F(SettingsFiles, FontChoiceAndWorkstationNumber) {
    EXPECT_FALSE(ReadFontChoice().has_value());
    WriteFontChoice("LiberationMB.ttf");
    EXPECT_EQ(Get("Inifiles/fontkeus.ini"), "LiberationMB.ttf\r\n");
    EXPECT_EQ(ReadFontChoice().value_or(""), "LiberationMB.ttf");
    // An empty file counts as no choice here, unlike the data folder, which falls back to a
    // default name.
    Put("Inifiles/fontkeus.ini", "");
    EXPECT_FALSE(ReadFontChoice().has_value());

    EXPECT_FALSE(ReadWorkstationNumber().has_value());
    WriteWorkstationNumber("B");
    EXPECT_EQ(Get("Inifiles/Compsvnr.ini"), "B\r\n");
    EXPECT_EQ(ReadWorkstationNumber().value_or(""), "B");
    // An empty number is stored by deleting the file, so that the next read gives no value.
    WriteWorkstationNumber("");
    EXPECT_FALSE(Exists("Inifiles/Compsvnr.ini"));
    WriteWorkstationNumber("");  // nothing to delete is no error
}

TEST_F(SettingsFiles, LinksTakeTheLinesPresentAndPlaceholdersForTheRest) {
    EXPECT_EQ(ReadLinks().CommitteeMailAddress, "log@quam.example");
    // Lines count by position: the empty second line leaves the contest host at its placeholder
    // without moving the later ones up, and the fourth loses its surrounding blanks.
    Put("Inifiles/Links.ini", "ormix.test\r\n\r\nmaker@ormix.test\r\n  logs@quam.test \r\n");
    const Links l = ReadLinks();
    EXPECT_EQ(l.SocietySiteHost, "ormix.test");
    EXPECT_EQ(l.ContestSiteHost, "quam.example");
    EXPECT_EQ(l.CommitteeMailAddress, "logs@quam.test");
    // With only three lines the fourth is missing, so the mail address falls back to its
    // placeholder.
    Put("Inifiles/Links.ini", "a\r\nb\r\nc\r\n");
    EXPECT_EQ(ReadLinks().CommitteeMailAddress, "log@quam.example");
}
