// Colour presets: the file's bytes, the step rule, and the switch engine per program.
#include <gtest/gtest.h>

#include "common/colour_preset.h"
#include "platform/fileops.h"
#include "platform/screen.h"
#include "scratch_folder.h"

using namespace common;

TEST(ColourSchemeLine, PrintZoneLayout) {
    // Each of the first three numbers fills a zone of 14 columns: \" 71\" is 3 characters plus 11
    // blanks, \" 1\" is 2 plus 12. Three zones make 42, and the last number with its blank and
    // line end adds 5, which gives 47.
    const std::string z11(11, ' '), z12(12, ' ');
    EXPECT_EQ(ColourSchemeLine({{71, 1, 1}, 1}),
              " 71" + z11 + " 1" + z12 + " 1" + z12 + " 1 \r\n");
    EXPECT_EQ(ColourSchemeLine({{71, 1, 1}, 1}).size(), 47u);
    const std::string seven = ColourSchemeLine({{20, 81, 131}, 7});
    // The zones start at columns 0, 14 and 28, each with a blank for the sign, so the digits stand
    // at 1, 15 and 29.
    EXPECT_EQ(seven.substr(1, 2), "20");
    EXPECT_EQ(seven.substr(15, 2), "81");
    EXPECT_EQ(seven.substr(29, 3), "131");
    EXPECT_EQ(seven.substr(42), " 7 \r\n");
    // A minus takes the place of the sign blank, so the width stays the same.
    EXPECT_EQ(ColourSchemeLine({{1, 2, 3}, -2}).substr(42), "-2 \r\n");
    EXPECT_EQ(ColourSchemeLine({{1, 2, 3}, 8.5}).substr(42), " 8.5 \r\n");
}

// Parsing gives no value when fewer than four numbers are found, so a caller must test the result
// before using it.
TEST(ColourSchemeLine, ReadsFourNumbersSeparatedByBlanksOrCommas) {
    auto s = ParseColourScheme(ColourSchemeLine({{20, 81, 131}, 7}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->colour.red, 20);
    EXPECT_EQ(s->colour.blue, 131);
    EXPECT_EQ(s->preset, 7);
    auto commas = ParseColourScheme("10,20,30,4.5\r\n");
    ASSERT_TRUE(commas);
    EXPECT_EQ(commas->colour.green, 20);
    EXPECT_EQ(commas->preset, 4.5);
    EXPECT_FALSE(ParseColourScheme(" 71  1 \r\n"));
    EXPECT_FALSE(ParseColourScheme(""));
}

// A step adds 1 to the preset. Beyond 20 it returns to 0 with the colour 21, 21, 21: 19.5 becomes
// 20.5 and wraps, while 19 becomes 20 and does not. A result such as 8.5 or -2 has no colour of
// its own, so the file's colour stays.
TEST(ColourStep, NextPresetAndWrapAround) {
    struct Case {
        Rgb colour;
        double preset;
        Rgb expectColour;
        double expectPreset;
    } cases[] = {
        {{0, 0, 0}, 0, {71, 1, 1}, 1},
        {{10, 20, 30}, 4, {1, 21, 105}, 5},     // the old colour plays no part
        {{1, 1, 1}, 19, {120, 105, 42}, 20},
        {{1, 1, 1}, 20, {21, 21, 21}, 0},
        {{1, 1, 1}, 25, {21, 21, 21}, 0},
        {{10, 20, 30}, -3, {10, 20, 30}, -2},   // no preset matches: the file's own colour
        {{10, 20, 30}, 7.5, {10, 20, 30}, 8.5},
        {{10, 20, 30}, 19.5, {21, 21, 21}, 0},
    };
    for (const Case& c : cases) {
        ColourScheme next = StepColourScheme({c.colour, c.preset});
        EXPECT_EQ(next.preset, c.expectPreset) << c.preset;
        EXPECT_EQ(next.colour.red, c.expectColour.red) << c.preset;
        EXPECT_EQ(next.colour.green, c.expectColour.green) << c.preset;
        EXPECT_EQ(next.colour.blue, c.expectColour.blue) << c.preset;
    }
}

// The palette belongs to the platform layer and outlives a test, so it is reset each time. The
// base SetUp runs first to prepare the scratch folder.
class ColourSwitch : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        platform::InitScreen(8, 16);
        platform::ResetPalette();
    }
};

TEST_F(ColourSwitch, FirstSwitchCreatesTheFileAndSetsEntryFive) {
    ScreenContext ctx(Program::Quamverw);
    CycleColourScheme(ctx);
    EXPECT_EQ(platform::ReadWholeFile("temp/Kleurnre"), ColourSchemeLine({{71, 1, 1}, 1}));
    // The entry is one number of red, green and blue bytes: 71, 1, 1 is 47 01 01 in hexadecimal.
    EXPECT_EQ(platform::PaletteEntry(5), 0x470101u);
    // The first switch left preset 1. Nineteen more reach 20 and the twentieth wraps to 0, whose
    // colour 21, 21, 21 is 151515.
    for (int i = 0; i < 20; ++i) CycleColourScheme(ctx);
    EXPECT_EQ(ParseColourScheme(platform::ReadWholeFile("temp/Kleurnre"))->preset, 0);
    EXPECT_EQ(platform::PaletteEntry(5), 0x151515u);
}

