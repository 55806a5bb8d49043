// The drawing routines on the platform screen, checked on its character grid and colours.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/message_panel.h"
#include "common/society_age.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/screen.h"

using namespace common;

namespace {

// Runs the drawing routines on the platform screen and reads the outcome back from its cells,
// pixels, colours, cursor and font. Each test gets a context from Make, which also starts a fresh
// cleared screen, calls a routine and checks both what it drew and the state it left behind, since
// later prints build on that. Rows and columns count from 1, and text comes back as one byte per
// cell in code page 437.
class Screen : public ::testing::Test {
protected:
    // A grid in the built-in font, cleared to 7 on 0.
    ScreenContext Make(Program p) {
        ScreenContext ctx(p);
        ctx.MainFont = platform::BuiltinFont(16);
        ctx.SmallFont = platform::BuiltinFont(10);
        ctx.ClockSecondsFont = platform::BuiltinFont(11);
        platform::SelectFont(ctx.MainFont);
        // The size is that of the font selected just before, so one character of MainFont fills
        // one grid cell.
        ctx.CellW = platform::FontCellWidth();
        ctx.CellH = platform::FontCellHeight();
        platform::InitScreen(ctx.CellW, ctx.CellH);
        platform::SetColour(7, 0);
        platform::ClearScreen();
        return ctx;
    }
    // Both ends are included: from 9 to 21 gives 13 characters.
    static std::string Cells(int row, int from, int to) {
        return platform::GridRowText(row).substr(from - 1, to - from + 1);
    }
    static int Back(int row, int col) { return platform::GridBack(row, col); }
    static int Fore(int row, int col) { return platform::GridFore(row, col); }
};

}  // namespace

TEST_F(Screen, BoxAsACharacterGrid) {
    ScreenContext ctx = Make(Program::QUAMBEG);
    DrawBox(ctx, 5, 10, 9, 20);
    // The box is 11 columns wide, so 20 - 10 - 1 = 9 line characters stand between the corners.
    // The blanks at columns 9 and 21 show that nothing spills over the sides.
    EXPECT_EQ(Cells(5, 9, 21), " \xDA" + std::string(9, '\xC4') + "\xBF ");
    for (int r = 6; r <= 8; ++r) EXPECT_EQ(Cells(r, 10, 20), "\xB3" + std::string(9, ' ') + "\xB3");
    EXPECT_EQ(Cells(9, 10, 20), "\xC0" + std::string(9, '\xC4') + "\xD9");
    EXPECT_EQ(Cells(10, 10, 20), std::string(11, ' '));

    DrawBox(ctx, 12, 10, 12, 20);  // one row: the bottom line over the top line
    EXPECT_EQ(Cells(12, 10, 11), "\xC0\xC4");
    DrawBoxEntry(ctx, 14, 10, 15, 11);  // two columns, no side rows between
    EXPECT_EQ(Cells(14, 10, 11), "\xDA\xBF");
    EXPECT_EQ(Cells(15, 10, 11), "\xC0\xD9");
    DrawBoxEntryDouble(ctx, 17, 30, 19, 33);
    EXPECT_EQ(Cells(17, 30, 33), "\xC9\xCD\xCD\xBB");
    EXPECT_EQ(Cells(18, 30, 33), "\xBA  \xBA");
    EXPECT_EQ(Cells(19, 30, 33), "\xC8\xCD\xCD\xBC");
}

// Five letters start at 41 - 2.5 = 38.5. The menu rounds that to the even 38; the entry program
// divides in whole numbers and gets 41 - 2 = 39.
TEST_F(Screen, CentredTextUnderEachRule) {
    ScreenContext menu = Make(Program::QUAMBEG);
    PrintCentred(menu, 12, "ABCDE");
    EXPECT_EQ(Cells(12, 38, 42), "ABCDE");
    ScreenContext entry = Make(Program::Quaminpt);
    PrintCentred(entry, 12, "ABCDE");
    EXPECT_EQ(Cells(12, 39, 43), "ABCDE");
    // An empty text still moves the cursor to the row and the centre column, so a following print
    // lands there.
    PrintCentred(entry, 14, "");
    EXPECT_EQ(platform::CursorRow(), 14);
    EXPECT_EQ(platform::CursorCol(), 41);
}

