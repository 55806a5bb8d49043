// The demo program run headless: what it drew, the key strings and mouse events it was given,
// and the ways it ends.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e.h"

namespace {

struct Demo : ::testing::Test {
    e2e::Sandbox box{std::initializer_list<std::string>{}};
    void SetUp() override {
        box.CopyFileIn(QUAM_DEMO_BIN, "demo");
        box.CopyFileIn("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
                       "fonts/LiberationMono-Regular.ttf");
    }
    e2e::RunResult Run(const std::vector<std::string>& script, const std::string& word = "") {
        e2e::RunOptions o;
        o.word = word;
        return box.Run("demo", script, o);
    }
    std::string Row(const std::string& dump, int row, int col = 1, int len = 80) {
        return box.DumpCells(dump, row, col, len);
    }
};

TEST_F(Demo, DrawsTextGridPagesAndWrapAsPrinted) {
    auto r = Run({"dump start", "key F7"}, "START");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Row("start", 1), "QUAM demo START");
    EXPECT_EQ(Row("start", 2, 1, 16), "╔═╗ ♥ ◄► ↑↓ ░▒▓█");
    EXPECT_EQ(Row("start", 2, 50, 5), "small");       // pixel text from its start cell
    EXPECT_EQ(Row("start", 4, 3), "keep over box");   // keep mode over a filled box
    EXPECT_EQ(Row("start", 6, 1, 13), "window 123 45");
    EXPECT_EQ(Row("start", 7), "");                   // undone by the page copy
    EXPECT_EQ(Row("start", 8, 75), "abcdef");         // deferred wrap
    EXPECT_EQ(Row("start", 9), "g");
    // Colours per cell: row 1 was printed 14 on 1, the box of row 4 is colour 5.
    std::string attr = box.DumpAttr("start");
    EXPECT_EQ(attr.substr(0, 4), "14/1");
    auto rows = e2e::SplitLines(attr);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[3].substr(0, 8), "7/5 7/5 ");             // the box alone
    EXPECT_EQ(rows[3].substr(8, 10), "15/5 15/5 ");           // its text, kept on colour 5
    EXPECT_TRUE(box.DumpExists("final"));
}

