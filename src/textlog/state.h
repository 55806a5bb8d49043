// Everything the text log program keeps while it runs: the screen context, the contest and the
// files the start-up read, the open QSO file, the page-break setting and the failure phase in
// force. Every fresh start replaces the whole state, so nothing survives from one output to
// the next.
#pragma once

#include <string>
#include <vector>

#include "common/base_data.h"
#include "common/multiplier_lists.h"
#include "common/qso_file.h"
#include "common/screen_context.h"
#include "common/screen_fonts.h"
#include "platform/font.h"

namespace textlog {

// Where the step loop goes next. A fresh start is a step, never a nested call.
enum class Step {
    Start,       // first start: the window, then the fresh start
    FreshStart,  // reset, screen, settings, contest, addresses, lists, QSO file, title row
    MenuLoop,    // page breaks on, the flag background
    Menu,        // help line, the menu and the chosen command
};

// The failure phase in force: what the step loop's one catch does with a failure.
enum class Phase {
    General,         // the general error screen, then the end
    StationAddress,  // "Geen adres van zendamateur aanwezig", a key, the end
};

// The two outputs of the menu.
enum class Output { Viewer, Files };

struct TextLogState {
    common::ScreenContext ctx{common::Program::QUAMTLOG};
    Phase phase = Phase::General;

    std::string programFolder;
    std::string dataFolder;  // the data folder setting with "\" appended
    common::ContestBaseData contest;
    common::AddressLines manager;       // cmadres.ini, quotes dropped
    std::vector<std::string> soapbox;   // the text lines 1 .. N - 2
    common::MultiplierList multipliers; // at most 600 entries
    common::QsoFile qsoFile;            // read-only, open from the start-up on
    std::string dateText;
    int pageBreaks = 1;                 // 1 on, 0 off
};

inline constexpr const char* kSortFile = "temp\\QUAMlog.tmp";
inline constexpr const char* kViewerFile = "temp\\QUAMLOG.TXB";
inline constexpr int kMultiplierTable = 600;

inline void UseFont(TextLogState& s, int slot) { platform::SelectFont(common::FontSlotRef(s.ctx, slot)); }

}  // namespace textlog
