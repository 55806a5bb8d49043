// The search: the list narrowed to the entries whose key or info text holds a typed text.
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "platform/screen.h"
#include "prefixindex/index_ops.h"
#include "prefixindex/screens.h"

namespace prefixindex {

Step SearchPrefixIndex(IndexEditorState& s) {
    for (;;) {
        // Each repeat has put this page back first, so the copy never contains the dialog itself.
        platform::SavePage(kPageSaved);
        common::ShowHelpLine(s.ctx,
                             "[F1]Zoeken op index/info. [ENTER]Allen. Toets zoeknaam [ESC]menu");
        DrawDialog(s, {14, 12, 22, 69, 67, 17, 16, 50, 16,
                       std::string(" Naar ") + (s.searchInInfo ? "info" : "index") + " zoeken "});
        PrintAt(19, 28, 7, 0, " Zoeken naar ");

        std::string text;
        int code = 2;
        platform::Locate(19, 41);
        common::EditFieldIndex(s.ctx, 12, code, 1, text, 15, 0);
        if (code == 59) {
            // Swaps 0 and 1. The text typed so far is dropped, since it is declared anew in each
            // round.
            s.searchInInfo = 1 - s.searchInInfo;
            platform::RestorePage(kPageSaved);
            continue;
        }
        if (code != 0) return Step::StartOver;

        // Searches the whole index, not the hits of an earlier search. The list is replaced and
        // written even when nothing is found; leaving the field afterwards returns StartOver,
        // which rebuilds it.
        s.keys = SearchHits(s.index, text, s.searchInInfo == 1);
        common::SortPrefixKeys(s.keys);
        common::WritePrefixKeyList(s.keys);
        if (!s.keys.empty()) {
            // topEntry counts from 1 and selectedRow from 0, so this selects the first hit.
            s.pos.topEntry = 1;
            s.pos.selectedRow = 0;
            s.pos.entryCount = static_cast<int32_t>(s.keys.size());
            return Step::FrameRedraw;
        }
        PrintAt(19, 41, 4, 7, " Niet gevonden ");
        common::ShowHelpLine(s.ctx, " [ESC]Terug ");
        std::string key = "NG";
        common::WaitKeyOrClickIndex(s.ctx, key);
        platform::RestorePage(kPageSaved);
    }
}

}  // namespace prefixindex
