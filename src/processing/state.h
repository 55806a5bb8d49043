// Everything the log processing program keeps while it runs: the screen context, the settings
// and the contest in work as the start-up read them, the open QSO file, the tables read once per
// start and the state of the menu. A restart makes a fresh ProcessingState.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/base_data.h"
#include "common/multiplier_lists.h"
#include "common/prefix_index.h"
#include "common/qso_file.h"
#include "common/qso_record.h"
#include "common/screen_context.h"

namespace processing {

// Where the step loop goes next. Restarts are steps, never nested calls.
enum class Step {
    FullStart,         // program start, and the restart from the error screen (window hidden)
    StartUp,           // RestartProcessing: a fresh state, fonts and settings read again
    AfterMultipliers,  // the start-up from the menu texts on (also after the list's error screen)
    MainScreen,
    Menu,
    Result,
    Manual,       // the manual opens beside the program, then the start-up again
    FilesFolder,  // the Files folder opens beside the program, then the start-up again
};

// The error handling in force: the catch around the step loop reads it.
enum class Handler {
    None,            // the run time's own report
    NoBaseData,      // the contest in work cannot be read: NoBaseDataScreen
    MultiplierFile,  // the multiplier list cannot be read: MultiplierFileErrorScreen
    ErrorScreen,     // from the multiplier list on: ProcessingErrorScreen
};

inline constexpr int kMultiplierLimit = 700;

struct ProcessingState {
    common::ScreenContext ctx{common::Program::Quamverw};
    Handler handler = Handler::None;

    // Settings and the contest in work.
    std::string programFolder;
    std::string dataFolder;  // with "\" appended
    common::ContestBaseData contest;
    std::string qsoFilePath;
    std::string callBanner;  // " " + call + " "
    std::string workstationText;
    bool workstationCategory = false;  // "D1", or "E" without its trailing blanks
    std::string versionText;
    std::string dateText;
    std::string contestDateText;
    std::string qsoCountText;  // the record count with one leading blank
    std::string categoryText;

    // Read once per start.
    common::QsoFile qsoFile;
    common::PrefixIndex prefixIndex;
    std::vector<common::MultiplierEntry> multipliers;  // at most kMultiplierLimit

    // The menu.
    std::array<std::string, 11> menuTexts;
    std::array<std::string, 17> fieldHeadTexts;  // 10 .. 16
    std::array<std::string, 10> bandColumnTexts;  // by band value 0 .. 9; 3, 7, 9 empty
    std::array<std::string, 10> bandColumnBoxTexts;
    int menuCursor = 0;
    std::string menuKey;
    int32_t listCount = 0;

    // The field at the cursor (EditFieldAtCursor) and the call-search text.
    std::string editText;
    int editLength = 0;
    int editCode = 0;

    // The QSO in hand.
    common::QsoRecord qsoRecordBuffer;
    common::QsoFields qsoFields;
    int32_t qsoRecordNumber = 0;
    int32_t writeRecordNumber = 0;
    int bandNumber = 0;

    // Starting values of the lists and the browser.
    int browseViewMode = 1;
    int32_t browseTopEntry = 1;
    int sortSwitch = 1;
    int searchListFlag = 0;
};

}  // namespace processing
