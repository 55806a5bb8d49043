// The list editors' EGA colour scheme and heart, their boxes and delete panel, and the
// single-font set-up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/boxes.h"
#include "common/colour_preset.h"
#include "common/message_panel.h"
#include "common/screen_fonts.h"
#include "list_fixture.h"
#include "platform/fileops.h"
#include "platform/window.h"

using namespace common;

TEST(EgaColourScheme, StepsThroughTheTableAndKeepsOddSteps) {
    struct Case {
        EgaColourScheme from;
        int colour, constant;
        // A step is raised by 1 and looked up in the table: 15 gives 16 with colour 8. A fraction
        // is raised too, 2.5 to 3.5; both are exact in binary, so the plain equality check below
        // holds.
        float step;
    } cases[] = {
        {{0, 0, 0}, 16, 1, 1},      // no file: step 1, EGA 16
        {{8, 1, 15}, 8, 1, 16},
        {{8, 1, 16}, 33, 1, 0},     // past the last step back to the first
        {{8, 1, 40}, 33, 1, 0},
        {{7, 3, 2.5f}, 7, 3, 3.5f},  // no step of the table: colour and constant as read
        {{7, 3, -4}, 7, 3, -3},
    };
    for (const Case& c : cases) {
        const EgaColourScheme next = StepEgaColourScheme(c.from);
        EXPECT_EQ(next.colour, c.colour) << c.from.step;
        EXPECT_EQ(next.constant, c.constant) << c.from.step;
        EXPECT_EQ(next.step, c.step) << c.from.step;
    }
}

TEST(EgaColourScheme, FileLineAndWhatCountsAsAScheme) {
    // Each of the first two numbers fills 14 places: " 16" is 3 characters plus 11 blanks, " 1" is
    // 2 plus 12. The step therefore starts at position 28, which is where the next check cuts the
    // line.
    EXPECT_EQ(EgaColourSchemeLine({16, 1, 1}),
              " 16" + std::string(11, ' ') + " 1" + std::string(12, ' ') + " 1 \r\n");
    EXPECT_EQ(EgaColourSchemeLine({7, 3, 3.5f}).substr(28), " 3.5 \r\n");
    auto back = ParseEgaColourScheme(EgaColourSchemeLine({41, 1, 10}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colour, 41);
    EXPECT_EQ(back->step, 10);
    EXPECT_TRUE(ParseEgaColourScheme("9,1,15"));
    // Fewer than three numbers, or a colour no 16-bit number holds: no scheme at all.
    EXPECT_FALSE(ParseEgaColourScheme(" 16  1 \r\n"));
    EXPECT_FALSE(ParseEgaColourScheme(""));
    // 99999 is above 32767, the largest value of a signed 16-bit number.
    EXPECT_FALSE(ParseEgaColourScheme("99999 1 1"));
}

class EgaSwitch : public ListEditorScreen {};

TEST_F(EgaSwitch, EachEditorStartsFromItsDefaultAndKeepsItsOwnFile) {
    SetEgaStartPalette(colour_files::IndexEditor);
    EXPECT_EQ(platform::PaletteEntry(1), platform::EgaColour(8));
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(17));
    EXPECT_FALSE(ApplyEgaColourSchemeFile(colour_files::IndexEditor));
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(17));

    CycleColourSchemeEga(ctx_);
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(16));
    // With no file to read, the switch starts from step 0, so it arrives at step 1 with colour 16
    // and saves that at once.
    EXPECT_EQ(platform::ReadWholeFile("temp/Kleurinl"), EgaColourSchemeLine({16, 1, 1}));

    ScreenContext provinces(Program::REGIOLST);
    SetEgaStartPalette(colour_files::ProvinceEditor);
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(1));
    // Two switches go from no file to step 1 and then to step 2, colour 24; the second gets there
    // by building on what the first saved. The index editor's file must stay at step 1 meanwhile.
    CycleColourSchemeEga(provinces);
    CycleColourSchemeEga(provinces);
    EXPECT_EQ(platform::ReadWholeFile("temp/Kleurinq"), EgaColourSchemeLine({24, 1, 2}));
    EXPECT_EQ(platform::ReadWholeFile("temp/Kleurinl"), EgaColourSchemeLine({16, 1, 1}));

    // The next start takes the colour from the file; an unusable file leaves the default.
    SetEgaStartPalette(colour_files::IndexEditor);
    EXPECT_TRUE(ApplyEgaColourSchemeFile(colour_files::IndexEditor));
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(16));
    // One number where three are needed: the line is refused as a whole, so its 16 is not used and
    // entry 5 stays at the default 17.
    platform::WriteWholeFile("temp/Kleurinl", " 16 \r\n");
    SetEgaStartPalette(colour_files::IndexEditor);
    EXPECT_FALSE(ApplyEgaColourSchemeFile(colour_files::IndexEditor));
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(17));
    // ... and the switch starts afresh over it.
    CycleColourSchemeEga(ctx_);
    EXPECT_EQ(platform::ReadWholeFile("temp/Kleurinl"), EgaColourSchemeLine({16, 1, 1}));
}

