// The one mutable screen context of a program: grid cell size, font handles, the clock's last
// second, the mouse state in grid cells, the program-wide colour preset and the program's
// profile. Some shared routines change it for everything that follows (ReadMouseState measures
// the current font into CellW and CellH), so a program keeps exactly one and passes it by
// reference. Colours, print mode and the current font are kept by the platform screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/profiles.h"
#include "platform/font.h"

namespace common {

struct ScreenContext {
    explicit ScreenContext(Program program) : Profile(&ProfileOf(program)) {}
    explicit ScreenContext(const ProgramProfile& profile) : Profile(&profile) {}

    // The running program's differences.
    const ProgramProfile* Profile;

    // Pixel size of one grid cell: width of "W" and height of MainFont, set by the font set-up.
    int32_t CellW = 0;
    int32_t CellH = 0;

    // Font handles loaded by the program's font set-up (0 = not loaded).
    platform::FontHandle MainFont = 0;          // the grid font
    platform::FontHandle SmallFont = 0;         // the society-age footer
    platform::FontHandle TitleFont = 0;
    platform::FontHandle ListFont = 0;
    platform::FontHandle LabelFont = 0;
    platform::FontHandle CallLineFont = 0;
    platform::FontHandle BannerFont = 0;
    platform::FontHandle FlagFont = 0;
    platform::FontHandle ClockSecondsFont = 0;  // the clock's seconds
    // A program's further handles, numbered as the program chooses.
    std::array<platform::FontHandle, 24> ExtraFonts{};

    // The seconds value the top-bar clock drew last (0 at start; set 0 to force a redraw).
    float LastClockSecond = 0;
    // The minutes value it drew last, where the minutes are drawn only on a new minute.
    float LastClockMinute = 0;
    // Where the minutes are drawn only on a new minute: the hh:mm drawn last, and how often the
    // clock found its cells holding another text since (a screen put back from a page brings
    // the time of the moment it was saved). A clock panel drawn from the same loop redraws when
    // this count moves.
    std::string ClockMinuteText;
    unsigned ClockScreenRenewals = 0;

    // The last mouse event read by ReadMouseState, in grid cells.
    int16_t MouseColumn = 0;
    int16_t MouseRow = 0;
    float MouseButton1 = 0;  // -1 down, 0 up
    float MouseButton2 = 0;
    float MouseButton3 = 0;
    float MouseWheel = 0;    // -1 away from the user, 0, +1 towards

    // The list or menu row the last mouse event over a list editor's list or choice menu
    // pointed at (from 1), 0 for none: set by the key-or-click wait, read and cleared by the
    // lists and menus.
    int16_t ClickedListRow = 0;

    // The program-wide colour preset of the programs whose switch steps on from it (main menu,
    // settings); their start-up sets it from the file.
    double ColourPreset = 0;

    // A program whose own help-line member must show the sort notice (the QSO entry program's
    // ShowHelpLineEntry) sets this; SortIndexFile uses it instead of ShowHelpLine.
    std::function<void(ScreenContext&, std::string_view)> HelpLineOverride;
};

}  // namespace common
