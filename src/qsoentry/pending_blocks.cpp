/*
 * Appends one record line for a Morse text; the other three return at once and leave the entry
 * state untouched.
 */
#include "qsoentry/pending_blocks.h"

#include <string>

#include "platform/process.h"

namespace qsoentry {

void SendMorse(EntryState&, std::string_view text) {
    platform::AppendRecordLine("morse " + std::string(text));
}

void SendMorseMessage(EntryState&) {}

void PlayVoiceMessage(EntryState&, int) {}

void EntryHelpPages(EntryState&) {}

}  // namespace qsoentry
