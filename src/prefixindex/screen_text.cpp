/*
 * Draws the editor's coloured texts, framed dialogs and key notices, and re-reads the index into
 * the shared state.
 */
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/key_click_wait.h"
#include "platform/screen.h"
#include "prefixindex/screens.h"

namespace prefixindex {

void PrintAt(int row, int col, int fg, int bg, std::string_view text) {
    platform::SetColour(fg, bg);
    platform::Locate(row, col);
    platform::Print(text);
}

// The outer box comes first because the dark one is drawn on top of it. For the notice below,
// outer rows 14-20 give inner rows 15-19.
void DrawDialog(IndexEditorState& s, const DialogFrame& d) {
    platform::SetColour(5, 5);
    common::DrawBoxSingleLine(s.ctx, d.top, d.left, d.bottom, d.right);
    platform::SetColour(8, 0);
    common::DrawBoxSingleLine(s.ctx, d.top + 1, d.left + 2, d.bottom - 1, d.innerRight);
    if (d.ruleLength > 0) {
        platform::Locate(d.ruleRow, d.ruleColumn);
        platform::Print(std::string(static_cast<size_t>(d.ruleLength), '\xC4'));
    }
    if (d.titleRow > 0) {
        platform::SetColour(14);
        common::PrintCentred(s.ctx, static_cast<float>(d.titleRow), d.title);
    }
}

void ShowKeyNotice(IndexEditorState& s, const std::string& text) {
    DrawDialog(s, {14, 12, 20, 69, 68, 0, 0, 0, 17, text});
    std::string key = "J1";
    common::WaitKeyOrClickIndex(s.ctx, key);
    platform::RestorePage(kPageSaved);
}

// Replaces only s.index; s.keys keeps the old list until something else rebuilds it.
void ReloadIndex(IndexEditorState& s) { s.index = common::PrefixIndex::Load(); }

}  // namespace prefixindex
