/*
 * Draws the five manual pages and waits for a key after each. EntryHelpPages runs the ring:
 * DrawPage paints the frames, number and title, then the lines that the page's builder returns,
 * and HelpPageKeyWait reports ESC through HelpLeaveFlag. The pages are plain lists of positioned
 * lines, so a text change stays within one builder. Page two alone depends on stored data, for its
 * work mode line.
 */
#include "qsoentry/help_pages.h"

#include <string>
#include <vector>

#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

// No line has a real column 0, so the value can serve as a mark. It is stored and compared
// unchanged, which makes the exact float comparison in DrawPage reliable.
constexpr float kCentred = 0;  // column 0: the line is centred on the screen

// The looks a line can have; FontOf turns each into one of the program's fonts.
enum class Face { Title, Label, Italic, SmallItalic };

// One line of a page. Rows may be fractional, because lines are placed by pixel and not by whole
// cell.
struct Line {
    float row;
    float column;  // kCentred or the column of PrintAtCell
    int fg;  // on the body's background 5
    Face face;
    std::string text;
};

int FontOf(Face face) {
    switch (face) {
        case Face::Title: return FontMonoPlus2;
        case Face::Label: return FontMonoSmall;
        case Face::Italic: return FontItalic;
        case Face::SmallItalic: return FontItalicSmall;
    }
    // Reached only by a value outside the enumeration; the label font then serves.
    return FontMonoSmall;
}

const std::string kArrow(1, '\x11');   // ◄
const std::string kDots = "\xFA\xFA";  // ··

std::vector<Line> PageOne() {
    std::vector<Line> l = {
        {5, kCentred, 15, Face::Label, "Band (10-160)  instellen met de PageUp toets."},
        {6, kCentred, 15, Face::Label, "Mode CW of SSB instellen met de PageDn toets."},
        {7.3f, kCentred, 10, Face::Italic, "Werkmode wijzigen: Ctrl+F1 of toets 'WMODE'"},
    };
    // The eleven texts take rows 9 to 19, one each, and the TAB line follows at a fixed row 20.
    // One more key here would print over that line unless the rows below move too.
    const char* keys[] = {"F1  Wijzigen van het laatste qso.",
                          "F2  Zoekt in calls naar ingave.",
                          "F3  Zoekt naar Call",
                          "F4  DX info op infoscherm",
                          "F5  Maakt veld achter cursor leeg.",
                          "F6  Naar Werkstation nummer veld.",
                          "F7  DX info op infoscherm (als F4)",
                          "F8 - F9 Aanroepen via geluidskaart.",
                          "F10 Zoek/wijzig QSO geselecteerd.",
                          "F11 Resultaten op scherm.",
                          "F12 Naar het QSO's overzichtvenster."};
    float row = 9;
    for (const char* k : keys) l.push_back({row++, 25, 15, Face::Label, k});
    l.push_back({20, 25, 15, Face::Label, "Bij RST(r): Na ingave met TAB ... Naar RST(s)"});
    l.push_back({22, kCentred, 13, Face::Italic, "Muismenu: Rechtermuisknop"});
    return l;
}

// Takes the value from StoredWorkMode. With 0 or 1 the mode is named on row 5; with -1 that row
// stays empty and the rest of the page is the same.
std::vector<Line> PageTwo(int16_t storedWorkMode) {
    std::vector<Line> l;
    if (storedWorkMode == 0)
        l.push_back({5, kCentred, 10, Face::Label, " Programma staat nu in ACHTERAF mode "});
    else if (storedWorkMode == 1)
        l.push_back({5, kCentred, 10, Face::Label, " Programma staat nu in DIRECT mode "});
    // Each line is centred by itself, so trailing blanks bring the lines of a paragraph to one
    // length and keep their left edges together. The first two lines, for example, are both 64
    // characters long, the second through three blanks.
    const std::vector<Line> rest = {
        {7, kCentred, 15, Face::Label,
         "In ACHTERAF mode staat het programma optimaal voor het toevoegen"},
        {8, kCentred, 15, Face::Label,
         "van de QSO's NA de contest vanaf logsheets of andere blaadjes   "},
        {10, kCentred, 14, Face::Label,
         "In DIRECT mode staat het programma optimaal voor het toevoegen  "},
        {11, kCentred, 14, Face::Label,
         "van de QSO's direct tijdens de contest bij de set.              "},
        {13, kCentred, 15, Face::Label,
         "Het verschil is het tijdveld. In ACHTERAF mode moet de tijd zelf "},
        {14, kCentred, 15, Face::Label,
         "worden ingevuld. In DIRECT mode wordt de systeemtijd overgenomen."},
        {16, kCentred, 12, Face::Title, " Contest bandsegmenten "},
        {18, kCentred, 13, Face::Italic,
         "SSB : 1840 - 1880, 3600 - 3650, 3700 - 3800, 7060 - 7200        "},
        {19, kCentred, 13, Face::Italic,
         "14125 - 14300, 21151 - 21335, 28255 - 29200 kHz.                "},
        {20, kCentred, 15, Face::Italic,
         "CW  : 1810 - 1840, 3510 - 3560, 7000 - 7040, 14000 - 14060      "},
        {21, kCentred, 15, Face::Italic,
         "21000 - 21080, 21120 - 21149, 28000 - 28050, 28120 - 28190 kHz. "},
    };
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
}

