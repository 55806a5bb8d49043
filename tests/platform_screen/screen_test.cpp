// The screen model without a window: rounding of pixel positions, the cursor, print modes,
// the text grid the dumps show, palettes, pages and shapes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/dump.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/runtime.h"
#include "platform/screen.h"

using namespace platform;

namespace {

struct Screen : ::testing::Test {
    void SetUp() override {
        ResetRunTime();
        SelectFont(BuiltinFont(16));
        InitScreen(10, 20);  // a grid of 10 x 20 pixel cells, whatever the font
        SetColour(7, 0);
    }
    int CountColour(int colour) {
        int n = 0;
        for (int i = 0; i < ScreenWidth() * ScreenHeight(); ++i) n += ScreenPixels()[i] == colour;
        return n;
    }
};

TEST(Rounding, HalfGoesToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{0.5, 0},    {1.5, 2},  {2.5, 2},    {-0.5, 0},
                                            {-1.5, -2},  {310.5, 310}, {311.5, 312}, {689.6, 690},
                                            {689.4, 689}, {426.0, 426}};
    for (auto [v, want] : cases) EXPECT_EQ(RoundHalfEven(v), want) << v;
}

TEST_F(Screen, PixelTextIsRecordedFromTheCellOfItsRoundedStart) {
    // x 689.5 rounds to 690 (column 70), 688.5 to 688 (column 69); y 419.5 to 420 (row 22).
    PrintAtPixel(689.5, 419.5, "AB");
    PrintAtPixel(688.5, 418.5, "C");
    EXPECT_EQ(GridChar(22, 70), 'A');
    EXPECT_EQ(GridChar(22, 71), 'B');  // one character per cell, whatever the font's width
    EXPECT_EQ(GridChar(21, 69), 'C');
    // A text starting left of the screen keeps only the characters that land on it.
    PrintAtPixel(-15, 0, "xyz");
    EXPECT_EQ(GridChar(1, 1), 'z');
}

TEST_F(Screen, CursorPrintingWrapsLateAndNeverScrolls) {
    InitScreen(FontCellWidth(), FontCellHeight());  // cursor cells are the grid cells
    Locate(3, 79);
    Print("ab");
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(CursorCol(), 80);  // the wrap waits for the next character
    Print("c");
    EXPECT_EQ(GridRowText(3).substr(78), "ab");
    EXPECT_EQ(GridChar(4, 1), 'c');
    EXPECT_EQ(CursorCol(), 2);

    Locate(25, 1);
    PrintLine("last");
    EXPECT_EQ(CursorRow(), 25);  // no scrolling
    EXPECT_EQ(GridRowText(24).substr(0, 4), "    ");
    Print("x");
    EXPECT_EQ(GridChar(25, 1), 'x');

    Locate(30, 90);  // outside the grid: clipped silently
    Print("lost");
    Locate(0, 0);
    Print("z");
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(GridRowText(r).find("lost"), std::string::npos);
}

TEST_F(Screen, KeepModeDrawsOnlyGlyphsAndKeepsTheCell) {
    InitScreen(FontCellWidth(), FontCellHeight());
    SetColour(14, 4);
    Locate(1, 1);
    Print("AB");
    SetPrintMode(PrintMode::Keep);
    SetColour(9, 2);
    Locate(1, 1);
    Print(" ");  // a blank in keep mode changes nothing
    EXPECT_EQ(GridChar(1, 1), 'A');
    EXPECT_EQ(CountColour(2), 0);  // no background painted
    Print("X");
    EXPECT_EQ(GridChar(1, 2), 'X');
    EXPECT_EQ(GridFore(1, 2), 9);
    EXPECT_EQ(GridBack(1, 2), 4);
    EXPECT_GT(CountColour(9), 0);

    SetPrintMode(PrintMode::Fill);
    Locate(1, 1);
    Print(" ");  // a blank in fill mode clears the cell
    EXPECT_EQ(GridChar(1, 1), ' ');
    EXPECT_EQ(GridBack(1, 1), 2);
    EXPECT_EQ(CountColour(2), FontCellWidth() * FontCellHeight());
}

TEST_F(Screen, PaletteEntriesRecolourWithoutRedrawing) {
    EXPECT_EQ(PaletteEntry(5), 0xAA00AAu);  // standard VGA colours
    EXPECT_EQ(PaletteEntry(20), 0x393939u);
    EXPECT_EQ(PaletteEntry(31), 0xFFFFFFu);
    EXPECT_EQ(PaletteEntry(40), 0xFF0000u);
    EXPECT_EQ(PaletteEntry(42), 0xFF7D00u);
    EXPECT_EQ(PaletteEntry(255), 0x000000u);
    FillBox(0, 0, 9, 9, 5);
    SetPalette(5, 71, 1, 300);
    EXPECT_EQ(PaletteEntry(5), 0x4701FFu);  // clamped to 255
    EXPECT_EQ(GetPixel(0, 0), 5);
    EXPECT_TRUE(ScreenChanged());
    // A new image keeps the palette; the run-time reset restores it.
    InitScreen(8, 16);
    EXPECT_EQ(PaletteEntry(5), 0x4701FFu);
    ResetRunTime();
    EXPECT_EQ(PaletteEntry(5), 0xAA00AAu);
    EXPECT_TRUE(IsTextScreen());
}

