// The start-up of the QSO entry program, as steps of the program's step loop: each returns the
// step that follows and installs the error handler that covers it.
#pragma once

#include <optional>

#include "platform/locks.h"
#include "qsoentry/state.h"

namespace qsoentry {

inline constexpr const char* kInstanceLockFile = "temp\\Quaminpt.run";

// The one copy of this program in this program folder: taken once per process and held until it
// ends (a restart keeps it).
struct ProcessGuard {
    std::optional<platform::InstanceLock> lock;
};

Step EntrySetup(EntryState& s);
Step RestartEntryProgram(EntryState& s);
Step ReadBodyColour(EntryState& s);
Step ReloadAfterEdit(EntryState& s);
Step ReadBaseData(EntryState& s);
Step SecondStartGuard(EntryState& s, ProcessGuard& guard);
Step BuildTables(EntryState& s);
Step OpenFiles(EntryState& s);
Step RedrawFirstScreen(EntryState& s);

// The top panel of the first screen (with the logo), as the start-up draws it: the band list and
// the empty-log instructions are drawn on it.
void DrawTopPanel(EntryState& s);

// Closes every file of the program (the QSO file and the numbered ones).
void CloseAllEntryFiles(EntryState& s);

// The texts of the sun and moon lines (rise and set as HH:MM).
void ComputeSunTimes(EntryState& s);
void ComputeMoonTimes(EntryState& s);

}  // namespace qsoentry
