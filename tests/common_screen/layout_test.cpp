// Positions the routines work out before they print: pixel text, centring, halos, flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/flag.h"
#include "common/help_line.h"
#include "common/screen_fonts.h"

using namespace common;

namespace {
// Checks the arithmetic behind the drawing routines as plain numbers; no test here opens a screen
// or prints. The pixel, centring and flag tests fill a ScreenContext with a program and, where it
// matters, a cell size, call one routine and compare the result with worked values. The program in
// the context picks the clamping or rounding rule. The halo tests read back the list of prints
// that would make up the band, and the font test resolves the table entries at two base sizes.
ScreenContext Grid(Program p, int w, int h) {
    ScreenContext ctx(p);
    ctx.CellW = w;
    ctx.CellH = h;
    return ctx;
}
// std::lrint follows the rounding mode in force, by default to nearest: 310.5 gives 310, where
// std::lround would give 311.
long Pixel(double v) { return std::lrint(v); }  // the screen's rounding: nearest, halves to even
}  // namespace

// A pixel is (position - 1) times the cell size: row 22.3 at height 20 is 21.3 * 20 = 426, column
// 70 at width 10 is 690. In Quamverw position 1 gives pixel 0, but 0.5 would be negative and comes
// out as 1.
TEST(PixelText, PrintAtCellPositions) {
    struct Case {
        Program program;
        int w, h;
        float row, column;
        long x, y;
    } cases[] = {
        {Program::Quamverw, 10, 20, 1, 1, 0, 0},
        {Program::Quamverw, 10, 20, 0.5f, 0.5f, 1, 1},
        {Program::Quamverw, 10, 20, 22.3f, 70, 690, 426},
        {Program::Quamverw, 9, 17, 1.2f, 78, 693, 3},
        {Program::Quamupd1, 10, 20, 1, 1, 1, 1},        // the updater clamps below 2
        {Program::Quamupd1, 10, 20, 1.5f, 2, 10, 1},
        {Program::Quamupd1, 10, 20, 2, 1.9f, 1, 20},
    };
    for (const Case& c : cases) {
        ScreenContext ctx = Grid(c.program, c.w, c.h);
        PixelPoint p = CellPixel(ctx, c.row, c.column);
        EXPECT_EQ(Pixel(p.x), c.x) << c.row << "," << c.column;
        EXPECT_EQ(Pixel(p.y), c.y) << c.row << "," << c.column;
    }
}

TEST(PixelText, CentredPixelX) {
    ScreenContext ctx = Grid(Program::QUAMBEG, 9, 18);
    EXPECT_EQ(Pixel(CentredPixelX(ctx, 9, 11)), 310);  // 34.5 columns of 9 = 310.5 -> 310
    EXPECT_DOUBLE_EQ(CentredPixelX(ctx, 9, 80), 0);
    ctx.CellW = 20;  // a font whose "W" is half the cell centres on 160 letters
    // 80 cells of 20 are 1600 pixels, or 160 letters of 10. A text of 20 leaves 140 letters, 70 on
    // each side, so it starts at 700.
    EXPECT_DOUBLE_EQ(CentredPixelX(ctx, 10, 20), (160 - 20) / 2.0 * 10);
    // (80 - 90) / 2 * 20 = -100: the start is not clamped to the left edge.
    EXPECT_LT(CentredPixelX(ctx, 20, 90), 0);  // wider than the grid starts left of it
}

// Both rules work out 41 - length / 2. The menu rounds halves to even: length 5 gives 38.5 and so
// 38, length 3 gives 39.5 and so 40. The other two divide in whole numbers: 41 - 5 / 2 = 39. The
// results differ only where length % 4 is 1, which is why 1, 5 and 9 are in the table.
TEST(Centring, PrintCentredColumnUnderBothRules) {
    struct Case {
        std::size_t length;
        int rounded, integerDivision;
    } cases[] = {{0, 41, 41}, {1, 40, 41}, {3, 40, 40}, {4, 39, 39}, {5, 38, 39},
                 {7, 38, 38}, {9, 36, 37}, {23, 30, 30}, {80, 1, 1}};
    ScreenContext menu(Program::QUAMBEG), entry(Program::Quaminpt), processing(Program::Quamverw);
    for (const Case& c : cases) {
        EXPECT_EQ(CentredColumn(menu, c.length), c.rounded) << c.length;
        EXPECT_EQ(CentredColumn(entry, c.length), c.integerDivision) << c.length;
        EXPECT_EQ(CentredColumn(processing, c.length), c.integerDivision) << c.length;
    }
}

