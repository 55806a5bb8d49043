// Everything the prefix index editor keeps while it runs: the screen context, the index as read
// at the last start-over or write, the key list the browse pages through, and the browse state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/prefix_index.h"
#include "common/screen_context.h"
#include "prefixindex/browse_model.h"

namespace prefixindex {

// Where the step loop goes next. Every operation ends in one of the three re-entry points.
enum class Step {
    FirstStart,   // once per run: window, palette, font
    StartOver,    // working state reset, index read, key list rebuilt, list from the top
    FrameRedraw,  // list box, heads and count text, then the page
    PageRedraw,   // the page, the help line and the panel, then the key wait and dispatch
    End,          // the main menu starts
};

// The screen pages the editor keeps copies in.
inline constexpr int kPageDelete = 1;  // the browse behind the delete panel
inline constexpr int kPageSaved = 2;   // the browse behind a menu or dialog
inline constexpr int kPageInput = 3;   // the input row behind its confirmation

struct IndexEditorState {
    common::ScreenContext ctx{common::Program::INDEXEN};

    common::PrefixIndex index;                   // Indexfle.ini as read last
    std::vector<common::PrefixKeyRecord> keys;   // the key list: all entries or a search's hits

    BrowsePosition pos;
    std::string keyText;     // what the key wait returned last
    std::string dateText;    // "Za 14 Feb 2026.Wk 07", made at each start-over
    int searchInInfo = 0;    // the search looks in the key (0) or the info text (1)
};

}  // namespace prefixindex
