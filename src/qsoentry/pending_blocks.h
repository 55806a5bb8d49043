// Blocks of the entry program that other parts of the program provide (the Morse sender and
// voice keyer, the help pages, the choice menu, searches, the QSO list, the QSO edit and the
// result screen). Until they are there, each does nothing and the caller goes back to the info
// panel. The Morse sender records what it would send in a scripted run ("morse TEXT").
#pragma once

#include <string_view>

namespace qsoentry {

struct EntryState;

void SendMorse(EntryState& s, std::string_view text);
void SendMorseMessage(EntryState& s);
void PlayVoiceMessage(EntryState& s, int message);
void EntryHelpPages(EntryState& s);

}  // namespace qsoentry
