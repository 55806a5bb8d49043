#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "qsoentry/sun_moon.h"

namespace {

struct Day {
    int year, month, day;
    const char *sunRise, *sunSet, *moonRise, *moonSet;  // nullptr: not checked
};

// Known days, and days worked out by hand with the same method: summer-time edges (the sun by
// week number, the moon by the last Sunday), a day without moonrise and one without moonset.
const Day kDays[] = {
    {2019, 6, 21, "05:20", "22:04", nullptr, nullptr},
    {2019, 9, 1, "06:51", "20:28", nullptr, nullptr},
    {2019, 10, 27, "08:25", "18:22", "05:57", "17:32"},
    {2019, 12, 21, nullptr, nullptr, "02:37", "14:01"},
    {2024, 1, 15, nullptr, nullptr, "11:01", "22:26"},
    {2019, 3, 31, "06:18", "19:11", "05:51", "14:48"},
    {2026, 1, 9, nullptr, nullptr, "  -  ", "11:17"},
    {2026, 1, 24, nullptr, nullptr, "10:25", "  -  "},
};

TEST(SunMoonTimes, KnownDays) {
    for (const Day& d : kDays) {
        const common::DateParts date{d.year, d.month, d.day};
        SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                     std::to_string(d.day));
        std::string rise = "old", set = "old";
        if (d.sunRise) {
            qsoentry::ComputeSunTimes(date, rise, set);
            EXPECT_EQ(rise, d.sunRise);
            EXPECT_EQ(set, d.sunSet);
        }
        if (d.moonRise) {
            rise = set = "old";
            qsoentry::ComputeMoonTimes(date, rise, set);
            EXPECT_EQ(rise, d.moonRise);
            EXPECT_EQ(set, d.moonSet);
        }
    }
}

// The crossing step on its own: altitudes on a straight line leave no quadratic term (the
// parabola's formula would divide by zero), and sums too large for the format must give no time.
TEST(SunMoonTimes, CrossingStepWithoutQuadraticTermOrFiniteTime) {
    struct Case {
        const char* what;
        bool single;  // the sun's format, else the moon's
        int hour;
        double start, mid, end;
        std::optional<std::string> text;
    } cases[] = {
        {"rising line, sun", true, 5, -1, 0, 1, "05:30"},
        {"rising line, moon", false, 5, -1, 0, 1, "05:30"},
        {"falling line to the hour's end", false, 17, 0.5, 0.25, 0, "18:00"},
        {"parabola", false, 5, -1, 0.5, 1, "05:18"},
        {"overflow, sun", true, 5, -1e30, 1e29, 1e30, std::nullopt},
        {"overflow, moon", false, 5, -1e200, 1e199, 1e200, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto text = c.single ? qsoentry::CrossingTimeText<float>(c.hour, c.start, c.mid, c.end)
                                   : qsoentry::CrossingTimeText<double>(c.hour, c.start, c.mid, c.end);
        EXPECT_EQ(text, c.text) << c.what;
    }
}

}  // namespace