TEST_F(EgaSwitch, AFileThatCannotBeWrittenOnlyLosesTheChoice) {
    // Without the folder the choice can't be saved. The switch must still recolour the screen,
    // throw nothing and not create the folder itself.
    std::filesystem::remove_all("temp");
    EXPECT_NO_THROW(CycleColourSchemeEga(ctx_));
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(16));
    EXPECT_FALSE(std::filesystem::exists("temp"));
}

TEST_F(EgaSwitch, HeartLightsUnderThePointerAndADoubleClickSteps) {
    // Starts at -1 so that the 0 checked after the call must have been set by it.
    float took = -1;
    ColourSwitchHotspotHeart(ctx_, took);
    EXPECT_EQ(took, 0);  // nothing waiting: the state stays

    Script({"move 1 71", "move 3 3", "click 1 69", "wait 0.5", "dclick 1 68"});
    auto nextEvent = [&] {
        // The call leaves 0 in took while no event has come, so it is repeated until one is
        // handled. The loop has no other end: each use needs one more event left in the script.
        do ColourSwitchHotspotHeart(ctx_, took);
        while (took == 0);
    };
    nextEvent();
    // Character 3 is the heart in code page 437. The pointer is at column 71, two columns to its
    // right, and still lights it.
    EXPECT_EQ(platform::GridChar(1, 69), 3);
    EXPECT_EQ(platform::GridFore(1, 69), 14);
    EXPECT_EQ(platform::GridBack(1, 69), 4);
    nextEvent();
    EXPECT_EQ(ctx_.MouseRow, 3);
    EXPECT_EQ(platform::GridFore(1, 69), 3);
    EXPECT_EQ(platform::GridBack(1, 69), 0);

    const auto before = platform::PaletteEntry(5);
    nextEvent();  // a single click: no second press within 0.3 s
    EXPECT_EQ(platform::PaletteEntry(5), before);
    EXPECT_FALSE(platform::FileExists("temp/Kleurinl"));
    nextEvent();  // the double click
    EXPECT_EQ(platform::PaletteEntry(5), platform::EgaColour(16));
    EXPECT_TRUE(platform::FileExists("temp/Kleurinl"));
}

class ListBoxes : public ListEditorScreen {};

