// The Extra panel, the folder and manual hand-offs, the updater start and the error screen.
#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/settings_files.h"
#include "common/cell_text.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "settings/screen_routines.h"
#include "settings/settings.h"
#include "settings/settings_rules.h"
#include "settings/settings_wait.h"

namespace settings {

// Leaves the pressed or clicked key in st.Key and lets the main loop carry on: Next::Act makes
// SettingsAct handle that same st.Key. The screen under the panel is not saved, since the other
// way out is StartUp, which begins again with a fresh state.
Next ExtraMenu(SettingsState& st) {
    auto& ctx = st.ctx;
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 9, 20, 21, 61);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 9, 20, 21, 61);
    platform::SetColour(8);
    platform::Locate(11, 22);
    // The rule runs from column 22 to 59 (38 characters), which leaves one free cell inside each
    // side of the box at columns 20 and 61.
    platform::Print(std::string(38, '\xC4'));
    platform::SetColour(14);
    common::PrintCentred(ctx, 10, "Extra info");
    platform::SelectFont(ctx.ListFont);
    platform::SetColour(3);
    // Rows and texts are paired by index, so kExtraRows needs an entry for each item of
    // kExtraItems.
    for (size_t i = 0; i < kExtraItems.size(); ++i)
        common::PrintCentredPixel(ctx, static_cast<float>(kExtraRows[i]), kExtraItems[i]);
    platform::SetColour(13);
    common::PrintCentredPixel(ctx, 19, "Uitvoerige uitleg staat in manual [F1]");
    platform::SelectFont(ctx.MainFont);
    ShowHelpLineSettings(st, "[ESC]Terug");
    // st.Key goes in as the mode word that tells the wait which screen is up, and comes back as
    // the key; it has to be set again before each wait.
    st.Key = "INFO";
    WaitKeyOrClickSettings(st, st.Key);
    const std::string& k = st.Key;
    // A new panel key must be added here as well as in SettingsAct; a key not listed restarts the
    // settings program.
    if (k == platform::ExtKey(platform::key::F1) || k == "C" || k == "M" || k == "O" || k == "U")
        return Next::Act;
    return Next::StartUp;
}

Next OpenManual(SettingsState& st) {
    common::HandOffFile(st.ctx, "doc\\QUAM informatie.pdf");
    return Next::StartUp;
}

// With pause set, the wait falls between the hand-off and the restart, while the present screen is
// still up.
Next OpenFolderAndRestart(SettingsState& st, const char* folder, bool pause) {
    common::HandOffFolder(st.ctx, folder);
    if (pause) platform::PauseForKey(2);
    return Next::StartUp;
}

Next OpenFilesFolder(SettingsState& st) {
    // The program folder is the working folder: no shell is asked for it.
    common::HandOffFolder(st.ctx, platform::CurrentFolder() + "\\FILES");
    return Next::StartUp;
}

// An empty search result means there is no updater. Dispatch then goes on with the state as it is,
// without the restart that the folder hand-offs ask for.
Next StartUpdaterIfPresent(SettingsState&) {
    if (platform::FindProgram(kUpdaterProgram).empty()) return Next::Dispatch;
    platform::StartProgram(kUpdaterProgram);
}

// Does not return: after one key the program ends through NormalEnd. program is turned into a
// string_view, so it must not be null, even for numbers whose text leaves it out.
void SettingsErrorScreen(SettingsState& st, int number, const char* program) {
    auto& ctx = st.ctx;
    // Files are closed before anything is drawn, so none stays open while the screen waits for its
    // key.
    platform::CloseAllFiles();
    ClearBodyRows(st, 8, 0);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 2, 1, 25, 80);
    platform::SetColour(15, 5);
    common::PrintCentred(ctx, 5, " Q U A M   F o u t m e l d i n g ");
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 8, 5, 22, 75);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 8, 5, 22, 75);
    platform::SetColour(5);
    platform::Locate(10, 6);
    platform::Print(std::string(69, '\xC4'));
    platform::SetColour(14);
    common::PrintCentred(ctx, 9, " Foutmelding nr." + platform::Str(number) + " ");
    // Number 53 puts the program name in the message and fills the extra line; the other numbers
    // give an empty extra, so row 21 shows no text for them.
    const ErrorTexts texts = ErrorTextsFor(number, program);
    platform::SetColour(12, 0);
    common::PrintCentred(ctx, 12, " " + texts.message + " ");
    platform::SetColour(3);
    common::PrintCentred(ctx, 16, " Geef deze foutmelding door aan de ");
    common::PrintCentred(ctx, 17, " maker van het programma met een   ");
    common::PrintCentred(ctx, 18, " beschrijving van hoe het ontstaat.");
    platform::SetColour(11);
    common::PrintCentred(ctx, 14, "Raadpleeg de handleidingen in de DOC map");
    platform::SetColour(13);
    common::PrintCentred(ctx, 21, texts.extra);
    ShowHelpLineSettings(st, "[Elke toets] afsluiten");
    // The mode word is the size text at this moment: no hot spot is active.
    st.Key = SizeLineFor(st.FontSize);
    WaitKeyOrClickSettings(st, st.Key);
    platform::NormalEnd();
}

}  // namespace settings
