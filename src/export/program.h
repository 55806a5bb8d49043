// The export program's step loop.
#pragma once

#include "export/state.h"

namespace exportfile {

// Runs the program until it hands back (starting the return program) or ends.
[[noreturn]] void ExportFileMain(ExportState& s);

}  // namespace exportfile
