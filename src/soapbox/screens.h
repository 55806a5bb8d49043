// The soapbox editor's screens: each returns the step that follows it.
#pragma once

#include <string>

#include "soapbox/state.h"

namespace soapbox {

// Pieces shared by the screens.
void SelectFont(SoapboxProgram& s, int slot);  // a handle of common::output_fonts
void ShowCallsignMorse(SoapboxProgram& s);     // the call in Morse on row 24, 8 on 1
void DrawRule(int row, int column, int length);  // character 196 in the current colours

// Start-up (start-up.cpp).
Step SoapboxEditorSetup(SoapboxProgram& s);
Step StartupLoad(SoapboxProgram& s);
Step ShowNoContest(SoapboxProgram& s);
[[noreturn]] void LeaveSoapboxEditor(SoapboxProgram& s);

// The menu and the new text (menu.cpp).
Step ShowSoapboxMenu(SoapboxProgram& s);
Step StartNewSoapboxText(SoapboxProgram& s);

// The editing screen (editing_screen.cpp).
Step EnterSoapboxEditor(SoapboxProgram& s);   // its first steps and the load
Step ShowEditingScreen(SoapboxProgram& s);    // frames, text, then the first update
Step EditorKeyLoop(SoapboxProgram& s);        // one input and its command

// Dialogs (dialogs.cpp).
Step ExitSaveDialog(SoapboxProgram& s);
void ShowEditorHelp(SoapboxProgram& s);
// Both files, then " Afsluiten / Tekst is opgeslagen" for two seconds.
void SaveSoapboxText(SoapboxProgram& s);
// "Er is iets fout. " on the help line; false when the user answered Q.
bool ShowSoapboxErrorScreen(SoapboxProgram& s, int errorNumber);
// The editing screen's help line, put back after a message used the row.
void ShowEditorHelpLine(SoapboxProgram& s);

// Print (print.cpp).
Step PrintSoapboxText(SoapboxProgram& s);

}  // namespace soapbox
