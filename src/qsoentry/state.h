// Everything the QSO entry program keeps while it runs: one set of program-wide variables that
// every block reads and writes. A restart re-creates the whole set; the two lighter re-entries
// into the start-up (RedrawFirstScreen, ReloadAfterEdit) clear nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/prefix_index.h"
#include "common/qso_file.h"
#include "common/qso_record.h"
#include "common/screen_context.h"
#include "platform/recordfile.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/qso_list_model.h"

namespace qsoentry {

// Where the step loop goes next. Entry points of the start-up and of the loop are steps, so a
// restart or a jump between blocks is a step, never a nested call.
enum class Step {
    EntrySetup,           // start-up step 1: the window (once per process)
    RestartEntryProgram,  // steps 2-7: everything cleared, fonts, palette
    ReadBodyColour,       // step 8 (handler 1)
    ReloadAfterEdit,      // step 9 (handler 2)
    ReadBaseData,         // step 10 (handler 4)
    SecondStartGuard,     // the guard, before anything in temp is rebuilt (handler 6)
    BuildTables,          // steps 11-16 (handler 5)
    OpenFiles,            // steps 18-20 (handler 7, then 8)
    RedrawFirstScreen,    // steps 21-25
    // The loop of one QSO.
    QsoLoopHead,
    EntryScreenPerQso,
    StepBand,
    SetBandFromIndex,
    ApplyBand,
    ToggleEntryMode,
    RedrawEntryScreen,
    WorkstationEntry,
    ShowEntryInfo,
    CallField,
    ReopenCallField,
    CallChecks,
    EnterReceivedReport,
    EnterSentReport,
    EditSentReport,
    EnterQsoTime,
    ConfirmQso,
    // Searches and the QSO list (the edit is a block the callers run).
    SearchQsos,           // the menu search, from its start
    QuickSearch,          // the call field's search of its own text
    QsoListWindow,        // the list window, from its window stage
    // Ways out.
    EntryChoiceMenu,
    ReturnToMainMenu,
    EntryErrorScreen,
    ProgramInUseScreen,
};

// The run-time error handler in force. It stays in force after the step that installed it, until
// the next one is installed or the program restarts.
enum class Handler {
    None,
    KeepBodyColour = 1,   // close the colour file, go on at the next step
    KeepPanelColour = 2,  // likewise
    BaseDataRead = 4,     // close all files, go on at the next step
    Tables = 5,           // error screen
    Guard = 6,            // in-use screen
    Files = 7,            // error screen
    Program = 8,          // error screen
    DxLookup = 9,         // error screen
    ExportHandoff = 10,   // error screen
};

// The mouse state of the last event read, in screen-font cells.
struct MouseStateEntry {
    int16_t Column = 0;
    int16_t Row = 0;
    int16_t Button1 = 0;  // -1 down, 0 up
    int16_t Button2 = 0;
    int16_t Button3 = 0;
    int16_t Wheel = 0;    // -1 turned up, +1 turned down
};

inline constexpr int kMouseMenuSize = 51;  // indices 0 to 50

// Font handles beside the context's own: FontScreen is ctx.MainFont, FontCalibriSmall
// ctx.SmallFont (the society age), FontMonoTiny ctx.ClockSecondsFont (the clock's seconds);
// the others are ctx.ExtraFonts[n].
enum EntryFont : int {
    FontScreenPlus = 0,
    FontDejaSmall,
    FontMonoMinus2,
    FontMonoPlus,
    FontMonoPlus2,
    FontCalibriLarge,
    FontItalic,
    FontItalicSmall,
    FontBold,
    FontMonoSmall,
};

struct EntryState {
    common::ScreenContext ctx{common::Program::Quaminpt};
    Handler handler = Handler::None;
    int16_t ErrorNumber = 0;
    std::string ErrorFile;  // the file the error named, shown with its folder; "" for none

    // Contest and settings, read by the start-up.
    std::string StationCall, ProvinceCode, DataFileName, CategoryCode, SectionCode, ContestTitle,
        ContestDate, StartTime;
    int16_t ClockMode = 0;
    std::string DataFolder;
    std::string QsoFilePath;
    std::string SecondContestDate;
    std::string StationCallText;
    std::string DutchDateText;
    int16_t WorkstationMode = 0;
    std::string WorkstationText;
    int16_t WorkMode = 0;
    std::array<std::string, 9> MorseTexts;
    int16_t MorseTempo = 0;
    std::string MorseTone;
    std::string SearchIndexPath;

