// The menu's two outputs: "W" writes temp\QUAMLOG.TXB and hands it to the text viewer, "O"
// writes files/<name>.txt under a typed name (asking before it replaces a file). The text log is
// written to a temporary file and replaces the old one only once it is complete.
#pragma once

#include <string>

#include "textlog/state.h"

namespace textlog {

// The whole output of one choice; returns the next step (a fresh start, also when the name box
// was left without Enter).
Step RunOutput(TextLogState& s, Output output);

// Writes the complete text log of the QSO file as it is now to `path`: the summary sheet, then
// the listings, from one read of the QSO file. The station address is read on the way; when it
// cannot be, nothing is replaced and the failure is passed on in the station-address phase.
void WriteTextLog(TextLogState& s, const std::string& path);

}  // namespace textlog
