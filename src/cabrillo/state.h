// Everything the Cabrillo program keeps while it runs: the screen context, the contest and the
// texts the start-up prepared for the log and the screens, the open QSO file and the handler in
// force. A fresh start replaces the whole state.
#pragma once

#include <cstdint>
#include <string>

#include "cabrillo/cabrillo_log.h"
#include "common/links.h"
#include "common/qso_file.h"
#include "common/screen_context.h"
#include "common/screen_fonts.h"
#include "platform/font.h"

namespace cabrillo {

// Where the step loop goes next. A fresh start is a step, never a nested call.
enum class Step {
    Start,           // first start: the window, then the fresh start
    FreshStart,      // reset, fonts, settings, contest, soapbox, code lists, address
    MultiplierList,  // the multiplier list is read
    ClaimedScore,    // the claimed score is counted
    OpenQsoFile,     // the QSO file, the date text and the top bar
    MenuEntry,       // the menu's handler comes into force
    Menu,            // the loop head: background, Morse line, help line, menu
};

// The error handler in force (one at a time, consulted by the step loop's one catch).
enum class Handler {
    None,            // nothing of the program's own: the general screen all the same
    BaseData,        // soapbox and index file: the screen about Werkfile.ini
    General,         // "Er is wat mis gegaan."
    MultiplierList,  // "MULTI - PREF lijst niet aanwezig.", then the start-up goes on
};

struct CabrilloState {
    common::ScreenContext ctx{common::Program::QUAMTCAB};
    Handler handler = Handler::None;

    std::string programFolder;  // the working folder
    std::string dataFolder;     // the data folder setting with "\" appended
    LogSource log;              // contest, category, club, address, soapbox, claimed score
    std::string fileNameCall;   // the call with every sign but A-Z, a-z, 0-9 as "_"
    std::string paddedCall;     // " " + call + " "
    int16_t versionFlag = 0;    // 1: Cabrillo 3.0
    common::QsoFile qsoFile;    // read-only, open from the start-up on
    std::string dateText;       // today, for the top bar
    common::Links links;
    std::string sendInfoAnswer;  // "A" after the sending-instructions screen asked for print
};

inline constexpr const char* kVersionFlagFile = "temp\\Cabversi";
// One number; a larger file is damaged and is not read (the default form).
inline constexpr int64_t kVersionFlagFileMaxBytes = 4 << 10;
inline constexpr const char* kIndexFile = "temp\\Datcabrl.tmp";
inline constexpr const char* kInfoFile = "temp\\InfoQSL.txt";

// Selects one of the program's fonts (common::output_fonts).
inline void UseFont(CabrilloState& s, int slot) { platform::SelectFont(common::FontSlotRef(s.ctx, slot)); }

// The name "W" writes into QUAMCabr: the first 8 characters of the file-name call.
std::string LogName(const CabrilloState& s);

}  // namespace cabrillo
