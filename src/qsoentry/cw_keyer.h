// The entry program's CW keying: SendMorse (the send box over the screen, the Morse sound, the
// speed and tone commands and their settings records) and the free Morse message of F8.
#pragma once

#include <string>
#include <string_view>

namespace qsoentry {

struct EntryState;

// Sends the text (upper-cased) as Morse, or carries out a "WPM n" / "TOON n" command: a new
// tone is sent as a sample on the station call, a speed shows the speed box until a key. The
// caller's text stays as it was (the stored CW texts are passed straight in); the screen is as
// before on return.
void SendMorse(EntryState& s, std::string_view text);

// F8 in CW: a field for a free message (the last one offered again) that Enter sends.
void SendMorseMessage(EntryState& s);

}  // namespace qsoentry
