/*
 * Draws the updater's screens on a grid of rows and columns and reads the keys that answer them.
 * The question, refusal, progress and information texts are written onto a panel that must already
 * stand there, so DrawUpdaterFrame comes before them; ShowFinalScreen draws it again itself, and
 * ShowErrorScreen brings its own boxes. Counts, the final message and the error number are read
 * from the state and must be set before the call. The waits share lastClockSecond, and where a
 * function returns an answer or key, the next step is left to the caller.
 */
#include "updater/screens.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/flag.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace updater {

namespace {

// The panel inside the frame.
constexpr int kPanel = 26;

// Sets both colours on each call, so callers need not know what was drawn before; they stay in
// force afterwards.
void Centred(UpdaterState& s, int row, int fg, const std::string& text) {
    platform::SetColour(fg, kPanel);
    common::PrintCentred(s.ctx, static_cast<float>(row), text);
}

// Blanks a row of the panel left of the small logo, so a shorter name leaves nothing of the one
// before it.
void ClearPanelRow(int row) {
    // 57 spaces from column 4 end at column 60, just short of the small logo at column 61, so the
    // logo need not be redrawn between updates.
    platform::SetColour(7, kPanel);
    platform::Locate(row, 4);
    platform::Print(std::string(57, ' '));
}

}  // namespace

void DrawLogoPanelUpdater(UpdaterState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawFlagBarsSmallFont(ctx, 5.5f, 8);  // in the reduced font
    common::DrawLogo(ctx, "Ormixlogo.png", 63, 3, 7.5, 9);
    common::DrawLogo(ctx, "Ormixkl.png", 61, 17, 14, 4);
}

void DrawUpdaterFrame(UpdaterState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    std::string today;
    common::FormatDutchDate(ctx, today);
    platform::Locate(1, 2);
    platform::Print(today);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(7, kPanel);
    common::DrawBox(ctx, 3, 3, 23, 78);
    platform::SetColour(14, kPanel);
    platform::SelectFont(ctx.BannerFont);  // the large title font
    common::PrintCentredPixel(ctx, 6, " QUAM Updater ");
    platform::SelectFont(ctx.MainFont);
    DrawLogoPanelUpdater(s);
    common::ShowHelpLineUpdater(ctx, "[Made by] QUAM");
    // The logo panel leaves the colours at 9 on 9, so the heading needs its own before it goes
    // into the top bar.
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "QUAM programma update");
}

bool AskToInstall(UpdaterState& s) {
    const std::string available = platform::Str(static_cast<int64_t>(s.run.updates.size()));
    const std::string selected = platform::Str(static_cast<int64_t>(s.run.selected.size()));
    Centred(s, 10, 15, "Aantal beschikbare updates in map:" + available);
    Centred(s, 12, 15, "waarvan nog aan te brengen" + selected + " updates.");
    Centred(s, 16, 14, "Deze" + selected + " updates installeren? [J]a");
    std::string key = "AA";
    common::WaitKeyOrClickUpdater(s.ctx, key, s.lastClockSecond);
    // Any other key gives false, so a stray key counts as a refusal.
    return key == "J" || key == "H" || key == platform::ExtKey(platform::key::Up) ||
           key == platform::ExtKey(140);
}

void ShowRefusal(UpdaterState& s) { Centred(s, 19, 10, " Geen updates aangebracht "); }

void ShowInstallStart(UpdaterState& s) { Centred(s, 18, 13, "Bezig met installeren update "); }

void ShowInstallProgress(UpdaterState& s, const ProgramFile& update) {
    // The count holds the updates already handled, so it must be raised after this call: at 0 the
    // first update shows as number 1.
    Centred(s, 18, 13, "Bezig met installeren update" + platform::Str(s.run.handled + 1));
    // Row 19 may still hold the previous name and row 20 its failure text; left there, an old
    // failure would stand under the new name.
    ClearPanelRow(19);
    ClearPanelRow(20);
    Centred(s, 19, 4, update.listedName);
}

void ShowCopyFailed(UpdaterState& s) { Centred(s, 20, 12, " niet gelukt "); }

void ShowFinalScreen(UpdaterState& s) {
    // A fresh frame removes the question and progress rows before the result is shown.
    DrawUpdaterFrame(s);
    Centred(s, 14, 15, s.run.finalMessage);
    if (s.run.failedCount > 0)
        Centred(s, 16, 12, "Niet aangebracht:" + platform::Str(s.run.failedCount));
}

bool WaitAtFinalScreen(UpdaterState& s) {
    common::ShowHelpLineUpdater(s.ctx, "Elke toets einde. [F1]Info.");
    std::string key = "AA";
    common::WaitKeyOrClickUpdater(s.ctx, key, s.lastClockSecond);
    return key == platform::ExtKey(platform::key::F1);
}

void ShowInformation(UpdaterState& s) {
    // These three texts are padded to 49 characters each, so centring starts them in the same
    // column and their left edges line up.
    Centred(s, 14, 15, "De nieuwe programma onderdelen zelf in de map    ");
    Centred(s, 15, 15, "UPDATES aanbrengen. Daarna kan via dit programma ");
    Centred(s, 16, 15, "de update worden aangebracht en geactiveerd.     ");
    Centred(s, 18, 12, "Raadpleeg de handleiding. 73's Q3TRLX");
    common::ShowHelpLineUpdater(s.ctx, "[Elke toets] einde en terug naar de QUAM instellingen.");
    std::string key = "AA";
    common::WaitKeyOrClickUpdater(s.ctx, key, s.lastClockSecond);
}

std::string UpdaterErrorExplanation(int number) {
    switch (number) {
        // These are BASIC run-time error numbers: 25 is a device fault, 27 out of paper, 53 file
        // not found.
        case 25: return " Staat printer aan?";
        case 27: return " Papier in printer op?";
        case 53: return " Filenaam niet aanwezig.";
        default: return "";
    }
}

std::string ShowErrorScreen(UpdaterState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::FillRow(ctx, 8, 0);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 9, 18, 19, 62);
    platform::SetColour(4, 0);
    common::DrawBox(ctx, 10, 20, 18, 60);
    platform::SetColour(15);
    common::PrintCentred(ctx, 12, "Er is een foutmelding");
    common::PrintCentred(ctx, 14, "Foutmelding " + platform::Str(s.errorNumber));
    platform::SetColour(14);
    // Without an explanation this text is empty, and the number on row 14 is all that identifies
    // the error.
    common::PrintCentred(ctx, 16, UpdaterErrorExplanation(s.errorNumber));
    common::ShowHelpLineUpdater(ctx, " Foutmelding. [Q]Naar Header. Elke andere toets einde.");
    std::string key;  // no buttons: keys only
    common::WaitKeyOrClickUpdater(ctx, key, s.lastClockSecond);
    return key;
}

}  // namespace updater