TEST_F(ColourSwitch, EachProgramKeepsItsOwnFile) {
    struct Case {
        Program program;
        const char* file;
    } cases[] = {{Program::Quamverw, "temp/Kleurnre"}, {Program::QUAMBEG, "temp/Kleurnrp"},
                 {Program::QUAM, "temp/Kleurnra"},     {Program::QUAMSTRT, "temp/Kleurnrn"},
                 {Program::QUAMWIJZ, "temp/Kleurnrn"}, {Program::QUAMTCAB, "temp/Kleurnrh"},
                 {Program::Quamsumm, "temp/Kleurnrd"}, {Program::QUAMADIF, "temp/Kleurnrg"},
                 {Program::QUAMTLOG, "temp/Kleurnri"}};
    for (const Case& c : cases) {
        // Two of the programs share Kleurnrn. Without emptying the folder, the file left by the
        // first would let the second pass without writing anything.
        std::filesystem::remove_all("temp");
        std::filesystem::create_directory("temp");
        ScreenContext ctx(c.program);
        CycleColourSchemeWith(ctx, *ctx.Profile->colour);
        EXPECT_TRUE(platform::FileExists(c.file)) << ctx.Profile->name;
    }
}

// The second context has made no switch itself; it reaches preset 2 because it reads the 1 that
// the other program stored.
TEST_F(ColourSwitch, ProgramsSharingAFileContinueEachOthersCycle) {
    ScreenContext newContest(Program::QUAMSTRT), baseData(Program::QUAMWIJZ);
    CycleColourSchemeWith(newContest, *newContest.Profile->colour);
    CycleColourSchemeWith(baseData, *baseData.Profile->colour);
    EXPECT_EQ(ParseColourScheme(platform::ReadWholeFile("temp/Kleurnrn"))->preset, 2);
}

TEST_F(ColourSwitch, BaseDataKeepsTheNumberWhole) {
    platform::WriteWholeFile("temp/Kleurnrn", ColourSchemeLine({{10, 20, 30}, 7.5}));
    ScreenContext newContest(Program::QUAMSTRT), baseData(Program::QUAMWIJZ);
    // 7.5 read as the whole number 8 steps to preset 9; as a real it steps to 8.5.
    EXPECT_EQ(CycleColourSchemeWith(baseData, colour_files::BaseData).preset, 9);
    // The switch above has stored preset 9, so the file is put back before the other program reads
    // it.
    platform::WriteWholeFile("temp/Kleurnrn", ColourSchemeLine({{10, 20, 30}, 7.5}));
    ColourScheme real = CycleColourSchemeWith(newContest, colour_files::NewContest);
    EXPECT_EQ(real.preset, 8.5);
    // Preset 8.5 matches no table entry, so the colour from the file is applied: 10, 20, 30 is 0A
    // 14 1E.
    EXPECT_EQ(platform::PaletteEntry(5), 0x0A141Eu);
}

TEST_F(ColourSwitch, MainMenuStepsOnFromTheStartUpPreset) {
    ScreenContext ctx(Program::QUAMBEG);
    // Blue 56 is 38 in hexadecimal, the value expected in the palette below.
    platform::WriteWholeFile("temp/Kleurnrp", ColourSchemeLine({{0, 0, 56}, 4}));
    ASSERT_TRUE(ApplyColourSchemeFile(ctx, colour_files::MainMenu));
    EXPECT_EQ(ctx.ColourPreset, 4);
    EXPECT_EQ(platform::PaletteEntry(5), 0x000038u);
    platform::DeleteFile("temp/Kleurnrp");  // gone meanwhile: steps on from 4
    CycleColourScheme(ctx);
    EXPECT_EQ(ctx.ColourPreset, 5);
    // The switch writes the deleted file again, so the next one can read its preset from there.
    EXPECT_EQ(ParseColourScheme(platform::ReadWholeFile("temp/Kleurnrp"))->preset, 5);
}

TEST_F(ColourSwitch, StartUpKeepsTheStartColourWithoutAUsableFile) {
    ScreenContext ctx(Program::QUAMADIF);
    const auto before = platform::PaletteEntry(5);
    EXPECT_FALSE(ApplyColourSchemeFile(ctx, colour_files::Adif));
    // One number where four are needed: the file exists but cannot be used, and must be treated
    // like a missing one.
    platform::WriteWholeFile("temp/Kleurnrg", " 12 ");
    EXPECT_FALSE(ApplyColourSchemeFile(ctx, colour_files::Adif));
    EXPECT_EQ(platform::PaletteEntry(5), before);
    // A switch over an unusable file starts afresh at preset 1.
    EXPECT_EQ(CycleColourSchemeWith(ctx, colour_files::Adif).preset, 1);
}

// The second colour has a file of its own and sets entry 6 instead of 5. With no file yet it
// starts at preset 1, like the first colour.
TEST_F(ColourSwitch, EntryProgramKeepsOneFilePerPaletteEntry) {
    ScreenContext ctx(Program::Quaminpt);
    CycleColourSchemeWith(ctx, *ctx.Profile->colour2);
    EXPECT_TRUE(platform::FileExists("temp/Kleurnrz"));
    EXPECT_EQ(platform::PaletteEntry(6), 0x470101u);
}

// Kleurnre is the file of Quamverw; its absence shows that a switch in these programs does not
// fall back on that one.
TEST_F(ColourSwitch, ReadOnlyProgramsNeverSwitch) {
    for (Program p : {Program::BONUSMRK, Program::DUPESCAN}) {
        ScreenContext ctx(p);
        CycleColourScheme(ctx);
        EXPECT_FALSE(platform::FileExists("temp/Kleurnre"));
    }
}