// What stays the same is the line itself; what differs per program is the state afterwards.
// Quamverw moves the cursor to row 2, column 1, the others leave it at 37 + 8 = 45, right behind
// the text.
TEST_F(Screen, HelpLineColoursAndEndings) {
    struct Case {
        Program program;
        int row, col, fg, bg;  // cursor and colours afterwards
    } cases[] = {
        {Program::Quamverw, 2, 1, 7, 0},  {Program::QUAMTCAB, 25, 45, 3, 0},
        {Program::QUAMSTRT, 25, 45, 0, 3}, {Program::DUPESCAN, 25, 45, 7, 0},
    };
    for (const Case& c : cases) {
        ScreenContext ctx = Make(c.program);
        platform::Locate(25, 1);
        // Fills the row first, so the blanks checked below prove that the help line wipes the old
        // text.
        platform::Print(std::string(80, 'x'));
        ShowHelpLine(ctx, "[ESC]Terug");
        EXPECT_EQ(Cells(25, 36, 45), " ESCTerug ");
        EXPECT_EQ(Cells(25, 1, 35), std::string(35, ' '));
        // The letters that stood in brackets get colour 3, the rest 7.
        for (int col = 37; col <= 39; ++col) EXPECT_EQ(Fore(25, col), 3);
        for (int col = 40; col <= 44; ++col) EXPECT_EQ(Fore(25, col), 7);
        EXPECT_EQ(Back(25, 40), 0);
        EXPECT_EQ(platform::CursorRow(), c.row) << ctx.Profile->name;
        EXPECT_EQ(platform::CursorCol(), c.col) << ctx.Profile->name;
        EXPECT_EQ(platform::ForeColour(), c.fg) << ctx.Profile->name;
        EXPECT_EQ(platform::BackColour(), c.bg) << ctx.Profile->name;
    }
}

// A bracket that is never closed keeps colour 3 to the end of the line and leaves it set. The 23
// visible characters run from column 30 to 52; column 44 is the blank before "Sorteren", still in
// 7.
TEST_F(Screen, HelpLineOpenBracketColoursTheRest) {
    ScreenContext ctx = Make(Program::Quamverw);
    ShowHelpLine(ctx, "Moment geduld. [Sorteren");
    EXPECT_EQ(Cells(25, 30, 52), "Moment geduld. Sorteren");
    EXPECT_EQ(Fore(25, 44), 7);
    EXPECT_EQ(Fore(25, 52), 3);
    EXPECT_EQ(platform::ForeColour(), 3);
    ShowHelpLine(ctx, "[]");
    EXPECT_EQ(Cells(25, 1, 80), std::string(80, ' '));
}

TEST_F(Screen, BodyFillsAndBackgrounds) {
    ScreenContext ctx = Make(Program::QUAMBEG);
    ShowHelpLine(ctx, "[F1]Help");
    // In spite of its name this fills rows 2 to 24 with the first colour and leaves the second as
    // the foreground. The top bar and the help line are not touched.
    FillRow(ctx, 8, 4);
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(Back(r, 1), 8) << r;
    EXPECT_EQ(Back(24, 80), 8);
    EXPECT_EQ(Cells(25, 38, 43), "F1Help");
    EXPECT_EQ(platform::ForeColour(), 4);

    DrawBackgroundPanels(ctx);
    // First and last row of each band: 2 to 9 in 4, 10 to 16 in 7, 17 to 24 in 1.
    const int rows[][2] = {{2, 4}, {9, 4}, {10, 7}, {16, 7}, {17, 1}, {24, 1}};
    for (auto [r, colour] : rows) EXPECT_EQ(Back(r, 40), colour) << r;
    EXPECT_EQ(Back(1, 40), 0);

    // The flag background gives the same bands whatever colours it is handed, and leaves the
    // top bar and the help line alone.
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::Print("Top");
    // Paints over the bands drawn above, or the checks below would pass on what was already there.
    FillRow(ctx, 8, 4);
    DrawFlagBackground(ctx, 3, 0);
    for (auto [r, colour] : rows) EXPECT_EQ(Back(r, 40), colour) << r;
    EXPECT_EQ(Cells(1, 1, 3), "Top");
    EXPECT_EQ(Cells(25, 38, 43), "F1Help");
    EXPECT_EQ(platform::ForeColour(), 1);
    EXPECT_EQ(platform::BackColour(), 1);
}

