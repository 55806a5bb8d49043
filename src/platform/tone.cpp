/*
 * Turns a note string into timed sound and silence spans, and turns spans into 16-bit sine
 * samples. ParseNotes walks the string once, and its settings live in one process-wide state, so a
 * call starts with whatever the previous one left until ResetNoteState puts the defaults back.
 * RenderSpan uses none of that state: it appends one span's samples to the caller's buffer, so
 * spans rendered in order join up.
 */
#include "platform/tone.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

struct NoteState {
    int tempo = 120;
    int length = 4;
    int octave = 4;
    double articulation = 7.0 / 8.0;
};

NoteState& NS() {
    static NoteState s;
    return s;
}

// Reads a decimal number at i; -1 when there is none.
int Number(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && n < 100000)
        n = n * 10 + (s[i++] - '0');
    return n;
}

// Each further dot adds half of the previous addition: one gives 1.5, two give 1.75.
double Dots(std::string_view s, size_t& i) {
    double f = 1, add = 0.5;
    while (i < s.size() && s[i] == '.') {
        f += add;
        add /= 2;
        ++i;
    }
    return f;
}

// At 7/8, a 0.5 s note becomes 0.4375 s of sound and 0.0625 s of silence; legato leaves no
// remainder, hence no silent span.
void Emit(std::vector<NoteSpan>& out, double freq, double seconds) {
    const NoteState& st = NS();
    double on = seconds * st.articulation;
    out.push_back({freq, on});
    if (seconds - on > 0) out.push_back({0, seconds - on});
}

}  // namespace

void ResetNoteState() { NS() = NoteState{}; }

double NoteFrequency(int n) noexcept { return 440.0 * std::pow(2.0, (n - 33) / 12.0); }

std::vector<NoteSpan> ParseNotes(std::string_view s) {
    std::vector<NoteSpan> out;
    NoteState& st = NS();
    size_t i = 0;
    // Computed at each use, so a T within the string affects the notes after it; tempo 120 gives 2
    // s.
    auto whole = [&] { return 240.0 / st.tempo; };
    while (i < s.size()) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++])));
        switch (c) {
        case 'T': {
            int n = Number(s, i);
            // A missing number (-1) or one out of range keeps the old setting; L and O do the
            // same.
            if (n >= 32 && n <= 255) st.tempo = n;
            break;
        }
        case 'L': {
            int n = Number(s, i);
            if (n >= 1 && n <= 64) st.length = n;
            break;
        }
        case 'O': {
            int n = Number(s, i);
            if (n >= 0 && n <= 6) st.octave = n;
            break;
        }
        case '>': st.octave = st.octave < 6 ? st.octave + 1 : 6; break;
        case '<': st.octave = st.octave > 0 ? st.octave - 1 : 0; break;
        case 'N': {
            int n = Number(s, i);
            double len = whole() / st.length * Dots(s, i);
            if (n < 0 || n > 84) break;
            if (n == 0) out.push_back({0, len});
            else Emit(out, NoteFrequency(n), len);
            break;
        }
        case 'P': {
            int n = Number(s, i);
            if (n < 1 || n > 64) n = st.length;
            out.push_back({0, whole() / n * Dots(s, i)});
            break;
        }
        case 'M': {
            if (i < s.size()) {
                char m = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
                if (m == 'N') st.articulation = 7.0 / 8.0;
                if (m == 'L') st.articulation = 1.0;
                if (m == 'S') st.articulation = 3.0 / 4.0;
                // F and B change nothing here but must be consumed, or the next turn would play
                // them as notes.
                if (m == 'N' || m == 'L' || m == 'S' || m == 'F' || m == 'B') ++i;
            }
            break;
        }
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
            // Semitones above C, indexed from A.
            static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
            int semi = semis[c - 'A'];
            if (i < s.size() && (s[i] == '#' || s[i] == '+')) { ++semi; ++i; }
            else if (i < s.size() && s[i] == '-') { --semi; ++i; }
            int n = Number(s, i);
            double len = whole() / (n >= 1 && n <= 64 ? n : st.length) * Dots(s, i);
            // For O3 A: 3 * 12 + 9 - 12 = 33, the 440 Hz note.
            Emit(out, NoteFrequency(st.octave * 12 + semi - 12), len);  // O3 A is 440 Hz
            break;
        }
        default: break;  // blanks and anything unknown
        }
    }
    return out;
}

void RenderSpan(const NoteSpan& span, int rate, double amplitude, std::vector<std::int16_t>& out) {
    const long n = std::lround(span.seconds * rate);
    if (n <= 0) return;
    if (span.frequency <= 0) {
        out.insert(out.end(), static_cast<size_t>(n), 0);
        return;
    }
    // Rise and fall over 3 ms (or a quarter of a very short note) so no click is heard.
    const long ramp = std::max(1L, std::min(static_cast<long>(rate * 0.003), n / 4));
    const double step = 2 * M_PI * span.frequency / rate;
    // Clamping the amplitude keeps every sample within 16 bits.
    const double peak = 32767.0 * std::min(std::max(amplitude, 0.0), 1.0);
    for (long k = 0; k < n; ++k) {
        double env = 1;
        // Ramp is at least 1, so the division is valid; the first and last samples are both zero.
        if (k < ramp) env = static_cast<double>(k) / ramp;
        else if (k >= n - ramp) env = static_cast<double>(n - 1 - k) / ramp;
        out.push_back(static_cast<std::int16_t>(std::lround(peak * env * std::sin(step * k))));
    }
}

}  // namespace platform
