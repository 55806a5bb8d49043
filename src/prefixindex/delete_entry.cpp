// Deleting the selected entry: the delete panel, the final question, and the index rewritten
// without that record.
#include <string>

#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/message_panel.h"
#include "common/record_rewrite.h"
#include "common/record_text.h"
#include "platform/screen.h"
#include "prefixindex/index_ops.h"
#include "prefixindex/screens.h"

namespace prefixindex {

// Shows the entry, refuses if it is the last default entry, asks for confirmation and then removes
// the record from the file. Each way out after the panel is drawn, except the deletion itself,
// restores the page saved here.
Step DeleteIndexEntry(IndexEditorState& s) {
    platform::SavePage(kPageDelete);
    const common::PrefixEntry* entry = EntryAt(s.index, s.keys, s.pos.SelectedEntry());
    if (!entry) return Step::PageRedraw;
    // The record number in the index, not the place in the key list: the two differ, and the
    // deletion needs the former.
    const int32_t record = entry->record;
    const std::string key = entry->Key();
    const std::string info = entry->Country();

    common::DrawMessagePanelDelete(s.ctx);
    platform::SetColour(14, 0);
    common::PrintCentred(s.ctx, 12, " Index " + key + " verwijderen ");
    PrintAt(17, 27, 3, 0, info);

    // The last entry "0" stays: the look-ups fall back on it.
    if (IsLastDefaultEntry(s.index, record)) {
        platform::SetColour(12, 0);
        common::PrintCentred(s.ctx, 19, " Standaardindex 0: niet te verwijderen ");
        common::ShowHelpLine(s.ctx, "[Elke toets] terug");
        std::string any;
        common::WaitKeyOrClickIndex(s.ctx, any);
        platform::RestorePage(kPageDelete);
        return Step::PageRedraw;
    }

    platform::SetColour(12);
    common::PrintCentred(s.ctx, 19, " Definitief verwijderen? [J]a");
    common::ShowHelpLine(s.ctx, "Toets [J] voor definitief verwijderen. [ESC]Terug");
    std::string answer = "VERW";
    common::WaitKeyOrClickIndex(s.ctx, answer);
    // Only "J" deletes; any other key, or a click that brings another key string, counts as no.
    if (answer != "J") {
        platform::RestorePage(kPageDelete);
        return Step::PageRedraw;
    }
    platform::SetColour(15, 0);
    common::PrintCentred(s.ctx, 18, " " + info + " wordt verwijderd! ");
    common::DeleteRecordByRewrite(common::PrefixIndexFile, common::PrefixIndexRecordLength, record);
    // s.index and s.keys still hold the deleted record, and the records after it have moved up one
    // number in the file. Both must be loaded again before they are used, which StartOver does.
    return Step::StartOver;
}

}  // namespace prefixindex