std::vector<Line> PageThree() {
    std::vector<Line> l = {
        {5.5f, kCentred, 14, Face::Label, " Cursor in Ingave callveld "},
        {7, 22, 15, Face::Label,
         "Muis klikken op " + kArrow + "   : Terug naar vorig (ESC)."},
        {8, 22, 15, Face::Label, "Rechtermuis klikken : Geeft speciaal muismenu. "},
        {9, 22, 15, Face::Label, "Muis klikken op ~   : Zoekt naar Call. (F4)"},
        {10.5f, kCentred, 14, Face::Label, " Muis sneltoetsen "},
    };
    // Each symbol byte is kept apart from its text and joined in the loop. The texts are padded to
    // one length so that the centred lines start at the same place.
    const struct {
        char symbol;
        const char* rest;
    } symbols[] = {
        {'\x0F', " : Help info (TAB)             "}, {'\x03', " : Achtergrond kleur wijzigen. "},
        {'\x06', " : Kleur callvenster wijzigen. "}, {'\xF7', " : Naar overzichtvenster. (F12)"},
        {'\x04', " : Resultaat op scherm.        "}, {'\xF0', " : Afsluiten en naar Hoofdmenu."},
    };
    // The six symbols fill rows 12 to 17, just above the heading at 18.5; a seventh would run into
    // it.
    float row = 12;
    for (const auto& sym : symbols)
        l.push_back({row++, kCentred, 11, Face::Label,
                     "Muis klikken op " + std::string(1, sym.symbol) + sym.rest});
    l.push_back({18.5f, kCentred, 14, Face::Label, "Muis klikken op call bovenin"});
    l.push_back({20, kCentred, 15, Face::Label,
                 "Het QSO verschijnt bovenin. Wijzigen: Klik op de W."});
    l.push_back({22, kCentred, 13, Face::Italic,
                 "Muis klikken op call boven ingave: wijzigen laatste QSO."});
    return l;
}

std::vector<Line> PageFour() {
    return {
        {5.1f, kCentred, 14, Face::Label, " Snelzoek mogelijkheden "},
        {7, 21, 15, Face::Label, "Zoeken op Call  : Toets call (of deel) (F3). "},
        {8, 21, 15, Face::Label, "Zoeken op Band  : Toets (160,80,40,20,15,10) (F3)"},
        {9, 21, 15, Face::Label, "Zoeken op Suffix: Toets info en (F4)"},
        {10.4f, kCentred, 15, Face::SmallItalic,
         "B.v. geef 'TR'(F4) en alle calls die 'TR' bevatten"},
        {11.2f, kCentred, 15, Face::SmallItalic,
         "worden opgezocht en getoond op het scherm.        "},
        {12, kCentred, 11, Face::SmallItalic,
         "Met F10 kan op veldkeuze worden gesorteerd.       "},
        {14, kCentred, 14, Face::Label, " Snel wijzigen QSO "},
        {16, kCentred, 15, Face::Label, "Bovenin verschijnen van de QSO's de call en tijd. "},
        {17, kCentred, 15, Face::Label, "Zoek met de muis(en -wiel) het QSO op. Klik er op."},
        {18, kCentred, 15, Face::Label, "Het QSO verschijnt nu bovenin. Klik daar op de W. "},
        {19, kCentred, 15, Face::Label, "Breng nu de gewenste wijziging aan.               "},
        {20, kCentred, 15, Face::Label, "Ga vervolgens met ENTER voorbij alle velden en    "},
        {21, kCentred, 15, Face::Label, "toets op 'J' als de wijziging in orde is.         "},
    };
}

// The fullest page: it starts at row 4.8 and runs to 22.4, with headings and text on successive
// rows. A further line needs the others moved.
std::vector<Line> PageFive() {
    return {
        {4.8f, kCentred, 14, Face::Label, "Cursor in Call"},
        {6, 16, 15, Face::Label,
         "Callveld is leeg ..... F9 geeft CQ.    (instellen Ctrl+F4) "},
        {7, 16, 15, Face::Label, "Callveld met call .... F9 geeft call + (instellen Ctrl+F5)"},
        {8, kCentred, 14, Face::Label, "Cursor in veld RSTS"},
        {9, 18, 15, Face::Label, "F9 geeft call + (rapport. Instellen met Ctrl+F6)"},
        {10, kCentred, 14, Face::Label, "Cursor in veld Tijd"},
        {11, 18, 15, Face::Label, "F9 geeft 73 QRZ de ..... (Instellen Ctrl+F7)"},
        {12, kCentred, 14, Face::Label, "CW teksten - instellen"},
        {13, kCentred, 12, Face::Label,
         "Tekst in callveld: WPM" + kDots + " : CW snelheid (10-33) "},
        {14, kCentred, 12, Face::Label,
         "Tekst in callveld: Toon" + kDots + ": Toonhoogte (1-80)   "},
        {15, kCentred, 15, Face::Label, "Ctrl+F4 ........ CQ ingave (CQ CQ DE (call)    "},
        {16, kCentred, 15, Face::Label, "Ctrl+F5 ........ Aanroep (DE (call) K)         "},
        {17, kCentred, 15, Face::Label, "Ctrl+F6 ........ Rapport (UR RST 599(prov) QSL?"},
        {18, kCentred, 15, Face::Label, "Ctrl+F7 ........ Slot +aanroep (73 QRZ?)       "},
        {19, kCentred, 15, Face::Label, "Ctrl+F8 ........ vrije tekst (TNX QSO 73 QRZ?) "},
        {20, kCentred, 11, Face::Label, "ALT+F8  ........ geeft vrije tekst in CW       "},
        {21.4f, kCentred, 13, Face::Italic, "In CW mode kan met F8 elke willekeurige tekst  "},
        {22.4f, kCentred, 13, Face::Italic, "via de CW tekstgenerator worden uitgezonden.   "},
    };
}

