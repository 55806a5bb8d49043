/*
 * Takes a QSO from the received report through the sent report and the time to its confirmation.
 * Each function handles one field and returns the step to run next; returning its own step opens
 * the field again. The text being edited travels in CallInput, the accepted value goes to
 * QsoFields, and LastKey holds the exit code of the field, which the next step may still read.
 * Exit codes 0 (Enter) and 9 (Tab) go forward; codes that are no Morse or special key lead back.
 */
#include "qsoentry/reports.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/code_list.h"
#include "common/help_line.h"
#include "common/record_text.h"
#include "platform/screen.h"
#include "qsoentry/entry_tables.h"
#include "qsoentry/exchange.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/cw_keyer.h"
#include "qsoentry/qso_fields.h"

namespace qsoentry {

namespace {

// From ClockMode 3 up the sent field is offered for each QSO and opens with the bare report
// instead of the stored field.
bool SerialMode(const EntryState& s) { return s.ClockMode >= 3; }
bool InCw(const EntryState& s) { return s.CurrentModeText == "CW"; }

// The Morse and voice keys the three fields share; true when the key was one of them (the field
// then opens again).
bool MorseKey(EntryState& s, int code, const std::string& f9Text) {
    if (code == 67 || code == 66) {
        if (InCw(s)) {
            if (code == 67)
                SendMorse(s, f9Text);
            else
                SendMorseMessage(s);
            s.LastKey = 0;
        }
        return true;
    }
    if (code >= 107 && code <= 111) {
        SendMorse(s, s.MorseTexts[static_cast<size_t>(code - 107)]);
        return true;
    }
    return false;
}

// The box of the received field's messages, rows 15-19, columns 35-55.
void ExchangeBox(EntryState& s, const std::string& topText, const char* title) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(22);
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 15, 35, 19, 55);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(ctx, 15, 35, 19, 55);
    platform::SetColour(14);
    Select(s, FontDejaSmall);
    // Centres the text on column 45, the middle of the box: four characters start at column 43.
    common::PrintAtCell(ctx, 15.8f, static_cast<float>(common::RoundEven(45 - topText.size() / 2.0)),
                        topText);
    platform::SetColour(12);
    platform::SelectFont(ctx.ClockSecondsFont);  // FontMonoTiny
    common::PrintAtCell(ctx, 17, 40, "Onjuiste ingave ");
    SelectScreenFont(s);
    platform::SetColour(15);
    platform::Locate(18, 40);
    platform::Print(title);
}

}  // namespace

// Reads the list from disk at each call, so a changed list counts from the next check of a
// received report.
std::vector<std::string> ReadProvinceCodes() {
    std::vector<std::string> codes;
    for (const common::CodeListRecord& r : common::ReadCodeList(kProvinceListFile)) codes.push_back(r.code);
    return codes;
}