    // The QSO being entered.
    common::QsoFields QsoFields;
    std::array<std::string, 10> LastQsoFields;   // 1..9
    std::array<std::string, 7> SavedQsoFields;   // 1..6
    std::string CallInput;
    std::string PendingCallText;
    std::string CurrentModeText;
    double ReportModeCode = 0;
    int16_t BandIndex = 0;
    int16_t BandButton = 0;
    std::string BandChoiceText;
    std::string DefaultReceivedReport, DefaultSentExchange;
    std::string SavedCall, SavedBandText;
    int16_t NewMultiplier = 0;
    std::string MultiplierKey, MultiplierBandText;
    int16_t DuplicateAccepted = 0, DuplicateFound = 0;
    int32_t DuplicateRecord = 0;
    int16_t ReportCharacterReplaced = 0;
    int16_t MorseTextIndex = 0;
    std::string DxLookupCall;
    std::array<std::string, 7> DxInfoFields;   // 1..6 (the list window's look-up)
    std::array<std::string, 16> DxInfoTexts;   // 1: the country of the last DX box
    std::string MessageTitle;
    std::string KeyWaitWord;
    double LastKey = 0;

    // Flags that steer the loop.
    int16_t KeepQsoTime = 0, RestartRequest = 0, ResumeReportEntry = 0, BandRestorePending = 0,
            HideInfoPanel = 0, WorkstationEntryRequest = 0, BandPanelRedraw = 0,
            BandListMode = 0, AnalogueClockOn = 0, ClockLastMinute = 0;
    // ctx.ClockScreenRenewals when the clock panel was drawn last: a screen put back over the
    // panel moves the count, and the panel is drawn again at once.
    unsigned ClockPanelRenewals = 0;
    // 1 while the empty-log instructions are in the top panel: the first band list clears them.
    int16_t EmptyLogTextShown = 0;

    // Screen and mouse.
    MouseStateEntry MouseState;
    int16_t MouseDrainPending = 0;
    std::array<int16_t, kMouseMenuSize> MouseMenuItems{};
    int16_t MouseMenuCount = 0;
    std::vector<std::string> MouseMenuTexts;  // the mouse-menu table (InitMouseMenuTable)
    std::vector<std::string> MouseMenuKeys;
    std::vector<std::string> MouseMenuShownTexts, MouseMenuShownKeys;  // SetMouseMenuChoice
    int16_t ChoiceMenuItem = 0;
    int16_t ColourSchemeSelector = 0;
    std::array<std::string, 4> EditChoiceLines;  // 1..3
    int32_t BandListTop = 0;          // last entry shown, kept between displays
    int32_t BandListFirstEntry = 0;   // first entry shown
    int32_t BandListPointedEntry = 0; // the entry whose QSO panel is open
    int16_t BandListPinned = 0, QsoPanelShown = 0, QsoPanelRestorePending = 0;
    int32_t ChosenBandListEntry = 0;
    int16_t EntryInkDark = 0, EntryInkCyan = 0, EntryInkBright = 0;
    std::string BackHelpText;
    int16_t HelpLeaveFlag = 0;
    int16_t MorseRepeat = 0;
    // The Morse note player; empty: the platform's. A test records the note strings here.
    std::function<void(std::string_view)> MorsePlayer;
    std::string LastMorseMessage;
    std::string ClockTimeText;
    std::string SunRise, SunSet, MoonRise, MoonSet;

    // Tables filled once by the start-up.
    std::array<std::string, 23> EntryTexts;    // 1..9 choice menu, 10..16 column words
    std::array<std::string, 11> BandGridRows;  // by band code

    // Search, list and edit.
    int16_t SearchKind = 0;
    int16_t SearchMode = 0;
    std::string SearchTitle;
    Step SearchReturn = Step::QsoLoopHead;  // where the menu search goes when it is left
    std::string ModeFilter;
    int16_t BandChoiceIndex = 0, ModeChoiceIndex = 0;
    ListSourceKind ListSource = ListSourceKind::SearchIndex;
    int32_t ListCount = 0, ListTop = 0, ListCursor = 0, ListBottom = 0;
    int16_t ListAllOrChoice = 0;
    // The QSO file the list's record numbers belong to, and the one of temp\listrec.tmp: after
    // a replacement (a compaction elsewhere) their numbers name other QSOs and are never used.
    platform::FileIdentity ListFile, BandListFile;
    // What this program last wrote to temp\listrec.tmp: the log copy's generation, the band
    // and mode, and the number of entries (count -1: unknown, rewrite it whole).
    struct BandListWrite {
        uint64_t generation = 0;
        std::string bandMode;
        int64_t count = -1;
    } BandListWritten;
    int32_t EditRecordNumber = 0;
    int16_t EditFromList = 0;

    // Counts.
    std::array<int32_t, 10> MiniResultCounts{};

    // The prefix index, read once per start-up.
    common::PrefixIndex PrefixIndex;

    // The QSO file (open for the whole run) and its one record buffer.
    common::QsoFile QsoFile;
    common::QsoRecord QsoRecordBuffer;
    // The QSO file's tables in memory, kept up to date from what was appended since.
    LogTables Log;
};

}  // namespace qsoentry