TEST_F(Demo, PaletteChangeRecoloursWhatIsDrawn) {
    auto r = Run({"dump before", "key F4", "dump after", "key F7"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    auto pixel = [&](const std::string& name) {
        SDL_Surface* raw = IMG_Load((box.DumpFolder() + "/" + name + ".png").c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return 0u;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        // A pixel of the colour-5 box left of its text: row 4, column 1.
        int cellH = s->h / 25;
        Uint32 v = static_cast<Uint32*>(s->pixels)[(3 * cellH + 1) * (s->pitch / 4) + 2];
        SDL_FreeSurface(s);
        return v & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel("before"), 0xAA00AAu);
    EXPECT_EQ(pixel("after"), 0xFF0000u);
}

TEST_F(Demo, KeysArriveAsKeyStrings) {
    auto r = Run({"key F1", "key SHIFT+F1", "key CTRL+A", "key ALT+X", "key a", "text Zé",
                  "key ENTER", "key UP", "key DEL", "key F12", "key ALT+F4", "key SHIFT+TAB",
                  "dump keys", "key F7"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const char* expected[] = {"key 0,59", "key 0,84", "key 1",  "key 0,45", "key 97",
                              "key 90",   "key 130",  "key 13", "key 0,72", "key 0,83",
                              "key 0,134", "key 0,107", "key 0,15"};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Row("keys", 10 + i), expected[i]) << i;
}

TEST_F(Demo, MouseButtonsWheelAndDoubleClickWindows) {
    auto r = Run({"click 5 10", "rclick 6 11", "mclick 7 12", "wheel -1", "wheel 1",
                  "dump mouse", "key F7"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const char* expected[] = {"mouse 5 10 100 0", "mouse 5 10 000 0", "mouse 6 11 010 0",
                              "mouse 6 11 000 0", "mouse 7 12 001 0", "mouse 7 12 000 0",
                              "mouse 7 12 000 -1", "mouse 7 12 000 1"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Row("mouse", 10 + i), expected[i]) << i;

    // A second press 0.1 s after the release is a double click in both windows; 0.35 s only in
    // the 0.4 s one; 0.5 s in neither.
    r = Run({"dclick 3 3", "wait 1", "press 3 3", "release", "wait 0.35", "press 3 3", "release",
             "wait 1", "press 3 3", "release", "wait 0.5", "press 3 3", "release", "dump dbl",
             "key F7"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    std::string all;
    for (int row = 10; row <= 24; ++row) all += Row("dbl", row) + "|";
    EXPECT_EQ(all,
              "mouse 3 3 100 0|mouse 3 3 000 0|mouse 3 3 100 0|dclick 0.3|mouse 3 3 000 0|"
              "mouse 3 3 100 0|mouse 3 3 000 0|mouse 3 3 100 0|dclick 0.4|mouse 3 3 000 0|"
              "mouse 3 3 100 0|mouse 3 3 000 0|mouse 3 3 100 0|mouse 3 3 000 0||");
}

TEST_F(Demo, ClipboardSoundPausesAndClose) {
    auto r = Run({"clip héllo ♥", "key F2", "key F5", "key F8", "key x", "key F8", "wait 6",
                  "key y", "close", "key F6", "key F11", "dump misc", "key F7"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Row("misc", 10), "clip héllo ♥");
    // A dot note with its pause at tempo 144, then a one-second tone, on the virtual clock.
    EXPECT_EQ(Row("misc", 11), "sound 1.102 s");
    EXPECT_EQ(Row("misc", 12), "pause ended by key");  // the x is consumed
    EXPECT_EQ(Row("misc", 13), "pause ran out");
    EXPECT_EQ(Row("misc", 14), "key 121");
    EXPECT_EQ(Row("misc", 15), "closes 1");  // the close button was claimed
    EXPECT_EQ(Row("misc", 16), "timer loop ended");  // timer reads move the virtual clock
}

TEST_F(Demo, EndsWithTheRightStatus) {
    struct Case {
        std::vector<std::string> script;
        int status;
        const char* row24;
        const char* row25;
    } cases[] = {
        {{"key ESC", "key ENTER"}, 0, "", "Press any key to continue"},
        {{"key F3", "key ENTER"}, 2, "Unhandled error #53: File not found",
         "Press any key to continue"},
        {{"key ESC"}, 3, "", "Press any key to continue"},  // the script runs dry
        {{"key F3"}, 2, "Unhandled error #53: File not found", "Press any key to continue"},
        {{"key q"}, 3, "", ""},
    };
    for (const auto& c : cases) {
        auto r = Run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script[0] << r.stderrText;
        EXPECT_EQ(Row("final", 24), c.row24) << c.script[0];
        EXPECT_EQ(Row("final", 25), c.row25) << c.script[0];
    }
}

TEST_F(Demo, AWaitForAKeyEndsWhenTheScriptRunsDryOnTheRealClockToo) {
    e2e::RunOptions o;
    o.clock = "";
    o.timeoutSeconds = 40;
    auto r = box.Run("demo", {"key CTRL+W"}, o);
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_TRUE(box.DumpExists("final"));
}

TEST_F(Demo, StartsAreRecordedOrChainedWithTheScriptCarriedOver) {
    // Recorded: the start is written down, not performed, and the caller ends at once.
    auto r = Run({"key F9", "dump after"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box.Record(), std::vector<std::string>{"start demo NEXT"});
    EXPECT_FALSE(box.DumpExists("after"));
    EXPECT_TRUE(box.DumpExists("final"));

    // Chained: the next program takes the script from where the first one stood.
    e2e::RunOptions o;
    o.env = {{"QUAM_CHAIN", "1"}};
    r = box.Run("demo", {"key F9", "key x", "dump second", "key F7"}, o);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Row("second", 1), "QUAM demo NEXT");
    EXPECT_EQ(Row("second", 10), "key 120");

    // A missing program raises 53 in the caller, whose report ends with status 2.
    r = Run({"key F10", "key ENTER"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Row("final", 24), "Unhandled error #53: File not found");
}

TEST_F(Demo, AnUnclaimedCloseEndsAtOnceEvenInAPause) {
    auto r = Run({"key F8", "close", "key F7"}, "OPEN");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(box.DumpExists("final"));
    EXPECT_EQ(Row("final", 10), "");  // the pause never finished
}

}  // namespace
