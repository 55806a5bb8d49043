// Everything the multiplier program keeps for one run. A restart after the general error
// screen starts from a fresh MultiplierState, as a fresh start would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/base_data.h"
#include "common/qso_record.h"
#include "common/screen_context.h"

namespace multipliers {

// Where the step loop goes next.
enum class Step {
    Window,        // window, fonts, palette
    ColourPreset,  // the processing program's colour preset, if it can be read
    Background,    // window title and background
    BaseData,      // data folder, contest in work, QSO file, title screen
    Lists,         // the multiplier list, date, top line
    CheckMarks,    // ask before existing numbers are replaced
    Assign,        // the pass and the one rewrite of the log
    UnknownPanel,  // some calls have no listed prefix
    Result,        // the QSOs and multiplier QSOs per band
    NoBaseData,    // final screen: the contest in work cannot be read
    ErrorScreen,   // general error screen: ESC ends, any other key restarts
};

// The error handler in force: set by the step that installs it and kept until the next one
// replaces it; the catch around the step loop reads it.
enum class Handler {
    None,          // the run time's own report
    SkipPreset,    // a failing colour preset is skipped, the set-up goes on
    NoBaseData,
    General,
};

// Fonts this program uses besides the context's named ones (ExtraFonts indexes).
inline constexpr int kFontLarger = 0;      // the chosen font at 4/3 of the base size
inline constexpr int kFontReduced = 1;     // the chosen font at the reduced size
inline constexpr int kFontMedium = 2;
inline constexpr int kFontLargeLabel = 3;  // LiberationMR at 5/4 of the base size
inline constexpr int kFontItalic = 4;
inline constexpr int kFontItalicSmall = 5;
inline constexpr int kFontLargeLabel2 = 6;
inline constexpr int kFontSmallLabel = 7;  // LiberationMR at the reduced size minus 2

struct MultiplierState {
    common::ScreenContext ctx{common::Program::BONUSMRK};
    Handler handler = Handler::None;

    std::string dataFolder;  // with "\" appended
    std::string qsoPath;
    std::string stationBanner;  // " CALL "
    std::string todayText;
    common::ContestBaseData contest;

    std::string key;  // the last answer (the error screens hand it to their wait)
    int errorNumber = 0;    // what the general error screen says failed, and the file it named
    std::string errorFile;
    std::string errorCause;  // said in place of the number's cause when set

    // The log as the one rewrite left it, with the pass's counts.
    std::vector<common::QsoRecord> written;
    int32_t found = 0;
    int32_t marked = 0;
};

}  // namespace multipliers