TEST(EgaColours, BitsGiveTwoThirdsAndOneThird) {
    const std::pair<int, unsigned> cases[] = {{0, 0x000000}, {1, 0x0000AA}, {20, 0xAA5500},
                                              {17, 0x0055AA}, {56, 0x555555}, {63, 0xFFFFFF},
                                              {33, 0x5500AA}};
    for (auto [n, rgb] : cases) EXPECT_EQ(EgaColour(n), rgb) << n;
}

TEST(TextScreen, SizedByItsFontWithEgaEntries) {
    ResetRunTime();
    FontHandle f = LoadFont("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", 15);
    InitTextScreen(f);
    EXPECT_TRUE(IsTextScreen());
    EXPECT_EQ(ScreenWidth(), 80 * FontCellWidth());
    EXPECT_EQ(ScreenHeight(), 25 * FontCellHeight());
    SetEgaPalette(5, 17);
    EXPECT_EQ(PaletteEntry(5), 0x0055AAu);
    SetColour(30, 5);  // blinking yellow is drawn as steady yellow
    EXPECT_EQ(ForeColour(), 14);
}

TEST_F(Screen, PagesRestoreImageAndGrid) {
    Locate(2, 2);
    Print("keep");
    FillBox(0, 100, 50, 120, 12);
    SavePage(4);
    ClearScreen();
    Locate(2, 2);
    Print("gone");
    RestorePage(4);
    EXPECT_EQ(GetPixel(10, 110), 12);
    EXPECT_EQ(GridRowText(2).find("gone"), std::string::npos);
    // Pages copy among themselves too; a page never written restores a blank screen.
    CopyPage(4, 7);
    ClearScreen();
    RestorePage(7);
    EXPECT_EQ(GetPixel(10, 110), 12);
    RestorePage(9);
    EXPECT_EQ(GetPixel(10, 110), 0);
    EXPECT_THROW(SavePage(32), RunError);
}

TEST_F(Screen, BoxesLinesAndCirclesClipAndClearCoveredCells) {
    Locate(1, 1);
    Print("ab");
    FillBox(-5, -5, 9, 19, 3);  // exactly covers cell 1,1 (10 x 20) and is clipped at 0
    EXPECT_EQ(GridChar(1, 1), ' ');
    EXPECT_EQ(GridBack(1, 1), 3);
    EXPECT_EQ(GridChar(1, 2), 'b');  // only partly covered cells keep their text
    EXPECT_EQ(GetPixel(9, 19), 3);
    EXPECT_EQ(GetPixel(10, 19), 0);

    DrawLine(100, 100, 110, 105, 14);
    EXPECT_EQ(GetPixel(100, 100), 14);
    EXPECT_EQ(GetPixel(110, 105), 14);
    DrawCircle(300, 200, 20, 10);
    EXPECT_EQ(GetPixel(320, 200), 10);
    EXPECT_EQ(GetPixel(300, 180), 10);
    EXPECT_EQ(GetPixel(300, 200), 0);  // an outline only
    FillCircle(400, 200, 10, 13);
    EXPECT_EQ(GetPixel(400, 200), 13);
    EXPECT_EQ(GetPixel(400, 210), 13);
    EXPECT_EQ(GetPixel(411, 200), 0);
    DrawLine(-1000, -1000, 5000, 5000, 9);  // far off screen: clipped, no crash
}

// The dump is the visible image: the text cursor the window draws over it is in the picture, in
// its shape and the current foreground colour; a hidden cursor is not.
TEST_F(Screen, DumpPictureShowsTheTextCursorAsTheWindowDraws) {
    const std::string folder = ::testing::TempDir() + "dump-cursor-" + std::to_string(::getpid());
    const int cw = FontCellWidth(), ch = FontCellHeight();  // the cursor's cells: the font's
    auto pixel = [&](const char* name, int x, int y) {
        SDL_Surface* loaded = IMG_Load((folder + "/" + name + ".png").c_str());
        EXPECT_NE(loaded, nullptr) << name;
        if (!loaded) return 0u;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        const unsigned rgb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        SDL_FreeSurface(s);
        return rgb & 0xFFFFFFu;
    };
    Locate(3, 5);
    SetCursorShape(6, 7);
    SetColour(14, 1);
    ShowCursor(true);
    WriteDumpTo(folder, "shown");
    ShowCursor(false);
    WriteDumpTo(folder, "hidden");
    const int x = 4 * cw + cw / 2, lowest = 3 * ch - 1, top = 2 * ch;
    EXPECT_EQ(pixel("shown", x, lowest), PaletteEntry(14));
    EXPECT_EQ(pixel("shown", x, 2 * ch + 6 * ch / 8), PaletteEntry(14));
    EXPECT_EQ(pixel("shown", x, top), PaletteEntry(0));  // above the shape: the image
    EXPECT_EQ(pixel("hidden", x, lowest), PaletteEntry(0));
    std::filesystem::remove_all(folder);
}

}  // namespace
