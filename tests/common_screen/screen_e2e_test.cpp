// A screen built from the shared routines, run headless: its text dump, the colour switch by a
// double click and by key, and the file the switch keeps.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/colour_preset.h"
#include "e2e.h"

namespace {

std::unique_ptr<e2e::Sandbox> WithDemo() {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{});
    std::filesystem::copy_file(QUAM_SCREEN_DEMO, box->Path("ScreenDemo"));
    box->Write("temp/.keep", "");
    return box;
}

// A dump row as one character per column.
std::u32string Columns(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra ? (c & (0x3F >> extra)) : c;
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::u32string At(const std::vector<std::string>& rows, int row, int column, int length) {
    return Columns(rows.at(row - 1)).substr(column - 1, length);
}

}  // namespace

TEST(ScreenDemo, TextDumpOfTheScreen) {
    auto box = WithDemo();
    auto r = box->Run("ScreenDemo", {"wait 1.5", "dump screen", "key V", "dump panel", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    auto rows = box->DumpRows("screen");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(At(rows, 1, 2, 21), U"Za 14 Feb 2026. Wk 07");
    EXPECT_EQ(At(rows, 1, 73, 8), U"12:30:01");
    EXPECT_EQ(At(rows, 6, 20, 41), U"┌" + std::u32string(39, U'─') + U"┐");
    EXPECT_EQ(At(rows, 8, 20, 1), U"│");
    EXPECT_EQ(At(rows, 8, 30, 21), U"Dubbelklik op [K]leur");
    EXPECT_EQ(At(rows, 10, 20, 41), U"└" + std::u32string(39, U'─') + U"┘");
    EXPECT_EQ(At(rows, 22, 66, 14), U" 80 jaar ORMIX");
    EXPECT_EQ(Columns(rows[24]),
              std::u32string(30, U' ') + U"Kleur Vraag ESCTerug" + std::u32string(30, U' '));

    auto panel = box->DumpRows("panel");
    EXPECT_EQ(At(panel, 14, 16, 50), std::u32string(50, U'─'));
    EXPECT_EQ(At(panel, 13, 34, 15), U"Contest openen?");
    EXPECT_EQ(At(panel, 17, 21, 1), U"█");
    EXPECT_EQ(At(panel, 19, 21, 1), U"▄");
}

TEST(ScreenDemo, DoubleClickAndKeySwitchTheColourAndKeepIt) {
    auto box = WithDemo();
    auto r = box->Run("ScreenDemo", {"click 25 31", "wait 1", "dclick 25 31", "dump switched",
                                     "key K", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // The single click changed nothing; the double click gave preset 1, the key preset 2.
    EXPECT_EQ(At(box->DumpRows("switched"), 20, 38, 7), U"Kleur 1");
    EXPECT_EQ(box->Read("temp/Kleurnrp"), common::ColourSchemeLine({{115, 0, 0}, 2}));

    // The next start applies the kept preset and steps on from it.
    r = box->Run("ScreenDemo", {"key K", "key ESC"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("temp/Kleurnrp"), common::ColourSchemeLine({{150, 0, 0}, 3}));
}
