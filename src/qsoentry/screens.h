// The screens that end the program (the error screen, the in-use screen) and the clock screen
// of the choice menu.
#pragma once

#include <string>
#include <string_view>

namespace qsoentry {

struct EntryState;

// " Foutmelding nr." with ErrorNumber and its explanation; after a key the program ends.
[[noreturn]] void EntryErrorScreen(EntryState& s);
// "Programma is al in gebruik."; after a key the program exits at once.
[[noreturn]] void ProgramInUseScreen(EntryState& s);

// A typed time HHMM (HH 00-23, MM 00-59); false for anything else.
bool ParseClockTime(std::string_view text, int& hour, int& minute);
// The clock screen: offers the time now as HHMM; Enter on a valid time sets the PC clock to it,
// anything else changes nothing.
void SetPcClock(EntryState& s);

}  // namespace qsoentry
