// The idle wait of the input reads on the real clock. Input already in our own queues is read
// without any wait; otherwise a read sleeps until an event or the next moment something is
// due. The wait itself is replaced, so nothing here sleeps: each case checks which waits the
// reads ask for.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"

using namespace platform;

namespace {

std::vector<int> waits;   // milliseconds of each wait asked for
bool endedByEvent = false;

bool FakeWait(int ms) {
    waits.push_back(ms);
    return endedByEvent;
}

struct IdleWait : ::testing::Test {
    void SetUp() override {
        detail::SetWaitFunction(FakeWait);
        detail::ClearKeyQueue();
        detail::ClearMouseQueue();
        ShowCursor(false);
        // Whatever an earlier case left, afterwards the mouse read has just slept until
        // something came due and nothing is noted.
        endedByEvent = false;
        InKey();
        MouseInput();
        MouseInput();
        waits.clear();
    }
    void TearDown() override { detail::SetWaitFunction(nullptr); }
};

TEST_F(IdleWait, InputInOurOwnQueuesIsReadWithoutWaiting) {
    // The mouse read of a pass finds a key the event pump already queued: no wait before the
    // key read of the same pass, which takes it.
    PushKey("a");
    EXPECT_FALSE(MouseInput());
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(InKey(), "a");
    // And the other way round: a queued click does not hold up the key read.
    PushMouseEvent(MouseEvent{5, 5, true});
    EXPECT_EQ(InKey(), "");
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(MouseInput());
    // With both queues empty the read waits.
    EXPECT_FALSE(MouseInput());
    EXPECT_EQ(waits.size(), 1u);
}

TEST_F(IdleWait, InputTakenInThisPassIsActedOnBeforeTheOtherReadSleeps) {
    // A pass reads the key, then the mouse, then acts: the key typed ahead of the pass must not
    // wait behind the mouse read's sleep (nor a click behind the key read's). The next pass,
    // with nothing new, sleeps once.
    PushKey("a");
    EXPECT_EQ(InKey(), "a");
    EXPECT_FALSE(MouseInput());
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(InKey(), "");
    EXPECT_FALSE(MouseInput());
    EXPECT_EQ(waits.size(), 1u);

    PushMouseEvent(MouseEvent{5, 5, true});
    EXPECT_TRUE(MouseInput());
    EXPECT_EQ(InKey(), "");
    EXPECT_EQ(waits.size(), 1u);
    EXPECT_FALSE(MouseInput());
    EXPECT_EQ(InKey(), "");
    EXPECT_EQ(waits.size(), 2u);
}

TEST_F(IdleWait, AWaitSleepsWhileOnlyTheQueueItDoesNotReadHoldsInput) {
    // A pass is a wait's loop round; the other queue holds one event from the start. Whatever
    // the wait reads, each pass sleeps once, but for the first (the other reader of a pass may
    // take the event) and one that runs on after the wake-up before it; a wait that never
    // reads the other queue leaves its event there.
    struct Case {
        const char* what;
        std::function<void()> queueOther;
        std::function<void()> pass;
        std::function<bool()> otherStillThere;
    } cases[] = {
        {"keys only, a click waiting", [] { PushMouseEvent(MouseEvent{5, 5, true}); },
         [] { EXPECT_EQ(InKey(), ""); }, [] { return MouseInput(); }},
        {"the mouse only, a key waiting", [] { PushKey("a"); }, [] { EXPECT_FALSE(MouseInput()); },
         [] { return InKey() == "a"; }},
        {"both, a click waiting that the first pass takes", [] { PushMouseEvent(MouseEvent{5, 5, true}); },
         [] {
             MouseInput();
             EXPECT_EQ(InKey(), "");
         },
         [] { return true; }},
        {"both, a key waiting that the first pass takes", [] { PushKey("a"); },
         [] {
             MouseInput();
             InKey();
         },
         [] { return true; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.queueOther();
        for (int pass = 1; pass <= 10; ++pass) c.pass();
        EXPECT_GE(waits.size(), 8u) << c.what;
        EXPECT_LE(waits.size(), 10u) << c.what;
        EXPECT_TRUE(c.otherStillThere()) << c.what;
    }

    // A key-only wait ends with its key; the next wait reads the mouse too and takes the click
    // the first one left, without a sleep before it.
    SetUp();
    PushMouseEvent(MouseEvent{5, 5, true});
    for (int pass = 1; pass <= 3; ++pass) InKey();
    PushKey("a");
    EXPECT_EQ(InKey(), "a");
    waits.clear();
    EXPECT_EQ(InKey(), "");
    EXPECT_TRUE(MouseInput());
    EXPECT_TRUE(waits.empty());
}

TEST_F(IdleWait, AReadSleepsUntilTheNextThingDue) {
    struct Case {
        const char* what;
        std::function<void()> note;
        int atLeast, atMost;  // milliseconds the wait may last
    } cases[] = {
        {"a named moment", [] { WakeAt(detail::MonotonicNow() + 0.25); }, 200, 251},
        {"a deadline not passed", [] { (void)Deadline::In(0.3).Passed(); }, 250, 301},
        {"the time of a clock display: its next second", [] { (void)TimeText(); }, 1, 1001},
        {"nothing noted: a long sleep", [] {}, 1000, 1000},
        {"the bare clock read without a named moment: a short tick",
         [] { (void)MonotonicSeconds(); }, 1, 40},
        {"a blink showing: until it hides",
         [] {
             const double now = detail::MonotonicNow();
             WakeForBlink(now - 0.05, now, 0.2);
         }, 100, 151},
        {"the bare clock with a named moment", [] {
             (void)MonotonicSeconds();
             WakeAt(detail::MonotonicNow() + 0.2);
         }, 150, 201},
    };
    for (const Case& c : cases) {
        SetUp();
        c.note();
        MouseInput();
        ASSERT_EQ(waits.size(), 1u) << c.what;
        EXPECT_GE(waits[0], c.atLeast) << c.what;
        EXPECT_LE(waits[0], c.atMost) << c.what;
    }
    // A blink whose period begins now: no sleep, the next pass shows it.
    SetUp();
    const double now = detail::MonotonicNow();
    WakeForBlink(now, now, 0.2);
    MouseInput();
    EXPECT_TRUE(waits.empty());
}

TEST_F(IdleWait, AfterAWakeUpForSomethingDueThePassRunsThrough) {
    // Woken because the moment came: the key read of the same pass does not sleep, so the loop
    // acts on what came due (and notes what is next) before its mouse read sleeps again.
    WakeAt(detail::MonotonicNow() + 0.2);
    MouseInput();
    InKey();
    EXPECT_EQ(waits.size(), 1u);
    WakeAt(detail::MonotonicNow() + 0.2);
    MouseInput();
    EXPECT_EQ(waits.size(), 2u);
    // The other reader lets the pass run on once only: a loop that reads the mouse alone after
    // a key wait woke still sleeps.
    InKey();  // lets the pass run on
    InKey();  // sleeps
    EXPECT_EQ(waits.size(), 3u);
    MouseInput();
    EXPECT_EQ(waits.size(), 3u);
    MouseInput();
    EXPECT_EQ(waits.size(), 4u);
    // Woken by an event that gave no input (a window event): the moment still stands.
    endedByEvent = true;
    WakeAt(detail::MonotonicNow() + 0.3);
    MouseInput();
    InKey();
    ASSERT_EQ(waits.size(), 6u);
    EXPECT_GE(waits[5], 200);
    EXPECT_LE(waits[5], 301);
}

TEST_F(IdleWait, TheLoopRateLimitWaitsOnlyForALoopThatNeverWentIdle) {
    LimitRate(2);
    LimitRate(2);  // a loop that spins: held back
    EXPECT_EQ(waits.size(), 1u);
    MouseInput();  // its read went idle (and waited as long as nothing was due)
    LimitRate(2);
    EXPECT_EQ(waits.size(), 2u);
}

}  // namespace
