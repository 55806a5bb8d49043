/*
 * Draws the boxes, logos and panels that the entry screens share. The functions here wait for no
 * key and restore no page: the caller reads the answer and puts the screen back. Positions are
 * text cells, some with fractions. Where another font is chosen, SelectScreenFont follows, so that
 * later text does not come out in it.
 */
#include "qsoentry/entry_boxes.h"

#include <algorithm>
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/logo.h"
#include "common/message_panel.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/state.h"

namespace qsoentry {

void DrawBoxPixel(EntryState& s, float top, float left, float bottom, float right) {
    // Columns between the two sides: left 57 and right 74 give 16. The floor of 0 keeps a very
    // narrow box from turning a negative count into a huge string length.
    const int inner = std::max(0, common::RoundEven(right - left + 1 - 2));
    const std::string line(static_cast<size_t>(inner), '\xC4');
    const std::string blanks(static_cast<size_t>(inner), ' ');
    common::PrintAtCell(s.ctx, top, left, "\xDA" + line + "\xBF");
    // The sides run through the bottom row and the bottom edge is printed over them: from 12 to 15
    // they come on 13, 14 and 15, then the edge on 15.
    for (int k = 1; top + static_cast<float>(k) <= bottom; ++k)
        common::PrintAtCell(s.ctx, top + static_cast<float>(k), left, "\xB3" + blanks + "\xB3");
    common::PrintAtCell(s.ctx, bottom, left, "\xC0" + line + "\xD9");
}

void ShowSocietyLogos(EntryState& s) {
    common::DrawLogo(s.ctx, "Ormixlogo.png", 10, 9, 5, 6);
    if (platform::FileExists("Ormixkl.png")) {
        common::DrawLogo(s.ctx, "Ormixkl.png", 58, 13, 11, 3);
        common::ShowSocietyAge(s.ctx, 17.5f, 61.5f);
    }
}

void DrawMessagePanelError(EntryState& s) { common::DrawMessagePanelWith(s.ctx, common::panels::Entry); }

void DrawMenuDialogBox(EntryState& s, const std::string& title, const std::string& callLine) {
    platform::SetColour(8, 8);
    common::DrawBoxHalo(s.ctx, 6, 7, 18, 74);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(s.ctx, 6, 7, 18, 74);
    platform::SetColour(8, 0);
    platform::Locate(8, 9);
    platform::Print(std::string(64, '\xC4'));
    platform::SetColour(14);
    Select(s, FontMonoPlus2);
    common::PrintCentredPixel(s.ctx, 7, title);
    platform::SetColour(23, 5);
    Select(s, FontMonoMinus2);
    common::PrintCentredPixel(s.ctx, 23, callLine);
    SelectScreenFont(s);
    // Comes last because the logos lie inside the box drawn above.
    ShowSocietyLogos(s);
}

// s.DuplicateRecord must already hold the earlier QSO's number, which is printed here. The rows
// are fixed; p only sets columns.
void DrawDuplicateBox(EntryState& s, const std::string& call, const DuplicateBoxPlace& p) {
    common::ScreenContext& ctx = s.ctx;
    const auto left = static_cast<float>(p.left), right = static_cast<float>(p.right);
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 15, left, 19, right);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(ctx, 15, left, 19, right);
    platform::SetColour(14);
    Select(s, FontDejaSmall);
    // Centres the call: six characters start three columns left of callCentre, and an odd length
    // gives a half for RoundEven to settle.
    common::PrintAtCell(ctx, 15.8f, static_cast<float>(common::RoundEven(p.callCentre - call.size() / 2.0)),
                        call);
    platform::SetColour(12);
    platform::SelectFont(ctx.ClockSecondsFont);  // FontMonoTiny
    common::PrintAtCell(ctx, 17, static_cast<float>(p.labelColumn),
                        "Reeds gewerkt. QSO" + platform::Str(s.DuplicateRecord));
    SelectScreenFont(s);
    platform::SetColour(15);
    platform::Locate(18, p.questionColumn);
    platform::Print("Toch doorgaan? [J]a ");
    common::ShowHelpLineEntry(
        ctx, " Station komt er nu dubbel in. [J] voor doorgaan. Elke andere toets terug.");
}

void ShowWarningBox(EntryState& s) {
    // Saved before the help line changes, so page 24 holds the old one too. Only the title is
    // filled in; the message is left to the caller.
    platform::SavePage(24);
    common::ShowHelpLineEntry(s.ctx, "{Elke toets verder]");
    platform::SetColour(8, 8);
    common::DrawBoxHalo(s.ctx, 14, 27, 20, 54);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(s.ctx, 14, 27, 20, 54);
    platform::SetColour(8);
    platform::Locate(16, 28);
    platform::Print(std::string(26, '\xC4'));
    Select(s, FontMonoPlus);
    platform::SetColour(14);
    common::PrintCentredPixel(s.ctx, 14.8f, "Waarschuwing");
    SelectScreenFont(s);
}

}  // namespace qsoentry
