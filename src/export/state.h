// Everything the export program keeps while it runs. `run` holds what a restart after a copy
// error resets; the screen context, the claimed close request and the logos outlive it.
#pragma once

#include <string>
#include <vector>

#include "common/export_handoff.h"
#include "common/screen_context.h"
#include "platform/image.h"

namespace exportfile {

// Where the step loop goes next. The restart after a copy error is a step, never a nested call.
enum class Step {
    Start,       // start-up step 1, once per process
    Restart,     // start-up steps 2 to 6
    MainScreen,  // top bar and logo panel
    Scan,        // the drive scan
    NoDrive,     // the scan found nothing: a notice, then hand back
    DriveList,   // the list and its wait
    Dialog,      // the export dialog up to the name field
    NameField,   // the file-name field (again after Enter on an empty name)
    Copy,
    CopyError,
    HandBack,
};

// The error handler in force: set by the step that installs it and still in force after that
// step, until another replaces it.
enum class Handler {
    None,        // the run time's standard report
    Scan,        // the scan's: skip what a missing medium raises, report anything else
    Copy,        // the copy error: the notice, a key, a restart
    EndProgram,  // handing back: any error ends the program through the normal end
};

struct RunData {
    common::ExportHandoff handoff;
    bool handoffRead = false;   // both lines read and line 2 a program that hands files over
    std::string dataFolder;     // with "\" appended
    std::vector<char> drives;   // the offered letters
    int selection = 1;          // 1 .. drives.size()
    std::string driveText;      // "E:"
    std::string extension;      // ".qlg"
    std::string proposedName;   // shown in the field; "" after Enter on an empty name
    std::string typedName;
    std::string targetPath;
};

struct ExportState {
    common::ScreenContext ctx{common::Program::EXPTQUAM};
    RunData run;
    Handler handler = Handler::None;
    platform::ImageHandle logo = 0;       // Ormixlogo.png, loaded once
    platform::ImageHandle smallLogo = 0;  // Ormixkl.png
};

}  // namespace exportfile
