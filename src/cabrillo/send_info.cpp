/*
 * Explains how to send the log in, on two screen pages and, on request, as a text file.
 * CabrilloSendInfoScreen paints the surroundings once and then loops: DrawPanels shows the current
 * page, WaitForKey returns the key typed or the one a click stands for, and the loop turns the
 * page or ends with the answer. WriteSendInstructions joins the lines of SendInstructionLines,
 * writes them and hands the file to the viewer. Both forms take subject and attachment name from
 * SubjectText and AttachmentText, so they agree.
 */
#include "cabrillo/send_info.h"

#include "cabrillo/menu_screen.h"
#include "cabrillo/waits.h"
#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "platform/fileops.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/textfile.h"

namespace cabrillo {

using namespace common::output_fonts;

namespace {

const std::string kFlip = " ";  // the key that turns the page
const std::string kDashes(46, '-');

void At(int row, int column, int fg, const std::string& text) {
    platform::SetColour(fg);
    platform::Locate(row, column);
    platform::Print(text);
}

// Prints where the last text ended, so it must directly follow its At: 14 characters from column
// 18 put the next text in column 32.
void Then(int fg, const std::string& text) {
    platform::SetColour(fg);
    platform::Print(text);
}

void Centred(CabrilloState& s, int row, int fg, const std::string& text) {
    platform::SetColour(fg);
    common::PrintCentred(s.ctx, static_cast<float>(row), text);
}

void PageMail(CabrilloState& s) {
    platform::SetColour(3, 0);
    At(5, 18, 3, "Kies menukeuze");
    Then(15, " 'Via Wordpad opslaan/verzenden'");
    // The trailing blanks bring this line and the next to 46 characters, the length of kDashes.
    // Equal lengths centre alike: on 80 columns they start in column 18, the column the At calls
    // for rows 5 and 8 use.
    Centred(s, 6, 3, "Het Cabrillo log staat nu geheel in Wordpad.  ");
    Centred(s, 7, 3, "Open met de linker muisbutton linksboven het  ");
    At(8, 18, 3, "Wordpad briefje en kies ");
    Then(15, "Verzenden via e-mail.");
    Centred(s, 9, 4, "Het e-mail formulier invullen als volgt: ");
    Centred(s, 10, 8, kDashes);
    At(11, 20, 8, "Aan      : ");
    Then(15, s.links.CommitteeMailAddress);
    At(12, 20, 8, "CC       :");
    At(13, 20, 8, "Onderwerp: ");
    Then(15, SubjectText(s));
    At(14, 20, 8, "Bijlage  : ");
    Then(10, AttachmentText(s));
    Then(8, "  (Is al aanwezig)");
    Centred(s, 15, 8, kDashes);
    At(16, 20, 8, "Tekst    :");
    // This label lacks the closing blank and ends in column 29, so the value is placed by hand in
    // column 31, where 11-character labels such as "Aan      : " leave the cursor.
    At(16, 31, 15, "Cabrillofile van " + s.fileNameCall);
}

void PageUpload(CabrilloState& s) {
    // DrawPanels has already printed the mail page here, so the panel is painted again before the
    // upload text goes on.
    platform::SetColour(0, 0);
    common::DrawBox(s.ctx, 4, 16, 17, 65);
    At(5, 29, 3, "Het Cabrillofile ");
    Then(15, "UPLOADEN. ");
    At(7, 20, 3, "Maak een afdruk van deze info door op de");
    At(8, 20, 3, "'A' te toetsen. Daarin staat onderaan de");
    At(9, 20, 3, "gehele directory waarin het Cabrillofile");
    At(10, 20, 3, "zich bevindt. In de QUAM map QUAMCabr.");
    At(12, 20, 4, "Naam file: ");
    Then(10, AttachmentText(s));
    At(14, 20, 3, "Dubbelklik onderaan op de URL voor de QUAM");
    At(15, 20, 3, "website om het CABRILLO file te Uploaden.");
}

// Drawing from the panel on: the page text and the lower panel.
void DrawPanels(CabrilloState& s, int page) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 4, 16, 17, 65);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 4, 16, 17, 65);
    PageMail(s);
    if (page == 1) PageUpload(s);
    platform::SetColour(1, 8);
    common::DrawBoxHaloFramed(ctx, 18, 16, 20, 65);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 18, 16, 20, 65);
    platform::SetColour(7, 1);
    // These 34 characters centred on 80 columns start in column 24, which is where WaitForKey lays
    // the "[A]" spot (row 19, columns 24 to 26). A text of another length needs that spot moved
    // too.
    common::PrintCentred(ctx, 19, "[A] ... Afdruk van meer informatie");
}