// Both programs have a frame in 1 around a field in 5. Only Quamsumm extends it down the sides, at
// columns 2 and 79; column 3 belongs to the field in either case.
TEST_F(Screen, StandardFramesPerProgram) {
    for (Program p : {Program::Quamverw, Program::Quamsumm}) {
        ScreenContext ctx = Make(p);
        DrawStandardFrames(ctx);
        const bool soapbox = p == Program::Quamsumm;
        EXPECT_EQ(Back(2, 40), 1);
        EXPECT_EQ(Back(24, 40), 1);
        EXPECT_EQ(Back(12, 40), 5);
        EXPECT_EQ(Back(12, 2), soapbox ? 1 : 5);
        EXPECT_EQ(Back(12, 79), soapbox ? 1 : 5);
        EXPECT_EQ(Back(12, 3), 5);
        EXPECT_EQ(Back(1, 40), 0);
        EXPECT_EQ(platform::ForeColour(), 5);
        EXPECT_EQ(platform::BackColour(), 5);
    }
}

TEST_F(Screen, FlagBarsAndBlocks) {
    ScreenContext ctx = Make(Program::Quamverw);
    // The badge lands one row up and one column left of the position given: three bars on rows 9
    // to 11, each 8 cells wide from column 4 to 11.
    ShowSocietyAgeBadge(ctx, 10, 5);
    const int colours[] = {4, 7, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Back(9 + i, 3), 0);
        for (int col = 4; col <= 11; ++col) EXPECT_EQ(Back(9 + i, col), colours[i]);
        EXPECT_EQ(Back(9 + i, 12), 0);
    }
    EXPECT_EQ(platform::ForeColour(), 3);
    EXPECT_EQ(platform::BackColour(), 9);

    ScreenContext soapbox = Make(Program::Quamsumm);
    // Unlike the bars, the block keeps its row and shifts only the column: from 70 to 69, with the
    // last blank at 75.
    DrawFlagBlock(soapbox, 7, 70);
    EXPECT_EQ(Back(7, 69), 4);
    EXPECT_EQ(Back(9, 75), 9);
    EXPECT_EQ(Back(9, 76), 0);  // seven blanks wide here
}

TEST_F(Screen, HaloCellsFramedOnTheGridMeasuredOnTheFont) {
    // With a font of larger cells selected, the framed halo still stands on the grid cells and
    // the measured one moves out to that font's cells.
    ScreenContext ctx = Make(Program::QUAMBEG);
    const platform::FontHandle big = platform::BuiltinFont(32);
    platform::SelectFont(big);
    const int bw = platform::FontCellWidth(), bh = platform::FontCellHeight();
    // The two sample pixels must lie well apart. With cells about twice as wide, 4 grid cells are
    // about 2 big ones, left of the band that starts at 3.9 big cells.
    ASSERT_GE(bw, 2 * ctx.CellW - 1);
    // Just inside the top-left of the band of box (3, 5)-(6, 20): column 3.9, row 1.95.
    auto inGrid = [&] { return platform::GetPixel(4 * ctx.CellW, 2 * ctx.CellH); };
    auto inBig = [&] { return platform::GetPixel(4 * bw, 2 * bh); };

    platform::SetColour(8, 8);
    DrawBoxHaloFramed(ctx, 3, 5, 6, 20);
    EXPECT_EQ(inGrid(), 8);
    EXPECT_NE(inBig(), 8);

    // Wipes the framed halo, so the checks that follow see only the pixels of the measured one.
    platform::SetColour(7, 0);
    platform::ClearScreen();
    platform::SetColour(8, 8);
    DrawBoxHalo(ctx, 3, 5, 6, 20);
    EXPECT_NE(inGrid(), 8);
    EXPECT_EQ(inBig(), 8);
}

