// The editor's screens and operations. Each operation returns the re-entry point the browse goes
// on with; the browse has saved the screen in kPageSaved where the operation restores it.
#pragma once

#include <string>
#include <string_view>

#include "prefixindex/state.h"

namespace prefixindex {

// --- browse.cpp ---
void FirstStart(IndexEditorState& s);
void StartOver(IndexEditorState& s);
void DrawFrame(IndexEditorState& s);
void DrawPage(IndexEditorState& s);
// The key wait of the browse and what its key leads to.
Step BrowseKey(IndexEditorState& s);

// --- choice_menu.cpp ---
// The pop-up of the seven operations; the key of the chosen one, or "b" for none.
std::string EditChoiceMenu(IndexEditorState& s);

// --- edit_entry.cpp ---
// Changes the selected entry (change true) or adds a new one.
Step EditIndexEntry(IndexEditorState& s, bool change);

// --- search.cpp ---
Step SearchPrefixIndex(IndexEditorState& s);

// --- delete_entry.cpp ---
Step DeleteIndexEntry(IndexEditorState& s);

// --- lookup.cpp ---
// Returns when the call field is left or an exact-call entry was stored.
void LookupCallIndex(IndexEditorState& s);

// --- printout.cpp ---
Step PrintPrefixIndex(IndexEditorState& s);

// --- screen_text.cpp: small drawing helpers ---
void PrintAt(int row, int col, int fg, int bg, std::string_view text);
// A dialog's frame: a body-coloured box, a dark box inside it (one row in, two columns in on the
// left), a rule and a title centred in 14.
struct DialogFrame {
    int top, left, bottom, right;
    int innerRight;
    int ruleRow = 0, ruleColumn = 0, ruleLength = 0;  // no rule when 0
    int titleRow = 0;                                 // no title when 0
    std::string title;
};
void DrawDialog(IndexEditorState& s, const DialogFrame& d);
// A notice in the existing-key panel (rows 14-20): the text centred on row 17 in 14, then any
// key (the "J1" labels clickable) and the saved browse back.
void ShowKeyNotice(IndexEditorState& s, const std::string& text);
// Re-reads the index after a write.
void ReloadIndex(IndexEditorState& s);

}  // namespace prefixindex