std::string WaitForKey(CabrilloState& s) {
    common::ScreenContext& ctx = s.ctx;
    const std::string right = std::string(" ") + '\x10' + " ";
    common::KeyClickVariant v = ScreenWaitVariant();
    v.spots.push_back(BackArrowSpot(2, 74, 77, 74, 4, 1));
    v.spots.push_back(BackArrowSpot(23, 68, 71, 69, 9, 5));
    // The right arrow gives kFlip, so a click on it and the space bar take the same branch in the
    // screen loop.
    v.spots.push_back(LabelSpotCabrillo(23, 73, 76, 73, right, 9, 5, kFlip));
    v.spots.push_back(HeartSpot(ctx));
    // The site's label is pixel text half a row above the row it answers on.
    const std::string site = "[" + s.links.ContestSiteHost + "]";
    // Returns the drawing function for one colour pair. The inner lambda copies the text and
    // colours because it is called later, when this call's parameters are gone; only ctx is held
    // by reference.
    auto siteLabel = [&ctx, site](int fg, int bg) {
        return [&ctx, site, fg, bg] {
            platform::SetColour(fg, bg);
            common::PrintAtCell(ctx, 21.5f, 31, site);
        };
    };
    common::HotSpot web;
    web.row = 22;
    web.columnFirst = 31;
    web.columnLast = 49;
    web.drawHighlighted = siteLabel(14, 4);
    web.drawNormal = siteLabel(3, 5);
    // This spot acts through run and sets no key. The host is copied into the lambda, while s is a
    // reference and must outlive the wait.
    web.run = [&s, host = s.links.ContestSiteHost] { common::HandOffUrl(s.ctx, "http://" + host); };
    v.spots.push_back(web);
    v.spots.push_back(LabelSpotCabrillo(19, 24, 26, 24, "[A]", 14, 1, "A"));
    return common::WaitKeyOrClick(ctx, v).key;
}

}  // namespace

std::string SubjectText(const CabrilloState& s) {
    return common::TrimTrailingBlanks(s.fileNameCall) + " " + s.log.contest.CategoryCode;
}

// LogName cuts at 8 characters, the subject does not: a file-name call "PA9TST_QRP" gives
// "PA9TST_Q.cbr" here but stands whole in SubjectText.
std::string AttachmentText(const CabrilloState& s) { return LogName(s) + ".cbr"; }

std::string CabrilloSendInfoScreen(CabrilloState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::FillRow(ctx, 1, 0);
    common::ShowHelpLine(ctx, "[A]fdrukken info. [SPACE]Volgende [ESC]terug.");
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 3, 1, 23, 80);
    UseFont(s, FontScreenSmall);
    const int bars[3][2] = {{5, 4}, {5, 7}, {9, 9}};
    const float rows[3] = {4.5f, 5.3f, 6.1f};
    for (int i = 0; i < 3; ++i) {
        platform::SetColour(bars[i][0], bars[i][1]);
        // Seven blanks show only the background colour of each pair; the fractional rows set the
        // bars 0.8 row apart.
        common::PrintAtCell(ctx, rows[i], 8, std::string(7, ' '));
    }
    UseFont(s, FontMonoMedium);
    platform::SetColour(23, 5);
    common::PrintCentredPixel(ctx, 23, "  " + s.log.contest.StationCall + "  ");
    // Selected after the small and the medium font because DrawPanels, which runs on every turn of
    // the loop, chooses no font itself.
    UseFont(s, FontScreen);
    DrawLogos(s);

    int page = 0;
    for (;;) {
        DrawPanels(s, page);
        // The wait returns keys as typed, so upper-casing lets "a" count as "A".
        const std::string key = platform::UpperCase(WaitForKey(s));
        if (key == kFlip || key == "\r") {
            page = 1 - page;
            continue;
        }
        // ESC and any other key that does not turn the page end the screen with "".
        return key == "A" ? "A" : "";
    }
}

