// The note-string player measured on its own generated samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/tone.h"

using namespace platform;

namespace {

constexpr int kRate = 44100;

// Frequency from the zero crossings of a sounding span: half periods between the first and
// the last crossing, away from the ramps.
double MeasuredFrequency(const std::vector<std::int16_t>& s) {
    long first = -1, last = -1, crossings = 0;
    for (size_t i = s.size() / 10; i < s.size() * 9 / 10; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++crossings;
        }
    return (crossings - 1) / 2.0 / (static_cast<double>(last - first) / kRate);
}

TEST(Notes, MorseElementsAtTempo144) {
    ResetNoteState();
    // Start, dot, dash and letter gap as the Morse sender builds them at 20 WPM.
    auto spans = ParseNotes("MFT144P12L30N50P36L9N50P48P35");
    const double whole = 240.0 / 144;
    const NoteSpan want[] = {
        {0, whole / 12},
        {NoteFrequency(50), whole / 30 * 7 / 8}, {0, whole / 30 / 8}, {0, whole / 36},
        {NoteFrequency(50), whole / 9 * 7 / 8},  {0, whole / 9 / 8},  {0, whole / 48},
        {0, whole / 35},
    };
    ASSERT_EQ(spans.size(), std::size(want));
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_NEAR(spans[i].frequency, want[i].frequency, 1e-9) << i;
        EXPECT_NEAR(spans[i].seconds, want[i].seconds, 1e-9) << i;
    }
    EXPECT_NEAR(spans[1].seconds, 0.0486, 0.0001);  // the sounding part of a dot
    EXPECT_NEAR(spans[4].seconds, 0.1620, 0.0001);
}

TEST(Notes, FrequenciesAndStateCarryOver) {
    const std::pair<int, double> notes[] = {{33, 440.0}, {50, 1174.7}, {20, 207.7}, {80, 6644.9}};
    for (auto [n, hz] : notes) EXPECT_NEAR(NoteFrequency(n), hz, 0.05) << n;

    ResetNoteState();
    ParseNotes("T200L8");
    auto spans = ParseNotes("MLN33");  // tempo and length from the earlier string; legato
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].seconds, 240.0 / 200 / 8, 1e-9);
    ResetNoteState();
    spans = ParseNotes("T20L99N99N33");  // out-of-range values are ignored
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].seconds + spans[1].seconds, 240.0 / 120 / 4, 1e-9);
}

TEST(Notes, SamplesSoundAtTheNoteWithRampsAndSilence) {
    for (int n : {20, 50, 80}) {
        std::vector<std::int16_t> s;
        RenderSpan({NoteFrequency(n), 0.2}, kRate, 0.5, s);
        ASSERT_EQ(s.size(), static_cast<size_t>(0.2 * kRate));
        EXPECT_NEAR(MeasuredFrequency(s), NoteFrequency(n), NoteFrequency(n) * 0.01) << n;
        EXPECT_EQ(s.front(), 0);  // rises from silence ...
        EXPECT_LT(std::abs(s.back()), 200);  // ... and falls back to it: no click
        int peak = 0;
        for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_NEAR(peak, 16383, 400);  // half volume
    }
    std::vector<std::int16_t> quiet;
    RenderSpan({0, 0.05}, kRate, 0.5, quiet);
    EXPECT_EQ(quiet.size(), static_cast<size_t>(std::lround(0.05 * kRate)));
    for (auto v : quiet) ASSERT_EQ(v, 0);
}

}  // namespace
