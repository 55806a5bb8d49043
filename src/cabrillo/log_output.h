// The two commands that write the log: "W" into QUAMCabr under the call's name, then to the
// text viewer; "O" under a typed name into Files, asking before it replaces a file. The log is
// written to a temporary file and replaces the old one only once it is complete.
#pragma once

#include <string>

#include "cabrillo/state.h"

namespace cabrillo {

// Both return the next step of the program (a fresh start).
Step WriteCommand(CabrilloState& s);
Step SaveCommand(CabrilloState& s);

// Writes the whole log of the chosen version to `path` (replaced only when complete). The
// caller has checked the contest date and, for 3.0, found the category record.
void WriteLogFile(CabrilloState& s, const std::string& path);

}  // namespace cabrillo
