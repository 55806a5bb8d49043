/*
 * Tests the platform clock, mostly on a virtual time taken from environment variables and once on
 * the real clock. Start sets the variables before it calls InitClock, and the tests then move time
 * with AdvanceVirtual or an offset and compare the local, UTC, timer and deadline reads.
 */
#include <cmath>
#include <cstdlib>

#include "platform/clock.h"
#include "scratch.h"

using namespace platform;

class Clock : public ScratchFolder {
protected:
    void Start(const char* local, const char* tz = nullptr) {
        ::setenv("QUAM_CLOCK", local, 1);
        // A null tz removes the variable, so a zone set by an earlier case, such as UTC, cannot
        // carry over into the next.
        if (tz)
            ::setenv("QUAM_TZ", tz, 1);
        else
            ::unsetenv("QUAM_TZ");
        InitClock();
    }
    void TearDown() override {
        ::unsetenv("QUAM_CLOCK");
        ::unsetenv("QUAM_TZ");
        ScratchFolder::TearDown();
    }
};

TEST_F(Clock, VirtualLocalTimeAndTheSystemsUtc) {
    struct Case { const char* local; const char* tz; int utcHour; const char* date; } cases[] = {
        {"2026-02-14T12:30:00", nullptr, 11, "02-14-2026"},          // winter time
        {"2026-07-01T12:30:00", nullptr, 10, "07-01-2026"},          // summer time
        {"2026-07-01T12:30:00", "UTC", 12, "07-01-2026"},
        {"2026-01-01T00:30:00", nullptr, 23, "01-01-2026"},          // UTC is still last year
    };
    for (auto c : cases) {
        Start(c.local, c.tz);
        EXPECT_TRUE(IsVirtualClock());
        EXPECT_EQ(DateText(), c.date) << c.local;
        EXPECT_EQ(TimeText().substr(3), "30:00") << c.local;
        EXPECT_EQ(UtcNow().hour, c.utcHour) << c.local;
        EXPECT_EQ(UtcNow().minute, 30);
    }
    // The clock still stands at the last case: 00:30 local, one hour ahead of UTC, is 23:30 on 31
    // December 2025.
    EXPECT_EQ(UtcNow().year, 2025);
    EXPECT_EQ(UtcNow().day, 31);
}

TEST_F(Clock, TimerStepsAndDeadlinesSurviveMidnight) {
    Start("2026-02-14T23:59:59");
    Deadline d = Deadline::In(2);
    double elapsed = 0;
    for (double step : {0.0, 0.04, 0.02}) {  // steps on the 1/18.2 s grid of the day
        AdvanceVirtual(step);
        elapsed += step;
        // 86399 * 18.2 is 1572461.8, so the timer starts on tick 1572461. At 0.04 s the product is
        // 1572462.528 and the tick moves on; at 0.06 s it is 1572462.892 and the tick stays.
        EXPECT_FLOAT_EQ(Timer(), static_cast<float>(std::floor((86399 + elapsed) * 18.2) / 18.2)) << elapsed;
    }
    AdvanceVirtual(1.0);
    EXPECT_FALSE(d.Passed());
    EXPECT_LT(Timer(), 1.0f);  // past midnight the timer starts again
    EXPECT_EQ(DateText(), "02-15-2026");
    EXPECT_NEAR(d.Remaining(), 0.94, 1e-6);
    AdvanceVirtual(1.0);
    EXPECT_TRUE(d.Passed());
    EXPECT_EQ(d.Remaining(), 0);
    EXPECT_EQ(VirtualClockText(), "2026-02-15T00:00:01.060");
}

TEST_F(Clock, TheOffsetMovesEveryReadOfEveryProgramOnThisPc) {
    Put("Temp/.keep", "");
    Start("2026-02-14T12:30:00");
    SetLocalTimeOfDay(14, 5);
    EXPECT_EQ(TimeText(), "14:05:00");
    EXPECT_EQ(DateText(), "02-14-2026");
    EXPECT_EQ(UtcNow().hour, 13);
    EXPECT_EQ(UtcNow().minute, 5);
    EXPECT_FLOAT_EQ(Timer(), static_cast<float>(std::floor((14 * 3600 + 5 * 60) * 18.2) / 18.2));
    EXPECT_EQ(VirtualClockText(), "2026-02-14T12:30:00.000");  // a chained start hands on the raw time
    EXPECT_TRUE(Has("Temp/Klokafw.ini"));  // kept in the existing spelling of temp

    InitClock();  // the next program reads the same offset
    // From 12:30 to 14:05 is 95 minutes, or 5700 seconds.
    EXPECT_DOUBLE_EQ(ClockOffset(), 5700);
    EXPECT_EQ(TimeText(), "14:05:00");
    SetClockOffset(0);
    EXPECT_EQ(TimeText(), "12:30:00");
}

TEST_F(Clock, WithoutQuamClockTheRealClockRuns) {
    ::unsetenv("QUAM_CLOCK");
    InitClock();
    EXPECT_FALSE(IsVirtualClock());
    double a = MonotonicSeconds();
    AdvanceVirtual(100);  // ignored
    // Had the 100 s counted, the difference would be at least 100; the limit of 50 leaves room for
    // a slow run.
    EXPECT_LT(MonotonicSeconds() - a, 50);
    EXPECT_EQ(DateText().size(), 10u);
    EXPECT_EQ(TimeText().size(), 8u);
}
