// The install run: every selected update copied into the program folder, with its progress on
// the screen.
#pragma once

#include "updater/state.h"

namespace updater {

inline constexpr const char* kUpdatesFolder = "Updates";

// Copies one update over the program's own file in the program folder. Each program goes to a
// temporary file beside its target, which is renamed over the target only when complete: a
// failed copy leaves the installed program whole, is shown as " niet gelukt " under its name
// and is not counted as installed.
void InstallUpdate(UpdaterState& s, const ProgramFile& update);
// Installs every selected update in order; the final message gives the number installed.
void InstallUpdates(UpdaterState& s);

}  // namespace updater
