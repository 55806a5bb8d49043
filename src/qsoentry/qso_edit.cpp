/*
 * Walks the operator through the fields of one stored QSO in a box and then writes the changes
 * back. EditQsoEntry builds an Edit, whose Run loop moves an EditStep forward on accepted input
 * and back on other exits; accepted values gather in s.QsoFields until Store hands them to
 * StoreEditedQso. The snapshot taken at the start is both the source of the fields and the proof
 * that the record on disk is still the same. Screen page 1 keeps what stood there before the edit,
 * page 4 the box under the duplicate question, page 5 the box under the confirmation or the write
 * failure.
 */
#include "qsoentry/qso_edit.h"

#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/multiplier_rule.h"
#include "common/qso_edit_rules.h"
#include "common/record_text.h"
#include "common/write_failure.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/call_checks.h"
#include "qsoentry/entry_screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/qso_edit_store.h"
#include "qsoentry/qso_fields.h"

namespace qsoentry {

namespace {

// In the order the operator meets them. Workstation is entered just when Edit::workstationStep is
// true; otherwise the walk begins at Mode.
enum class EditStep { Workstation, Mode, Band, Call, Received, Sent, Time, Date, Confirm };

// Field exit codes that accept: Enter, Tab, Down.
bool Accepts(double code) { return code == 0 || code == 9 || code == 80; }

bool IsExt(const std::string& key, int code) { return key == platform::ExtKey(code); }

// The colour and cursor stay as set here, and just the foreground is named, so a caller that needs
// another background sets it first.
void At(int row, int column, int fg, const std::string& text) {
    platform::SetColour(fg);
    platform::Locate(row, column);
    platform::Print(text);
}

// Holds what one edit needs beside EntryState. The mode and band under choice are kept here
// because they can be toggled several times before Enter puts them in s.QsoFields.
struct Edit {
    explicit Edit(EntryState& state) : s(state) {}

    EntryState& s;
    // The record and its number as read when the edit began. It must not be read again later, or a
    // change made by another workstation in between would pass as the original.
    common::QsoFile::Snapshot before;
    bool workstationStep = false;
    std::string modeText;  // "SSB" or "CW "
    std::string bandText;  // "160" .. "10", "Ong"
    // The call as it stood when the band step was last accepted; DuplicateRefused puts it back
    // when the operator says no.
    std::string previousCall;
    // Filled by the Workstation step. Where that step exists the walk cannot reach Confirm without
    // passing it, so WorkstationToStore finds it set.
    std::string workstation;

    // Shows `value` at the field's place and runs the field editor on it; the result stays in
    // `value` and the exit code is returned.
    double Field(int row, int length, int context, std::string& value) {
        platform::Locate(row, 39);
        // LastKey carries the context number in and the exit code out, so the context has to be
        // set anew for each call.
        s.LastKey = context;
        EditFieldEntry(s, length, s.LastKey, 0, value, 14, 4);
        return s.LastKey;
    }

    // Reads modeText, bandText and s.QsoFields, so Run must have filled them before this is
    // called.
    void DrawBox() {
        common::ScreenContext& ctx = s.ctx;
        platform::SetColour(8, 8);
        common::DrawBoxHalo(ctx, 6, 19, 19, 62);
        platform::SetColour(0, 0);
        common::DrawBoxEntry(ctx, 6, 19, 19, 62);
        At(8, 21, 8, std::string(40, '\xC4'));
        Select(s, FontMonoSmall);
        platform::SetColour(7);
        common::PrintAtCell(ctx, 9, 32, "  Wst : ");
        // The label texts are numbered like the screen rows: EntryTexts[12] is the label on row
        // 12, beside the call.
        for (int i = 10; i <= 16; ++i)
            common::PrintAtCell(ctx, static_cast<float>(i), 32, s.EntryTexts[static_cast<size_t>(i)] + ":");
        SelectScreenFont(s);
        platform::SetColour(0);
        // A workstation text of value 0 is shown as a blank, the same blank the Workstation step
        // offers for editing.
        At(9, 39, 11, platform::Val(s.QsoFields[21]) == 0 ? " " : s.QsoFields[21]);
        At(10, 39, 11, modeText);
        At(11, 39, 11, bandText);
        At(12, 39, 14, s.QsoFields[1]);
        At(13, 39, 11, s.QsoFields[4] + " ");
        At(14, 39, 11, s.QsoFields[5] + " ");
        At(15, 39, 11, s.QsoFields[3]);
        At(16, 39, 11, s.QsoFields[6]);
        platform::SetColour(14, 0);
        Select(s, FontMonoPlus2);
        common::PrintCentredPixel(ctx, 6.9f, " Wijzigen " + common::TrimTrailingBlanks(s.QsoFields[1]));
        SelectScreenFont(s);
    }

