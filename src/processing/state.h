// Everything the log processing program keeps while it runs: the screen context, the settings
// and the contest in work as the start-up read them, the open QSO file, the tables read once per
// start and the state of the menu. A restart makes a fresh ProcessingState.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/base_data.h"
#include "common/multiplier_lists.h"
#include "common/prefix_index.h"
#include "common/qso_file.h"
#include "common/qso_record.h"
#include "common/screen_context.h"
#include "common/sort_file.h"
#include "platform/recordfile.h"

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

    // The lists.
    ListAll,        // "QSO's zien": the call search's scan with an empty text
    CallSearch,     // the call search's dialog
    CallSearchScan, // its scan with the text typed
    Selection,      // a pass of the selection menu (SelectQsos)
    ZoneSelection,  // the zones and province screen (selection kind 7)

    // The browser and its re-entry points.
    BrowseFull,     // BrowseQsoList: counts, info panel, then the page
    BrowsePage,     // BrowsePagePoint: the page recomputed, heading and rows drawn
    BrowseHeading,  // BrowseHeadingPoint: heading and rows, the page unchanged
    BrowseRows,     // BrowseRowsPoint: cursor clamped, rows drawn, keys read
};

// The error handling in force: the catch around the step loop reads it.
enum class Handler {
    None,            // the run time's own report
    NoBaseData,      // the contest in work cannot be read: NoBaseDataScreen
    MultiplierFile,  // the multiplier list cannot be read: MultiplierFileErrorScreen
    ErrorScreen,     // from the multiplier list on: ProcessingErrorScreen
};

inline constexpr int kMultiplierLimit = 700;

inline constexpr const char* kSortFileName = "temp\\Datsort1";

struct ProcessingState;

// The current list: the entries of temp\Datsort1 as written (entry n is entries[n - 1]) and the
// QSO file they point into. A list is never used on another file than the one it was built from.
// `remake` makes it anew from the log as it stands, by the selection that made it.
struct QsoList {
    std::vector<common::SortRecord> entries;
    platform::FileIdentity file;
    std::function<void(ProcessingState&)> remake;
};

// The browser's page: the entries on its first and last rows (from 1) and the cursor's row on
// the page (0 .. 17).
struct BrowsePosition {
    int32_t top = 1;
    int32_t last = 0;
    int cursorRow = 0;
    bool operator==(const BrowsePosition&) const = default;
};

// The counters a selection keeps for the time graph (by numeric band value 0 .. 10, and by
// half-hour slot 1 .. 48 of the day).
struct SelectionCounts {
    std::array<int32_t, 11> bandQsos{};
    std::array<int32_t, 11> bandMultipliers{};
    int32_t multiplierTotal = 0;
    std::array<int32_t, 51> halfHours{};
};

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

    // The list and how it was made.
    QsoList list;
    int selectionKind = 0;    // 0 ESC, 1 .. 10 the menu's items, 100 zones and province
    int sortOrder = 0;        // 1 call, 2 time, 3 file order, 4 graph (0 after a start: call)
    int selectionOrder = 0;
    int timeKeyFlag = 0;
    int graphFlag = 0;
    int sortSwitch = 1;
    int selectionActive = 0;
    std::string selectionCaption;
    std::string lastPrefix;
    std::string bandFilter;
    std::string modeFilter;
    std::string modeText = "All";
    int bandIndex = 0;
    int modeIndex = 0;
    int fromSearchFlag = 0;
    int searchModeFilter = 0;  // the call search's mode: 1 while only searchModeLetter is taken
    std::string searchModeLetter;
    std::string searchModeText = "in allen";
    int searchListFlag = 0;
    int zonesNotFoundFlag = 0;
    int zoneKind = 0;  // 0 continent, 1 CQ zone, 2 ITU zone, 3 province
    std::string zoneText;
    SelectionCounts counts;

    // The browser.
    BrowsePosition browse;
    std::array<int32_t, 11> listBandCounts{};
    int browseViewMode = 1;  // 1: zone column blank, 0: the zone of every row
    int zoneLabelStep = 0;
    std::string zoneHeading = "Zn";
    int actionCode = 0;
    std::string cursorCall;
    std::array<std::string, 6> countryInfo;  // 1 country, 2 bearing, 3 continent, 4 CQ, 5 ITU
    std::optional<common::PrefixEntry> infoRecord;  // what the last look-up found, or nothing
    common::QsoFile::Snapshot cursorSnapshot;  // the QSO under the cursor as LoadCursorQso read it
};

}  // namespace processing