// Indexed by page - 1, so the order must match the switch in DrawPage, and a new page needs an
// entry here, a case there and a new ring length in EntryHelpPages.
const char* const kTitles[] = {" QUAM functies ", " QUAM modes ", "QUAM muisfuncties",
                               "QUAM snelzoek, wijzig", "QUAM CW mode werkwijze"};

// The stored work mode as the second page reads it: record 9 of the Morse settings, which may
// differ from the mode in force when it holds neither 0 nor 1.
int16_t StoredWorkMode(const EntryState& s) {
    // The index counts from 0, so 8 is record 9.
    const double v = platform::Val(s.MorseTexts[8]);
    // Only exactly 0 and 1 are passed on. A stored 2 or 0.5 gives -1, and page two then names no
    // mode.
    return v == 0 ? 0 : v == 1 ? 1 : -1;
}

// Expects a page from 1 to 5, as the title table is read without a check. It leaves the screen
// font selected, which the frames and number of the next page and the help line rely on.
void DrawPage(EntryState& s, int page) {
    common::ScreenContext& ctx = s.ctx;
    // The date line is written only with page 1, so it is renewed each time the ring comes round
    // to that page.
    if (page == 1) {
        common::FormatDutchDate(ctx, s.DutchDateText);
        platform::SetColour(7, 0);
        platform::Locate(1, 2);
        platform::Print(s.DutchDateText);
    }
    // The frames go first so that the number, title and text are drawn on top of them.
    common::DrawStandardFrames(ctx);
    platform::SetColour(9, 1);
    // The total is part of the text: page 3 shows 3 - 5.
    const std::string number = " " + std::to_string(page) + " - 5 ";
    if (page == 5) {
        common::PrintAtCell(ctx, 2, 2, number);
    } else {
        platform::Locate(2, 2);
        platform::Print(number);
    }
    platform::SetColour(12, 5);
    Select(s, FontMonoPlus2);
    common::PrintCentredPixel(ctx, 3.5f, kTitles[page - 1]);
    SelectScreenFont(s);

    std::vector<Line> lines;
    switch (page) {
        case 1: lines = PageOne(); break;
        case 2: lines = PageTwo(StoredWorkMode(s)); break;
        case 3: lines = PageThree(); break;
        case 4: lines = PageFour(); break;
        // Page 5 arrives here, since the ring yields no number above 5.
        default: lines = PageFive(); break;
    }
    for (const Line& line : lines) {
        platform::SetColour(line.fg, 5);
        Select(s, FontOf(line.face));
        if (line.column == kCentred)
            common::PrintCentredPixel(ctx, line.row, line.text);
        else
            common::PrintAtCell(ctx, line.row, line.column, line.text);
        // Each line selects its own font, so the screen font is put back after each one, the last
        // included.
        SelectScreenFont(s);
    }
}

}  // namespace

void HelpPageKeyWait(EntryState& s) {
    common::ShowHelpLineEntry(s.ctx, "[Elke toets] volgende pagina. [ESC]Terug.");
    // The menu has to be ready before the wait starts: WaitKeyOrClickEntry opens it on the key H
    // only when MouseMenuCount is above 0.
    PrepareMouseMenu(s, {17, 40, 15});
    // The word goes in as the name of the wait's context and comes back as the key pressed. It
    // must be set again for each wait, because the previous key has overwritten it.
    s.KeyWaitWord = "INFOLIJN";
    WaitKeyOrClickEntry(s, s.KeyWaitWord);
    // The flag is only ever set here, not cleared; that is left to the caller.
    if (s.KeyWaitWord == "\x1B") s.HelpLeaveFlag = 1;
}

void EntryHelpPages(EntryState& s) {
    // The step runs 1, 2, 3, 4, 5 and back to 1: 5 % 5 + 1 = 1.
    for (int page = 1;; page = page % 5 + 1) {
        DrawPage(s, page);
        HelpPageKeyWait(s);
        if (s.HelpLeaveFlag == 1) {
            // Cleared before leaving, or the next visit to the manual would end after its first
            // page whatever key was pressed.
            s.HelpLeaveFlag = 0;
            return;
        }
    }
}

}  // namespace qsoentry
