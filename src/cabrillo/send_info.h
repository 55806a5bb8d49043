// How to hand the log in: two pages on screen (by e-mail, by upload on the contest's site) and,
// on "A", the same instructions as "temp\InfoQSL.txt" for the text viewer.
#pragma once

#include <string>
#include <vector>

#include "cabrillo/state.h"

namespace cabrillo {

// "A" when the printed instructions were asked for, else "".
std::string CabrilloSendInfoScreen(CabrilloState& s);

// The 53 lines of the instructions file (without line ends).
std::vector<std::string> SendInstructionLines(const CabrilloState& s);
// Writes the file, hands it to the viewer; the next step is a fresh start.
Step WriteSendInstructions(CabrilloState& s);

// "PA9TST E": the file-name call and the category code.
std::string SubjectText(const CabrilloState& s);
// The file "W" writes ("PA9TST.cbr").
std::string AttachmentText(const CabrilloState& s);

}  // namespace cabrillo
