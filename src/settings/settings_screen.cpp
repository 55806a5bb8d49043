// The settings screen, its menu dispatch, the exit screen and the way back to the main menu.
#include <cmath>

#include "common/boxes.h"
#include "common/settings_files.h"
#include "common/cell_text.h"
#include "common/flag.h"
#include "common/mouse_waits.h"
#include "common/society_age.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "settings/screen_routines.h"
#include "settings/settings.h"
#include "settings/settings_rules.h"
#include "settings/settings_wait.h"

namespace settings {

namespace {

// Key strings in the form the waits return them, so the dispatch can compare them with Key
// directly.
const std::string kF1 = platform::ExtKey(platform::key::F1);
const std::string kF10 = platform::ExtKey(platform::key::F10);

// A PNG stretched into a rectangle given in cells of the grid font.
void DrawLogo(const char* file, double x, double y, double w, double h) {
    // A missing picture is skipped, and the rest of the screen is drawn without it.
    if (!platform::FileExists(file)) return;
    // Both edges are rounded, not the width, and the far edge loses one pixel so that it is the
    // last one inside. With cells 10 pixels wide, x = 60 and w = 75 give pixels 60 to 134, which
    // is 75 in all.
    const int x1 = platform::RoundHalfEven(x), y1 = platform::RoundHalfEven(y);
    platform::DrawPng(file, x1, y1, platform::RoundHalfEven(x + w) - 1,
                      platform::RoundHalfEven(y + h) - 1);
}

}  // namespace

// Paints the screen from back to front: later boxes cover earlier ones, so the order of the calls
// matters. After each text in another font, MainFont is selected again for the grid text that
// follows. The result is the loop's next step, not a key.
Next DrawSettingsScreen(SettingsState& st) {
    auto& ctx = st.ctx;
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    ClearBodyRows(st, 0, 0);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(8);
    common::PrintCentred(ctx, 24, MorseOfOwnCall());
    platform::SetColour(5, 5);
    // This box is one row smaller above and below than the one before it, which leaves rows 2 and
    // 24 in colour 1 for the arrows and the Morse text.
    common::DrawBox(ctx, 3, 1, 23, 80);
    // The hot spots of mode "BEGIN" repaint the words F10Afsluiten and Extra at fixed columns of
    // row 25, so a change to this text means moving those spots too.
    ShowHelpLineSettings(st, "[F10]Afsluiten [E]xtra Doe keuze ");
    PrintTopBar(st, 14);
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "Instellingen voor QUAM contest");

    platform::SetColour(28, 5);
    platform::SelectFont(ctx.CallLineFont);
    // CallsignText is empty when the start-up found no work file; otherwise it carries a blank on
    // each side.
    common::PrintCentredPixel(ctx, 23, st.CallsignText);
    platform::SelectFont(ctx.MainFont);

    platform::SetColour(14, 5);
    platform::Locate(10, 5);
    platform::Print(" O R M I X ");
    platform::Locate(10, 63);
    platform::Print(" C O N T E S T");

    platform::SelectFont(ctx.FlagFont);
    common::DrawFlagBlock(ctx, 8, 8);
    platform::SelectFont(ctx.MainFont);

    DrawSettingsHeader(st);

    platform::SetColour(15, 5);
    // The mail hot spot redraws this text from column 67 with a leading blank, so its Q lands on
    // column 68 again. Text, place and colours must stay the same in both places.
    platform::Locate(15, 68);
    platform::Print("Q3TRLX");

    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 14, 20, 21, 61);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 14, 20, 21, 61);
    platform::SelectFont(ctx.ListFont);
    // The three arrays run in parallel: index 5 is the ENTER line, on row 20 in colour 12. A new
    // menu line needs an entry in each of them and its own hot spot.
    for (size_t i = 0; i < kMenuItems.size(); ++i) {
        platform::SetColour(kMenuColours[i], 0);
        common::PrintCentredPixel(ctx, static_cast<float>(kMenuRows[i]), kMenuItems[i]);
    }
    platform::SelectFont(ctx.MainFont);

    // The folder is checked last, so the panel appears on top of the finished screen and its
    // answer becomes the next step.
    if (!platform::FolderExists(st.DataFolder)) return DataFolderMissingPanel(st);
    return Next::Dispatch;
}

void DrawSettingsHeader(SettingsState& st) {
    auto& ctx = st.ctx;
    platform::SetColour(14, 5);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 10, "Instellingen");
    platform::SetColour(12, 5);
    platform::SelectFont(ctx.BannerFont);
    common::PrintAtCell(ctx, 5, 26, "QUAM Contest");
    platform::SelectFont(ctx.MainFont);
    // The logo rectangles are counted in cells and multiplied by the cell size, so they grow with
    // the chosen font size.
    int32_t w = 0, h = 0;
    common::GetCellMetrics(ctx, w, h);
    DrawLogo("Ormixlogo.png", 6.0 * w, 12.0 * h, 7.5 * w, 9.0 * h);
    DrawLogo("Ormixkl.png", 64.0 * w, 16.6 * h, 14.0 * w, 4.0 * h);
    common::ShowSocietyAge(ctx, 22.3f, 69);
}

