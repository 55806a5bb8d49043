/*
 * Sends Morse from the entry screen. SendMorse lets PlanMorse decide what a text means, stores
 * changed settings, and then either shows the speed box or gives TransmitMorse a keyer whose
 * callbacks draw the send box and mark the letters sent. SendMorseMessage first has the operator
 * type a text, then goes the same way. The boxes save the screen in pages 2, 4 and 6, so what a
 * caller kept in those may be overwritten.
 */
#include "qsoentry/cw_keyer.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "platform/mouse.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/morse_sender.h"
#include "qsoentry/morse_settings.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

// Shows the speed and tone and waits for a key, which ends up in the text.
void SpeedBox(EntryState& s, std::string& text) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(2);
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 12, 18, 18, 48);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(ctx, 12, 18, 18, 48);
    platform::SetColour(15, 42);
    platform::Locate(13, 30);
    platform::Print(" Morse ");
    platform::SetColour(14);
    // Must come before the speed is printed: the figure below is worked out from the tempo as this
    // call leaves it.
    LimitBoxTempo(s.MorseTempo);
    platform::Locate(15, 29);
    platform::Print("WPM  :" + platform::Str(MorseSpeed(s.MorseTempo)));
    platform::Locate(16, 29);
    platform::Print("Toon : " + MorseToneNumber(s.MorseTone));
    common::ShowHelpLineEntry(ctx, "Elke toets");
    // The text names no screen, so only keys and the right button end the wait.
    WaitKeyOrClickEntry(s, text);
    platform::RestorePage(2);
}

void DrawSendBox(EntryState& s, const std::string& text) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLineEntry(ctx, "[ESC]Terug");
    platform::SetColour(0, 8);
    common::DrawBoxHalo(ctx, 12, 10, 16, 71);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(ctx, 12, 10, 16, 71);
    platform::SetColour(14, 42);
    Select(s, FontDejaSmall);
    common::PrintCentredPixel(ctx, 12.5f, " Morse uitzending ");
    platform::SelectFont(ctx.ClockSecondsFont);  // FontMonoTiny
    platform::SetColour(8, 42);
    common::PrintAtCell(ctx, 16, 25, "ESC of Space stop.");
    common::PrintAtCell(ctx, 16, 50,
                        platform::Str(MorseSpeed(s.MorseTempo)) + " WPM. Toon: " +
                            MorseToneNumber(s.MorseTone) + " ");
    SelectScreenFont(s);
    platform::SetColour(8);
    platform::Locate(14, 15);
    platform::Print(text);
    // Leaves colour and cursor on the first letter of the dim text, ready for showSent to print
    // over it.
    platform::SetColour(15, 4);
    platform::Locate(14, 15);
}

}  // namespace

void SendMorse(EntryState& s, std::string_view sent) {
    // A local copy, because SpeedBox puts the pressed key in it and that must not reach the
    // caller's stored text.
    std::string text(sent);
    platform::SavePage(4);
    common::ShowHelpLineEntry(s.ctx, "  ");
    const MorsePlan plan = PlanMorse(text, s.MorseTempo, s.MorseTone, s.StationCall);
    // Record 7 takes the tone and record 6 the tempo, each only when the plan reports a change.
    if (plan.toneChanged) WriteMorseRecord(7, s.MorseTone);
    if (plan.tempoChanged) WriteMorseRecord(6, platform::Str(s.MorseTempo));
    if (plan.action == MorseAction::SpeedBox) {
        SpeedBox(s, text);
        return;
    }

    MorseKeyer keyer = MorseKeyer::Platform();
    if (s.MorsePlayer) keyer.play = s.MorsePlayer;
    keyer.drawBox = [&s, &text] {
        DrawSendBox(s, text);
        // A scripted run records each round it sends.
        platform::AppendRecordLine("morse " + text);
    };
    keyer.showSent = [&text](std::size_t i) {
        // The same start as the text in DrawSendBox, row 14 and column 15, so i = 4 lands on
        // column 19; change the two together.
        platform::Locate(14, 15 + static_cast<int>(i));
        platform::Print(std::string(1, text[i]));
    };
    TransmitMorse(text, s.MorseTempo, s.MorseTone, s.MorseRepeat != 0, keyer);
    // The box takes keys only: a click made on it is not for the entry screen under it.
    platform::DiscardMouseEvents();
    platform::RestorePage(4);
}

void SendMorseMessage(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(6);
    platform::SetColour(0, 8);
    common::DrawBoxHalo(ctx, 22, 3, 24, 77);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 22, 3, 24, 77);
    // CallInput serves as the edit buffer here and still holds the message afterwards.
    s.CallInput = s.LastMorseMessage;
    s.LastKey = 0;  // no buttons behind this field
    platform::SetColour(28);
    platform::Locate(23, 5);
    platform::Print("Morsebericht: ");
    EditFieldEntry(s, 52, s.LastKey, 0, s.CallInput, 15, 0);
    // Kept before the key is checked, so a message that was not sent is offered again too.
    s.LastMorseMessage = s.CallInput;
    // Comes before sending, so the page SendMorse saves does not contain this field.
    platform::RestorePage(6);
    if (s.LastKey != 0 || s.CallInput.empty()) return;
    SendMorse(s, s.CallInput);
}

}  // namespace qsoentry
