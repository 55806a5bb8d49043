#include "qsoentry/confirm.h"

#include <utility>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/logo.h"
#include "common/qso_file.h"
#include "common/record_text.h"
#include "common/write_failure.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/entry_boxes.h"
#include "qsoentry/entry_screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/cw_keyer.h"
#include "qsoentry/qso_fields.h"
#include "qsoentry/store.h"

namespace qsoentry {

namespace {

bool IsYes(const std::string& key) { return key == "J" || (!key.empty() && key[0] == '\r'); }

// The number the QSO is to get. A log that cannot be looked at now gives the copy's count; the
// store after the answer says what is wrong.
int64_t NextQsoNumber(EntryState& s) {
    try {
        return int64_t{s.QsoFile.Count()} + 1;
    } catch (const platform::RunError&) {
        return int64_t{s.Log.Count()} + 1;
    }
}

void DrawConfirmBox(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 7, 17, 23, 64);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 7, 17, 23, 64);
    platform::SetColour(8);
    common::PrintAtCell(ctx, 9.5f, 19, std::string(44, '\xC4'));
    common::DrawLogo(ctx, "Ormixlogo.png", 22, 11, 5, 6);
    platform::SetColour(12, 0);
    common::PrintCentred(ctx, 11, s.ContestTitle);
    platform::SetColour(14, 0);
    Select(s, FontMonoPlus);
    common::PrintCentredPixel(ctx, 8, " QSO toevoegen ");

    // The date of a new QSO: the contest's, or the day after for a time before the start.
    s.QsoFields[6] = s.ContestDate;
    if (platform::Val(s.QsoFields[3]) < platform::Val(s.StartTime)) s.QsoFields[6] = s.SecondContestDate;

    Select(s, FontMonoSmall);
    const char* const labels[] = {"Call : ", "Band : ", "Wst  : ", "Rstr : ", "Rsts : ", "Datum: ", "Tijd : "};
    const std::string values[] = {s.QsoFields[1],
                                  common::TrimTrailingBlanks(s.QsoFields[2]) + " m. ",
                                  s.WorkstationText,
                                  s.QsoFields[4],
                                  s.QsoFields[5],
                                  s.QsoFields[6],
                                  s.QsoFields[3] + " UTC"};
    const float rows[] = {12.8f, 13.5f, 14.2f, 14.9f, 15.6f, 16.3f, 17};
    for (int i = 0; i < 7; ++i) {
        platform::SetColour(7);
        common::PrintAtCell(ctx, rows[i], 34, labels[i]);
        platform::SetColour(11);
        common::PrintAtCell(ctx, rows[i], 40, values[i]);
    }
    platform::SetColour(7);
    common::PrintAtCell(ctx, 13.5f, 46, " Mode : ");
    platform::SetColour(11);
    common::PrintAtCell(ctx, 13.5f, 52, s.CurrentModeText + " ");
    if (s.NewMultiplier >= 1) {
        platform::SetColour(13);
        common::PrintCentredPixel(ctx, 18.2f, " Multiplier" + platform::Str(s.MiniResultCounts[3] + 1) + " ");
    }
    SelectScreenFont(s);
    platform::SetColour(1, 8);
    common::DrawBoxHalo(ctx, 20, 17, 23, 64);
    platform::SetColour(1, 1);
    common::DrawBoxEntry(ctx, 20, 17, 23, 64);
    platform::SetColour(15);
    common::PrintCentredPixel(ctx, 21.5f,
                              " QSO" + platform::Str(NextQsoNumber(s)) + " in orde? ");
    common::ShowHelpLineEntry(ctx, s.BackHelpText);
    platform::SetColour(8, 1);
    platform::Locate(23, 54);
    platform::Print(" [J]a ");
}

