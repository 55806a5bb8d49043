/*
 * Draws the two screens that end the program and the one that sets the PC clock. Both end screens
 * start from the same frame, add their own lines, wait for a key and then end the process without
 * returning to the caller. The clock screen does return: it edits a four-digit time and passes it
 * to the system only if ParseClockTime accepts it.
 */
#include "qsoentry/screens.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/error_texts.h"
#include "common/write_failure.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/links.h"
#include "common/record_text.h"
#include "platform/clock.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "qsoentry/entry_boxes.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

// Frames, date, title and the error panel: the start of both end screens.
void DrawEndScreenFrame(EntryState& s) {
    common::DrawStandardFrames(s.ctx);
    common::FormatDutchDate(s.ctx, s.DutchDateText);
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));  // the entry screen's date ends a cell further right
    platform::Locate(1, 1);
    platform::Print(s.DutchDateText);
    platform::SetColour(2);
    common::PrintCentred(s.ctx, 1, "Foutmelding QUAM input programma");
    DrawMessagePanelError(s);
}

// A negative bg passes the foreground alone to SetColour; 0 is a real background colour and is
// set.
void Centred(EntryState& s, int fg, int bg, float row, std::string_view text) {
    if (bg >= 0)
        platform::SetColour(fg, bg);
    else
        platform::SetColour(fg);
    common::PrintCentred(s.ctx, row, text);
}

void WaitAnyKey(EntryState& s) {
    // The key ends up in this local word and is dropped, so KeyWaitWord in the state is left
    // alone.
    std::string word;  // no context: only the keyboard, the right click and the top bar
    WaitKeyOrClickEntry(s, word);
}

}  // namespace

// ErrorNumber and ErrorFile must be set before the call, as the number, the explanation and the
// file lines are built from them.
void EntryErrorScreen(EntryState& s) {
    DrawEndScreenFrame(s);
    Centred(s, 14, 0, 4, "Foutmelding");
    Centred(s, 4, 7, 11, " Foutmelding nr." + platform::Str(s.ErrorNumber) + " ");
    Centred(s, 14, 0, 13, " " + common::ErrorExplanation(s.ErrorNumber, s.ErrorFile) + " ");
    // An error without a file leaves rows 14 and 15 without a file name and folder.
    if (!s.ErrorFile.empty()) {
        const common::WriteFailure f = common::DescribeFailure(s.ErrorNumber, s.ErrorFile);
        Centred(s, 11, 0, 14, f.file);
        Centred(s, 11, 0, 15, f.folder);
    }
    platform::SetColour(3);
    Select(s, FontItalic);
    common::PrintCentredPixel(s.ctx, 18, " Geef deze foutmelding door aan de ");
    common::PrintCentredPixel(s.ctx, 19, " maker van het programma met een   ");
    common::PrintCentredPixel(s.ctx, 20, " beschrijving van hoe het ontstaat.");
    platform::SetColour(23);
    Select(s, FontDejaSmall);
    common::PrintCentredPixel(s.ctx, 22, common::ReadLinks().ContactMailAddress);
    // The lines after this are placed by character cell again, so the small font must not stay
    // selected.
    SelectScreenFont(s);
    Centred(s, 12, -1, 16, "Raadpleeg de handleidingen in de DOC map");
    Centred(s, 13, -1, 7, "Controleer eerst de virus scanner of beveiliging");
    common::ShowHelpLineEntry(s.ctx, "[Elke toets] afsluiten");
    WaitAnyKey(s);
    // The function is declared noreturn, so this call has to be the last and may not come back;
    // running past the end would be undefined.
    platform::NormalEnd();
}

void ProgramInUseScreen(EntryState& s) {
    DrawEndScreenFrame(s);
    Centred(s, 15, 4, 7, " QSO's toevoegen ");
    Centred(s, 14, 0, 11, "Programma is al in gebruik.");
    Centred(s, 3, -1, 15, " Dat kan problemen geven bij ingave ");
    Centred(s, 11, -1, 17, "Sluit daarom dit programma met ESCAPE");
    Centred(s, 7, -1, 19, "Raadpleeg de handleidingen in de DOC map");
    common::ShowHelpLineEntry(s.ctx, "[Elke toets] dit afsluiten");
    WaitAnyKey(s);
    platform::EndAtOnce();
}

// Length and digits are checked before the arithmetic. "2359" gives 23 and 59; "930" fails on its
// length. "2400" returns false with hour already set to 24, so use the two results only after
// true.
bool ParseClockTime(std::string_view text, int& hour, int& minute) {
    if (text.size() != 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    hour = (text[0] - '0') * 10 + (text[1] - '0');
    minute = (text[2] - '0') * 10 + (text[3] - '0');
    return hour <= 23 && minute <= 59;
}

void SetPcClock(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLineEntry(ctx, "Systeemtijd invullen.");
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 5, 1, 23, 80);
    DrawMenuDialogBox(s, common::TrimTrailingBlanks(s.EntryTexts[3]) + " ", s.StationCallText);
    Centred(s, 15, 0, 11, "Systeemklok op tijd zetten");

    const platform::DateTime now = platform::LocalNow();
    // Both parts are two digits wide, so 9:05 is offered as "0905", the four characters
    // ParseClockTime asks for.
    s.ClockTimeText = common::TwoDigitText(now.hour) + common::TwoDigitText(now.minute);
    platform::SetColour(7, 0);
    s.AnalogueClockOn = 0;
    platform::Locate(14, 34);
    platform::Print("Tijd : ");
    s.LastKey = 6;
    EditFieldEntry(s, 4, s.LastKey, 0, s.ClockTimeText, 14, 0);
    // Leaving the field other than by Enter ends here, before the typed text is looked at.
    if (s.LastKey != 0) return;
    // Only a real time of day reaches the clock; anything else leaves it as it is.
    int hour = 0, minute = 0;
    if (ParseClockTime(s.ClockTimeText, hour, minute)) platform::SetLocalTimeOfDay(hour, minute);
}

}  // namespace qsoentry
