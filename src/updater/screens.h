// The updater's screens: the frame behind its question and final screens with the logo panel,
// the texts of the question, install, final and information screens, and the error screen.
#pragma once

#include <string>

#include "updater/state.h"

namespace updater {

// The flag bars in the reduced font and the two logos (a missing logo is skipped). Leaves the
// screen font selected and the colours 9 on 9.
void DrawLogoPanelUpdater(UpdaterState& s);
// Top bar with the date, the two boxes, the title, the logo panel, the credit line, the heading.
void DrawUpdaterFrame(UpdaterState& s);

// The question screen; true when the answer is yes ("J", "H", Up or code 140).
bool AskToInstall(UpdaterState& s);
// " Geen updates aangebracht " under the question.
void ShowRefusal(UpdaterState& s);
// Row 18 before the first update.
void ShowInstallStart(UpdaterState& s);
// The progress line of the next update and its name as it stands in Updates.
void ShowInstallProgress(UpdaterState& s, const ProgramFile& update);
// " niet gelukt " under the name of an update whose copy failed.
void ShowCopyFailed(UpdaterState& s);

// The final screen with its message (and the number of failed copies, if any).
void ShowFinalScreen(UpdaterState& s);
// The help line of the final screen when nothing was installed, and its wait; true for F1.
bool WaitAtFinalScreen(UpdaterState& s);
// The information lines and their help line, then a key.
void ShowInformation(UpdaterState& s);

// The explanation line of the error screen for an error number ("" for most).
std::string UpdaterErrorExplanation(int number);
// Draws the error screen and waits for a key; returns it.
std::string ShowErrorScreen(UpdaterState& s);

}  // namespace updater