// DefaultReceivedReport is what the field opens with. It takes over the typed text at each exit,
// so a reopened field shows the last input, or the version corrected after an error.
Step EnterReceivedReport(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    ShowEntryHeader(s);
    s.AnalogueClockOn = 1;
    s.QsoFields[4] = s.DefaultReceivedReport;
    common::ShowHelpLineEntry(ctx, "[PgDn]Mode [ESC]Terug [TAB]achter ingave naar RSTS");
    platform::Locate(20, 42);
    s.CallInput = s.QsoFields[4];
    // The flag works once: set after a digit error, cleared here as the field opens again.
    if (s.ReportCharacterReplaced == 1)
        s.ReportCharacterReplaced = 0;  // the previous exit code stays the context
    else
        s.LastKey = 2;
    EditFieldEntry(s, 7, s.LastKey, 1, s.CallInput, 15, 26);
    s.QsoFields[4] = s.CallInput;
    s.DefaultReceivedReport = s.CallInput;
    const int code = static_cast<int>(s.LastKey);
    // These two keys are dealt with before the field's area is wiped. MorseKey returns true for
    // both codes, so its result needs no test.
    if (code == 66 || code == 67) {
        MorseKey(s, code, common::TrimTrailingBlanks(s.QsoFields[1]) + " " + s.MorseTexts[2]);
        return Step::EnterReceivedReport;
    }
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 18, 40, 21, 50);
    ShowEntryHeader(s);
    // Codes 66 and 67 have already returned above, so the empty F9 text is not used here.
    if (MorseKey(s, code, {})) return Step::EnterReceivedReport;
    // The call and the resume mark are put in the state first, because the mode change is a step
    // of its own and this function ends here.
    if (code == 81) {
        s.SavedCall = s.QsoFields[1];
        s.ResumeReportEntry = 1;
        return Step::ToggleEntryMode;
    }
    if (code != 0 && code != 9) return Step::ShowEntryInfo;

    const std::string text = s.CallInput;
    const ReceivedCheck check = CheckReceivedText(text, s.ReportModeCode, ReadProvinceCodes());
    switch (check.result) {
        case ReceivedCheck::Result::Reopen: return Step::EnterReceivedReport;
        case ReceivedCheck::Result::DigitError: {
            ExchangeBox(s, text, "Geen cijfer ");
            // check.position counts from 1: position 2 is text[1]. The field starts at column 42,
            // so the cursor below goes to column 43 for it.
            const char wrong = text[static_cast<size_t>(check.position - 1)];
            common::ShowHelpLineEntry(
                ctx, std::string("Onjuiste ingave. Letter ") + wrong + " gebruikt? Toets juiste teken");
            s.ReportCharacterReplaced = 1;
            platform::Locate(20, 41 + check.position);
            s.KeyWaitWord = "ONJ";
            WaitKeyOrClickEntry(s, s.KeyWaitWord, TypedAhead::DroppedTillSeen);
            platform::RestorePage(22);
            const std::string& answer = s.KeyWaitWord;
            // ESC or Enter keeps the text as typed and drops the flag. Another key replaces the
            // wrong character: "5O9" with position 2 and the answer "0" reopens as "509".
            if (!answer.empty() && (answer[0] == 27 || answer[0] == 13)) {
                s.ReportCharacterReplaced = 0;
            } else if (!answer.empty()) {
                s.DefaultReceivedReport = text;
                s.DefaultReceivedReport[static_cast<size_t>(check.position - 1)] = answer[0];
            }
            return Step::EnterReceivedReport;
        }
        case ReceivedCheck::Result::ProvinceError:
            ExchangeBox(s, check.provinceText, "Prov. fout?");
            s.KeyWaitWord = "ONJ";
            WaitKeyOrClickEntry(s, s.KeyWaitWord, TypedAhead::DroppedTillSeen);
            platform::RestorePage(22);
            // Cuts the refused province from the end and keeps the report: "59XX" with province
            // text "XX" reopens as "59". This relies on the province text being the tail of the
            // field.
            s.DefaultReceivedReport = s.QsoFields[4].substr(0, s.QsoFields[4].size() - check.provinceText.size());
            return Step::EnterReceivedReport;
        case ReceivedCheck::Result::Accepted: break;
    }
    s.CallInput = FormatExchangeNumber(text, s.ReportModeCode, s.ClockMode, ExchangeField::Received);
    platform::SetColour(8);
    platform::Locate(20, 42);
    platform::Print(s.CallInput);
    s.QsoFields[4] = s.CallInput;
    // Saved once the formatted report is on the screen; EditSentReport restores this page when the
    // user goes back.
    platform::SavePage(2);
    // The clock time is taken on Enter in work mode 1; Tab skips it.
    if (code != 9 && s.WorkMode == 1) SetQsoClockTime(s);
    return Step::EnterSentReport;
}

Step EnterSentReport(EntryState& s) {
    platform::SetColour(0, 0);
    ShowEntryHeader(s);
    // LastKey is still the exit code of the received field, so nothing may change it in between.
    // Tab opens the sent field even where it would normally be passed over.
    if (SerialMode(s) || s.LastKey == 9) return Step::EditSentReport;
    return Step::EnterQsoTime;
}