// The second duplicate box; true when the answer is "J" or Enter.
bool SecondDuplicateBox(EntryState& s) {
    platform::SavePage(3);
    DrawDuplicateBox(s, common::TrimTrailingBlanks(s.QsoFields[1]), kSecondDuplicateBox);
    PrepareMouseMenu(s, {27, 40, 15});
    std::string answer;  // no button of this box is clickable
    WaitKeyOrClickEntry(s, answer, TypedAhead::DroppedTillSeen);
    platform::RestorePage(3);
    return IsYes(answer);
}

// A refused duplicate: the call is greyed out and the entry screen comes back with no call.
Step DropDuplicate(EntryState& s) {
    platform::RestorePage(3);
    platform::SetColour(8);
    platform::Locate(20, 42);
    platform::Print(s.QsoFields[1].substr(0, 7));
    s.QsoFields[1].clear();
    return Step::RedrawEntryScreen;
}

// A log found with fewer QSOs than the program knew, without one of the suite's own rewrites to
// account for it (emptied or cut short by hand, another log put in its place): only the operator
// can tell whether it is the log to go on in. "J" goes on in it as it stands; "N" or Esc writes
// nothing and keeps the QSO. Nobody expects this box, so the keys typed before it and on into it
// are not its answer.
bool ShortenedLogBox(EntryState& s, const common::ShortenedLog& found) {
    platform::SavePage(3);
    common::DrawWriteFailureBox(s.ctx, " Doorgaan in dit log? ", common::DescribeWriteFailure(found, s.QsoFilePath),
                                "[J]a: verder in dit log.  [N]ee: QSO blijft staan.");
    platform::SetColour(14);
    common::PrintCentred(s.ctx, 14,
                         "Bekend: " + std::to_string(found.Known()) + " QSO's, nu: " + std::to_string(found.Now()) +
                             " QSO's");
    common::ShowHelpLineEntry(s.ctx, "[J]a  [N]ee  [ESC] terug naar het QSO");
    std::string answer;  // no buttons: only J, N and Esc answer
    for (;;) {
        WaitKeyOrClickEntry(s, answer, TypedAhead::DroppedTillSeen);
        if (answer == "J" || answer == "N" || answer == "\x1b") break;
    }
    platform::RestorePage(3);
    return answer == "J";
}

// The QSO back in the entry fields as it was typed, nothing of it stored: the fields are left as
// they are; the way back is that of the Up arrow in the box.
Step BackToTheQso(EntryState& s) {
    platform::RestorePage(2);
    s.LastKey = 0;
    return Step::EnterSentReport;
}

// A store that could not be written (nothing of it is on disk): the message, then, after a key,
// the QSO back, to be stored again once the cause is put right.
Step StoreFailed(EntryState& s, const platform::RunError& e, std::string_view writing) {
    common::DrawWriteFailureBox(s.ctx, " QSO niet opgeslagen ", common::DescribeWriteFailure(e, writing),
                                "Verhelp dit en sla het QSO opnieuw op.");
    common::ShowHelpLineEntry(s.ctx, "[Elke toets] terug naar het QSO");
    std::string word;  // no buttons: any key or click goes back
    // No one expects it after confirming: a key typed on, or the confirming key held, is no answer.
    WaitKeyOrClickEntry(s, word, TypedAhead::DroppedTillSeen);
    return BackToTheQso(s);
}

Step StoreQso(EntryState& s, bool duplicateAccepted) {
    s.MultiplierBandText = SplitMultiplierKey(s.MultiplierKey).band;
    try {
        WriteBandModeFile(s.MultiplierBandText, s.CurrentModeText);
    } catch (const platform::RunError& e) {
        return StoreFailed(s, e, kBandModeFile);
    }
    s.QsoFields[10] = s.CurrentModeText.substr(0, 1);
    platform::SetColour(platform::ForeColour(), 5);
    platform::Locate(16, 45);
    platform::Print(std::string(10, ' '));

    StoreRequest request;
    common::FillRecordFromFields(s.QsoFields, s.WorkstationText, request.record);
    request.multiplierKey = s.MultiplierKey;
    request.duplicateAccepted = duplicateAccepted;
    const MultiplierLists lists = ReadMultiplierLists();
    StoreResult stored;
    try {
        stored = StoreQsoRecord(
            s.QsoFile, s.Log, lists, request,
            [&s](int32_t earlier) {
                s.DuplicateRecord = earlier;
                return SecondDuplicateBox(s);
            },
            [&s](const common::ShortenedLog& found) { return ShortenedLogBox(s, found); });
    } catch (const platform::RunError& e) {
        return StoreFailed(s, e, s.QsoFilePath);
    }
    if (stored.keptForShortenedLog) return BackToTheQso(s);
    if (!stored.stored) return DropDuplicate(s);
    s.NewMultiplier = stored.multiplier;
    s.QsoRecordBuffer = request.record;
    s.QsoRecordBuffer.SetMultiplier(stored.multiplier);
    BuildMultiplierTables(s, lists);
    s.PendingCallText.clear();
    return Step::QsoLoopHead;
}

}  // namespace

