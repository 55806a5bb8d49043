/*
 * Runs the call field and turns its text and exit code into the next step of the entry loop.
 * ReopenCallField fills the field, waits for its end and hands over to DispatchCallField, which
 * tries typed commands first and key codes after them; a plain call of three characters or more
 * goes on to CallChecks. PendingCallText carries the typed text across steps that come back to the
 * field, and KeepQsoTime is set for one trip and cleared when the field opens again.
 */
#include "qsoentry/call_field.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/record_text.h"
#include "platform/input.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "qsoentry/band_list.h"
#include "qsoentry/dx_info.h"
#include "qsoentry/entry_screen.h"
#include "qsoentry/entry_tables.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/morse_settings.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/cw_keyer.h"
#include "qsoentry/help_pages.h"
#include "qsoentry/qso_edit.h"
#include "qsoentry/qso_list_window.h"
#include "qsoentry/qso_search.h"
#include "qsoentry/result_screen.h"
#include "qsoentry/startup.h"
#include "qsoentry/voice_keyer.h"

namespace qsoentry {

namespace {

// Searching backwards from position 0 can only match at the start, and a text shorter than the
// head simply fails.
bool StartsWith(const std::string& text, std::string_view head) { return text.rfind(head, 0) == 0; }

void ShowMultiplierMark(EntryState& s) {
    platform::SetColour(15, 4);
    Select(s, FontBold);
    common::PrintAtCell(s.ctx, 13.2f, 71, " Mp ");
    SelectScreenFont(s);
}

// F9: in CW the CQ text (repeated until stopped) or the call and the answering text; in SSB the
// second voice message.
void F9(EntryState& s, const std::string& text) {
    if (s.CurrentModeText != "CW") {
        PlayVoiceMessage(s, 2);
        return;
    }
    const std::string call = common::TrimTrailingBlanks(text);
    if (call.empty()) {
        if (!common::TrimTrailingBlanks(s.MorseTexts[0]).empty()) {
            // The repeat flag holds just for this one call; left set, it would also apply to the
            // next text sent.
            s.MorseRepeat = 1;
            SendMorse(s, s.MorseTexts[0]);
            s.MorseRepeat = 0;
        }
    } else if (call.size() >= 3) {
        SendMorse(s, call + " " + s.MorseTexts[1]);
    }
}

// Ctrl+F4 .. Ctrl+F8: one of the five CW texts edited, sent once and stored.
void EditCwText(EntryState& s, int code) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(6);
    common::ShowHelpLineEntry(ctx, "Geef tekst. [ESC]Terug");
    platform::SetColour(5, 8);
    common::DrawBoxHalo(ctx, 22, 3, 24, 77);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 22, 3, 24, 77);
    platform::SetColour(14);
    Select(s, FontDejaSmall);
    common::PrintCentredPixel(ctx, 21.5f, " CW tekst inbrengen ");
    SelectScreenFont(s);
    s.MorseTextIndex = static_cast<int16_t>(code - 97);
    static const char* const kTitles[] = {"CQ aanroep", "Aanroep ", "Rapport ", "Einde   ",
                                          "Bericht F8"};
    s.MessageTitle = kTitles[s.MorseTextIndex];
    platform::SetColour(28);
    s.CallInput = s.MorseTexts[static_cast<size_t>(s.MorseTextIndex)];
    platform::Locate(23, 7);
    platform::Print(s.MessageTitle + ": ");
    // LastKey goes into the edit as the key that called it and comes out as the exit code. Only 0
    // keeps, sends and stores the new text; with any other code the old text stands.
    s.LastKey = code;
    EditFieldEntry(s, 52, s.LastKey, 1, s.CallInput, 15, 0);
    platform::RestorePage(6);
    if (s.LastKey == 0) {
        s.MorseTexts[static_cast<size_t>(s.MorseTextIndex)] = s.CallInput;
        SendMorse(s, s.CallInput);
        // Records count from 1, texts from 0: the CQ text at index 0 is record 1.
        WriteMorseRecord(s.MorseTextIndex + 1, s.CallInput);
    }
    s.CallInput = s.PendingCallText;
}

// [W] of a band-list QSO panel: the edit of that QSO; the fields of the QSO being entered come
// back afterwards.
Step EditFromBandList(EntryState& s) {
    // An entry number means something only for the log file the list was built from; if the check
    // fails, everything is loaded again.
    if (!ListNumberStillValid(s, s.BandListFile)) return Step::ReloadAfterEdit;
    s.EditRecordNumber = BandListRecordNumber(s.ChosenBandListEntry);
    if (EditQsoEntry(s) == EditEnd::Reload) return Step::ReloadAfterEdit;
    // These copies were taken when the panel or the list was last drawn, so code that refills
    // SavedQsoFields in between would change the entry that comes back.
    for (int i = 1; i <= 6; ++i) s.QsoFields[i] = s.SavedQsoFields[i];
    s.BandPanelRedraw = 1;
    ShowBandList(s, 4);
    return Step::ShowEntryInfo;
}

}  // namespace

