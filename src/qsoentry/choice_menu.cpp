/*
 * Runs the choice menu and carries out what was picked. EntryChoiceMenuDispatch draws the frame,
 * ShowChoiceMenu puts the items in it and loops until a key ends the choice, and the number left
 * in result selects the action and the next Step. The frame has to come first, because
 * ShowChoiceMenu only fills the box. The bar's place is kept in s.ChoiceMenuItem, which the mouse
 * can change during the wait as well. Some choices start another program and do not come back
 * here.
 */
#include "qsoentry/choice_menu.h"

#include <string>

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/export_handoff.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/logo.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "qsoentry/entry_screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/result_screen.h"
#include "qsoentry/screens.h"
#include "qsoentry/startup.h"

namespace qsoentry {

namespace {

constexpr int kItems = 9;
constexpr int kMenuPage = 5;  // the menu as drawn, put back after the clock setting

// Item n stands on row n + 9, so the nine items fill rows 10 to 18, and DrawMenuScreen counts on
// that for its arrow. The item number is also the index into EntryTexts, so it must stay within 1
// to 9.
void DrawItem(EntryState& s, int item, bool highlighted) {
    int fg = item <= 2 ? 7 : item <= 8 ? 3 : 12;
    int bg = 0;
    if (highlighted) {
        fg = item == 9 ? 14 : 4;
        bg = item == 9 ? 4 : 7;
    }
    platform::SetColour(fg, bg);
    Select(s, FontMonoSmall);
    // The normal look ends in a blank that wipes the highlight's edge.
    const std::string& text = s.EntryTexts[static_cast<size_t>(item)];
    common::PrintAtCell(s.ctx, static_cast<float>(item + 9), 22, highlighted ? text : text + " ");
    SelectScreenFont(s);
}

void DrawAllItems(EntryState& s) {
    for (int item = 1; item <= kItems; ++item) DrawItem(s, item, false);
}

void DrawMenuScreen(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    // Puts the arrow beside the work mode in force: WorkMode 0 is item 1 on row 10, any other
    // value item 2 on row 11.
    const int16_t workModeRow = s.WorkMode == 0 ? 10 : 11;
    s.ClockLastMinute = 0;
    s.AnalogueClockOn = 1;
    common::DrawStandardFrames(ctx);
    platform::SetColour(15);
    Select(s, FontMonoPlus2);
    common::PrintCentredPixel(ctx, 4, "QUAM Contest QSO's toevoegen");
    SelectScreenFont(s);
    common::ShowHelpLineEntry(ctx, "[ENTER]Keuze [ESC]Terug [TAB]Manual");
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 6, 5, 20, 76);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 6, 5, 20, 76);
    platform::SetColour(8);
    platform::Locate(8, 7);
    platform::Print(std::string(68, '\xC4'));
    platform::SetColour(14);
    Select(s, FontMonoPlus2);
    common::PrintCentredPixel(ctx, 7, " Keuze menu ");
    platform::SetColour(11, 0);
    Select(s, FontItalicSmall);
    common::PrintAtCell(ctx, workModeRow, 7, "Werkmode nu -->");
    SelectScreenFont(s);
}

}  // namespace

void ShowChoiceMenu(EntryState& s, int16_t& result) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawLogo(ctx, "Ormixlogo.png", 10, 11, 5, 6);
    if (platform::FileExists("Ormixkl.png")) {
        common::DrawLogo(ctx, "Ormixkl.png", 65, 14.5, 9, 2.4);
        common::ShowSocietyAge(ctx, 18.5f, 67);
    }
    platform::SetColour(23, 5);
    Select(s, FontMonoMinus2);
    common::PrintCentredPixel(ctx, 23, " " + s.StationCallText + " ");
    SelectScreenFont(s);
    DrawAllItems(s);
    // Saved before the bar is drawn, so page 5 holds the menu with no item highlighted.
    platform::SavePage(kMenuPage);

    s.ChoiceMenuItem = 1;
    // A key that does not return reaches the step at the foot of the loop, which adds 1 and wraps
    // 10 to 1. Up and F9 therefore set the item one lower than wanted: Up on item 5 gives 3, then
    // 4; Up on item 1 gives 8, then 9.
    for (;;) {
        DrawItem(s, s.ChoiceMenuItem, true);
        PrepareMouseMenu(s, {26, 40, 15});
        // Set again each round, because the wait takes the screen's name from this string and
        // leaves the key in the same string.
        s.KeyWaitWord = "SETMENU";
        WaitKeyOrClickEntry(s, s.KeyWaitWord);
        const std::string& key = s.KeyWaitWord;
        DrawAllItems(s);
        if (key == platform::ExtKey(platform::key::F9)) {
            s.ColourSchemeSelector = 0;
            CycleColourSchemeEntry(s);
            --s.ChoiceMenuItem;  // the same item again
        } else if (key == "\r") {
            result = s.ChoiceMenuItem;
            return;
        } else if (key == "\x1B" || key == platform::ExtKey(platform::key::F1)) {
            result = 0;
            return;
        } else if (key == platform::ExtKey(platform::key::Up)) {
            // Alt+F1 arrives upper-cased as Up too.
            s.ChoiceMenuItem = static_cast<int16_t>(s.ChoiceMenuItem <= 1 ? s.ChoiceMenuItem + 7
                                                                          : s.ChoiceMenuItem - 2);
        } else if (key == "\t") {
            result = 10;
            return;
        }
        // The pointer's hot spots may have set the item; any other key moves on.
        if (++s.ChoiceMenuItem > kItems || s.ChoiceMenuItem < 1) s.ChoiceMenuItem = 1;
    }
}

Step EntryChoiceMenuDispatch(EntryState& s) {
    DrawMenuScreen(s);
    int16_t choice = 0;
    ShowChoiceMenu(s, choice);
    s.BandIndex = -1;
    switch (choice) {
        case 1:
        case 2:
            // Item 1 becomes mode 0 and item 2 mode 1.
            s.WorkMode = static_cast<int16_t>(choice - 1);
            SaveWorkMode(s);
            return Step::RestartEntryProgram;
        case 3:
            SetPcClock(s);
            platform::RestorePage(kMenuPage);
            return Step::EntryChoiceMenu;
        case 4:
            s.SearchReturn = Step::EntryChoiceMenu;
            return Step::SearchQsos;
        // Needs no return, as HandOffToExportEntry is declared noreturn. Cases 7 and 8 rely on
        // StartProgram in the same way: if it came back, they would run on into the case below.
        case 5: HandOffToExportEntry(s);
        case 6:
            CloseAllEntryFiles(s);
            EntryResultScreen(s);
            return Step::RestartEntryProgram;
        case 7: platform::StartProgram("QUAMwijz.exe");
        case 8:
            CloseAllEntryFiles(s);
            platform::StartProgram("QUAMverw.exe");
        case 9: return Step::ReturnToMainMenu;
        case 10:
            common::ShowHelpLineEntry(s.ctx, "[Moment] geduld");
            common::HandOffFile(s.ctx, "doc\\QUAM informatie.pdf");  // opens beside the program
            return Step::EntryChoiceMenu;
        default:
            platform::RestorePage(2);
            return Step::RedrawFirstScreen;
    }
}

void HandOffToExportEntry(EntryState& s) {
    s.handler = Handler::ExportHandoff;
    // The hand-off must be written before the export program starts, since nothing after
    // StartProgram runs.
    common::WriteExportHandoff(s.QsoFilePath, "QUAMINPT");
    platform::StartProgram("Exptquam.exe");
}

}  // namespace qsoentry
