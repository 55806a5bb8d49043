// Today's sunrise, sunset, moonrise and moonset for the middle of the Netherlands, in Dutch
// civil time, as the first screen of the entry program shows them.
//
// Both follow the classic low-precision method (short series for the body's position, then an
// hour-by-hour search of the local day for the crossings of the event altitude, each placed in
// its hour by a parabola through three altitudes). They differ on purpose, and the figures shown
// depend on it: the sun works in single precision with its own place, pi and summer-time rule
// (week 14 to 43); the moon in double precision with the last-Sunday rule. Keep this file free of
// fast-math and build it with -ffp-contract=off: a fused multiply-add moves the last digits.
#pragma once

#include <optional>
#include <string>

#include "common/dutch_date.h"

namespace qsoentry {

// A found event gives "HH:MM"; a text for which nothing is found keeps its value. Pure
// functions of the date; the caller passes today's local date (clock offset included).
void ComputeSunTimes(const common::DateParts& today, std::string& rise, std::string& set);
// A day without moonrise gives "  -  " as rise, one without moonset "  -  " as set.
void ComputeMoonTimes(const common::DateParts& today, std::string& rise, std::string& set);

// One step of the day search: where in hour `hour` (0-23) the parabola through the altitudes at
// the hour's start, middle and end crosses zero, as "HH:MM"; none when it has no real crossing or
// the time comes out infinite or not a number. Real is the body's number format (float for the
// sun, double for the moon): each stored value is rounded to it.
template <typename Real>
std::optional<std::string> CrossingTimeText(int hour, double altStart, double altMid, double altEnd);
extern template std::optional<std::string> CrossingTimeText<float>(int, double, double, double);
extern template std::optional<std::string> CrossingTimeText<double>(int, double, double, double);

}  // namespace qsoentry