BoxAnswerAction ConfirmAnswer(const std::string& key, const std::string& typed, bool cw) {
    BoxAnswerAction a;
    const int code = key.size() > 1 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : 0;
    const int typedCode = typed.size() > 1 && typed[0] == '\0' ? static_cast<unsigned char>(typed[1]) : 0;
    if (typedCode >= 108 && typedCode <= 111) {  // Alt+F5 .. Alt+F8
        a.answer = BoxAnswer::SendText;
        a.morseText = typedCode - 107;
    } else if (code == 67 && cw) {
        a.answer = BoxAnswer::SendEndText;
    } else if (code == 66 && cw) {
        a.answer = BoxAnswer::MorseMessage;
    } else if (code == 66 || code == 67) {
        a.answer = BoxAnswer::Redraw;
    } else {
        a.answer = IsYes(key) ? BoxAnswer::Store : BoxAnswer::Refuse;
    }
    return a;
}

Step ConfirmQso(EntryState& s) {
    common::KeyClickResult answer;
    // The box always follows the Enter of the last field, so a quick operator types its "J"
    // (and the next call) before it shows: what came after that Enter answers it. Once a Morse
    // key has been answered, the box waits afresh.
    TypedAhead typedAhead = TypedAhead::Taken;
    for (;;) {
        DrawConfirmBox(s);
        PrepareMouseMenu(s, {26, 40, 15});
        s.KeyWaitWord = "QSOOK";
        answer = WaitKeyOrClickEntry(s, s.KeyWaitWord, std::exchange(typedAhead, TypedAhead::Dropped));
        const BoxAnswerAction a = ConfirmAnswer(answer.key, answer.typed, s.CurrentModeText == "CW");
        if (a.answer == BoxAnswer::SendText) {
            SendMorse(s, s.MorseTexts[static_cast<size_t>(a.morseText)]);
        } else if (a.answer == BoxAnswer::SendEndText) {
            SendMorse(s, s.MorseTexts[3]);
        } else if (a.answer == BoxAnswer::MorseMessage) {
            SendMorseMessage(s);
        } else if (a.answer != BoxAnswer::Redraw) {
            break;
        }
    }
    const std::string& key = answer.key;
    s.LastKey = key.size() > 1 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : 0;
    platform::RestorePage(2);

    bool accepted = s.DuplicateAccepted != 0;
    if (!accepted) {
        std::string call = s.QsoFields[1];
        try {
            FindDuplicateQso(s, call, s.DuplicateFound, s.DuplicateRecord);
        } catch (const platform::RunError& e) {
            return StoreFailed(s, e, s.QsoFilePath);  // the log cannot be read: nothing stored
        }
        if (s.DuplicateFound != 0) {
            if (!SecondDuplicateBox(s)) return DropDuplicate(s);
            accepted = true;
        }
    }
    if (!IsYes(key)) {
        if (s.WorkMode != 0 && key != std::string("\0H", 2)) {
            platform::SetColour(4);
            return Step::EnterReceivedReport;
        }
        return Step::EnterSentReport;
    }
    return StoreQso(s, accepted);
}

}  // namespace qsoentry