// The order of the tests matters. Typed commands must be caught before the switch, where code 0
// would take any text of three or more characters as a call, and texts such as "WST" are turned
// into key codes on the way.
Step DispatchCallField(EntryState& s) {
    int code = static_cast<int>(s.LastKey);
    std::string& text = s.CallInput;
    if (code == 1) {
        platform::SavePage(2);
        return Step::EntryChoiceMenu;
    }
    if (StartsWith(text, "/")) return Step::ShowEntryInfo;

    // Pointer, panel and pinning are cleared before the list is drawn, so no entry is highlighted.
    // Command 4 keeps the page where it was.
    s.BandListPointedEntry = 0;
    s.QsoPanelShown = 0;
    s.BandListPinned = 0;
    s.BandPanelRedraw = 1;
    ShowBandList(s, 4);
    // Removes leading blanks; a text of blanks alone becomes empty, which the tests below rely on.
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                     : text.find_first_not_of(' '));
    s.AnalogueClockOn = 0;
    WriteBandModeFile(s.QsoFields[2], s.CurrentModeText);

    // There is no return here: with code 0 the two characters then end in the switch as too short
    // for a call.
    if (text == "@@") SendMorse(s, "73 DE " + s.StationCall);  // the station's own call
    if (StartsWith(text, "WPM") || StartsWith(text, "TOON")) {
        SendMorse(s, text);
        return Step::ShowEntryInfo;
    }
    if (text == "WMODE" || code == 94) {
        // Switches between 0 and 1, and is stored before the restart.
        s.WorkMode = static_cast<int16_t>(1 - s.WorkMode);
        SaveWorkMode(s);
        return Step::RestartEntryProgram;
    }
    if (StartsWith(text, "BND#")) {
        // Only the six bands of the table: any other number leaves everything as it was.
        const double band = platform::Val(text.substr(4, 1));
        if (band > 5) return Step::ShowEntryInfo;
        s.BandIndex = static_cast<int16_t>(band);
        s.KeepQsoTime = 1;
        return Step::SetBandFromIndex;
    }
    if (StartsWith(text, "MOD#")) {
        const std::string mode = text.substr(4);
        if (mode != "SSB" && mode != "CW") return Step::ShowEntryInfo;
        s.CurrentModeText = mode;
        s.KeepQsoTime = 1;
        return Step::RedrawEntryScreen;
    }
    if (code == 9) {
        platform::SavePage(4);
        EntryHelpPages(s);
        platform::RestorePage(4);
        return Step::ShowEntryInfo;
    }
    if (text.empty() && code == 0) {
        // Ending an empty field also forgets the pending text, so the field next opens with
        // QsoFields 1.
        s.PendingCallText.clear();
        return Step::ShowEntryInfo;
    }
    if (code == 102) {
        s.ColourSchemeSelector = 0;
        CycleColourSchemeEntry(s);
        return Step::ShowEntryInfo;
    }
    // From here on code 137 does the same as 133.
    if (code == 137) code = 133;
    if (code == 138 || text.find("EINDE") != std::string::npos) return Step::ReturnToMainMenu;
    if (text == "WST") code = 64;
    if (text == "MULTI") {
        platform::SavePage(3);
        // The band is set aside for the search, and BandRestorePending marks that it is still to
        // be put back.
        s.SavedBandText = s.QsoFields[2];
        s.BandRestorePending = 1;
        s.KeepQsoTime = 1;
        return Step::QuickSearch;
    }

    // The added blank keeps this text from being empty even when nothing was typed.
    // ReopenCallField then shows the blank instead of falling back on QsoFields 1, for example
    // after paging.
    s.PendingCallText = text + " ";
    // Set before the switch because both routes to LookupMultiplier, codes 62 and 65 here and
    // CallChecks, come after it.
    s.MultiplierKey = MultiplierKeyOf(text, s.QsoFields[2]);

    switch (code) {
        case 0:
            if (text.size() < 3) return Step::ShowEntryInfo;
            s.QsoFields[1] = text;
            return Step::CallChecks;
        case 62:
        case 65:
            if (text.empty()) return Step::ShowEntryInfo;
            // Country and multiplier are looked up for the typed call without entering it as a
            // QSO.
            s.HideInfoPanel = 1;
            ShowDxInfo(s, text);
            LookupMultiplier(s);
            if (s.NewMultiplier >= 1) ShowMultiplierMark(s);
            return Step::ShowEntryInfo;
        case 66:
            platform::SavePage(4);
            if (s.CurrentModeText == "CW")
                SendMorseMessage(s);
            else
                PlayVoiceMessage(s, 1);
            return Step::ShowEntryInfo;
        case 67:
            platform::SavePage(4);
            F9(s, text);
            return Step::ShowEntryInfo;
        case 80:
            s.BandListMode = 2;
            ShowBandList(s, 2);
            // Returns to the field alone, so the page just shown stays on the screen. The display
            // further up kept the page, so the list moves by one page only.
            return Step::ReopenCallField;
        case 2:
            s.BandListMode = 1;
            ShowBandList(s, 1);
            return Step::ReopenCallField;
        case 73:
            s.KeepQsoTime = 1;
            return Step::StepBand;
        case 81:
            s.KeepQsoTime = 1;
            return Step::ToggleEntryMode;
        case 64:
            if (s.WorkstationMode != 1) return Step::ShowEntryInfo;
            s.WorkstationEntryRequest = 64;
            return Step::WorkstationEntry;
        case 134:
            if (s.QsoFile.Count() == 0) {  // with an empty log F12 switches the work mode
                s.WorkMode = static_cast<int16_t>(1 - s.WorkMode);
                SaveWorkMode(s);
                return Step::RestartEntryProgram;
            }
            return OpenBandListWindow(s);
        case 133:
            // The files are closed before the result screen runs, which is why the entry program
            // starts again afterwards.
            CloseAllEntryFiles(s);
            EntryResultScreen(s);
            return Step::RestartEntryProgram;
        case 59: {
            // Records count from 1, so the count is also the number of the last QSO; 0 means there
            // is none to edit.
            s.EditRecordNumber = s.QsoFile.Count();
            if (s.EditRecordNumber < 1) return Step::ShowEntryInfo;
            // The whole field set is copied here, not only fields 1 to 6 as with the band list.
            const common::QsoFields entered = s.QsoFields;
            if (EditQsoEntry(s) == EditEnd::Reload) return Step::ReloadAfterEdit;
            s.QsoFields = entered;  // the QSO being entered, as before F1
            return Step::ShowEntryInfo;
        }
        case 6: return EditFromBandList(s);
        case 60:
        case 61:
            if (text.empty()) return Step::ShowEntryInfo;
            // Replaces the text with the added blank by the exact one; code 60 searches for it
            // anywhere in a call, code 61 at the start.
            s.PendingCallText = text;
            s.SavedBandText = s.QsoFields[2];
            s.SearchMode = code == 60 ? kSearchContained : kSearchPrefix;
            s.SearchTitle = (code == 60 ? "In call: " : "Call: ") + text;
            platform::SavePage(3);
            s.BandRestorePending = 1;
            s.KeepQsoTime = 1;
            return Step::QuickSearch;
        case 68:
            platform::SavePage(2);
            s.SearchReturn = Step::QsoLoopHead;
            return Step::SearchQsos;
        default: break;
    }
    if (code >= 97 && code <= 101) {
        EditCwText(s, code);
        return Step::ShowEntryInfo;
    }
    if (code >= 107 && code <= 111) {
        // Codes 107 to 111 send the same five texts, index 0 to 4, without the edit.
        s.MorseTextIndex = static_cast<int16_t>(code - 107);
        SendMorse(s, s.MorseTexts[static_cast<size_t>(s.MorseTextIndex)]);
        return Step::ShowEntryInfo;
    }
    return Step::ShowEntryInfo;
}

Step CallField(EntryState& s) {
    ShowEntryHeader(s);
    return Step::ReopenCallField;
}

Step ReopenCallField(EntryState& s) {
    platform::Locate(20, 27);
    s.AnalogueClockOn = 1;
    // A pending text goes before the stored call, so what was typed survives a command that
    // returned here.
    s.CallInput = s.PendingCallText.empty() ? s.QsoFields[1] : s.PendingCallText;
    s.KeepQsoTime = 0;
    s.SearchMode = 0;
    // Set before the edit, which takes LastKey as an argument and leaves in it the exit code that
    // DispatchCallField reads.
    s.LastKey = s.QsoFile.Count() > 0 ? 1 : 0;
    EditFieldEntry(s, 13, s.LastKey, 0, s.CallInput, 15, 26);
    return DispatchCallField(s);
}

Step ReturnToMainMenu(EntryState& s) {
    CloseAllEntryFiles(s);
    platform::Pause(0.5);
    // No step is returned after this, so the function relies on StartProgram not coming back; the
    // files must be closed by then.
    platform::StartProgram("Quambeg.exe");
}

}  // namespace qsoentry