TEST_F(ListBoxes, FramesPanelsAndTheBodyArea) {
    platform::SetColour(8, 0);
    // The arguments are top row, left column, bottom row and right column: rows 3 to 4, columns 4
    // to 6, so position 3 of the row string is the left corner. With no row in between there are
    // no side pieces to draw.
    DrawBoxSingleLine(ctx_, 3, 4, 4, 6);  // two rows: top and bottom line only
    EXPECT_EQ(Row(3).substr(3, 3), "\xDA\xC4\xBF");
    EXPECT_EQ(Row(4).substr(3, 3), "\xC0\xC4\xD9");
    DrawBoxDoubleLine(ctx_, 6, 10, 8, 11);  // two columns: corners and sides
    EXPECT_EQ(Row(6).substr(9, 2), "\xC9\xBB");
    EXPECT_EQ(Row(7).substr(9, 2), "\xBA\xBA");
    EXPECT_EQ(Row(8).substr(9, 2), "\xC8\xBC");

    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::Print("top bar");
    // The text on row 1 must survive, while row 2, column 1 and row 24, column 80 mark the ends of
    // the painted area. Colour 5 is left as both foreground and background, so a caller has to set
    // a colour before its text can be seen.
    PaintBodyArea(ctx_);
    EXPECT_EQ(Row(1).substr(0, 7), "top bar");
    EXPECT_EQ(platform::GridBack(2, 1), 5);
    EXPECT_EQ(platform::GridBack(24, 80), 5);
    EXPECT_EQ(platform::GridFore(12, 40), 5);
    EXPECT_EQ(platform::ForeColour(), 5);
    EXPECT_EQ(platform::BackColour(), 5);
    EXPECT_EQ(Row(23).substr(0, 1), "\xB3");  // nothing scrolled up

    DrawMessagePanelDelete(ctx_);
    // This cell lies outside the panel, whose corner is at row 11, column 12, and so keeps the
    // body colour.
    EXPECT_EQ(platform::GridBack(10, 10), 5);
    EXPECT_EQ(platform::GridChar(11, 12), 0xDA);
    EXPECT_EQ(platform::GridFore(11, 12), 8);
    EXPECT_EQ(platform::GridBack(12, 30), 0);
    EXPECT_EQ(Row(13).substr(13, 54), std::string(54, '\xC4'));
    EXPECT_EQ(platform::GridBack(17, 20), 7);
    EXPECT_EQ(platform::GridChar(17, 21), 0xDB);
    EXPECT_EQ(platform::GridChar(19, 21), 0xDC);
    EXPECT_EQ(platform::GridFore(19, 21), 4);
    EXPECT_EQ(platform::ForeColour(), 15);
    EXPECT_EQ(platform::BackColour(), 0);
}

class SingleFont : public ListEditorScreen {};

TEST_F(SingleFont, FloorOfFifteenTextScreenAndAnInertCloseButton) {
    std::filesystem::create_directories("Inifiles");
    std::filesystem::create_directories("Fonts");
    std::filesystem::copy_file(std::string(QUAM_PROGRAM_DIR) + "/Fonts/Lucon.ttf", "Fonts/Lucon.ttf");
    struct Case {
        // The three lines are size, x and y; nullptr means no file. A size under 15, or one that
        // is no number, becomes 15, while the position in the same file still counts: "12" with 40
        // and 50 gives size 15 at 40, 50.
        const char* settings;
        double size;
        int x, y;
    } cases[] = {
        {nullptr, 15, 10, 10},
        {"12\r\n 40 \r\n 50 \r\n", 15, 40, 50},
        {"x\r\n 40 \r\n 50 \r\n", 15, 40, 50},
        {"15.5\r\n 40 \r\n 50 \r\n", 15.5, 40, 50},
        {"22\r\n 7 \r\n 9 \r\n", 22, 7, 9},
    };
    for (const Case& c : cases) {
        if (c.settings)
            platform::WriteWholeFile("Inifiles/Fontnr.ini", c.settings);
        else
            std::filesystem::remove("Inifiles/Fontnr.ini");
        // A new context for each case, so the CellW and CellH that the window size is checked
        // against come from this case's font size.
        ScreenContext ctx(Program::INDEXEN);
        const FontSetupResult r = SetupScreenFontSingle(ctx);
        EXPECT_EQ(r.base, c.size) << (c.settings ? c.settings : "none");
        EXPECT_EQ(r.fontName, "Lucon.ttf");
        EXPECT_EQ(platform::WindowX(), c.x);
        EXPECT_EQ(platform::WindowY(), c.y);
        EXPECT_TRUE(platform::IsTextScreen());
        EXPECT_EQ(platform::ScreenWidth(), 80 * ctx.CellW);
        EXPECT_EQ(platform::ScreenHeight(), 25 * ctx.CellH);
        EXPECT_TRUE(platform::CloseBlocked());
    }
}
