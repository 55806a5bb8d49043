// Mouse waits, the double-click test and the mouse state, on the virtual clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "common/mouse_state.h"
#include "common/mouse_waits.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/script.h"

using namespace common;

namespace {

// Feeds mouse events to the waits, the double-click test and ReadMouseState, and measures on a
// virtual clock how long they take. Events come in by two ways: Push queues them at once in
// pixels, while Script writes timed events in cells to a file that platform::InitScript finds
// through QUAM_SCRIPT. SetUp sets the clock variable before InitClock, switches scripted mode off
// and empties the queue, so a test starts without events from an earlier one.
class Mouse : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QUAM_CLOCK", "2026-02-14T23:59:59", 1);  // the windows run across midnight
        platform::InitClock();
        Script({});
        platform::InitScreen(10, 20);
        while (platform::MouseInput()) {
        }
    }
    void TearDown() override {
        ::unsetenv("QUAM_SCRIPT");
        // QUAM_SCRIPT is gone by now, so this ends scripted mode before the script file is
        // deleted.
        platform::InitScript();
        if (!path_.empty()) std::remove(path_.c_str());
    }
    // Scripted events (cells of the 10 x 20 grid); none: scripted mode off.
    void Script(const std::vector<std::string>& lines) {
        if (lines.empty()) {
            ::unsetenv("QUAM_SCRIPT");
        } else {
            // One file per process: CTest runs these tests side by side.
            path_ = ::testing::TempDir() + "mouse-script-" + std::to_string(::getpid()) + ".txt";
            // The stream closes at the end of this block, so the lines are on disk when InitScript
            // runs. Calling it inside the block could read a file that is still partly in the
            // buffer.
            std::ofstream out(path_, std::ios::trunc);
            for (const auto& l : lines) out << l << "\n";
            ::setenv("QUAM_SCRIPT", path_.c_str(), 1);
        }
        platform::InitScript();
    }
    // Takes pixels, not the cells a script uses: on this grid x = 10 is already column 2.
    static void Push(int x, int y, bool left = false, int wheel = 0) {
        platform::MouseEvent e;
        e.x = x;
        e.y = y;
        e.b1 = left;
        e.wheel = wheel;
        platform::PushMouseEvent(e);
    }
    std::string path_;
};

}  // namespace

// 0.35 s is the wait that tells the programs apart: inside the window of Quamverw and DUPESCAN,
// outside that of QUAMBEG, INDEXEN and Quamupd1. The 0.5 s and 0.2 s cases bound the longer window
// from above and the shorter one from below.
TEST_F(Mouse, DoubleClickWindowPerProgram) {
    struct Case {
        Program program;
        const char* wait;
        int clicked;
    } cases[] = {
        {Program::Quamverw, "wait 0.2", 1}, {Program::Quamverw, "wait 0.35", 1},
        {Program::Quamverw, "wait 0.5", 0}, {Program::QUAMBEG, "wait 0.2", 1},
        {Program::QUAMBEG, "wait 0.35", 0}, {Program::INDEXEN, "wait 0.35", 0},
        {Program::DUPESCAN, "wait 0.35", 1}, {Program::Quamupd1, "wait 0.35", 0},
    };
    for (const Case& c : cases) {
        ScreenContext ctx(c.program);
        // The second press falls on another cell and still counts, so only the time between the
        // presses decides.
        Script({"press 5 5", "release", c.wait, "press 6 7"});
        ASSERT_TRUE(platform::MouseInput());  // the caller saw the first press
        // Neither result is -1, so the check also shows that MouseClicked wrote an answer.
        int clicked = -1;
        MouseClicked(ctx, clicked);
        EXPECT_EQ(clicked, c.clicked) << ctx.Profile->name << " " << c.wait;
        if (c.clicked) {
            EXPECT_TRUE(platform::MouseButton(1));  // the press is the current event
        }
        // Takes what this case left over, such as a second press that came too late, before the
        // next script starts.
        while (platform::MouseInput()) {
        }
    }
}

TEST_F(Mouse, ClickWindowStartsAtOnceWhenTheButtonIsAlreadyUp) {
    ScreenContext ctx(Program::Quamverw);
    // 0.3 s is within the 0.35 s that the table above accepts for this program.
    Script({"release", "wait 0.3", "press 5 5"});
    int clicked = -1;
    MouseClicked(ctx, clicked);
    EXPECT_EQ(clicked, 1);
}

TEST_F(Mouse, ReadMouseStateConvertsPixelsToCells) {
    ScreenContext ctx(Program::Quamupd1);  // converts with CellW, CellH as they stand
    ctx.CellW = 10;
    ctx.CellH = 20;
    struct Case {
        int x, y, column, row;
    } cases[] = {{0, 0, 1, 1}, {9, 19, 1, 1}, {10, 20, 2, 2}, {799, 499, 80, 25}};
    // Whole-number division plus one: 9 / 10 + 1 = 1, 10 / 10 + 1 = 2, 799 / 10 + 1 = 80.
    for (const Case& c : cases) {
        Push(c.x, c.y);
        float found = 0;
        ReadMouseState(ctx, found);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(ctx.MouseColumn, c.column) << c.x;
        EXPECT_EQ(ctx.MouseRow, c.row) << c.y;
    }
    // A button that is down reads -1, not 1, so compare with 0. x = 15 gives column 2, which the
    // empty read below must leave in place.
    platform::MouseEvent e;
    e.x = 15;
    e.b1 = e.b3 = true;
    e.wheel = 1;
    platform::PushMouseEvent(e);
    EXPECT_TRUE(ReadMouseState(ctx));
    EXPECT_EQ(ctx.MouseButton1, -1);
    EXPECT_EQ(ctx.MouseButton2, 0);
    EXPECT_EQ(ctx.MouseButton3, -1);
    EXPECT_EQ(ctx.MouseWheel, 1);

    // Preset to 1, so the 0 below must come from the call.
    float found = 1;
    ReadMouseState(ctx, found);  // nothing queued: state kept
    EXPECT_EQ(found, 0);
    EXPECT_EQ(ctx.MouseColumn, 2);
    EXPECT_EQ(ctx.MouseButton1, -1);
}

