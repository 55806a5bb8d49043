// The Morse sender's core: the note strings of the player, the tempo and tone rules, the two
// setting commands typed into the call field ("WPM n", "TOON n") and the transmission itself,
// which looks at the keyboard only between characters. The screen around it (the send box and
// the speed box) belongs to the entry program; the player is a seam, so a test can record the
// strings it is given.
//
// Timing is the player's: tempo T quarter notes a minute, a whole note 240/T s; a dot is a 1/30
// note and a 1/36 pause, a dash a 1/9 note and a 1/48 pause, each character ends in a 1/35
// pause, a blank is a further 1/40. T = WPM x 5 + 44 (not the PARIS timing).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qsoentry {

inline constexpr int16_t kMorseDefaultTempo = 144;  // 20 WPM shown
inline constexpr int16_t kMorseLowestTempo = 92;    // below it the default takes over
inline constexpr int16_t kMorseSendTempoLimit = 209;
inline constexpr int16_t kMorseBoxTempoLimit = 219;
inline constexpr const char* kMorseDefaultTone = "N50";

// The note strings of one transmission, built from the tone ("N50").
struct MorseNotes {
    std::string dot, dash;
    std::string letterGap = "P35";
    std::string wordGap = "P40";
    // The elements of one character: the word gap for a blank, "" for a character without a
    // code (it sounds as the letter gap alone).
    std::string Of(char c) const;
};
MorseNotes BuildMorseNotes(std::string_view tone);

// Played once before the first character: foreground, the tempo, a 1/12 pause.
std::string MorseStartNotes(int tempo);

// The speed shown for a tempo: (T - 44) / 5, the remainder dropped.
int MorseSpeed(int tempo);
// The tone number shown: the tone without its "N".
std::string MorseToneNumber(std::string_view tone);

// What a text handed to the sender comes to.
enum class MorseAction {
    Send,      // send the text (the station call after a tone change)
    SpeedBox,  // show the speed and tone and wait for a key; nothing is sent
};
struct MorsePlan {
    MorseAction action = MorseAction::Send;
    bool tempoChanged = false;  // write the tempo record
    bool toneChanged = false;   // write the tone record
};

// The steps before any screen work: a tempo below the lowest becomes the default, an empty tone
// the default; the text is upper-cased, and the commands are carried out on tempo and tone.
// "TOON n": n from 1 to 84 (to the nearest whole number, a half to the even one) is the new
// tone, any larger number (85 to 87 cannot be played; one past 16 bits once ended the program)
// note 80, and the text becomes the station call; no number or one below 1 shows the speed box.
// "WPM n": with more than 9 in the four characters after "WPM", the tempo becomes n x 5 + 44;
// a tempo that does not fit 16 bits changes nothing. Either way the speed box follows.
MorsePlan PlanMorse(std::string& text, int16_t& tempo, std::string& tone,
                    std::string_view stationCall);

// The tempo as the send box and the speed box limit it (the variable itself changes).
void LimitSendTempo(int16_t& tempo);
void LimitBoxTempo(int16_t& tempo);

// A stop key between characters: ESC, Enter or the space bar.
bool IsMorseStopKey(std::string_view key);

// The outside world of a transmission. The defaults are the platform's player, keyboard and
// pause; a test replaces the player to record the strings.
struct MorseKeyer {
    std::function<void(std::string_view)> play;
    std::function<std::string()> pollKey;
    // A pause that a key ends early; the key stays waiting.
    std::function<void(double seconds)> pauseUntilKey;
    // The send box drawn afresh before every repetition, and each character as it goes out.
    std::function<void()> drawBox;
    std::function<void(std::size_t index)> showSent;

    static MorseKeyer Platform();
};

// Sends the text: the start string once, then per character the character shown, one key read
// (a stop key ends the transmission before the character sounds; any other key is dropped) and
// its elements with the letter gap in one call. With repeat the text goes again after a 4 s
// pause (a key ends the pause and is read before the first character) until a stop key.
// The tempo is limited for sending first. Returns true when a stop key ended it.
bool TransmitMorse(std::string_view text, int16_t& tempo, std::string_view tone, bool repeat,
                   const MorseKeyer& keyer);

}  // namespace qsoentry
