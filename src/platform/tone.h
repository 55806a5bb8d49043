// The note-string player's language and the tone synthesis, kept apart from audio output so
// they can be checked on generated samples.
//   T n  tempo, quarter notes a minute (32..255; a whole note lasts 240/n s)
//   L n  note length 1/n of a whole note (1..64)
//   N n  note n (0 rest, 1..84) at 440 * 2^((n - 33) / 12) Hz
//   O n, A..G with # + -  octave and named notes; a trailing number is a length
//   P n  pause of 1/n of a whole note;  "." lengthens by half
//   MF / MB foreground / background;  MN / ML / MS normal (7/8), legato, staccato (3/4)
// Each normal note sounds for 7/8 of its length and is silent for the last 1/8.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct NoteSpan {
    double frequency = 0;  // 0: silence
    double seconds = 0;
};

// Parses a note string into sound and silence spans (a note gives its sound span and, when not
// legato, a silent span). The state (tempo, length, octave, mode) carries over between calls.
std::vector<NoteSpan> ParseNotes(std::string_view notes);
void ResetNoteState();

// Frequency of note number n (1..84).
double NoteFrequency(int n) noexcept;

// Sine samples of one span at the sample rate, with short rise and fall ramps so no click is
// heard; silence gives zeros. Amplitude 0..1 of full scale.
void RenderSpan(const NoteSpan& span, int sampleRate, double amplitude,
                std::vector<std::int16_t>& out);

inline constexpr double kTicksPerSecond = 18.2;

}  // namespace platform
