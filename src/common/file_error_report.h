// The suite's words for a failure on a named file that no error screen of the program took (a
// pipe or folder in the place of a settings file read before any handler is in force): the number
// and its cause, the file and its folder, in the run time's report place. Each program's main
// sets it once.
#pragma once

namespace common {

void UseDutchFileErrorReport();

}  // namespace common