// Brackets take no column, outer blanks do. " Gegevens in orde [J]a " shows 21 characters: 41 -
// 10.5 = 30.5, rounded to the even 30, where whole-number division would give 31.
TEST(Centring, HelpLineStartsOnTheVisibleText) {
    struct Case {
        const char* text;
        int column;
    } cases[] = {{"", 41},
                 {"[]", 41},
                 {"[ESC]Terug", 37},
                 {"Moment geduld. [Sorteren", 30},
                 {" Gegevens in orde [J]a ", 30},
                 {"[F10]Terug zonder wijziging [ESC]terug", 24},
                 {"[ESC]terug [J]a Contest openen. Contest [V]erwijderen", 18}};
    for (const Case& c : cases) EXPECT_EQ(HelpLineStartColumn(c.text), c.column) << c.text;
}

TEST(Halo, BandAroundAWholeNumberBox) {
    // CellW 10, CellH 20: runs of 18 blanks on top and bottom, sides stopping at 280.
    auto prints = HaloPrints(12, 57, 15, 74, 10, 20, false);
    // Order of the prints: the top run and the blank at its right, a left and a right blank for
    // each side row, then the bottom run and its blank: 2 + 3 * 2 + 2 = 10.
    ASSERT_EQ(prints.size(), 10u);
    // Column 57 starts at pixel 560 and row 12 at 220; the band begins one pixel before both. Its
    // run is 74 - 57 + 1 = 18 blanks.
    EXPECT_EQ(Pixel(prints[0].x), 559);
    EXPECT_EQ(Pixel(prints[0].y), 219);
    EXPECT_EQ(prints[0].text, std::string(18, ' '));
    EXPECT_EQ(Pixel(prints[1].x), 731);
    EXPECT_EQ(prints[1].text, " ");
    const long sides[] = {239, 259, 279};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Pixel(prints[2 + 2 * i].y), sides[i]);
        EXPECT_EQ(Pixel(prints[2 + 2 * i].x), 559);
        EXPECT_EQ(Pixel(prints[3 + 2 * i].x), 731);
    }
    EXPECT_EQ(Pixel(prints[8].y), 281);
    EXPECT_EQ(prints[8].text, prints[0].text);
    EXPECT_EQ(Pixel(prints[9].x), 731);
}

TEST(Halo, FractionalBoxRoundedAndExactBottom) {
    for (bool exact : {false, true}) {
        auto prints = HaloPrints(2.6f, 2, 7.7f, 79, 10, 20, exact);
        std::vector<long> sideRows;
        // Steps over the top pair and stops before the bottom pair, taking the left blank of each
        // side row, so only the side rows are compared.
        for (std::size_t i = 2; i + 2 < prints.size(); i += 2) sideRows.push_back(Pixel(prints[i].y));
        // 2.55 h, 3.55 h ... 6.55 h in both forms.
        EXPECT_EQ(sideRows, (std::vector<long>{51, 71, 91, 111, 131})) << exact;
    }
}

TEST(Flags, BarsConvertRowAndColumnToTheCurrentFont) {
    ScreenContext ctx = Grid(Program::Quaminpt, 10, 20);
    // The last two arguments are the cell width and height of the current font. With equal cells
    // the result is one row up and one column left of the position asked for.
    CellPosition same = FlagBarsCell(ctx, 10, 5, 10, 20);
    EXPECT_EQ(same.row, 9);
    EXPECT_EQ(same.column, 4);
    CellPosition twice = FlagBarsCell(ctx, 14.3f, 6, 20, 40);  // 13.3/2 -> 7, 2.5 -> even 2
    EXPECT_EQ(twice.row, 7);
    EXPECT_EQ(twice.column, 2);
}

