// The voice keyer of phone operation: one of the two recorded calls plays again and again in a
// small box with a seconds counter until a key is pressed. The messages are WAV files in the
// program folder that the operator records himself; a missing one plays nothing and the box
// still shows, its counter at 0.
#pragma once

#include <functional>
#include <string>

#include "common/screen_context.h"

namespace qsoentry {

struct VoiceMessage {
    std::string file;   // in the program folder
    std::string title;  // the box's title
};
// 1: "Callquam.wav", any other number "QRZquam.wav".
VoiceMessage VoiceMessageOf(double number);

// Plays the message in a loop, draws the box and waits for a key, which is consumed; the mouse
// does not end it. clocks runs on every round (the top bar and the clock panel). The counter
// shows the whole seconds since the message started, 0 once nothing plays. Draws in the grid
// font and the clock's seconds font of the context; leaves the grid font selected. The caller
// saved the screen and puts it back.
void RunVoiceKeyer(common::ScreenContext& ctx, double number, const std::function<void()>& clocks);

struct EntryState;
// F8 and F9 in phone: the keyer over the screen the caller saved in page 4, which comes back
// afterwards with the clock panel drawn anew at once.
void PlayVoiceMessage(EntryState& s, int message);

}  // namespace qsoentry
