// The table of the hostile-file tests: for each program of the suite, the files it reads (each
// replaced in turn by a pipe, a folder and a device) and the files it writes (each replaced by a
// symbolic link to a file outside; those it replaces whole also with their temporary file
// swapped), with the keys that make it reach them and end. One sandbox
// holds the sample contest, the settings every program reads and stand-ins for the programs the
// one under test may start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contest_fixture.h"

namespace hostile {

using Lines = std::vector<std::string>;

struct FileCase {
    std::string file;  // relative to the program folder
    Lines keys{};      // empty: the program's own keys
    bool replaced = false;  // written whole to a temporary file beside it, then renamed over it
};

struct ProgramCase {
    std::string program;
    Lines keys;  // reach the start-up reads and end the program
    std::vector<FileCase> reads;
    std::vector<FileCase> writes;
};

const std::vector<ProgramCase>& Programs();

// A sandbox with the program, the sample contest, every settings file and the stand-ins.
std::unique_ptr<e2e::Sandbox> NewBox(const std::string& program);
// The run options of every hostile run: a real-time limit and no outside mounts.
e2e::RunOptions Limited(const e2e::Sandbox& box);

// What stands in a file's place.
enum class Kind { Pipe, Folder, EndlessDevice, EmptyDevice };
const std::vector<Kind>& AllKinds();
const char* NameOf(Kind kind);
// Removes whatever is at `rel` and puts the thing of this kind there. A device node the system
// does not let us make is a symbolic link to the device instead (reads follow links).
void Plant(const e2e::Sandbox& box, const std::string& rel, Kind kind);

// The screen rows of a dump, trimmed, one a line (for messages).
std::string Screen(const e2e::Sandbox& box, const std::string& dump);

}  // namespace hostile
