// The settings program's screens and steps. Each returns the next step of the program's loop
// (main.cpp); none calls the start-up itself.
#pragma once

#include "settings/settings_state.h"

namespace settings {

// Start-up (SettingsRestart re-enters here): fonts, window, folders, palette, settings read.
Next SettingsStartUp(SettingsState& st);

// The settings screen and its keys.
Next DrawSettingsScreen(SettingsState& st);
void DrawSettingsHeader(SettingsState& st);
Next DataFolderMissingPanel(SettingsState& st);
Next SettingsMenuDispatch(SettingsState& st);
Next SettingsAct(SettingsState& st);  // acts on st.Key
Next ExitScreenSettings(SettingsState& st);
Next ReturnToMainMenu(SettingsState& st);

// Screen width and font.
Next ScreenWidthDialog(SettingsState& st);
Next FontChoiceScreen(SettingsState& st);

// Extra panel, folder and manual hand-offs, updater, error screen.
Next ExtraMenu(SettingsState& st);
Next OpenManual(SettingsState& st);
Next OpenFolderAndRestart(SettingsState& st, const char* folder, bool pause);
Next OpenFilesFolder(SettingsState& st);
Next StartUpdaterIfPresent(SettingsState& st);
[[noreturn]] void SettingsErrorScreen(SettingsState& st, int number, const char* program);

// Data folder and workstation number.
Next DataFolderDialog(SettingsState& st);
Next WorkstationDialog(SettingsState& st);

// Fontnr.ini with a size text and the window's position now.
void WriteFontSettingsNow(const std::string& sizeText);

}  // namespace settings
