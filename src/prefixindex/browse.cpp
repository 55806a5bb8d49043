// The browse: first start, start-over, frame and page of the list, and the key dispatch.
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/screen_fonts.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "prefixindex/index_ops.h"
#include "prefixindex/screens.h"

namespace prefixindex {

namespace {

const std::string kHelp =
    "[ENTER]Bewerkingskeuze [W]ijzig [V]ervallen [N]ieuw [F1]Zoek [C]all   [A]fdruk";
const std::string kRule(1, '\xC4');

// Compares a key string with the extended key's string from platform::ExtKey, so arrow, page and
// function keys can be tested beside plain ones such as "W".
bool Is(const std::string& key, int extendedCode) { return key == platform::ExtKey(extendedCode); }

}  // namespace

// The palette, font and title are set while the window is hidden, so it first appears with all
// three in place.
void FirstStart(IndexEditorState& s) {
    platform::HideWindow();
    common::SetEgaStartPalette(common::colour_files::IndexEditor);
    common::SetupScreenFontSingle(s.ctx);
    platform::SetWindowTitle("QUAM programma Q3TRLX Index editor");
    platform::ShowWindow();
}

// Resets the whole editing state and reads the index again; no position, key list or pending click
// from before survives. The screen header is redrawn between the clearing and the load.
void StartOver(IndexEditorState& s) {
    s.index = {};
    s.keys.clear();
    s.pos = {};
    s.keyText.clear();
    s.dateText.clear();
    s.searchInInfo = 0;
    s.ctx.ClickedListRow = 0;
    // A colour file that is missing or cannot be read leaves the body colour as it is.
    common::ApplyEgaColourSchemeFile(common::colour_files::IndexEditor);

    PrintAt(1, 1, 7, 0, std::string(80, ' '));
    float dayOfYear = 0;
    common::FormatDutchDateWeek(s.ctx, s.dateText, dayOfYear);
    PrintAt(1, 2, 7, 0, s.dateText);
    platform::SetColour(2);
    common::PrintCentred(s.ctx, 1, "Prefix index editor");
    common::PaintBodyArea(s.ctx);

    s.index = common::PrefixIndex::Load();
    // The key list names entries by their record number in s.index, so the two must be rebuilt
    // together and in this order. An old list beside a new index would point at other records.
    s.keys = common::BuildPrefixKeyList(s.index);
    s.pos.topEntry = 1;
    // lastEntry is still 0 at this point; it gets its value from SettlePage in the next DrawPage.
    s.pos.entryCount = static_cast<int32_t>(s.keys.size());
}

// The box comes first because the column heads on row 3 and the count on row 20 are written over
// its border.
void DrawFrame(IndexEditorState& s) {
    platform::SetColour(8, 0);
    common::DrawBoxSingleLine(s.ctx, 3, 4, 20, 78);
    platform::SetColour(14);
    for (auto [col, head] : {std::pair{8, " Index "}, std::pair{33, " Info tekst "},
                             std::pair{58, " Hoek "}, std::pair{64, " WAC  CQz ITU "}}) {
        platform::Locate(3, col);
        platform::Print(head);
    }
    platform::SetColour(8);
    common::PrintCentred(s.ctx, 20, " Inhoud" + platform::Str(s.pos.entryCount) + " records ");
}

void DrawPage(IndexEditorState& s) {
    BrowsePosition& p = s.pos;
    // Must come before anything is drawn: the moving keys may leave topEntry outside the list, and
    // lastEntry is only valid after this call.
    SettlePage(p);
    // After settling, this holds only for a list shorter than a page. With 3 entries, after is 3 -
    // 1 + 5 = 7: the entries fill rows 4 to 6, the rule goes on row 7 and rows 8 to 19 are
    // blanked. An empty list puts the rule on row 4.
    if (p.topEntry + kPageRows - 1 > p.lastEntry) {
        const int after = p.lastEntry - p.topEntry + 5;
        std::string rule;
        for (int i = 0; i < 73; ++i) rule += kRule;
        PrintAt(after, 5, 8, 0, rule);
        for (int row = after + 1; row <= 19; ++row) PrintAt(row, 5, 0, 0, std::string(72, ' '));
    }
    common::ShowHelpLine(s.ctx, kHelp);
    const unsigned char mark = ScrollMark(p);

    for (int32_t e = p.topEntry; e <= p.lastEntry; ++e) {
        const common::PrefixEntry* entry = EntryAt(s.index, s.keys, e);
        // An entry that EntryAt cannot resolve is drawn with default fields, so the row keeps its
        // place in the list.
        const common::IndexFields fields = entry ? entry->fields : common::IndexFields{};
        platform::SetColour(7, 0);
        // The selected entry is shown twice: in the box on rows 21 to 23, and highlighted in the
        // list by the colour set last here.
        if (e - p.topEntry == p.selectedRow) {
            platform::SetColour(8, 0);
            common::DrawBoxSingleLine(s.ctx, 21, 4, 23, 78);
            PrintAt(22, 5, 7, 0, ListRowText(fields));
            platform::SetColour(4, 7);
        }
        platform::Locate(e - p.topEntry + 4, 5);
        platform::Print(ListRowText(fields));
        PrintAt(20, 8, 8, 0,
                std::string(1, static_cast<char>(mark)) + kRule +
                    platform::Str(p.SelectedEntry()) + " " + kRule + kRule + kRule);
    }
}

// Waits for one key or click, turns clicks and menu choices into ordinary keys, then carries the
// key out. Whatever no branch recognises ends at MoveDown, and the click and menu code above rely
// on that. The returned Step tells the caller whether to redraw, start over or stop.
Step BrowseKey(IndexEditorState& s) {
    s.keyText = "B1";
    common::WaitKeyOrClickIndex(s.ctx, s.keyText);
    // A reference, so a key replaced below, for instance by the menu's answer, is also what stays
    // in s.keyText.
    std::string& key = s.keyText;
    BrowsePosition& p = s.pos;
    int16_t& clicked = s.ctx.ClickedListRow;

    if (clicked > 0 && key == "KS" && p.selectedRow == clicked - 1) {
        clicked = 0;
        key = "\r";  // a double click on the selected row opens the menu
    }
    if (clicked > 0) {
        // Any other click selects the row: one above it here, the step down below does the rest.
        p.selectedRow = clicked - 2;
        clicked = 0;
    }
    if (key == " " || key == "\r" || key == "\x1B") {
        platform::SavePage(kPageSaved);
        // The menu answers with the same key strings the list knows, so its choice runs through
        // the tests below as if typed. Only "E" and "b" are handled here.
        key = EditChoiceMenu(s);
        if (key == "E") return Step::End;
        // "b" means back without a choice. It matches no test below and ends at MoveDown, so this
        // step up cancels that step down and the selection stays put.
        if (key == "b") --p.selectedRow;
        platform::RestorePage(kPageSaved);
    }
    if (key == "XX") return Step::End;
    if (Is(key, platform::key::Up)) {
        MoveUp(p);
        return Step::PageRedraw;
    }
    if (Is(key, platform::key::PgDn)) {
        PageDown(p);
        return Step::PageRedraw;
    }
    if (Is(key, platform::key::PgUp)) {
        PageUp(p);
        return Step::PageRedraw;
    }
    // A change and a deletion need a selected entry; an empty list has none.
    if (key == "W") {
        if (p.entryCount == 0) return Step::PageRedraw;
        // EditIndexEntry restores kPageSaved when it is left, so the page has to be saved before
        // the call, here and for "N".
        platform::SavePage(kPageSaved);
        return EditIndexEntry(s, true);
    }
    if (key == "V") {
        if (p.entryCount == 0) return Step::PageRedraw;
        return DeleteIndexEntry(s);
    }
    if (Is(key, platform::key::F1)) return SearchPrefixIndex(s);
    if (key == "N") {
        platform::SavePage(kPageSaved);
        return EditIndexEntry(s, false);
    }
    if (key == "C") {
        platform::SavePage(kPageSaved);
        LookupCallIndex(s);
        // LookupCallIndex returns with its dialog still on the screen; putting the list back is
        // done here.
        platform::RestorePage(kPageSaved);
        return Step::PageRedraw;
    }
    if (key == "A") return PrintPrefixIndex(s);
    MoveDown(p);
    return Step::PageRedraw;
}

}  // namespace prefixindex
