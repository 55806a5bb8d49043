// The menu's three outputs: "W" writes temp\<call>.adf and hands it to the text viewer, "O"
// writes Files\<name>.adf under a typed name (asking before it replaces a file), "F" writes the
// temp file and hands it to the export program. The ADIF file is written to a temporary file and
// replaces the old one only once it is complete.
#pragma once

#include <string>

#include "adif/state.h"

namespace adif {

// The whole output of one choice; returns the next step ("W": the menu, "O": a fresh start,
// also when the name dialog was left; "F" ends the program by starting the export program).
Step RunOutput(AdifState& s, Output output);

// Writes the ADIF file of the QSO file as it is now to `path`. The contest date must be a real
// date.
void WriteAdifFile(AdifState& s, const std::string& path);

}  // namespace adif
