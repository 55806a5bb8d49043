// The updater's step loop.
#pragma once

#include "updater/state.h"

namespace updater {

// Runs the updater until it starts the settings program or "Header.exe", or ends.
[[noreturn]] void UpdateProgramsMain(UpdaterState& s);

}  // namespace updater
