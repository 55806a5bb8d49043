// The key waits of the edit, deletion, time-graph and multiplier-list screens: a key, or a mouse
// event on one of a table of areas. An area may carry a label (drawn in 14 on 4 while the pointer
// is on it, in its own colours otherwise, at every mouse event), a key for a double click, keys
// for a wheel step, and keys for a held left or right button. When one event matches several
// areas, the later area's key wins (a wheel step on "PgDn" gives PgDn, not the panel's Enter).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/key_click_wait.h"
#include "processing/state.h"

namespace processing {

struct AreaSpot {
    int row = 0;
    int rowLast = 0;  // 0: one row
    int columnFirst = 0;
    int columnLast = 0;
    std::optional<common::CellLabel> label;  // normal look; the highlight is the text in 14 on 4
    platform::FontHandle labelFont = 0;      // 0: the cell font; else drawn as pixel text
    float labelRow = 0;                      // pixel text row (fractions allowed)
    std::string doubleClick;                 // key of a double click ("" none)
    std::string wheelDown, wheelUp;          // keys of a wheel step ("" none)
    std::string leftHeld, rightHeld;         // keys of a held button ("" none)
    bool Contains(int r, int c) const {
        const int last = rowLast ? rowLast : row;
        return r >= row && r <= last && c >= columnFirst && c <= columnLast;
    }
};

// The back arrow (a blank, code 17, a blank) at (row, column) in the given normal colours; a
// double click gives ESC.
AreaSpot BackArrowArea(int row, int column, int fg, int bg);

// Discards the keys typed before, then waits. A typed key comes back upper-cased in every byte
// (so Alt+F1 reads as Up); an area's key comes back as the table gives it. The colour heart is
// live when `heart` is set.
std::string WaitKeyOrAreas(ProcessingState& s, const std::vector<AreaSpot>& areas, bool heart = false);

}  // namespace processing
