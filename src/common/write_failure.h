// What the operator is told when a QSO, or a change of one, could not be written (a full disk, no
// rights, a lock file that cannot be opened): the cause, the file and its folder, so that it can
// be put right and the same QSO stored again. Nothing was written: the log is as it was.
#pragma once

#include <string>
#include <string_view>

#include "common/screen_context.h"
#include "platform/errors.h"

namespace common {

struct WriteFailure {
    std::string cause;   // "Schijf vol", "Geen schrijfrechten", "Pad niet gevonden", ...
    std::string file;    // "Bestand: QUAM2601.QLG" or "Slotbestand: QUAM2601.QLG.lck"
    std::string folder;  // "Map: Dataquam"
};

// The failure as the operator reads it; `writing` is the file being written, named when the
// error itself names none.
WriteFailure DescribeWriteFailure(const platform::RunError& e, std::string_view writing);

// The message box over the middle of the screen (rows 8 to 16): `title`, the three lines of the
// failure and `advice`. The caller shows its help line and waits for a key.
void DrawWriteFailureBox(ScreenContext& ctx, std::string_view title, const WriteFailure& failure,
                         std::string_view advice);

}  // namespace common
