// Everything the soapbox editor keeps while it runs: the screen context, the editor state with
// the contest it belongs to, the menu's selection, and the error handler in force.
#pragma once

#include "common/screen_context.h"
#include "soapbox/editor_state.h"

namespace soapbox {

// Where the step loop goes next. "Starting over" and the editor's re-entries are steps.
enum class Step {
    Setup,          // start-up from its second step (F8 comes back here)
    StartupLoad,    // the start-up's load of the state file
    NoContest,      // no usable contest in work: back to the main menu
    Menu,
    EnterEditor,    // the editing screen from its start: the state file is loaded again
    EditorScreen,   // the editing screen past its load (a new text, or after a failed load)
    EditorWait,     // the key loop's wait
    SaveThenMenu,   // the save dialog's "save"
    SaveAndPrint,   // Ctrl+P
    NewText,
    Print,
    Leave,
};

// The handler in force for a run-time error, consulted by the one catch of the step loop.
enum class Handler {
    None,           // the run time's standard report
    StartupReads,   // the contest cannot be read: no contest in work
    StartupLoad,    // a missing state file is made; nothing else is written
    ErrorScreen,    // "Er is iets fout." on the help line, then on as the failed step allows
};

struct SoapboxProgram {
    common::ScreenContext ctx{common::Program::Quamsumm};
    EditorState ed;
    Handler handler = Handler::None;
    // A settings or contest file that is there but cannot be read (no missing one), and why.
    std::string unreadableFile;
    int unreadableNumber = 0;
    int menuSelection = 0;             // the highlighted menu item, kept between menus
    int returnToEditorAfterPrint = 0;  // set by Ctrl+P
};

}  // namespace soapbox