    // The key label beside the mode and band values.
    void Hint(int row, int column, const std::string& key) {
        platform::SetColour(9);
        Select(s, FontMonoSmall);
        common::PrintAtCell(s.ctx, static_cast<float>(row), static_cast<float>(column), " Wijzigen met ");
        common::PrintAtCell(s.ctx, static_cast<float>(row), static_cast<float>(column + 11), key);
        SelectScreenFont(s);
    }

    // The mode and band steps and the confirmation always follow the keys before them (F1, the
    // Enter of the step before): what the operator typed on is for them.
    std::string Wait(const std::string& word, TypedAhead typedAhead = TypedAhead::Taken) {
        // KeyWaitWord goes in as the word that names this wait and comes back as the key, so the
        // answer is read from the same field.
        s.KeyWaitWord = word;
        WaitKeyOrClickEntry(s, s.KeyWaitWord, typedAhead);
        return s.KeyWaitWord;
    }

    // ESC out of the first step: back to the list window as it is, or the screen from before.
    EditEnd Leave() {
        // Tested before EditFromList is cleared below. Page 1 is the one Run saved before it drew
        // the box.
        if (s.EditFromList != 1) {
            s.BandListPinned = 0;
            s.QsoPanelShown = 0;
            platform::RestorePage(1);
        }
        s.EditFromList = 0;
        return EditEnd::Returned;
    }

    // Looks for another QSO with the edited call, band and mode and asks whether to go on. True
    // means the operator declined and the call step must run again.
    bool DuplicateRefused() {
        // Without a band there is nothing to compare: "Ong" has value 0, so such a QSO passes
        // unasked.
        if (platform::Val(s.QsoFields[2]) == 0) return false;
        // FindDuplicateQso matches on CurrentModeText, which belongs to the entry screen. The
        // edited QSO's mode letter is lent to it for the search and the old text put back, or new
        // QSOs would be entered in the edited QSO's mode.
        const std::string savedMode = s.CurrentModeText;
        s.CurrentModeText = s.QsoFields[10];
        // A copy, because the search pads its argument to 13 characters in place.
        std::string call = common::TrimTrailingBlanks(s.QsoFields[1]);
        int16_t found = 0;
        int32_t number = 0;
        // Besides its results, this overwrites s.QsoFields[7] and, when the log has records,
        // s.QsoRecordBuffer. The edit therefore relies on `before` for the original record, not on
        // the buffer.
        FindDuplicateQso(s, call, found, number);
        s.CurrentModeText = savedMode;
        // An edit that leaves call, band and mode alone finds its own record, which is no
        // duplicate.
        if (found == 0 || number == s.EditRecordNumber) return false;

        const std::string time = s.QsoFile.Read(number).Get(common::QsoField::Time);
        common::ScreenContext& ctx = s.ctx;
        platform::SavePage(4);
        platform::SetColour(8, 8);
        common::DrawBoxHalo(ctx, 13, 25, 17, 55);
        platform::SetColour(42, 42);
        common::DrawBoxEntry(ctx, 13, 25, 17, 55);
        platform::SetColour(12, 42);
        platform::SelectFont(ctx.ClockSecondsFont);  // FontMonoTiny
        // The stored time has no separator: "1432" is shown as "14.32".
        common::PrintCentredPixel(ctx, 14,
                                  "Reeds gewerkt om " + time.substr(0, 2) + "." + time.substr(2, 2));
        SelectScreenFont(s);
        platform::SetColour(15);
        common::PrintCentred(ctx, 16, "Toch doorgaan [J]a [N]ee");
        common::ShowHelpLineEntry(
            ctx, " Station komt er nu dubbel in. [J] voor doorgaan. Elke andere toets terug.");
        PrepareMouseMenu(s, {27, 40, 15});
        const std::string key = Wait("DUB2", TypedAhead::DroppedTillSeen);
        // Restored before the answer is looked at, so the edit box is back whichever way the
        // operator decides.
        platform::RestorePage(4);
        if (key == "J") return false;
        s.QsoFields[1] = previousCall;
        return true;
    }

    // Without a workstation step the record gets the first character of WorkstationText, so "2B"
    // would give "2", and "-" when that text is empty.
    std::string WorkstationToStore() const {
        if (workstationStep) return workstation;
        return s.WorkstationText.empty() ? "-" : s.WorkstationText.substr(0, 1);
    }

