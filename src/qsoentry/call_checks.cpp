/*
 * Decides whether a call typed in the call field may go on to the received report. CallChecks runs
 * the tests in order: syntax, country and multiplier, then the search for a duplicate. A syntax
 * error or a refused duplicate leads back to the entry screen, while a duplicate accepted with "J"
 * goes on like a new call. Each message box saves the screen page under it, waits for a key and
 * puts the page back.
 */
#include "qsoentry/call_checks.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/record_text.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/dx_info.h"
#include "qsoentry/entry_boxes.h"
#include "qsoentry/entry_tables.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/qso_fields.h"

namespace qsoentry {

namespace {

// The message box of the call checks, over rows 15-19, columns 19-47, with the call on its top.
void CallBox(EntryState& s, const std::string& call, float callCentre) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 15, 19, 19, 47);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(ctx, 15, 19, 19, 47);
    platform::SetColour(14);
    // The start column is the centre less half the length: six characters around 34 start at 31.
    Select(s, FontDejaSmall);
    common::PrintAtCell(ctx, 15.8f,
                        static_cast<float>(common::RoundEven(callCentre - call.size() / 2.0)), call);
}

}  // namespace

CallSyntax CheckCallSyntax(std::string_view call) {
    CallSyntax r;
    for (size_t i = 0; i < call.size(); ++i) {
        const char c = call[i];
        // In ASCII "/" comes directly before "0", so the one range from "/" to "9" covers the
        // slash and the digits. A blank is outside it and counts as a bad character. The loop runs
        // on, so the last offender is reported.
        if (!(c >= 'A' && c <= 'Z') && (c < '/' || c > '9')) r.badCharacterPosition = static_cast<int>(i) + 1;
    }
    r.lacksDigit = true;
    // Starts at the second character: "4X" lacks a digit in this sense, "PA3" does not. An empty
    // call lacks one too.
    for (size_t i = 1; i < call.size(); ++i) {
        if (call[i] >= '0' && call[i] <= '9') {
            r.lacksDigit = false;
            break;
        }
    }
    return r;
}

// Expects a syntax that failed; with both tests passed, MessageTitle would still hold an older
// text. When both failed, the missing digit is the one reported, as its block comes second.
void ShowCallSyntaxError(EntryState& s, const std::string& call, const CallSyntax& syntax,
                         int page) {
    common::ScreenContext& ctx = s.ctx;
    const std::string shown = common::TrimTrailingBlanks(call);
    // Both titles centre on column 34 like the call: 16 characters from 26, or 12 from 28.
    int titleColumn = 26;
    if (syntax.badCharacterPosition != 0) {
        common::ShowHelpLineEntry(ctx, "Onjuiste prefix. [> " + call + " <] Verkeerde letter. ");
        s.MessageTitle = "Verkeerde letter";
    }
    if (syntax.lacksDigit) {
        s.MessageTitle = "Geen cijfer ";
        common::ShowHelpLineEntry(ctx, "Onjuiste prefix. [> " + call + " <] Geen cijfer.");
        titleColumn = 28;
    }
    // The help line was written before this, so it belongs to the saved page and remains when the
    // box goes.
    platform::SavePage(page);
    CallBox(s, shown, 34);
    platform::SetColour(12);
    platform::SelectFont(ctx.ClockSecondsFont);  // FontMonoTiny
    common::PrintAtCell(ctx, 17, 28, "Onjuiste prefix");
    SelectScreenFont(s);
    platform::SetColour(15);
    platform::Locate(18, titleColumn);
    platform::Print(s.MessageTitle);
    PrepareMouseMenu(s, {15});
    s.KeyWaitWord = "ONJ";
    WaitKeyOrClickEntry(s, s.KeyWaitWord, TypedAhead::DroppedTillSeen);
    platform::RestorePage(page);
}

Step CallChecks(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    ShowEntryHeader(s);
    const std::string call = s.QsoFields[1];
    const std::string shown = common::TrimTrailingBlanks(call);
    const CallSyntax syntax = CheckCallSyntax(call);
    if (!syntax.Passes()) {
        ShowCallSyntaxError(s, call, syntax, 2);
        return Step::ShowEntryInfo;
    }

    s.DxLookupCall = call;
    ShowDxInfo(s, call);
    LookupMultiplier(s);
    if (s.NewMultiplier >= 1) {
        platform::SetColour(15, 4);
        Select(s, FontBold);
        common::PrintAtCell(ctx, 13.2f, 71, " Mp ");
        SelectScreenFont(s);
    }

    s.DuplicateAccepted = 0;
    // The search gets a copy of its own, so the call stays as typed for field 1 whatever happens
    // to the copy.
    std::string padded = call;
    FindDuplicateQso(s, padded, s.DuplicateFound, s.DuplicateRecord);
    if (s.DuplicateFound == 0) {
        s.QsoFields[1] = call;
        return Step::EnterReceivedReport;
    }
    platform::SavePage(3);
    DrawDuplicateBox(s, shown, kFirstDuplicateBox);
    s.KeyWaitWord = "DUB1";
    PrepareMouseMenu(s, {27, 40, 15});
    WaitKeyOrClickEntry(s, s.KeyWaitWord, TypedAhead::DroppedTillSeen);
    platform::RestorePage(3);
    // The wait is handed KeyWaitWord and leaves the answer in it. Any answer but "J" refuses the
    // duplicate.
    if (s.KeyWaitWord == "J") {
        s.DuplicateAccepted = 1;
        s.QsoFields[1] = call;
        return Step::EnterReceivedReport;
    }
    platform::SetColour(8, 0);
    platform::Locate(20, 42);
    platform::Print(call.substr(0, 7));
    // A refused call is dropped from the entry, while KeepQsoTime is set for the redraw that
    // follows.
    s.QsoFields[1].clear();
    s.KeepQsoTime = 1;
    return Step::RedrawEntryScreen;
}

}  // namespace qsoentry
