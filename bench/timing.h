// Timing of the benchmarks: milliseconds between two moments, and one piece of work run a few
// times for its best and mean time (the first run warms the caches, the best shows the work).
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Runs {
    double best = 1e9;
    double mean = 0;
    int count = 0;
};

inline Runs TimeRuns(int count, const std::function<void()>& work) {
    Runs r;
    r.count = count;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        work();
        const double ms = Ms(t0, Clock::now());
        r.best = std::min(r.best, ms);
        total += ms;
    }
    r.mean = count > 0 ? total / count : 0;
    return r;
}

inline double BestMs(const std::function<void()>& work, int runs = 5) {
    return TimeRuns(runs, work).best;
}

}  // namespace bench
