// The program entry and the ways a program ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Runs a program: sets up the clock, the scripted driver and (only when needed) SDL, runs the
// body with the command-line words, and ends. A body that returns ends the program at once
// (status 0). A RunError no handler took gives the standard report (the error number in a short
// English text, then "Press any key to continue") and status 2; so does any other exception,
// under its classic number (ClassicNumberOf in errors.h: std::bad_alloc is 7).
int RunProgram(int argc, char** argv,
               const std::function<void(const std::vector<std::string>& args)>& body);

// The command-line word ("START", "TCAB" or "").
const std::string& CommandWord();

// The normal end: closes all files, shows "Press any key to continue" on the bottom row, waits
// for a key and ends with status 0.
[[noreturn]] void NormalEnd();

// The standard report for an error no handler took, then status 2.
[[noreturn]] void ErrorEnd(int errorNumber);

// The program's own words for a failure on a named file that no handler took (the cause, the file,
// its folder, what to press), shown in the standard report's place, so the user learns which file
// failed and why; the end is the same (status 2). Set once at start; unset, the run time's
// English report stands.
class FileError;
using FileErrorLines = std::vector<std::string> (*)(const FileError& e);
void SetFileErrorReport(FileErrorLines lines);

// Restart in the same process: plain 80 x 25 text mode in the built-in font, default palette,
// colours 7 on 0, fonts, images, sounds and pages freed, all files closed, cursor 1, 1.
void ResetRunTime();

}  // namespace platform
