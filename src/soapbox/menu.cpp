// The soapbox menu (the program's first screen and hub) and the new-text warning in its box.
#include <algorithm>
#include <optional>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "common/morse.h"
#include "common/mouse_waits.h"
#include "common/screen_fonts.h"
#include "common/society_age.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "soapbox/screens.h"

namespace soapbox {

namespace fonts = common::output_fonts;

namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
const std::string kArrow = std::string(" ") + '\x11' + " ";
const std::string kHeart = std::string(" ") + '\x03' + " ";

// Items count from 1 and the array from 0, so item must be 1 to 4. ChooseMenuItem brings the
// selection into that range before it draws.
std::string ItemText(int item) { return " " + kMenuItems[static_cast<size_t>(item - 1)] + " "; }

// Item 1 lands on row 14 and item 4 on row 17, the rows the mouse spot in WaitForChoice covers;
// move one and the other must follow. The screen font is selected again at the end, because the
// callers go on printing with it.
void DrawItem(SoapboxProgram& s, int item, int fg, int bg) {
    SelectFont(s, fonts::FontSymbolSmall);
    platform::SetColour(fg, bg);
    common::PrintCentredPixel(s.ctx, static_cast<float>(13 + item), ItemText(item));
    SelectFont(s, fonts::FontScreen);
}

// Gives all four items their resting colours: 7 for the first two, 10 for printing, 12 for
// leaving. As each item is redrawn, this also takes away a highlight, wherever it was.
void DrawItems(SoapboxProgram& s) {
    for (int i = 1; i <= 4; ++i) DrawItem(s, i, i == 3 ? 10 : i == 4 ? 12 : 7, 0);
}

// Paints only the selected item and leaves an earlier highlight standing, so DrawItems must run
// first whenever the selection moves.
void DrawHighlight(SoapboxProgram& s) {
    const int i = s.menuSelection;
    if (i == 3)
        DrawItem(s, i, 15, 2);
    else if (i == 4)
        DrawItem(s, i, 14, 4);
    else
        DrawItem(s, i, 4, 7);
}

// The 14 on 4 form of a label; the spots below pass it together with the same text in its plain
// colours, so row, column and text must agree in both.
common::CellLabel Hi(int row, int column, const std::string& text) {
    return common::CellLabel{row, column, text, 14, 4};
}

// The black box of the menu (its halo drawn before), emptied, with its rule and title.
void DrawMenuBox(SoapboxProgram& s, const std::string& title) {
    platform::SetColour(0, 0);
    common::DrawBox(s.ctx, 10, 17, 19, 64);
    platform::SetColour(8);
    // The rule covers columns 19 to 62, which keeps it clear of the box sides at 17 and 64.
    DrawRule(12, 19, 44);
    platform::SetColour(14, 0);
    SelectFont(s, fonts::FontMonoLarge);
    common::PrintCentredPixel(s.ctx, 11, title);
    SelectFont(s, fonts::FontScreen);
}

// " Inhoud: N regels. " at the foot of the box: N is the last line holding text.
void ShowLineCount(SoapboxProgram& s) {
    // With kPageMargin at 4 this is LineCount - 2: a count of 12 shows 10. An empty text has a
    // count of 1, which would give -1, so the result is held at 0.
    const int n = std::max(0, s.ed.LineCount + kPageMargin - 6);
    platform::SetColour(8, 0);
    SelectFont(s, fonts::FontMonoSmall);
    common::PrintCentredPixel(s.ctx, 19, " Inhoud:" + platform::Str(n) + " regels. ");
    SelectFont(s, fonts::FontScreen);
}

// The waits of the menu and the new-text warning: the key first, then the clock, then every
// queued mouse event; the answer upper-cased.
common::KeyClickVariant ChooserVariant() {
    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::KeyClockMouse;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    return v;
}

// One pass of the chooser's wait: a key, or what the mouse gave.
std::string WaitForChoice(SoapboxProgram& s) {
    common::KeyClickVariant v = ChooserVariant();
    v.spots.push_back(common::LabelSpot(2, 74, 77, Hi(2, 74, kArrow), {{2, 74, kArrow, 4, 1}}, kEsc));
    // The heart carries an action where the arrows carry a key: it changes the colour scheme and
    // gives the menu no choice of its own.
    v.spots.push_back(common::LabelSpotRun(2, 70, 73, Hi(2, 70, kHeart), {{2, 70, kHeart, 4, 1}},
                                           [&s] { common::CycleColourScheme(s.ctx); }));
    v.spots.push_back(common::LabelSpot(19, 60, 62, Hi(19, 60, kArrow), {{19, 60, kArrow, 8, 0}}, kEsc));

    common::HotSpot items;
    items.row = 14;
    items.rowLast = 17;
    items.columnFirst = 25;
    items.columnLast = 56;
    items.doubleClick = false;
    items.onPointer = [&s](const common::KeyClickMouse& m) -> std::optional<std::string> {
        // The highlight follows the pointer, so Enter takes the item that is shown.
        if (s.menuSelection != m.row - 13) {
            // Row 16 gives item 3. Redrawing only when the item differs spares the screen while
            // the pointer moves along one row.
            s.menuSelection = m.row - 13;
            DrawItems(s);
            DrawHighlight(s);
        }
        // A click comes back as Enter, so mouse and keyboard share one path: ChooseMenuItem turns
        // it into the number of the item the pointer has just highlighted.
        if (m.left) {
            int clicked = 0;
            common::MouseClicked(s.ctx, clicked);
            if (clicked) {
                common::WaitButton3Release(s.ctx);
                return kEnter;
            }
        }
        // No value means no choice yet; moving the highlight alone does not answer the menu.
        return std::nullopt;
    };
    v.spots.push_back(items);

    s.ctx.LastClockSecond = 0;
    return common::WaitKeyOrClick(s.ctx, v).key;
}

// The choice as a text: "1".."4", ESC, or a function key handed back for a redraw.
std::string ChooseMenuItem(SoapboxProgram& s) {
    for (;;) {
        // Wraps a step past the last item, 5, back to 1, and must come before DrawHighlight, which
        // uses the selection as an index.
        if (s.menuSelection > 4 || s.menuSelection < 1) s.menuSelection = 1;
        DrawHighlight(s);
        const std::string k = WaitForChoice(s);
        if (k == "@") platform::NormalEnd();
        if (k == kEsc) return k;
        if (k == platform::ExtKey(94)) return k;
        if (k == kEnter) return std::to_string(s.menuSelection);
        // These keys match none of the answers ShowSoapboxMenu tests, so it returns Step::Menu and
        // the whole screen is drawn anew.
        if (k.size() > 1 && static_cast<unsigned char>(k[1]) >= 59 && static_cast<unsigned char>(k[1]) <= 67)
            return k;
        // The old highlight goes before the selection changes; the top of the loop draws the new
        // one. Up from item 1 goes to 4, and every other key that gets here moves one item down.
        DrawItems(s);
        if (k == platform::ExtKey(platform::key::Up))
            s.menuSelection = s.menuSelection == 1 ? 4 : s.menuSelection - 1;
        else
            ++s.menuSelection;
    }
}

}  // namespace

