/*
 * Keeps the master list of menu lines with the key each stands for, copies a screen's selection
 * out of it and runs the popup that turns a mouse choice into a key. InitMouseMenuTable has to
 * fill the master vectors before SetMouseMenuChoice copies from them. The popup indexes the copied
 * lines from 1 to n without a check, so that copy must have been made for at least n lines.
 * OpenMouseMenuWith wraps the popup in a saved screen page and tells a choice from a plain close
 * by the key "H".
 */
#include "qsoentry/mouse_menu.h"

#include <cmath>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/mouse_waits.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace qsoentry {

namespace {

using platform::ExtKey;
namespace key = platform::key;

constexpr char kRuleChar = '\xC4';  // code page 437 196, a horizontal line

struct Item {
    int number;
    const char* text;  // nullptr: the item has a key and no text
    std::string key;
};

// The numbers are what the picks refer to, so renumbering an item changes the menus that name it.
// One key may stand under several numbers with different texts, as F1 does under 13 and 16. Number
// 40 is left out because InitMouseMenuTable puts the rule there.
std::vector<Item> MasterItems() {
    const std::string none;
    return {
        {1, " Informatie QUAM input      TAB ", std::string(1, key::Tab)},
        {2, " Band wijzigen             PgUp ", ExtKey(key::PgUp)},
        {3, " Mode wijzigen             PgDn ", ExtKey(key::PgDn)},
        {4, " Naar Keuzemenu             ESC ", std::string(1, key::Esc)},
        {5, " QSO Wijzigen                 W ", "W"},
        {6, " QSO sorteren               F10 ", ExtKey(key::F10)},
        {7, " QSO's op breed scherm      F12 ", ExtKey(key::F12)},
        {8, " Terug naar Hoofdmenu  Ctrl+F12 ", ExtKey(138)},
        {9, " Achteraf/direct mode   Ctrl+F1 ", ExtKey(94)},
        {10, " Direct mode            Ctrl+F2 ", ExtKey(95)},
        {11, " Kleur instellen        Ctrl+F9 ", ExtKey(102)},
        {12, " Naar verticale ingavescherm    ", ExtKey(103)},
        {13, " Tijd + 1 minuut             F1 ", ExtKey(key::F1)},
        {14, " Tijd - 1 minuut             F2 ", ExtKey(key::F2)},
        {15, " Terug                      ESC ", std::string(1, key::Esc)},
        {16, " Alle QSO's/QSO's Bandkeuze  F1 ", ExtKey(key::F1)},
        {17, " Volgende pagina          ENTER ", std::string(1, key::Enter)},
        {18, " Status omschrijvingen      F12 ", ExtKey(key::F12)},
        {19, " Ingave gereed              F10 ", ExtKey(key::F10)},
        {20, " NAW klantgegevens zien     F11 ", ExtKey(key::F11)},
        {21, " Kiezen                  CURSOR ", ExtKey(key::Up)},
        {22, nullptr, ExtKey(key::Down)},
        {23, nullptr, ExtKey(key::PgUp)},
        {24, nullptr, ExtKey(key::PgDn)},
        {25, " Veld leegmaken              F5 ", ExtKey(key::F5)},
        {26, " Invoer bevestigen        ENTER ", std::string(1, key::Enter)},
        {27, " Invoer bevestigen            J ", "J"},
        {28, " Speciale module          SPACE ", " "},
        {29, " Lege velden ingave           # ", "#"},
        {30, " Ingevulde velden ingave      * ", "*"},
        {31, " Ja in orde                   J ", "J"},
        {32, " Terug zonder opslag        END ", ExtKey(key::End)},
        {33, " Nieuwe record aanbrengen     N ", "N"},
        {34, " Verwijderen record           V ", "V"},
        {35, " In Write (Wordpad) openen    W ", "W"},
        {36, " Gegevens afdrukken           P ", "P"},
        {37, " E-mail sturen                E ", "E"},
        {38, " Werkstation wijzigen        F6 ", ExtKey(key::F6)},
        {39, " [6]                    per rol ", "6"},
        {41, " Status geactiveerde klanten F6 ", ExtKey(key::F6)},
        {42, " Terug naar hoofdmenu       F12 ", ExtKey(key::F12)},
        {43, " E-Mail adressen in Write     M ", "M"},
        {44, " Factuuradres op scherm       Z ", "Z"},
        {45, " Resultaat zien        Ctrl+F11 ", ExtKey(key::F11)},
    };
}

bool IsRule(const std::string& text) { return !text.empty() && text[0] == kRuleChar; }

void DrawLine(common::ScreenContext& ctx, const MouseMenuIo& io, int i, const std::string& text,
              int fg, int bg) {
    platform::SelectFont(io.lineFont);
    platform::SetColour(fg, bg);
    common::PrintCentredPixel(ctx, static_cast<float>(i + 2), text);
    platform::SelectFont(ctx.MainFont);
}

// Painting all lines in the normal colours is also how a highlight is removed.
void DrawAllLines(common::ScreenContext& ctx, const MouseMenuIo& io,
                  const std::vector<std::string>& texts, int n) {
    for (int i = 1; i <= n; ++i) DrawLine(ctx, io, i, texts[i], 7, 42);
}

}  // namespace