    // False when the change could not be written: the message has been shown and the edit box
    // stands as it was before the confirmation, its fields as edited.
    bool Store() {
        // The list is read before the lock is taken; the mend inside the lock hold works on the
        // records then on disk.
        const common::MultiplierRule rule = common::SuppliedMultiplierRule();
        EditStoreResult r;
        try {
            r = StoreEditedQso(s.QsoFile, before, s.QsoFields, WorkstationToStore(), s.QsoRecordBuffer, rule);
        } catch (const platform::RunError& e) {
            // Page 5 is free for use here: Run has restored the confirmation's page before it
            // calls Store.
            platform::SavePage(5);
            common::DrawWriteFailureBox(s.ctx, " Wijziging niet opgeslagen ",
                                        common::DescribeWriteFailure(e, s.QsoFile.Path()),
                                        "Verhelp dit en bevestig de wijziging opnieuw.");
            common::ShowHelpLineEntry(s.ctx, "[Elke toets] terug naar de wijziging");
            Wait("", TypedAhead::DroppedTillSeen);  // no one expects it after confirming
            platform::RestorePage(5);
            return false;
        }
        s.NewMultiplier = r.multiplier;
        // A refused write still returns true. The record being edited is no longer the one in the
        // log, so going back to the fields would be of no use, and Run ends with Reload.
        if (!r.written) ShowChangedMeanwhile(s);
        return true;
    }