void SelectFont(SoapboxProgram& s, int slot) {
    platform::SelectFont(common::FontSlotRef(s.ctx, slot));
}

void ShowCallsignMorse(SoapboxProgram& s) {
    platform::SetColour(8, 1);
    common::PrintCentred(s.ctx, 24, common::MorseLine(s.ed.StationCall));
}

// The length must not be negative: the cast would turn it into an enormous count and the string
// could not be built.
void DrawRule(int row, int column, int length) {
    platform::Locate(row, column);
    platform::Print(std::string(static_cast<size_t>(length), '\xC4'));
}

Step ShowSoapboxMenu(SoapboxProgram& s) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawStandardFrames(ctx);
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 2);
    platform::Print(s.ed.TodayText);
    platform::SetColour(2);
    common::PrintCentred(ctx, 1, "QUAM Soapbox bewerken");
    platform::SetColour(1, 1);
    // The next box starts a row lower and ends a row higher, so rows 2 and 24 keep colour 1, the
    // background on which ShowCallsignMorse then writes.
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 3, 1, 23, 80);
    common::DrawFlagBlock(ctx, 6, 8);
    ShowCallsignMorse(s);
    common::DrawLogo(ctx, "Ormixlogo.png", 68, 4, 7.5, 9);
    common::DrawLogo(ctx, "Ormixkl.png", 66, 17, 12, 3.8);
    common::ShowSocietyAge(ctx, 22.2f, 70);

    platform::SetColour(15, 5);
    SelectFont(s, fonts::FontMonoDouble);
    common::PrintCentredPixel(ctx, 6, "Soapbox tekst editor");
    SelectFont(s, fonts::FontScreen);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 10, 17, 19, 64);
    DrawMenuBox(s, s.ed.ContestTitle);
    DrawItems(s);
    ShowLineCount(s);
    platform::SetColour(23, 5);
    SelectFont(s, fonts::FontMonoMedium);
    common::PrintCentredPixel(ctx, 23, s.ed.CallsignLabel);
    SelectFont(s, fonts::FontScreen);
    common::ShowHelpLine(ctx, "[ESC]Terug naar hoofdmenu");

    // Blocks until a choice is made. The screen must be complete by now, since the wait redraws
    // only the items.
    const std::string answer = ChooseMenuItem(s);
    if (answer == kEsc || answer == "4") return Step::Leave;
    if (answer == "1") return Step::EnterEditor;
    if (answer == "2") return Step::NewText;
    if (answer == "3") return Step::Print;
    return Step::Menu;
}