// Waits for one answer itself. ESC ends the program; any other key stays in Key and goes to
// SettingsAct, so "D" opens the folder choice from here just as it does from the menu.
Next DataFolderMissingPanel(SettingsState& st) {
    auto& ctx = st.ctx;
    ShowHelpLineSettings(st, "Datamap voor de contestfiles is niet gevonden. [D] of [ESC]Afsluiten");
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 9, 16, 21, 65);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 10, 17, 21, 64);
    platform::SetColour(5);
    platform::Locate(12, 18);
    platform::Print(std::string(46, '\xC4'));
    platform::SetColour(14);
    common::PrintCentred(ctx, 11, " De QUAM datamap is niet gevonden.");
    platform::SetColour(5);
    common::PrintCentred(ctx, 21, " Data opslaan in een bestaande map. ");
    platform::SetColour(12);
    common::PrintCentred(ctx, 14, "Het programma kan zo niet werken.");
    platform::SetColour(15);
    common::PrintCentred(ctx, 18, " Toets 'D' om datamap keuze in te stellen.");
    common::PrintCentred(ctx, 16, " Toets 'TAB' om info uit manual te lezen.");
    WaitKeyOrClickSettings(st, st.Key);
    if (st.Key == "\x1B") return Next::End;
    return Next::Act;
}

Next SettingsMenuDispatch(SettingsState& st) {
    // Key works both ways: the mode word goes in to choose the hot spots, and the answer comes
    // back in the same string. It still holds the previous key here, so it must be set again
    // before each wait.
    st.Key = "BEGIN";
    WaitKeyOrClickSettings(st, st.Key);
    if (st.Key == kF10) return Next::ExitScreen;
    return Next::Act;
}

// Turns the key in hand into the next step. Letters are compared as capitals because the wait
// upper-cases what is typed. It also serves the letters C, O, M and U of the Extra panel's spots.
// A key without a meaning here gives Dispatch, which waits again without redrawing the screen.
Next SettingsAct(SettingsState& st) {
    const std::string& k = st.Key;
    if (k == "I") return Next::Extra;
    if (k == "\t" || k == kF1) return OpenManual(st);
    if (k == "M") return OpenFolderAndRestart(st, "doc\\", true);
    if (k == "C") return OpenFolderAndRestart(st, "QUAMCabr\\", true);
    if (k == "O") return OpenFilesFolder(st);
    // A word, not a key: it comes from the one-cell hot spot at row 24, column 80.
    if (k == "FONT") return Next::FontChoice;
    if (k == "D") return Next::DataFolderDialog;
    if (k == "@") return Next::End;
    if (k == "S") {
        // The width dialog restarts the program after every step, and the start-up returns to the
        // dialog only while the marker is absent or empty. With the marker left in place, the
        // first F1 or F5 would end in the settings screen.
        if (platform::FileExists(kMarkerFile)) platform::DeleteFile(kMarkerFile);
        return Next::WidthDialog;
    }
    if (k == "U") return StartUpdaterIfPresent(st);
    if (k == "W") return Next::WorkstationDialog;
    if (k == "\r") return Next::MainMenu;
    return Next::Dispatch;
}

// Covers rows 8 to 22 and leaves the title rows above standing. The pause's outcome is not read,
// so the next step is End whatever was pressed.
Next ExitScreenSettings(SettingsState& st) {
    auto& ctx = st.ctx;
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 8, 3, 22, 78);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 12, 18, 20, 63);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 12, 18, 20, 63);
    platform::SetColour(8);
    platform::Locate(14, 20);
    platform::Print(std::string(42, '\xC4'));
    platform::SetColour(14);
    common::PrintCentred(ctx, 13, "  Programma afsluiten   ");
    platform::SetColour(12);
    common::PrintCentred(ctx, 16, "  Bedankt voor het gebruik   ");
    platform::SelectFont(st.NoteFont);
    platform::SetColour(7);
    common::PrintCentredPixel(ctx, 18, " .. Tot de volgende keer ..! ");
    platform::SelectFont(ctx.MainFont);
    platform::PauseForKey(5);
    return Next::End;
}

Next ReturnToMainMenu(SettingsState& st) {
    // One handler covers all the steps, so a failed write of the font settings is reported in the
    // same way as a failed program start, with the main menu program's name.
    try {
        ShowHelpLineSettings(st, "::... ...::");
        // Stores the size in use together with the window's present position, before the other
        // program is started.
        WriteFontSettingsNow(SizeLineFor(st.FontSize));
        platform::CloseAllFiles();
        // The click that chose this step may still be held down; waiting for its release keeps it
        // out of the program started next.
        common::WaitButton1ReleaseIfDown(st.ctx);
        platform::StartProgram(kMainMenuProgram);
    } catch (const platform::RunError& e) {
        SettingsErrorScreen(st, e.number(), kMainMenuProgram);
    }
}

}  // namespace settings