TEST(Flags, BlockConvertsOnlyTheColumn) {
    ScreenContext ctx = Grid(Program::QUAMBEG, 10, 20);
    // 73 cells of 10 make 730 pixels, which is 73 columns of a font 10 wide.
    EXPECT_EQ(FlagBlockColumn(ctx, 74, 10), 73);
    EXPECT_EQ(FlagBlockColumn(ctx, 74, 20), 36);  // 36.5 rounds to the even 36
}

TEST(ScreenFonts, TablesOfTheFiveOutputPrograms) {
    using namespace output_fonts;
    // Per handle: font file ("" = the chosen font) and the size at base 16 (s 12) and 20 (s 15).
    struct Row {
        int slot;
        const char* file;
        double at16, at20;
    };
    const char* lib = "fonts\\LiberationMR.ttf";
    const char* cb = "fonts\\consolab.ttf";
    const std::vector<Row> cabrillo = {
        {FontScreen, "", 16, 20},
        {FontScreenLarge, "", 16 + 16.0 / 3, 20 + 20.0 / 3},
        {FontScreenSmall, "", 12, 15},
        {FontMonoTiny, lib, 9, 12},
        {FontMonoLarge, lib, 20, 25},
        {FontMonoDouble, "fonts\\Consola.ttf", 32, 40},
        {FontPropSmall, "fonts\\calibri.ttf", 8, 10},
        {FontMonoMedium, lib, 14, 18},
        {FontMonoSmall, lib, 12, 15},
        {FontSymbolSmall, "fonts\\DejaM.ttf", 14, 17},
    };
    // Copies the first program's table, replaces rows by slot and only then drops slots. A change
    // for a slot that the copy lacks is ignored without a message.
    auto with = [&](std::vector<Row> changes, std::vector<int> dropped = {}) {
        std::vector<Row> t = cabrillo;
        for (const Row& c : changes)
            for (Row& r : t)
                if (r.slot == c.slot) r = c;
        std::erase_if(t, [&](const Row& r) { return std::find(dropped.begin(), dropped.end(), r.slot) != dropped.end(); });
        return t;
    };
    const std::pair<FontSetupVariant, std::vector<Row>> programs[] = {
        {CabrilloFonts(), cabrillo},
        {AdifFonts(), with({{FontMonoSmall, lib, 9, 12}}, {FontScreenLarge})},
        {SoapboxFonts(), with({{FontMonoLarge, cb, 20, 25}, {FontMonoMedium, cb, 14, 18}, {FontMonoSmall, cb, 9, 12}})},
        {TextLogFonts(), with({{FontMonoTiny, "", 12, 15}, {FontMonoSmall, lib, 10, 13}})},
        {DupeCheckFonts(), with({{FontScreenLarge, cb, 19.2, 24}, {FontMonoTiny, cb, 9, 12}, {FontMonoLarge, cb, 20, 25},
                                 {FontMonoMedium, cb, 14, 18}, {FontMonoSmall, lib, 10, 13}},
                                {FontSymbolSmall})},
    };
    for (size_t p = 0; p < std::size(programs); ++p) {
        const auto& [variant, rows] = programs[p];
        // The loop below looks up expected rows only, so an entry too many in the table shows here
        // and nowhere else.
        ASSERT_EQ(variant.table.size(), rows.size()) << "program " << p;
        for (const Row& r : rows) {
            auto f = std::find_if(variant.table.begin(), variant.table.end(),
                                  [&](const FontLoad& l) { return l.slot == r.slot; });
            // Has to stop the test: the checks after it dereference f.
            ASSERT_NE(f, variant.table.end()) << "program " << p << " slot " << r.slot;
            EXPECT_EQ(f->file, r.file) << "program " << p << " slot " << r.slot;
            EXPECT_NEAR(FontSizeOf(f->size, 16), r.at16, 1e-9) << "program " << p << " slot " << r.slot;
            EXPECT_NEAR(FontSizeOf(f->size, 20), r.at20, 1e-9) << "program " << p << " slot " << r.slot;
            EXPECT_EQ(f->options, r.slot == FontPropSmall ? "" : "monospace");
        }
        EXPECT_EQ(variant.table.front().slot, SlotMain);
    }
    // Fractional base sizes are handed on as they are.
    EXPECT_NEAR(FontSizeOf(CabrilloFonts().table[6].size, 18.5), 14.5 * 2 / 3, 1e-9);
}