Step StartNewSoapboxText(SoapboxProgram& s) {
    common::ScreenContext& ctx = s.ctx;
    // This step follows the menu, whose screen is still up, so only the inside of the box is
    // replaced.
    DrawMenuBox(s, "Soapbox tekst nieuw beginnen");
    common::ShowHelpLine(ctx, "Opgelet: aanwezige tekst wordt gewist. [ESC]Terug");
    ShowLineCount(s);
    platform::SetColour(12);
    SelectFont(s, fonts::FontMonoLarge);
    common::PrintCentredPixel(ctx, 13.4f, "Opgelet!");
    SelectFont(s, fonts::FontScreen);
    platform::SetColour(11);
    common::PrintCentred(ctx, 15, "Aanwezige tekstregels worden gewist.");
    platform::SetColour(15, 0);
    platform::Locate(17, 32);
    platform::Print("Nieuw beginnen [J]a ");

    common::KeyClickVariant v = ChooserVariant();
    // The prompt starts at column 32 and has 15 characters before "[J]", which puts the spot at
    // column 47.
    v.spots.push_back(common::LabelSpot(17, 47, 49, Hi(17, 47, "[J]"), {{17, 47, "[J]", 15, 0}}, "J"));
    v.spots.push_back(common::LabelSpot(19, 60, 63, Hi(19, 60, kArrow), {{19, 60, kArrow, 8, 0}}, kEsc));
    v.spots.push_back(common::LabelSpot(2, 74, 77, Hi(2, 74, kArrow), {{2, 74, kArrow, 4, 1}}, kEsc));
    ctx.LastClockSecond = 0;
    const std::string answer = common::WaitKeyOrClick(ctx, v).key;
    // Only J or Enter wipes the text; any other answer returns to the menu with the text
    // untouched.
    if (answer != "J" && answer != kEnter) return Step::Menu;

    EditorState& ed = s.ed;
    ed.CursorColumn = ed.CursorRow = ed.TopLine = ed.LineCount = 1;
    // Empties each line but keeps the vector's size, so line numbers stay valid. Only memory
    // changes here; the files keep the old text until a save.
    for (std::string& line : ed.Lines) line.clear();
    // EnterEditor would load the state file again and bring the old text back, so the editor is
    // entered past its load.
    return Step::EditorScreen;
}

}  // namespace soapbox
