// What a frame sends: only pixels that changed count, as one rectangle; drawing what is already
// on the screen changes nothing, so an idle program sends no frames.
#include <gtest/gtest.h>

#include <functional>

#include "platform/font.h"
#include "platform/runtime.h"
#include "platform/screen.h"

using namespace platform;

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct ChangedRectTest : ::testing::Test {
    int cw = 0, ch = 0;
    void SetUp() override {
        ResetRunTime();
        SelectFont(BuiltinFont(16));
        cw = FontCellWidth();
        ch = FontCellHeight();
        InitScreen(cw, ch);  // cursor cells are the grid cells
        SetColour(7, 1);
        Locate(3, 5);
        Print("ABC");
        FillBox(100, 100, 139, 119, 4);
        MarkPresented();
    }
    // The rectangle a step changed; w == 0 when it changed nothing.
    Rect After(const std::function<void()>& step) {
        MarkPresented();
        step();
        Rect r;
        if (!ChangedRect(r.x, r.y, r.w, r.h)) return {};
        EXPECT_TRUE(ScreenChanged());
        return r;
    }
    Rect Cell(int row, int col) const { return {(col - 1) * cw, (row - 1) * ch, cw, ch}; }
};

bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
}

TEST_F(ChangedRectTest, DrawingWhatIsThereChangesNothing) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"same text", [] { Locate(3, 5); Print("ABC"); }},
        {"same text in keep mode",
         [] {
             SetPrintMode(PrintMode::Keep);
             Locate(3, 5);
             Print("ABC");
             SetPrintMode(PrintMode::Fill);
         }},
        {"same box", [] { FillBox(100, 100, 139, 119, 4); }},
        {"same pixel", [] { SetPixel(100, 100, 4); }},
        {"same palette entry", [] { SetPalette(4, 0xAA, 0, 0); }},
        {"standard palette again", [] { ResetPalette(); }},
        {"cursor moved, shown and shaped", [] {
             Locate(10, 10);
             ShowCursor(true);
             SetCursorShape(0, 7);
         }},
        {"page of the same screen restored", [] {
             SavePage(2);
             RestorePage(2);
         }},
    };
    for (const auto& [what, step] : cases) {
        EXPECT_EQ(After(step).w, 0) << what;
        EXPECT_FALSE(ScreenChanged()) << what;
    }
}

TEST_F(ChangedRectTest, AChangeMarksOnlyItsOwnCells) {
    // "ABC" -> "ABD": the third cell only.
    Rect r = After([] { Locate(3, 5); Print("ABD"); });
    ASSERT_GT(r.w, 0);
    EXPECT_TRUE(Inside(r, Cell(3, 7)));
    // Two changed cells far apart: the rectangle spans both and no more.
    r = After([] {
        Locate(1, 1);
        Print("X");
        Locate(25, 80);
        Print("Y");
    });
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, 80 * cw);
    EXPECT_EQ(r.h, 25 * ch);
    // A box over part of the old one: the pixels that took the new colour (x 140..159 in its
    // upper half, 120..159 below the old box).
    r = After([] { FillBox(120, 110, 159, 129, 4); });
    EXPECT_EQ(r.x, 120);
    EXPECT_EQ(r.y, 110);
    EXPECT_EQ(r.w, 40);
    EXPECT_EQ(r.h, 20);
    EXPECT_EQ(After([] { FillBox(120, 110, 159, 129, 4); }).w, 0) << "the same box again";
    // A new colour in a palette entry recolours the whole image.
    r = After([] { SetPalette(4, 1, 2, 3); });
    EXPECT_EQ(r.w, ScreenWidth());
    EXPECT_EQ(r.h, ScreenHeight());
    // A restored page sends only where it differs from the screen.
    SavePage(3);
    After([] { FillBox(0, 0, 9, 9, 2); });
    r = After([] { RestorePage(3); });
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, 10);
    EXPECT_EQ(r.h, 10);
}

TEST_F(ChangedRectTest, ABlinkingCellChangesOnlyWhenItsStepChanges) {
    // A field editor's blink: the cell in fill mode, the cursor over it in keep mode, on every
    // pass of its loop. Only a pass that turns the cursor on or off sends anything.
    auto pass = [&](bool cursorOn) {
        return After([&] {
            SetColour(7, 1);
            Locate(5, 10);
            if (!cursorOn) Print("A");
            SetPrintMode(PrintMode::Keep);
            if (cursorOn) {
                Locate(5, 10);
                Print("_");
            }
            SetPrintMode(PrintMode::Fill);
        });
    };
    const bool steps[] = {false, false, true, true, true, false, false, true};
    bool last = true;
    int frames = 0;
    for (bool on : steps) {
        Rect r = pass(on);
        if (on != last) {
            ++frames;
            EXPECT_TRUE(Inside(r, Cell(5, 10)));
        } else {
            EXPECT_EQ(r.w, 0);
        }
        last = on;
    }
    EXPECT_EQ(frames, 4);
}

}  // namespace
