/*
 * Interprets what the operator typed for sending and plays text as Morse through note strings.
 * PlanMorse comes first: it handles the TOON and WPM commands, adjusting text, tempo and tone in
 * place and reporting what changed. TransmitMorse then plays the text character by character,
 * reaching sound, keyboard and screen only through the MorseKeyer's hooks.
 */
#include "qsoentry/morse_sender.h"

#include "common/cell_text.h"
#include "common/morse.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/sound.h"

namespace qsoentry {

namespace {

// The player plays notes 1 to 84; the tone command takes numbers up to 87, so the three it
// cannot play, and every larger number, give note 80.
constexpr int kHighestNote = 84;
constexpr int kToneAboveRange = 80;

bool StartsWith(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word;
}

}  // namespace

std::string MorseNotes::Of(char c) const {
    if (c == ' ') return wordGap;
    std::string out;
    for (char e : common::MorsePattern(c)) out += (e == '.') ? dot : dash;
    return out;
}

MorseNotes BuildMorseNotes(std::string_view tone) {
    MorseNotes n;
    // Tone "N45" gives the dot "L30N45P36" and the dash "L9N45P48"; a length of 1/9 against 1/30
    // makes the dash about 3.3 times as long.
    n.dot = "L30" + std::string(tone) + "P36";
    n.dash = "L9" + std::string(tone) + "P48";
    return n;
}

std::string MorseStartNotes(int tempo) { return "MFT" + std::to_string(tempo) + "P12"; }

// Inverse of the WPM formula in PlanMorse: tempo 144 gives (144 - 44) / 5 = 20. The division drops
// any remainder.
int MorseSpeed(int tempo) { return (tempo - 44) / 5; }

std::string MorseToneNumber(std::string_view tone) {
    // Drops the leading "N"; the test is needed because substr(1) throws on an empty view.
    return std::string(tone.empty() ? tone : tone.substr(1));
}

void LimitSendTempo(int16_t& tempo) {
    if (tempo < kMorseLowestTempo) tempo = kMorseLowestTempo;
    if (tempo > kMorseSendTempoLimit) tempo = kMorseSendTempoLimit;
}

void LimitBoxTempo(int16_t& tempo) {
    if (tempo < kMorseLowestTempo) tempo = kMorseLowestTempo;
    if (tempo > kMorseBoxTempoLimit) tempo = kMorseBoxTempoLimit;
}

MorsePlan PlanMorse(std::string& text, int16_t& tempo, std::string& tone,
                    std::string_view stationCall) {
    MorsePlan plan;
    if (tempo < kMorseLowestTempo) tempo = kMorseDefaultTempo;
    text = platform::UpperCase(text);
    if (tone.empty()) tone = kMorseDefaultTone;

    if (StartsWith(text, "TOON")) {
        const double number = platform::Val(std::string_view(text).substr(4));
        if (number < 1) {
            // A missing number or one below 1 becomes a bare WPM command, so this block must run
            // before the WPM test, which then opens the speed box.
            text = "WPM";
        } else {
            // Large numbers are caught before rounding to int: 90 gives 80 at once, while 85 is
            // rounded first and replaced on the next line.
            int note = number > kHighestNote + 1 ? kToneAboveRange : common::RoundEven(number);
            if (note > kHighestNote) note = kToneAboveRange;
            tone = "N" + std::to_string(note);
            plan.toneChanged = true;
            text = std::string(stationCall);
        }
    }

    if (StartsWith(text, "WPM")) {
        plan.action = MorseAction::SpeedBox;
        const std::string_view rest = std::string_view(text).substr(3);
        // "WPM 20" gives 20 * 5 + 44 = 144; "WPM 9" only opens the box and leaves the tempo alone.
        if (platform::Val(rest.substr(0, 4)) > 9) {
            const double t = platform::Val(rest) * 5 + 44;
            // A speed past the 16-bit tempo once ended the program; now it only shows the box.
            if (t < 32767.5) {
                tempo = static_cast<int16_t>(common::RoundEven(t));
                plan.tempoChanged = true;
                text = std::string(stationCall);
            }
        }
    }
    return plan;
}

bool IsMorseStopKey(std::string_view key) {
    return key.size() == 1 && (key[0] == platform::key::Esc || key[0] == platform::key::Enter ||
                               key[0] == ' ');
}

MorseKeyer MorseKeyer::Platform() {
    MorseKeyer k;
    k.play = [](std::string_view notes) { platform::PlayNotes(notes); };
    k.pollKey = [] { return platform::InKey(); };
    k.pauseUntilKey = [](double seconds) { platform::PauseUntilKey(seconds); };
    // The unused hooks get empty bodies because TransmitMorse calls them unconditionally, and
    // calling an unset std::function throws.
    k.drawBox = [] {};
    k.showSent = [](std::size_t) {};
    return k;
}

bool TransmitMorse(std::string_view text, int16_t& tempo, std::string_view tone, bool repeat,
                   const MorseKeyer& keyer) {
    for (;;) {
        // Repeated each round and written back to the caller's tempo.
        LimitSendTempo(tempo);
        keyer.drawBox();
        const MorseNotes notes = BuildMorseNotes(tone);
        keyer.play(MorseStartNotes(tempo));
        for (std::size_t i = 0; i < text.size(); ++i) {
            keyer.showSent(i);
            // Polled once before each character, so a stop key never cuts a character in half.
            if (IsMorseStopKey(keyer.pollKey())) return true;
            keyer.play(notes.Of(text[i]) + notes.letterGap);
        }
        if (!repeat) return false;
        keyer.pauseUntilKey(4);
    }
}

}  // namespace qsoentry