// The red mark at column 24 is made of two cells with background 4 and a half block under them.
// That last cell needs both colours: 4 for the lower half, 7 for the upper.
TEST_F(Screen, MessagePanelOfTheLogProcessingProgram) {
    ScreenContext ctx = Make(Program::Quamverw);
    DrawMessagePanel(ctx);
    EXPECT_EQ(Back(9, 17), 0);
    EXPECT_EQ(Back(20, 64), 0);
    EXPECT_EQ(Cells(11, 19, 59), std::string(41, '\xC4'));
    EXPECT_EQ(Fore(11, 30), 8);
    for (int r = 13; r <= 17; ++r) EXPECT_EQ(Back(r, 22), 7) << r;
    EXPECT_EQ(Back(14, 24), 4);
    EXPECT_EQ(Back(15, 24), 4);
    EXPECT_EQ(Cells(16, 24, 24), "\xDC");
    EXPECT_EQ(Fore(16, 24), 4);
    EXPECT_EQ(Back(16, 24), 7);
    // The panel ends in the colours of the mark, not in text colours, so a caller has to set its
    // own before printing.
    EXPECT_EQ(platform::ForeColour(), 4);
    EXPECT_EQ(platform::BackColour(), 7);
}

// Here the mark is drawn with block characters, so its colour is in the foreground, where the
// panel above uses the background. This panel ends in 14 on 0, ready for a text.
TEST_F(Screen, MessagePanelOfTheMainMenu) {
    ScreenContext ctx = Make(Program::QUAMBEG);
    DrawMessagePanel(ctx);
    EXPECT_EQ(Cells(14, 16, 65), std::string(50, '\xC4'));
    EXPECT_EQ(Cells(17, 21, 21), "\xDB");
    EXPECT_EQ(Cells(18, 21, 21), "\xDB");
    EXPECT_EQ(Cells(19, 21, 21), "\xDC");
    EXPECT_EQ(Fore(17, 21), 4);
    EXPECT_EQ(Back(17, 21), 7);
    EXPECT_EQ(platform::ForeColour(), 14);
    EXPECT_EQ(platform::BackColour(), 0);
}

TEST_F(Screen, SocietyAgeFooterRestoresFontAndMode) {
    ScreenContext ctx = Make(Program::QUAMTLOG);
    // Starts from another font on purpose: the routine ends with MainFont selected, not with the
    // font the caller had.
    platform::SelectFont(ctx.ClockSecondsFont);
    ShowSocietyAge(ctx);  // the text log program's fixed position, row 22.3, column 70
    EXPECT_EQ(platform::CurrentFont(), ctx.MainFont);
    EXPECT_EQ(platform::CurrentPrintMode(), platform::PrintMode::Fill);
    EXPECT_EQ(platform::ForeColour(), 12);
    EXPECT_EQ(platform::BackColour(), 0);
    // find counts from 0. Column 70 is index 69, and a blank and two digits precede " jaar", which
    // gives 72. Row 22.3 is stored in grid row 22, the row in which its top edge falls.
    EXPECT_EQ(platform::GridRowText(22).find(" jaar"), 72u);  // " 80 jaar ORMIX" from column 70
}

TEST_F(Screen, PixelTextLandsInTheCellOfItsStart) {
    ScreenContext ctx = Make(Program::Quamverw);
    PrintAtCell(ctx, 3, 10, "PA3ABC");
    EXPECT_EQ(Cells(3, 10, 15), "PA3ABC");
    PrintCentredPixel(ctx, 5, "ABCD");  // (80 - 4) / 2 columns in the grid font
    // 38 columns stand free on the left, so the text begins in column 39.
    EXPECT_EQ(Cells(5, 39, 42), "ABCD");
}

