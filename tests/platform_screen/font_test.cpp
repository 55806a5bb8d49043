// Fonts: fractional sizes, cell metrics, and every CP437 character the suite prints drawn in
// every font the programs load (taking missing glyphs from the fallback font).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/runtime.h"
#include "platform/screen.h"

using namespace platform;

namespace {

// Every face the install lays out for the programs' font names (first existing path of each).
std::vector<std::string> InstalledFaces() {
    std::vector<std::string> faces;
    std::ifstream in(std::string(QUAM_SOURCE_DIR) + "/data/fonts.list");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name, path;
        if (!(words >> kind >> name) || kind != "face") continue;
        while (words >> path)
            if (std::filesystem::exists(path)) {
                faces.push_back(path);
                break;
            }
    }
    return faces;
}

const char* kMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

std::string AllPrintable() {
    std::string s;
    for (int c = 1; c < 255; ++c)
        if (c != 32) s += static_cast<char>(c);
    return s;
}

TEST(Fonts, EveryCp437CharacterHasAGlyphInEveryFont) {
    ResetRunTime();
    const auto faces = InstalledFaces();
    ASSERT_GE(faces.size(), 5u);
    for (const auto& path : faces) {
        FontHandle f = LoadFont(path, 15.5, "monospace");
        EXPECT_TRUE(FontCoversCp437(f, AllPrintable())) << path;
        // And it really draws: each character leaves pixels in its cell.
        SelectFont(f);
        InitScreen(FontCellWidth(), FontCellHeight());
        for (unsigned char c : AllPrintable()) {
            ClearScreen();
            SetColour(15, 0);
            PrintAtPixel(0, 0, std::string(1, static_cast<char>(c)));
            int lit = 0;
            for (int y = 0; y < FontCellHeight() * 2; ++y)
                for (int x = 0; x < FontCellWidth() * 2; ++x) lit += GetPixel(x, y) == 15;
            EXPECT_GT(lit, 0) << path << " byte " << int(c);
        }
        FreeFont(f);
    }
}

TEST(Fonts, FractionalSizesAreHonoured) {
    // Liberation Mono: 15 gives 9 x 17 cells, 16 gives 10 x 19; 15.5 must be neither.
    ResetRunTime();
    const char* path = kMono;
    std::pair<int, int> cells[3];
    const double sizes[] = {15, 15.5, 16};
    for (int i = 0; i < 3; ++i) {
        FontHandle f = LoadFont(path, sizes[i]);
        SelectFont(f);
        cells[i] = {FontCellWidth(), FontCellHeight()};
        EXPECT_EQ(TextWidth(std::string(80, 'W')), 80 * FontCellWidth());
        FreeFont(f);
    }
    EXPECT_NE(cells[1], cells[0]);
    EXPECT_NE(cells[1], cells[2]);
}

TEST(Fonts, AMissingFileGivesTheBuiltInFont) {
    ResetRunTime();
    FontHandle f = LoadFont("Fonts\\NoSuchFont.ttf", 15);
    ASSERT_GT(f, 0);
    SelectFont(f);
    EXPECT_GT(FontCellWidth(), 0);
    EXPECT_GT(FontHeight(), 10);
}

}  // namespace
