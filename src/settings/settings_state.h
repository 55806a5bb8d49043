// The settings program's one state: what its start-up builds and every restart clears.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/colour_preset.h"
#include "common/links.h"
#include "common/screen_context.h"
#include "platform/font.h"

namespace settings {

// The links reader is shared with the base-data programs.
using common::Links;
using common::ReadLinks;

// The menu texts of the settings screen and the Extra panel (all of one width, so the
// highlight of the key-or-click wait covers them exactly).
inline constexpr std::array<std::string_view, 6> kMenuItems = {
    " Manual lezen  ........ F1 of TAB ", " Schermbreedte instellen ...... S ",
    " Datamap voor server .......... D ", " Werkstation nummer ........... W ",
    " Programma afsluiten  ....... F10 ", " Terug QUAM Hoofdmenu ..... ENTER "};
inline constexpr std::array<int, 6> kMenuRows = {15, 16, 17, 18, 19, 20};
inline constexpr std::array<int, 6> kMenuColours = {7, 3, 3, 3, 3, 12};

inline constexpr std::array<std::string_view, 4> kExtraItems = {
    " QUAMcabr map zien .......... C ", " Files map zien ............. O ",
    " Lezen Manuals in doc map ... M ", " Updates activeren .......... U "};
inline constexpr std::array<int, 4> kExtraRows = {13, 14, 15, 17};

inline constexpr const char* kMarkerFile = "temp\\QUA9tlx.ini";
inline constexpr const char* kUpdaterProgram = "QUAMupd1.exe";
inline constexpr const char* kMainMenuProgram = "QUAMbeg.exe";

struct SettingsState {
    common::ScreenContext ctx{common::Program::QUAM};

    double FontSize = 16;
    std::string SizeText;  // line 1 of Fontnr.ini as read
    double WindowX = 10, WindowY = 10;
    std::string FontFileName = "LiberationMB.ttf";
    std::string FontPath;
    double SmallSize = 12;
    // The two handles of this program beyond the screen context's set.
    platform::FontHandle LargeFont = 0;
    platform::FontHandle NoteFont = 0;

    long long MarkerLength = 0;
    std::string CallsignText;
    std::string DataFolder = "Dataquam\\";  // with its trailing "\"
    std::string WorkstationNumber;
    common::ColourScheme Colour{{0, 9, 0}, 0};
    Links links;

    // The key in hand between the waits and the dispatch.
    std::string Key;
};

// The next step of the program's one loop; a restart is a step, never a call.
enum class Next {
    StartUp,            // SettingsRestart: clear everything, run the start-up again
    WidthDialog,
    SettingsScreen,
    Dispatch,           // wait for a key of the settings screen
    Act,                // act on State.Key as the settings screen does
    Extra,
    FontChoice,
    DataFolderDialog,
    WorkstationDialog,
    ExitScreen,
    MainMenu,
    End,
};

}  // namespace settings
