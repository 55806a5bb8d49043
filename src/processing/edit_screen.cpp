/*
 * Walks the user through the fields of one QSO in a window over the list and writes the record
 * back after a confirmation. Each field is a handler that returns the next one to visit, so going
 * on, stepping back and leaving all run through one loop. The edited values collect in the shared
 * field array of the state, while a private copy of the QSO as first read stays unchanged for the
 * guarded write. Screen pages nest: page 1 holds the caller's screen, page 2 the window under the
 * confirmation, page 4 the window under a warning box.
 */
#include "processing/edit_screen.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/multiplier_rule.h"
#include "common/qso_edit_rules.h"
#include "common/record_text.h"
#include "common/write_failure.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "processing/area_wait.h"
#include "processing/records.h"
#include "processing/waits.h"

namespace processing {
namespace {

using platform::ExtKey;
namespace key = platform::key;

// Keys arrive as strings, so Esc and Enter are kept as one-character strings to compare with and
// to hand to the mouse areas.
const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');

// The fields in the order the window is walked. Done is no field: a handler returns it to end the
// loop in Run.
enum class Field { Workstation, Mode, Band, Call, Received, Sent, Time, Date, Confirm, Done };

void At(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

std::string Fit(const std::string& text, size_t width) { return common::PadText(text, width); }

// Both callers pass 0 for `rowLast` when the spot is a single row.
AreaSpot Area(int row, int rowLast, int first, int last) {
    AreaSpot a;
    a.row = row;
    a.rowLast = rowLast;
    a.columnFirst = first;
    a.columnLast = last;
    return a;
}
// The label is drawn from column `first`, so `last` has to agree with the text length: "[Enter]"
// is 7 cells from column 46 and ends at 52.
AreaSpot Labelled(int row, int first, int last, const std::string& text, int fg, int bg) {
    AreaSpot a = Area(row, 0, first, last);
    a.label = common::CellLabel{row, first, text, fg, bg};
    return a;
}

// The hot spots of the mode and band fields (their own rows differ by one).
std::vector<AreaSpot> ChoiceAreas(bool band) {
    // The areas answer with the same strings as the keyboard, so ModeField and BandField need no
    // separate handling for the mouse.
    const std::string pg = ExtKey(band ? key::PgUp : key::PgDn);
    std::vector<AreaSpot> a;
    AreaSpot panel = band ? Area(8, 19, 20, 62) : Area(9, 22, 20, 62);
    // Over the panel, the wheel down goes on like Enter and the wheel up goes back like Esc.
    panel.wheelDown = kEnter;
    panel.wheelUp = kEsc;
    a.push_back(panel);
    a.push_back(BackArrowArea(2, 74, 4, 1));
    // Lies on the key name in the prompt of the field. In the mode field the value takes columns
    // 38 to 40 and " Wijzigen met PgDn" starts at 41, which puts "PgDn" on 55 to 58.
    AreaSpot hint = Labelled(band ? 11 : 10, 55, 58, band ? "PgUp" : "PgDn", 9, 0);
    hint.doubleClick = pg;
    hint.wheelDown = hint.wheelUp = pg;
    a.push_back(hint);
    AreaSpot enter = Labelled(19, 46, 52, "[Enter]", 8, 0);
    enter.doubleClick = kEnter;
    enter.wheelDown = kEnter;
    if (band) enter.wheelUp = kEsc;
    a.push_back(enter);
    AreaSpot back = BackArrowArea(19, 56, 8, 0);
    back.wheelDown = kEnter;
    a.push_back(back);
    AreaSpot value = Area(band ? 14 : 13, 0, 39, 42);
    value.doubleClick = kEnter;
    a.push_back(value);
    return a;
}

// The double click on "[J]" must give exactly "J", the only answer Confirm takes as a yes.
std::vector<AreaSpot> ConfirmAreas() {
    AreaSpot yes = Labelled(20, 46, 48, "[J]", 14, 1);
    yes.doubleClick = "J";
    return {BackArrowArea(2, 74, 4, 1), yes, BackArrowArea(22, 53, 9, 1)};
}

// Cursor down counts as Enter in the mode and band fields.
std::string ChoiceKey(ProcessingState& s, bool band) {
    std::string k = WaitKeyOrAreas(s, ChoiceAreas(band));
    if (k == ExtKey(key::Down)) k = kEnter;
    return k;
}

// One edit from opening to closing. The handlers share their values through f_, which is the
// state's own field array and not a copy, so changes made there outlive this object even when the
// edit is left.
class QsoEdit {
public:
    QsoEdit(ProcessingState& s, const common::QsoFile::Snapshot& chosen) : s_(s), f_(s.qsoFields), chosen_(chosen) {}

    // Page 1, saved in Open, is restored on the one way out of the loop, so the caller gets its
    // screen back whatever the outcome.
    EditOutcome Run() {
        Open();
        Field field = Field::Workstation;
        while (field != Field::Done) field = Step(field);
        platform::RestorePage(1);
        return outcome_;
    }

private:
    void Open() {
        common::ScreenContext& ctx = s_.ctx;
        platform::SavePage(1);
        platform::SetColour(8, 8);
        common::DrawBoxHalo(ctx, 5, 21, 19, 60);
        platform::SetColour(0, 0);
        common::DrawBoxEntry(ctx, 5, 21, 19, 60);
        platform::SetColour(8);
        At(7, 23, std::string(36, '\xC4'));
        // The number and the record go into the state first, then the fields are formatted. The
        // lines below read f_, so they have to come after these calls.
        s_.qsoRecordNumber = chosen_.number;
        TakeQsoRecord(s_, chosen_.record);
        FormatQsoFieldsProcessing(s_);
        platform::SetColour(7, 0);
        platform::SelectFont(ctx.LabelFont);
        // `k` is both the screen row and the index of the heading: row 12 shows
        // fieldHeadTexts[12].
        for (int k = 10; k <= 16; ++k)
            common::PrintAtCell(ctx, static_cast<float>(k) + 0.1f, 32, s_.fieldHeadTexts[k] + ":");
        common::PrintAtCell(ctx, 9.1f, 32, "  Wst : ");
        platform::SelectFont(ctx.MainFont);
        // Anything but "C" counts as SSB. Both texts are three cells wide, so that one fully
        // covers the other on the screen.
        modeText_ = f_[10] == "C" ? "CW " : "SSB";
        // A blank band is shown as "Ong", the text that the help line of the band field explains
        // as invalid.
        if (common::TrimTrailingBlanks(f_[9]).empty()) f_[9] = "Ong";
        At(10, 38, modeText_);
        At(11, 38, f_[9]);
        platform::SetColour(14, 0);
        At(12, 38, f_[1]);
        platform::SetColour(7, 0);
        At(13, 38, f_[4] + " ");
        At(14, 38, f_[5] + " ");
        At(15, 38, f_[3]);
        At(16, 38, f_[6]);
        platform::SetColour(14, 0);
        common::PrintCentred(ctx, 6, " Wijzigen: " + common::TrimTrailingBlanks(f_[1]) + " ");
    }

    // Runs one field and gives the next. Done comes from two handlers only: Workstation when it is
    // left with Esc, and Confirm once the write has returned a result.
    Field Step(Field field) {
        switch (field) {
            case Field::Workstation: return WorkstationField();
            case Field::Mode: return ModeField();
            case Field::Band: return BandField();
            case Field::Call: return CallField();
            case Field::Received: return TextField(13, 7, 16, 4, "[ESC]Terug naar Call", Field::Call, Field::Sent);
            // Six cells, the width of the record field, so no typed character is dropped.
            case Field::Sent: return TextField(14, 6, 17, 5, "[ESC]Terug naar Rstr", Field::Received, Field::Time);
            case Field::Time: return TextField(15, 4, 18, 3, "[ESC]Terug naar Rsts", Field::Sent, Field::Date);
            case Field::Date:
                return TextField(16, 6, 19, 6, "Datum als DDMMJJ [ESC]Terug naar Tijd", Field::Time, Field::Confirm);
            case Field::Confirm: return Confirm();
            case Field::Done: break;
        }
        return Field::Done;
    }

    // The first field, so stepping back from it leaves the whole edit with nothing written.
    Field WorkstationField() {
        common::ShowHelpLine(s_.ctx, "[ESC]Terug. Toets Werkstation nummer");
        const std::string shown = common::EditWorkstationText(f_[21]);
        platform::SetColour(7, 0);
        At(9, 38, shown);
        platform::Locate(9, 38);
        int code = 13;
        std::string text = shown;
        // `code` and `text` go in as the start values and come back changed: `code` then tells how
        // the field was left, and 1 means the user went back.
        EditFieldProcessing(s_.ctx, 1, code, text, 14, 4);
        text = common::EditWorkstationText(text);
        if (code == 1) {
            outcome_ = EditOutcome::Left;
            return Field::Done;
        }
        platform::SetColour(7, 0);
        At(9, 38, text + " ");
        // Kept twice: f_[21] is what this field opens with on a next visit, workstation_ is what
        // Confirm puts into the state for the write.
        f_[21] = text;
        workstation_ = text;
        return Field::Mode;
    }

    // PgDn switches the shown mode and the reports at once, but f_[10] follows only on Enter. That
    // is enough, because the way to the later fields leads through this Enter, also after stepping
    // back.
    Field ModeField() {
        for (;;) {
            common::ShowHelpLine(s_.ctx, "[ENTER] of [PgDn] Wijzigen. [ESC]Terug");
            const std::string shown = modeText_;
            platform::SetColour(14, 4);
            At(10, 38, shown);
            platform::SetColour(9, 0);
            platform::Print(" Wijzigen met PgDn");
            const std::string k = ChoiceKey(s_, false);
            if (k == ExtKey(key::PgDn)) {
                // The flag describes the mode being switched to: with "SSB" shown it is true, as
                // the next mode would be CW. The question comes before the reports and the text
                // change, so a refusal has nothing to undo.
                const std::string_view refused =
                    common::SingleModeWarning(s_.contest.CategoryCode, shown[0] != 'C');
                if (!refused.empty()) {
                    ModeRefused(refused);
                    continue;
                }
                // The reports change along with the mode, and the two report fields later open
                // with these values.
                const auto r = common::SwitchModeReports({f_[4], f_[5]}, shown[0] == 'C');
                f_[4] = r.received;
                f_[5] = r.sent;
                modeText_ = shown == "SSB" ? "CW " : "SSB";
                continue;
            }
            platform::SetColour(7, 0);
            // 19 blanks wipe the 18 cells of " Wijzigen met PgDn" next to the value.
            At(10, 38, shown + std::string(19, ' '));
            if (k == kEsc) return Field::Workstation;
            // A key that is neither PgDn, Esc nor Enter just draws the field again.
            if (k != kEnter) continue;
            // The record field holds one letter: "CW " gives "C" and "SSB" gives "S".
            f_[10] = shown.substr(0, 1);
            return Field::Band;
        }
    }

    // A question or a warning in a box over the fields (rows 14 to 18, in `colour`): its head in
    // the label font, the line to answer, the help line. The key that answered (the box's mode
    // word gives its buttons); the screen as it was.
    struct BoxText {
        int colour, headColour;
        std::string head, line, help, word;
    };
    std::string AskInBox(const BoxText& t) {
        common::ScreenContext& ctx = s_.ctx;
        // A page of its own: page 1 still holds the caller's screen, which Run needs at the end.
        platform::SavePage(4);
        platform::SetColour(8, 8);
        common::DrawBoxHalo(ctx, 14, 25, 18, 55);
        platform::SetColour(t.colour, t.colour);
        common::DrawBoxEntry(ctx, 14, 25, 18, 55);
        platform::SetColour(t.headColour, t.colour);
        platform::SelectFont(ctx.LabelFont);
        common::PrintCentredPixel(ctx, 15, t.head);
        platform::SelectFont(ctx.MainFont);
        platform::SetColour(15);
        common::PrintCentred(ctx, 17, t.line);
        common::ShowHelpLine(ctx, t.help);
        // `k` works both ways: it carries the box's word into the wait and comes back as the key
        // that answered.
        std::string k = t.word;
        WaitKeyOrClickProcessing(ctx, k);
        platform::RestorePage(4);
        return k;
    }

    // A single-mode category keeps every QSO in its mode: the entry screen's warning, until a
    // key or click; the mode stays.
    void ModeRefused(std::string_view warning) {
        // The answer is dropped, since any key only closes the warning. ModeField then goes round
        // again with the mode it had.
        AskInBox({42, 12, "Let op: Categorie is " + s_.contest.CategoryCode, std::string(warning),
                  "[Elke toets] verder", ""});
    }

    // Steps through the bands in a local copy. f_[2] takes the choice only when the user goes on,
    // so stepping back to the mode drops it.
    Field BandField() {
        std::string band = f_[9];
        common::ShowHelpLine(s_.ctx, "[ENTER] of [PgUp] Wijzigen (160-10 of Ong = ongeldig) [ESC]Terug");
        platform::SetColour(14, 0);
        At(12, 38, Fit(f_[1], 13));
        platform::SetColour(platform::ForeColour(), 0);
        platform::Print(" ");
        for (;;) {
            platform::SetColour(14, 4);
            At(11, 38, band.substr(0, 3));
            platform::SetColour(9, 0);
            platform::Print(" Wijzigen met PgUp");
            const std::string k = ChoiceKey(s_, true);
            platform::SetColour(7, 0);
            At(11, 38, band.substr(0, 3) + std::string(19, ' '));
            // Cursor up also goes back here. Apart from these two and PgUp, every key goes on to
            // the call, unlike the mode field, which waits for Enter.
            if (k == kEsc || k == ExtKey(key::Up)) return Field::Mode;
            if (k == ExtKey(key::PgUp)) {
                band = common::NextEditBand(band);
                continue;
            }
            f_[2] = band;
            // Remembered for CallField, which puts this call back when the user turns down a
            // duplicate.
            callBeforeEdit_ = f_[1];
            return Field::Call;
        }
    }

    // The field editor works through the state: length, text and code are set before
    // EditFieldAtCursor and read back after it. Codes 0 and 9 go on, any other code returns to the
    // band and drops the typed call.
    Field CallField() {
        for (;;) {
            common::ShowHelpLine(s_.ctx, "[ESC]Terug naar Band");
            platform::Locate(12, 38);
            s_.editLength = 13;
            s_.editText = f_[1];
            s_.editCode = 15;
            EditFieldAtCursor(s_);
            if (s_.editCode != 0 && s_.editCode != 9) return Field::Band;
            const std::string edited = s_.editText;
            platform::SetColour(14, 0);
            At(12, 38, Fit(edited + std::string(11, ' '), 13));
            platform::SetColour(platform::ForeColour(), 0);
            platform::Print(" ");
            // Only a band with a numeric value is checked for a duplicate. The check reads f_[2]
            // and f_[10], so both the band and the mode must have been settled by their own fields
            // first.
            if (platform::Val(f_[2]) != 0 && DuplicateRefused(edited)) {
                // This matters when the user came back from a later field: f_[1] then already
                // holds an earlier new call, and the one from before the call field was entered
                // returns.
                f_[1] = callBeforeEdit_;
                continue;
            }
            f_[1] = edited;
            return Field::Received;
        }
    }

    // The first QSO of the log with this call, band and mode; the warning only when it is not
    // the QSO in hand. True when the user does not go on.
    bool DuplicateRefused(const std::string& call) {
        // Besides comparing with it, the code is stored in f_[7], so the check also updates the
        // fields.
        const std::string bandCode = common::BandCodeOfProcessing(f_[2]);
        f_[7] = bandCode;
        const std::string wanted = common::TrimTrailingBlanks(call);
        // An empty code or mode compares as a blank, which keeps the [0] off an empty string.
        const char band = bandCode.empty() ? ' ' : bandCode[0];
        const char mode = f_[10].empty() ? ' ' : f_[10][0];
        int32_t found = 0;
        std::string foundTime;
        int32_t n = 0;
        // `n` and `found` live outside the callback because the log arrives in blocks: the count
        // runs on from one block to the next and gives a 1-based record number, comparable with
        // chosen_.number. After a match the remaining blocks are passed over without a look.
        s_.qsoFile.ReadBlocks([&](std::string_view records) {
            // The length test leaves out an incomplete record at the end of a block.
            for (size_t at = 0; found == 0 && at + common::QsoRecordLength <= records.size();
                 at += common::QsoRecordLength) {
                ++n;
                const common::QsoRecord r = common::QsoRecord::FromBytes(records.substr(at, common::QsoRecordLength));
                if (common::TrimTrailingBlanks(r.Get(common::QsoField::Call)) == wanted &&
                    r.Get(common::QsoField::Band)[0] == band && r.Get(common::QsoField::Mode)[0] == mode) {
                    found = n;
                    foundTime = r.Get(common::QsoField::Time);
                }
            }
        });
        if (found == 0 || found == chosen_.number) return false;
        // A time of "1432" is shown as 14.32. Only "J" accepts the duplicate; any other key counts
        // as a refusal.
        return AskInBox({51, 14, "Reeds gewerkt om " + foundTime.substr(0, 2) + "." + foundTime.substr(2),
                         "Toch doorgaan? [J]a [N]ee",
                         " Station komt er nu dubbel in. [J] voor doorgaan. Elke andere toets terug.", "DUBB"}) != "J";
    }

    // Received, sent, time and date. Time and date must be real: otherwise Enter or Down keeps
    // the field open with what was typed.
    Field TextField(int row, int length, int mode, int index, const char* help, Field back, Field next) {
        // `start` is what the editor opens with. It begins as the stored value and becomes the
        // rejected text after a bad time or date, while f_[index] keeps its old value until the
        // input is accepted.
        std::string start = f_[index];
        for (;;) {
            common::ShowHelpLine(s_.ctx, help);
            platform::Locate(row, 38);
            s_.editLength = length;
            s_.editCode = mode;
            s_.editText = start;
            EditFieldAtCursor(s_);
            platform::SetColour(7, 0);
            At(row, 38, f_[index] + std::string(9, ' '));
            // Going back is tested before the validity, so a half-typed time or date never holds
            // the user in the field.
            if (s_.editCode != 0 && s_.editCode != 9) return back;
            // Mode 18 is the time and 19 the date. The two report fields use 16 and 17 and are
            // taken as typed.
            const bool ok = mode == 18 ? common::EditTimeAccepted(s_.editText)
                            : mode == 19 ? common::EditDateAccepted(s_.editText)
                                         : true;
            if (!ok) {
                start = s_.editText;
                continue;
            }
            f_[index] = s_.editText;
            At(row, 38, f_[index] + std::string(9, ' '));
            return next;
        }
    }

    // The only place that writes. Without "J" it returns to the date with all edited values still
    // in f_, so nothing has to be typed again.
    Field Confirm() {
        common::ScreenContext& ctx = s_.ctx;
        // Saved before the help line and the box change the screen. WriteFailed restores from this
        // same page, so it has to hold the plain edit window.
        platform::SavePage(2);
        platform::SetColour(11, 4);
        common::ShowHelpLine(ctx, "[J]a [ESC]Terug");
        platform::SetColour(1, 8);
        common::DrawBoxHalo(ctx, 18, 23, 22, 58);
        platform::SetColour(1, 1);
        common::DrawBoxEntry(ctx, 18, 23, 22, 58);
        platform::SetColour(15);
        common::PrintCentred(ctx, 20, " Wijziging ok? [J]a ");
        const std::string k = WaitKeyOrAreas(s_, ConfirmAreas());
        platform::RestorePage(2);
        if (k != "J") return Field::Date;
        // The record as read for the user, with every field of the edit over it; in the same
        // lock hold its multiplier number is decided anew and every group the change touches
        // mended, as the entry program's edit does (a number set by hand stays).
        s_.qsoRecordBuffer = chosen_.record;
        // The state's workstation text is lent to the write with the edited value and put back
        // afterwards, both on success and on a RunError, so the program's own setting survives the
        // edit.
        const std::string programWorkstation = s_.workstationText;
        s_.workstationText = workstation_;
        const common::MultiplierRule rule = common::SuppliedMultiplierRule();
        common::QsoFile::WriteResult result;
        try {
            // The callback works on the records as they are on disk. Record numbers start at 1 and
            // the vector at 0, so QSO 5 is onDisk[4]; chosen_.record gives the mending the QSO as
            // it was before the edit.
            result = WriteQsoRecordProcessing(s_, chosen_, [&](std::vector<common::QsoRecord>& onDisk) {
                common::MendMultipliersAfterEdit(onDisk, static_cast<size_t>(chosen_.number - 1), chosen_.record, rule);
            });
        } catch (const platform::RunError& e) {
            s_.workstationText = programWorkstation;
            WriteFailed(e);
            // Asks again instead of ending: the edited fields are intact and WriteFailed has put
            // the window back, so a new "J" repeats the write.
            return Field::Confirm;
        }
        s_.workstationText = programWorkstation;
        // Any result but Written is reported as ChangedMeanwhile, which makes BrowseEditQso show
        // its refusal instead of new counts.
        outcome_ = result == common::QsoFile::WriteResult::Written ? EditOutcome::Written
                                                                   : EditOutcome::ChangedMeanwhile;
        return Field::Done;
    }

    // Nothing of the change was written (a full disk, no rights, a lock file that cannot be
    // opened): the message, then, after a key, the window with the change as edited, to be
    // confirmed again once the cause is put right.
    void WriteFailed(const platform::RunError& e) {
        // Needs the page 2 that Confirm saved in the same round; restoring it there after the
        // question does not use it up.
        common::DrawWriteFailureBox(s_.ctx, " Wijziging niet opgeslagen ",
                                    common::DescribeWriteFailure(e, s_.qsoFile.Path()),
                                    "Verhelp dit en bevestig de wijziging opnieuw.");
        common::ShowHelpLine(s_.ctx, "[Elke toets] terug naar de wijziging");
        WaitAfterFailureProcessing(s_.ctx);
        platform::RestorePage(2);
    }

    ProcessingState& s_;
    common::QsoFields& f_;
    // A copy, not a reference: the caller passes the snapshot that lives in the state, and the
    // write must compare with the QSO as it was when the edit began.
    const common::QsoFile::Snapshot chosen_;
    // Left until a write has given its result, so leaving early needs no further bookkeeping.
    EditOutcome outcome_ = EditOutcome::Left;
    // The mode as shown, which can run ahead of f_[10] until Enter is pressed in the mode field.
    std::string modeText_;
    std::string callBeforeEdit_;
    std::string workstation_;
};

}  // namespace

// The edit object lives for this one call; what remains afterwards is the outcome and the changes
// in the state.
EditOutcome EditQsoProcessing(ProcessingState& s, const common::QsoFile::Snapshot& chosen) {
    return QsoEdit(s, chosen).Run();
}

}  // namespace processing