    // EditRecordNumber must name the record to edit. The method ends through Leave, with nothing
    // written, or with Reload after Store returns true.
    EditEnd Run() {
        common::ScreenContext& ctx = s.ctx;
        // Has to come before DrawBox, since Leave brings back this page to remove the box.
        platform::SavePage(1);
        s.AnalogueClockOn = 0;
        before = s.QsoFile.ReadForUpdate(s.EditRecordNumber);
        s.QsoRecordBuffer = before.record;
        common::CopyRecordToFields(before.record, s.QsoFields);
        // Derives the band text in element 9 from the band code in element 0, so it must follow
        // the copy and precede the reading of element 9 below.
        FormatQsoFields(s.QsoFields);
        // Just "C" counts as CW; another letter or an empty field becomes SSB.
        modeText = s.QsoFields[10] == "C" ? "CW " : "SSB";
        // Band code 4 arrives as "40 " and becomes "40". A code without a band arrives as three
        // blanks, is trimmed to nothing and becomes "Ong".
        bandText = common::TrimTrailingBlanks(s.QsoFields[9]);
        if (bandText.empty()) bandText = "Ong";
        s.QsoFields[9] = bandText;
        DrawBox();

        // Trailing blanks are taken off for the one-letter category, as "E " would not equal "E".
        workstationStep = s.CategoryCode == "D1" || common::TrimTrailingBlanks(s.CategoryCode) == "E";
        EditStep step = workstationStep ? EditStep::Workstation : EditStep::Mode;
        // A break with `step` unchanged runs the same step again. That is how refused input and
        // unknown keys are handled: the value is drawn and asked for once more.
        for (;;) {
            switch (step) {
                case EditStep::Workstation: {
                    common::ShowHelpLineEntry(ctx, "[ESC]Terug. Toets Werkstation nummer");
                    std::string value =
                        platform::Val(s.QsoFields[21]) == 0 ? std::string(" ") : s.QsoFields[21];
                    const double code = Field(9, 1, 13, value);
                    // Exit code 1 leaves the edit. The other codes take the value and move on,
                    // even those that Accepts turns down, because no step lies before this one.
                    if (code == 1) return Leave();
                    workstation = common::EditWorkstationText(value);
                    s.QsoFields[21] = workstation;
                    step = EditStep::Mode;
                    break;
                }
                case EditStep::Mode: {
                    common::ShowHelpLineEntry(ctx, "[PgDn] Wijzigen (SSB of CW). " + s.BackHelpText);
                    platform::SetColour(14, 4);
                    platform::Locate(10, 39);
                    platform::Print(modeText);
                    Hint(10, 43, " [PgDn] ");
                    PrepareMouseMenu(s, {26, 40, 3, 38, 40, 15});
                    std::string key = Wait("WIJZ");
                    // Down does the same as Enter here and in the band step.
                    if (IsExt(key, platform::key::Down)) key = "\r";
                    if (IsExt(key, platform::key::PgDn)) {
                        // A single-mode category keeps its mode: the entry screen's warning.
                        const std::string_view refused =
                            common::SingleModeWarning(s.CategoryCode, modeText[0] != 'C');
                        // An empty text means the category allows the switch.
                        if (!refused.empty()) {
                            ModeWarning(s, std::string(refused).c_str());
                            break;
                        }
                        // The flag says whether the mode being left is CW, so this must run before
                        // modeText is changed. The new reports go into the fields at once, not at
                        // Enter.
                        const common::EditReports switched = common::SwitchModeReports(
                            {s.QsoFields[4], s.QsoFields[5]}, modeText[0] == 'C');
                        s.QsoFields[4] = switched.received;
                        s.QsoFields[5] = switched.sent;
                        // Both texts are three characters wide, so "CW " fully covers "SSB".
                        modeText = modeText == "SSB" ? "CW " : "SSB";
                        // The mode was printed on background 4 and At names just a foreground, so
                        // background 0 is set here for the two reports.
                        platform::SetColour(11, 0);
                        // The blank at the end wipes the last character of a report that became
                        // one shorter.
                        At(13, 39, 11, s.QsoFields[4] + " ");
                        At(14, 39, 11, s.QsoFields[5] + " ");
                        break;
                    }
                    platform::SetColour(11, 0);
                    platform::Locate(10, 39);
                    // Three characters and 20 blanks cover columns 39 to 61. That wipes the key
                    // hint and stops before column 62, where the box ends.
                    platform::Print(modeText + std::string(20, ' '));
                    // ESC goes one step back where there is a workstation step, and otherwise
                    // leaves the edit.
                    if (key == "\x1B") {
                        if (workstationStep) {
                            step = EditStep::Workstation;
                            break;
                        }
                        return Leave();
                    }
                    if (key != "\r") break;
                    // Stored as one letter, "S" or "C", the form in which DuplicateRefused passes
                    // the mode to the search.
                    s.QsoFields[10] = modeText.substr(0, 1);
                    step = EditStep::Band;
                    break;
                }
                case EditStep::Band: {
                    common::ShowHelpLineEntry(
                        ctx, "[PgUp] Wijzigen. (160-10 of Ong = Ongeldig). " + s.BackHelpText);
                    PrepareMouseMenu(s, {26, 40, 2, 40, 15});
                    // The call is printed again from the field, because stepping back from the
                    // call step leaves text on the screen that was typed but not accepted.
                    platform::SetColour(14, 0);
                    platform::Locate(12, 39);
                    platform::Print(common::PadText(s.QsoFields[1], 13));
                    platform::SetColour(14, 4);
                    platform::Locate(11, 39);
                    platform::Print(common::PadText(bandText, 3));
                    Hint(11, 42, " [PgUp] ");
                    std::string key = Wait("WIJZ2");
                    if (IsExt(key, platform::key::Down)) key = "\r";
                    platform::SetColour(11, 0);
                    platform::Locate(11, 39);
                    platform::Print(common::PadText(bandText, 3) + std::string(20, ' '));
                    if (key == "\x1B" || IsExt(key, platform::key::Up)) {
                        step = EditStep::Mode;
                    } else if (IsExt(key, platform::key::PgUp)) {
                        // Just the text under choice changes; the loop shows it again, and the
                        // fields follow on Enter.
                        bandText = common::NextEditBand(bandText);
                    } else if (key == "\r") {
                        // Element 2 is the band that the duplicate search and the store work with,
                        // element 9 the text for display. Both must be set, or the two would
                        // disagree.
                        s.QsoFields[2] = bandText;
                        s.QsoFields[9] = bandText;
                        previousCall = s.QsoFields[1];
                        step = EditStep::Call;
                    }
                    break;
                }
                case EditStep::Call: {
                    common::ShowHelpLineEntry(ctx, "Toets wijziging. ");
                    // Editing is done on a copy, so a call that is left or refused does not reach
                    // the field.
                    std::string value = common::TrimTrailingBlanks(s.QsoFields[1]);
                    const double code = Field(12, 13, 12, value);
                    // Printed one column wider than the 13 characters the field takes, so the cell
                    // behind it is blanked too. The later steps do the same with their own
                    // lengths.
                    At(12, 39, 14, common::PadText(value, 14));
                    if (!Accepts(code)) {
                        step = EditStep::Band;
                        break;
                    }
                    // A call must pass the call field's own check and have three characters.
                    const CallSyntax syntax = CheckCallSyntax(value);
                    if (!syntax.Passes()) {
                        ShowCallSyntaxError(s, value, syntax, 4);
                        break;
                    }
                    // A call that passes the syntax check but is too short is asked for again
                    // without a message.
                    if (value.size() < 3) break;
                    // Must be stored before the duplicate check, which reads the call from this
                    // field and puts previousCall back when the operator declines.
                    s.QsoFields[1] = value;
                    if (!DuplicateRefused()) step = EditStep::Received;
                    break;
                }
                case EditStep::Received:
                case EditStep::Sent: {
                    // The two reports share this block. Received uses element 4, row 13 and 7
                    // characters; sent uses element 5, row 14 and 6 characters.
                    const bool received = step == EditStep::Received;
                    common::ShowHelpLineEntry(ctx, "Toets wijziging. ");
                    std::string& field = s.QsoFields[received ? 4 : 5];
                    std::string value = common::TrimTrailingBlanks(field);
                    const int length = received ? 7 : 6;
                    const int row = received ? 13 : 14;
                    const double code = Field(row, length, received ? 13 : 14, value);
                    At(row, 39, 11, common::PadText(value, length + 1));
                    if (!Accepts(code)) {
                        step = received ? EditStep::Call : EditStep::Received;
                        break;
                    }
                    // A reference into s.QsoFields, so this stores the report. Its content is not
                    // checked here.
                    field = value;
                    step = received ? EditStep::Sent : EditStep::Time;
                    break;
                }
                case EditStep::Time: {
                    common::ShowHelpLineEntry(ctx, "Toets wijziging. ");
                    std::string value = s.QsoFields[3];
                    const double code = Field(15, 4, 15, value);
                    At(15, 39, 11, common::PadText(value, 5));
                    if (!Accepts(code)) {
                        step = EditStep::Sent;
                        break;
                    }
                    // A refused time is dropped: the step runs again and starts from the time
                    // still in the field.
                    if (!common::EditTimeAccepted(value)) break;
                    s.QsoFields[3] = value;
                    step = EditStep::Date;
                    break;
                }
                case EditStep::Date: {
                    common::ShowHelpLineEntry(ctx, "Toets wijziging. ");
                    std::string value = s.QsoFields[6];
                    const double code = Field(16, 6, 16, value);
                    At(16, 39, 11, common::PadText(value, 7));
                    // Tab does not accept in this last field; the date is asked for again. The
                    // test must stand before the next one, which would take code 9 as a step back
                    // to the time.
                    if (code == 9) break;
                    if (code != 0 && code != 80) {
                        step = EditStep::Time;
                        break;
                    }
                    if (!common::EditDateAccepted(value)) break;
                    s.QsoFields[6] = value;
                    step = EditStep::Confirm;
                    break;
                }
                case EditStep::Confirm: {
                    // Shown before the page is saved, so this is the help line that comes back
                    // when the confirmation box is removed.
                    common::ShowHelpLineEntry(ctx, s.BackHelpText);
                    platform::SavePage(5);
                    common::ShowHelpLineEntry(ctx, "[J]a [ESC]Terug");
                    platform::SetColour(1, 8);
                    common::DrawBoxHalo(ctx, 18, 20, 22, 61);
                    platform::SetColour(1, 1);
                    common::DrawBoxEntry(ctx, 18, 20, 22, 61);
                    platform::SetColour(14);
                    common::PrintCentred(ctx, 20, " Wijziging ok? [J]a ");
                    const std::string key = Wait("OK?");
                    platform::RestorePage(5);
                    // Another key than J, ESC included, goes back to the date with the edited
                    // fields kept.
                    if (key != "J") {
                        step = EditStep::Date;
                        break;
                    }
                    if (!Store()) break;  // the confirmation again, or ESC back to the fields
                    // Cleared on this way out as Leave does on the other, so the next edit does
                    // not take itself for one started from the list.
                    s.EditFromList = 0;
                    return EditEnd::Reload;
                }
            }
        }
    }
};

}  // namespace

// The Edit object lasts for this call; what must outlive it is in EntryState.
EditEnd EditQsoEntry(EntryState& s) {
    Edit edit(s);
    return edit.Run();
}

void ShowChangedMeanwhile(EntryState& s) {
    common::ShowHelpLineEntry(s.ctx, kChangedMeanwhileText);
    platform::PauseForKey(3);
}

bool ListNumberStillValid(EntryState& s, const platform::FileIdentity& listFile) {
    // Comes first so that Identity speaks of the file that is there now.
    s.QsoFile.Refresh();
    if (s.QsoFile.Identity().SameFile(listFile)) return true;
    ShowChangedMeanwhile(s);
    return false;
}

}  // namespace qsoentry