void InitMouseMenuTable(std::vector<std::string>& texts, std::vector<std::string>& keys) {
    // One element more than the highest item number, so that numbers index directly. An item
    // numbered above 50 would write past the end of both vectors.
    texts.assign(kMouseMenuTableSize + 1, std::string());
    keys.assign(kMouseMenuTableSize + 1, std::string());
    for (const Item& item : MasterItems()) {
        // Items without a text keep the empty string from the assign; a null pointer must not be
        // assigned to a std::string.
        if (item.text) texts[item.number] = item.text;
        keys[item.number] = item.key;
    }
    texts[kMouseMenuRuleItem] = std::string(34, kRuleChar);
}

void SetMouseMenuChoice(int n, std::span<const int16_t> picks,
                        const std::vector<std::string>& texts,
                        const std::vector<std::string>& keys, std::vector<std::string>& shownTexts,
                        std::vector<std::string>& shownKeys) {
    const std::size_t size = kMouseMenuTableSize + 1;
    // The shown lists grow but never shrink, and lines after the last one copied keep what an
    // earlier choice left there, so n has to travel with them.
    if (shownTexts.size() < size) shownTexts.resize(size);
    if (shownKeys.size() < size) shownKeys.resize(size);
    for (int i = 1; i <= n && i < static_cast<int>(size) && i < static_cast<int>(picks.size());
         ++i) {
        const int item = picks[i];
        // An item number outside the tables gives a line with no text and no key instead of a read
        // out of range.
        const bool known = item >= 0 && item < static_cast<int>(texts.size()) &&
                           item < static_cast<int>(keys.size());
        shownTexts[i] = known ? texts[item] : std::string();
        shownKeys[i] = known ? keys[item] : std::string();
    }
}

std::string ShowMouseMenu(common::ScreenContext& ctx, const std::vector<std::string>& shownTexts,
                          const std::vector<std::string>& shownKeys, int n,
                          const MouseMenuIo& io) {
    io.helpLine("Maak keuze. [Rechter]muisknop terug.");
    // With n = 10 the box spans rows 2 to 13 and the lines take rows 3 to 12.
    const int top = 1, bottom = top + n + 2;
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, top + 1, 25, bottom, 56);
    platform::SetColour(42, 42);
    common::DrawBoxEntry(ctx, top + 1, 25, bottom, 56);
    platform::SetColour(23);
    platform::SelectFont(io.titleFont);
    common::PrintCentredPixel(ctx, 2.2f, "Help en muismenu");
    platform::SelectFont(ctx.MainFont);
    DrawAllLines(ctx, io, shownTexts, n);

    std::string key;
    int lineBefore = 0;  // the line the pointer was on at the event before, 0 for none
    while (key.empty()) {
        common::KeyClickMouse m;
        if (io.readMouse(m)) {
            const bool onLine = m.column >= 25 && m.column <= 54 && m.row >= 3 && m.row <= n + 2;
            if (onLine) {
                const int i = m.row - 2;
                // Moving to another line repaints them all, which takes the highlight off the old
                // one; events on the same line skip this.
                if (i != lineBefore) DrawAllLines(ctx, io, shownTexts, n);
                lineBefore = i;
                if (!IsRule(shownTexts[i])) DrawLine(ctx, io, i, shownTexts[i], 15, 4);
                // A left press on a rule does nothing, while a right press there still closes the
                // menu. On an ordinary line the left button is looked at first, so a right press
                // in the same event is ignored.
                if (m.left && !IsRule(shownTexts[i])) {
                    int clicked = 0;
                    common::MouseClicked(ctx, clicked);
                    // A line whose key is empty leaves the loop running, so the menu stays open
                    // after a click on it.
                    if (clicked == 1) key = shownKeys[i];
                } else if (m.right) {
                    // "H" is the key that opens the menu, so OpenMouseMenuWith can take it as
                    // closed without a choice.
                    key = "H";
                    io.rightClicked();
                }
            } else {
                if (m.left || m.right) {
                    io.rightClicked();
                    key = "H";
                } else if (lineBefore != 0) {
                    // Repainted once as the pointer leaves the lines; setting lineBefore to 0
                    // keeps further events outside from repainting again.
                    DrawAllLines(ctx, io, shownTexts, n);
                }
                lineBefore = 0;
            }
        }
        // The keyboard is read only when the mouse gave no key, so a typed key cannot replace a
        // clicked one.
        if (key.empty()) key = platform::InKey();
        io.clocks();
    }
    // The button has to be up and waiting keys dropped before returning, or the rest of the click
    // or typing would reach the screen underneath.
    common::WaitButton1ReleaseIfDown(ctx);
    platform::DiscardKeys();
    return key;
}

void OpenMouseMenuWith(common::ScreenContext& ctx, int& done, std::string& key,
                       const std::vector<std::string>& shownTexts,
                       const std::vector<std::string>& shownKeys, int n, const MouseMenuIo& io) {
    done = 0;
    if (key != "H") return;
    // Saved before the popup draws and restored whatever the outcome, since ShowMouseMenu leaves
    // its box on the screen.
    platform::SavePage(kMouseMenuPage);
    const std::string chosen = ShowMouseMenu(ctx, shownTexts, shownKeys, n, io);
    platform::RestorePage(kMouseMenuPage);
    if (chosen == "H") return;
    key = chosen;
    done = 1;
}

}  // namespace qsoentry
