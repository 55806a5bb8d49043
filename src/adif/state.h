// Everything the ADIF program keeps while it runs: the screen context, the contest as the
// start-up read it, the open QSO file, the output in hand and the failure phase in force. A
// fresh start replaces the whole state.
#pragma once

#include <cstdint>
#include <string>

#include "common/base_data.h"
#include "common/qso_file.h"
#include "common/screen_context.h"
#include "common/screen_fonts.h"
#include "platform/font.h"

namespace adif {

// Where the step loop goes next. A fresh start is a step, never a nested call.
enum class Step {
    Start,            // first start: the window, then the fresh start
    FreshStart,       // reset, fonts, palette, colour preset, title, settings, contest, index
    MultiplierList,   // the multiplier list is read through
    OpenQsoFile,      // the QSO file, the date text and the heading
    AfterListScreen,  // the index file again after the multiplier-list screen
    MenuEntry,        // the menu's phase comes into force
    Menu,             // the loop head: background, help line, menu and the chosen command
};

// The failure phase in force: what the step loop's one catch does with a failure.
enum class Phase {
    None,            // nothing of its own: the general error screen all the same
    SetUp,           // the screen about Werkfile.ini, then the end
    MultiplierList,  // "MULTI - PREF lijst niet aanwezig.", then the start-up goes on
    Menu,            // the general error screen, then the end
};

// The three outputs of the menu.
enum class Output { Viewer, Files, Export };

struct AdifState {
    common::ScreenContext ctx{common::Program::QUAMADIF};
    Phase phase = Phase::None;

    std::string programFolder;   // the working folder
    std::string dataFolder;      // the data folder setting with "\" appended
    common::ContestBaseData contest;
    std::string fileNameCall;    // the call with every sign but A-Z, a-z, 0-9 as "_"
    std::string callLabel;       // " " + call + " "
    common::QsoFile qsoFile;     // read-only, open from the start-up on
    std::string dateText;        // today, for the heading and the error screens
};

inline constexpr const char* kIndexFile = "temp\\Datcabrl.tmp";

// Selects one of the program's fonts (common::output_fonts).
inline void UseFont(AdifState& s, int slot) { platform::SelectFont(common::FontSlotRef(s.ctx, slot)); }

// The name "W" and "F" write under in temp: the first 8 characters of the file-name call.
inline std::string CallFileName(const AdifState& s) { return s.fileNameCall.substr(0, 8); }

}  // namespace adif
