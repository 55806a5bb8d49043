// Everything the duplicate check keeps while it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/base_data.h"
#include "common/screen_context.h"
#include "dupecheck/duplicates.h"

namespace dupecheck {

// Where the step loop goes next.
enum class Step {
    Setup,       // screen, settings, contest in work, title screen, search panel
    Scan,        // the duplicate list from the log
    Count,       // the count screen (also after "Z" and a refused removal)
    Listing,     // the calls, six a row, four rows a page
    Menu,        // the action menu
    Confirm,     // "V" or "O" asked again
    Remove,      // backup and the one rewrite of the log
    Return,      // start the log processing program
    ErrorScreen, // the error screen, then the menu (the end when nothing was listed yet)
};

// The error handler in force, read by the one catch around the step loop.
enum class Handler {
    None,         // the run time's standard report (before the window title is set)
    ErrorScreen,  // DupCheckErrorScreen
};

struct DupCheckState {
    common::ScreenContext ctx{common::Program::DUPESCAN};
    Handler handler = Handler::None;

    std::string dataFolder;   // with "\" appended
    std::string qsoPath;      // data folder and DataFileName
    std::string qsoFileName;  // DataFileName alone
    common::ContestBaseData contest;

    int errorNumber = 0;    // the failure the error screen shows, and the file it named
    std::string errorFile;
    bool scanned = false;   // the duplicate list is there: an error goes back to the menu

    int32_t recordCount = 0;                  // whole records at the scan
    std::vector<std::string> duplicateCalls;  // DuplicateCallList, 13 characters each
    Removal removal = Removal::Delete;        // the key of the removal asked for
    std::string key;                          // the last answer
};

}  // namespace dupecheck
