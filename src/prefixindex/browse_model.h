// The browse list's arithmetic and texts, without a screen: which entries a page shows, the
// scroll mark, how the moving keys change the page and the selection, and the row and print
// line of one entry.
#pragma once

#include <cstdint>
#include <string>

#include "common/prefix_index.h"

namespace prefixindex {

inline constexpr int32_t kPageRows = 16;

struct BrowsePosition {
    int32_t entryCount = 0;   // entries in the key list
    int32_t topEntry = 1;     // key-list entry on the first list row (from 1)
    int32_t selectedRow = 0;  // 0..15 below topEntry
    int32_t lastEntry = 0;    // key-list entry on the last list row drawn
    // The selected key-list entry.
    int32_t SelectedEntry() const { return topEntry + selectedRow; }
};

// The page bounds of a redraw: top at least 1, a full page whenever the list is longer than one,
// lastEntry the smaller of top + 15 and the count.
void SettlePage(BrowsePosition& p);
// The mark on the list's bottom frame for a settled page: 18 (more both ways), 24 (at the end),
// 25 (at the start), 196 (everything shows).
unsigned char ScrollMark(const BrowsePosition& p);

// Up: the selection moves up, on the top row the list scrolls (at the first entry: nothing).
void MoveUp(BrowsePosition& p);
// Every key the list does not know: the selection moves down, never past the last entry; on the
// bottom row the list scrolls.
void MoveDown(BrowsePosition& p);
void PageDown(BrowsePosition& p);
void PageUp(BrowsePosition& p);

// The entry as a list row (72 characters, the fields at full width, separated by vertical lines)
// and as a printout line (74 characters).
std::string ListRowText(const common::IndexFields& f);
std::string PrintLineText(const common::IndexFields& f);

}  // namespace prefixindex
