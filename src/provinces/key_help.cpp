// The key help panel " Toetsfuncties ".
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "platform/screen.h"
#include "provinces/screens.h"

namespace provinces {

// Paints over the list and does not put it back: ListKey saves the page before the call and
// restores it afterwards.
void ShowProvinceKeyHelp(ProvinceEditorState& s) {
    common::ShowHelpLine(s.ctx, "[Elke toets] terug");
    common::PaintBodyArea(s.ctx);
    platform::SetColour(8, 0);
    common::DrawBoxSingleLine(s.ctx, 6, 4, 18, 77);
    platform::Locate(8, 6);
    platform::PrintLine(Rule(70));
    platform::SetColour(14);
    common::PrintCentred(s.ctx, 7, " Toetsfuncties ");
    platform::SetColour(7);
    // There is no word processor here: printing goes through the text viewer.
    const char* lines[] = {"[SPACE/ENTER] ..... Bewerkingskeuze              ",
                           "[N] ..... Nieuw record maken ",
                           "[W] ..... Record wijzigen    ",
                           "[V] ..... Record verwijderen ",
                           "[A] ..... Afdruk via viewer  ",
                           "[ESC] ..... Terug hoofdmenu        "};
    // Fills rows 10 to 15. The bound is written out, so it must change together with the number of
    // lines.
    for (int i = 0; i < 6; ++i) common::PrintCentred(s.ctx, static_cast<float>(10 + i), lines[i]);
    std::string key = "INFO";
    // The key only closes the panel. It stays in this local string and is not carried out as a
    // list command, so pressing V here deletes nothing.
    common::WaitKeyOrClickProvince(s.ctx, key);
}

}  // namespace provinces
