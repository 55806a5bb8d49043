// Everything the main menu program keeps while it runs: the screen context, the texts of its
// menus, the per-PC settings and the contest in work as the start-up read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/base_data.h"
#include "common/screen_context.h"

namespace mainmenu {

// Where the step loop goes next. A restart is a step, never a nested call.
enum class Step {
    Start,            // start-up step 1: the first-run test
    AfterFontChange,  // start-up step 4
    FullReentry,      // start-up step 6
    MainScreen,       // the screen step of the start-up, then the menu
    Menu,             // the menu loop
    ContestList,
    HelpPrograms,
    Results,
    Help,
    Exit,
};

struct MainMenuState {
    common::ScreenContext ctx{common::Program::QUAMBEG};

    std::array<std::string, 11> menuTexts;
    std::array<std::string, 7> submenuTexts;  // 1..6
    std::string versionText;
    std::string todayText;     // FormatDutchDate, digit form
    std::string fontSizeText;  // line 1 of Fontnr.ini as read
    std::string dataFolder;    // with "\" appended
    std::string bannerDate;
    std::string bannerSaturday;  // ddmmyy of the coming contest's Saturday
    common::ContestBaseData contest;
    std::string paddedCall;
    std::string workstation;
    std::string qsoFileName;
    int32_t qsoCount = 0;
    std::string contestDateText;
    std::string categoryText;
    int currentItem = 2;

    bool errorReportInForce = false;
};

}  // namespace mainmenu