Step EditSentReport(EntryState& s) {
    common::ShowHelpLineEntry(s.ctx, s.BackHelpText);
    s.CallInput = s.QsoFields[5];
    if (SerialMode(s)) {
        s.CallInput = s.CurrentModeText == "SSB" ? "59" : "599";
        // MessageTitle keeps a copy of the offered report, to see after editing whether the user
        // changed it.
        s.MessageTitle = s.CallInput;
        platform::SetColour(7, 1);
        platform::Locate(21, 50);
        platform::Print(" " + s.DefaultSentExchange + " ");
    }
    platform::Locate(20, 51);
    s.LastKey = 3;
    // Six wide, as the record's field: nothing typed is lost unseen.
    EditFieldEntry(s, 6, s.LastKey, 1, s.CallInput, 15, 26);
    // An untouched report stands for the whole stored exchange: in CW, "599" left as it is becomes
    // DefaultSentExchange, while added characters are kept. The comparison has to come before the
    // formatting, which may change the text.
    if (SerialMode(s) && s.CallInput == s.MessageTitle) s.CallInput = s.DefaultSentExchange;
    s.CallInput = FormatExchangeNumber(s.CallInput, s.ReportModeCode, s.ClockMode, ExchangeField::Sent);
    platform::SetColour(s.EntryInkBright, s.EntryInkDark);
    platform::Locate(20, 51);
    platform::Print(s.CallInput);
    platform::SetColour(s.EntryInkDark, s.EntryInkCyan);
    s.QsoFields[5] = s.CallInput;
    ShowEntryHeader(s);
    const int code = static_cast<int>(s.LastKey);
    // Comes after the formatting, so F9 sends the exchange in the form that is stored in
    // QsoFields[5].
    if (MorseKey(s, code,
                 common::TrimTrailingBlanks(s.QsoFields[1]) + " RST " + s.CallInput + " k"))
        return Step::EditSentReport;
    if (code != 0 && code != 9) {
        platform::RestorePage(2);
        platform::SetColour(4, 0);
        ShowEntryHeader(s);
        return Step::EnterReceivedReport;
    }
    // In serial mode with work mode 1 the time field is skipped.
    if (SerialMode(s) && s.WorkMode == 1) return Step::ConfirmQso;
    return Step::EnterQsoTime;
}

Step EnterQsoTime(EntryState& s) {
    common::ShowHelpLineEntry(s.ctx, "Tijd in UTC. [F1 of \x19] + 1 min. [F2 of \x18] - 1 min. [ESC]Terug");
    // An earlier time stays in the field as the proposal; "1200" fills in when there is none.
    if (s.QsoFields[3].empty()) s.QsoFields[3] = "1200";
    platform::Locate(20, 60);
    s.CallInput = s.QsoFields[3];
    s.LastKey = 4;
    EditFieldEntry(s, 4, s.LastKey, 0, s.CallInput, 15, 26);
    const int code = static_cast<int>(s.LastKey);
    if (MorseKey(s, code, s.MorseTexts[3])) return Step::EnterQsoTime;
    if (code == 59 || code == 60 || code == 2 || code == 80) {
        // Steps the stored time, not CallInput; the reopened field then shows the result. Codes 59
        // and 80 add a minute, 60 and 2 take one off.
        StepQsoMinuteText(s.QsoFields[3], code == 59 || code == 80);
        return Step::EnterQsoTime;
    }
    ShowEntryHeader(s);
    // Going back opens the sent field even if EnterSentReport had passed it over.
    if (code != 0 && code != 9) return Step::EditSentReport;
    switch (StartTimeValid(s.CallInput)) {
        case TimeCheck::Hint: {
            common::ShowHelpLineEntry(s.ctx, "Tijd als [UUMM] (4 cijfers: b.v. 0012). Elke toets verder. ");
            std::string any = "TIJD";  // no buttons: any key goes on
            WaitKeyOrClickEntry(s, any, TypedAhead::DroppedTillSeen);
            return Step::EnterQsoTime;
        }
        case TimeCheck::Reopen: return Step::EnterQsoTime;
        case TimeCheck::Taken: break;
    }
    // The time reaches the QSO only after the check has taken it; the other two outcomes reopen
    // the field with the old one.
    s.QsoFields[3] = s.CallInput;
    platform::SetColour(3, 0);
    common::DrawBoxEntry(s.ctx, 18, 56, 21, 63);
    ShowEntryHeader(s);
    s.QsoFields[6] = s.ContestDate;
    return Step::ConfirmQso;
}

}  // namespace qsoentry