std::vector<std::string> SendInstructionLines(const CabrilloState& s) {
    const std::string indent(5, ' ');
    const std::string rule = indent + std::string(56, '-');
    // Goes only into the printed text; nothing is opened or checked under this path.
    const std::string folder = s.programFolder + "/" + platform::ResolvePath("QUAMCabr") + "/";
    return {
        "",
        "     Info over hoe te versturen dit Cabrillo log vanuit Wordpad. ",
        "",
        "     Log bij voorkeur in Cabrillo V3.0 verzenden!",
        "",
        "     Controleer eerst of de basisgevens geheel in orde zijn.",
        "     Kies 'Basis gegevens controleren' en toets op de [B] ",
        "",
        "     Open het Cabrillofile met 'In Wordpad openen/verzenden' ",
        "     Het Cabrillolog verschijnt in Wordpad.",
        "     Open met de linkermuisknop linksboven het Wordpad briefje",
        "     en klik daar met de muis op:",
        "                'Verzenden per e-mail'",
        "",
        "     Het e-mail formulier nu invullen als volgt:        ",
        rule,
        "",
        "     Aan      : " + s.links.CommitteeMailAddress,
        "",
        "     CC       : ",
        "",
        "     Onderwerp: " + SubjectText(s),
        "",
        "     Bijlage  : " + AttachmentText(s) + "    (Behoort al aanwezig te zijn)",
        "",
        rule,
        "",
        "     (Als begeleidende tekst toevoegen:)",
        "",
        "                   Cabrillofile van " + s.fileNameCall,
        "",
        rule,
        "",
        "     Klik op VERZENDEN ",
        "",
        "     Als het goed is gegaan komt er een automatisch bericht",
        "     van de QUAM robot terug dat alles in orde is.",
        "",
        "     Uitgebreide info in de bijlage 'QUAM informatie.pdf'",
        "     in de DOC map. Hoofdstuk 'Cabrillo file verzenden'.",
        "",
        "     Website QUAM-contest: " + s.links.ContestSiteHost + " ",
        "",
        "     Map waarin het Cabrillo log is opgeslagen: ",
        indent + folder + AttachmentText(s),
        "",
        "     Om het nieuwe Cabrillo log te exporteren zijn er 2 mogelijkheden: ",
        "",
        "     1. Ga naar 'Cabrillo log verzenden'. Kies 'Log opslaan in QUAM FILES map'",
        "        Kies daar 'Inhoud QUAM FILES map zien'.",
        "",
        "     2. of ga naar 'Instellingen' en toets daar op de 'C'.",
        "",
    };
}

Step WriteSendInstructions(CabrilloState& s) {
    std::string text;
    for (const std::string& line : SendInstructionLines(s)) text += line + platform::LineEnd;
    platform::WriteWholeFile(kInfoFile, text);
    // Takes up to six waiting keys before the viewer opens, so that they do not act as input
    // afterwards.
    for (int i = 0; i < 6; ++i) platform::InKey();  // keys typed meanwhile
    common::HandOffText(s.ctx, kInfoFile);
    platform::Pause(2);
    common::MouseSettlePause(s.ctx);
    // StartupRead replaces the whole state on a fresh start, so the "A" held in sendInfoAnswer
    // does not outlast this step.
    return Step::FreshStart;
}

}  // namespace cabrillo
