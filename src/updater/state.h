// Everything the updater keeps while it runs: the screen context, the error handler in force,
// and the run's listings, selection, counts and final message.
#pragma once

#include <string>
#include <vector>

#include "common/screen_context.h"
#include "updater/update_list.h"

namespace updater {

// Where the step loop goes next.
enum class Step {
    Start,         // window hidden, title, screen and palette
    ReadSettings,  // the data folder setting; arms the error screen
    Listings,      // the Updates folder and both listings
    Select,
    Question,
    Install,
    FinalScreen,
    Pause,         // three seconds, then the settings program
    ErrorScreen,
};

// The error handler in force: set by the step that installs it and still in force afterwards.
enum class Handler {
    None,         // the run time's standard report
    ErrorScreen,  // UpdaterErrorScreen, from reading the settings to the end
};

// What one run finds and does; reset before "Header.exe" is started.
struct RunData {
    std::string dataFolder;  // with "\" appended; read only as a check that the file is there
    std::vector<ProgramFile> updates;
    std::vector<ProgramFile> installed;
    std::vector<ProgramFile> selected;
    bool installMode = false;  // the user said yes
    int handled = 0;           // updates of the install run handled so far
    int installedCount = 0;
    int failedCount = 0;
    std::string finalMessage;
};

struct UpdaterState {
    common::ScreenContext ctx{common::Program::Quamupd1};
    Handler handler = Handler::None;
    int lastClockSecond = 0;  // the text clock's, for the whole run
    int errorNumber = 0;      // taken by the error screen
    RunData run;
};

}  // namespace updater