TEST_F(Screen, CentredPixelTextRowsInPixels) {
    // A red blank shows where the text's top edge lands: row 1 at pixel 1 (not 0), row 2 at
    // CellH, and a row below 1 above the window with no clamp.
    ScreenContext ctx = Make(Program::Quamverw);
    // One blank centres at (80 - 1) / 2 = 39.5 columns and reaches to 40.5, so a sample at 40 is
    // half a cell from either side.
    const int x = 40 * ctx.CellW;  // inside the blank, which starts at 39.5 columns
    struct Case {
        float row;
        int firstRed;  // first pixel row painted; the one above it is not
    } cases[] = {{1, 1}, {2, ctx.CellH}, {3, 2 * ctx.CellH}};
    for (const Case& c : cases) {
        platform::SetColour(7, 0);
        // Removes the red of the previous row, which could otherwise be taken for the new one.
        platform::ClearScreen();
        platform::SetColour(15, 4);
        PrintCentredPixel(ctx, c.row, " ");
        EXPECT_EQ(platform::GetPixel(x, c.firstRed), 4) << c.row;
        EXPECT_NE(platform::GetPixel(x, c.firstRed - 1), 4) << c.row;
    }
    platform::SetColour(7, 0);
    platform::ClearScreen();
    platform::SetColour(15, 4);
    // Only the lower half of the blank is in the window. Held at pixel 1 instead, it would leave
    // pixel 0 unpainted and still cover the pixel just under CellH / 2, so the two checks together
    // rule out a clamp.
    PrintCentredPixel(ctx, 0.5f, " ");  // y = -CellH / 2
    EXPECT_EQ(platform::GetPixel(x, 0), 4);
    EXPECT_NE(platform::GetPixel(x, ctx.CellH / 2 + 1), 4);
}

TEST_F(Screen, TopBarClockDrawsOncePerSecond) {
    ::setenv("QUAM_CLOCK", "2026-02-14T12:30:00", 1);
    platform::InitClock();
    ScreenContext ctx = Make(Program::QUAMTCAB);
    // The clock draws when the second differs from LastClockSecond. The colour is set even when
    // nothing is drawn.
    ShowTopBarClock(ctx);  // second 0 equals the start value: nothing yet
    EXPECT_EQ(Cells(1, 73, 80), std::string(8, ' '));
    EXPECT_EQ(platform::ForeColour(), 23);

    platform::AdvanceVirtual(1.0);
    // Selects a different font so that the return to MainFont after drawing can be seen.
    platform::SelectFont(ctx.SmallFont);
    ShowTopBarClock(ctx);
    EXPECT_EQ(Cells(1, 73, 77), "12:30");
    EXPECT_EQ(Cells(1, 78, 80), ":01");
    EXPECT_EQ(ctx.LastClockSecond, 1);
    EXPECT_EQ(platform::CurrentFont(), ctx.MainFont);

    // Overwrites the hour and minutes, so a redraw would show as the time coming back.
    platform::Locate(1, 73);
    platform::Print("xxxxx");
    platform::SelectFont(ctx.SmallFont);
    // 1.0 + 0.5 = 1.5 s is still second 1, equal to LastClockSecond.
    platform::AdvanceVirtual(0.5);
    ShowTopBarClockProcessing(ctx);  // same second: nothing drawn, font left alone
    EXPECT_EQ(Cells(1, 73, 77), "xxxxx");
    EXPECT_EQ(platform::CurrentFont(), ctx.SmallFont);
    // As in the first call, the colours are set although no text was printed: a caller can't count
    // on its own colours surviving a clock call.
    EXPECT_EQ(platform::ForeColour(), 23);
    EXPECT_EQ(platform::BackColour(), 0);
}
