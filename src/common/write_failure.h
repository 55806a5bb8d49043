// What the operator is told when a file could not be read or written (a full disk, no rights, a
// pipe or folder where a file belongs, a lock file that cannot be opened): the cause, the file and
// its folder, so that it can be put right and tried again. These are the suite's only words for
// the failures of files and disks; the error screens take their texts from here too.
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

// The cause for a classic number of files and disks ("Schijf vol" for 61 ...); empty for a number
// that is none of theirs. With the failed file's resolved path, a 75 says what is wrong with it
// now: no plain file there (a pipe, folder, device or link), a file with other names (hard
// links), no right to read it, or to write it.
std::string FileFailureCause(int number, const std::string& path = {});

// The failure of a write as the operator reads it (75 is "Geen schrijfrechten"); `writing` is the
// file being written, named when the error itself names none.
WriteFailure DescribeWriteFailure(const platform::RunError& e, std::string_view writing);

// "<name> niet te lezen: <cause>." for a file that is there but cannot be read (a help line's
// text).
std::string UnreadableFileText(int number, const std::string& failedFile);

// The file an exception names (a platform::FileError's own path: the lock file, not the log, when
// the lock failed); empty when it names none.
std::string FailedFileOf(const std::exception& e);

// The failure's three lines centred on rows first .. first + 2: the cause in 15, file and folder
// in 11 (on the background in force).
void PrintWriteFailureLines(ScreenContext& ctx, int first, const WriteFailure& failure);

// The failure an error screen shows: the cause of the number (for 75 what is wrong with the file
// now), and the file and its folder when the error named one (file and folder empty otherwise).
WriteFailure DescribeFailure(int number, const std::string& failedFile);

// The message box over the middle of the screen (rows 8 to 16): `title`, the three lines of the
// failure and `advice`. The caller shows its help line and waits for a key.
void DrawWriteFailureBox(ScreenContext& ctx, std::string_view title, const WriteFailure& failure,
                         std::string_view advice);

}  // namespace common