// QUAMBEG measures the selected font when it reads the mouse and replaces the 10 by 20 set here,
// unlike Quamupd1 above. The last of the three events stands at x = 200, hence the column at the
// end.
TEST_F(Mouse, ReadMouseStateTakesOneEventPerCallAndMeasuresTheFont) {
    ScreenContext ctx(Program::QUAMBEG);
    platform::SelectFont(platform::BuiltinFont(32));
    ctx.CellW = 10;
    ctx.CellH = 20;
    for (int i = 0; i < 3; ++i) Push(100 * i, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ReadMouseState(ctx)) << i;
    EXPECT_FALSE(ReadMouseState(ctx));
    // The current font's cell, for everything that follows.
    EXPECT_EQ(ctx.CellW, platform::FontCellWidth());
    EXPECT_EQ(ctx.CellH, platform::FontCellHeight());
    EXPECT_EQ(ctx.MouseColumn, 200 / platform::FontCellWidth() + 1);
}

TEST_F(Mouse, ReleaseWaits) {
    ScreenContext ctx(Program::Quamverw);
    WaitButton1ReleaseIfDown(ctx);  // nothing queued: back at once
    Script({"press 5 5", "wait 0.5", "release", "move 7 7"});
    WaitButton1ReleaseIfDown(ctx);  // waits for the release behind the press
    EXPECT_FALSE(platform::MouseButton(1));

    Script({"press 5 5", "release"});
    WaitButton1Release(ctx);
    EXPECT_FALSE(platform::MouseButton(1));
    Script({"mclick 5 5"});
    WaitButton3Release(ctx);
    EXPECT_FALSE(platform::MouseButton(3));
}

// An event is still when no button is down and the wheel has not turned. In the second half the
// press is passed over, the release ends the wait and the event at 6, 6 stays queued.
TEST_F(Mouse, IdleWaitEndsAfterAWheelNotch) {
    ScreenContext ctx(Program::Quaminpt);
    Push(5, 5, false, -1);
    Push(5, 5, false, -1);
    WaitMouseIdle(ctx);  // both notches taken, then the queue is empty: still
    EXPECT_FALSE(platform::MouseWaiting());
    Push(5, 5, true);
    Push(5, 5, false);
    Push(6, 6, false);
    WaitMouseIdle(ctx);
    EXPECT_TRUE(platform::MouseWaiting());  // stopped at the first event with all still
}

// The clock starts at 23:59:59, so the first pause of 1 s reaches midnight, where a time of day
// falls back to 0. Elapsed time is therefore taken from MonotonicSeconds.
TEST_F(Mouse, SettlePauseAndDrainsLastTheirLengthAcrossMidnight) {
    struct Case {
        Program program;
        double seconds;
    } cases[] = {{Program::Quamverw, 1.0}, {Program::QUAMTCAB, 0.75}};
    for (const Case& c : cases) {
        ScreenContext ctx(c.program);
        for (int i = 0; i < 7; ++i) Push(i, 0);
        const double start = platform::MonotonicSeconds();
        MouseSettlePause(ctx);
        const double took = platform::MonotonicSeconds() - start;
        // The margin allows for rounding when many small steps of the clock are added up.
        EXPECT_GE(took, c.seconds - 1e-6);
        EXPECT_LT(took, c.seconds + 0.1);
        int left = 0;
        while (platform::MouseInput()) ++left;
        EXPECT_EQ(left, 2) << "five events taken, the rest stay queued";
    }

    ScreenContext ctx(Program::Quamverw);
    // A button held for 3 s stretches the first round: done about 1 s after the release.
    Script({"press 5 5", "wait 3", "release"});
    double start = platform::MonotonicSeconds();
    MouseSettlePause(ctx);
    // 3 s until the release and the usual 1 s make 4.
    EXPECT_NEAR(platform::MonotonicSeconds() - start, 4.0, 0.1);
    EXPECT_FALSE(platform::MouseButton(1));
    // Scripted mode goes off again, since the next events are pushed by hand.
    Script({});

    for (int i = 0; i < 4; ++i) Push(i, 0);
    start = platform::MonotonicSeconds();
    DrainMouseSlow(ctx);
    // 0.4 s for four queued events comes to 0.1 s an event.
    EXPECT_GE(platform::MonotonicSeconds() - start, 0.4 - 1e-6);
    EXPECT_FALSE(platform::MouseWaiting());
    start = platform::MonotonicSeconds();
    // The queue is already empty, so this is the shortest the fast drain can take: it pauses 0.05
    // s even with nothing to remove.
    DrainMouseFast(ctx);
    EXPECT_GE(platform::MonotonicSeconds() - start, 0.05 - 1e-6);
    EXPECT_LT(platform::MonotonicSeconds() - start, 0.1);
}
