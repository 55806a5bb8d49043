/*
 * Keeps the list position and formats an entry as text. The moving functions change topEntry and
 * selectedRow and may leave them out of range; SettlePage must then run before the position is
 * used for drawing, as it corrects both and derives lastEntry. ListRowText and PrintLineText share
 * one layout and differ in the bar and the closing mark.
 */
#include "prefixindex/browse_model.h"

#include "common/boxes.h"
#include "common/record_text.h"

namespace prefixindex {

void SettlePage(BrowsePosition& p) {
    if (p.topEntry < 1) p.topEntry = 1;
    if (p.selectedRow < 0) p.selectedRow = 0;
    p.lastEntry = p.topEntry + kPageRows - 1;
    if (p.lastEntry > p.entryCount) {
        p.lastEntry = p.entryCount;
        // With 40 entries and topEntry 35, lastEntry becomes 40 and topEntry 25, so the last page
        // is full. selectedRow stays, so the selection moves to another entry.
        p.topEntry = p.entryCount - (kPageRows - 1);
        if (p.topEntry < 1) p.topEntry = 1;
    }
}

unsigned char ScrollMark(const BrowsePosition& p) {
    return common::ListScrollMark(p.topEntry, p.lastEntry, p.entryCount, kPageRows);
}

void MoveUp(BrowsePosition& p) {
    if (p.selectedRow > 0)
        --p.selectedRow;
    else
        --p.topEntry;
}

void MoveDown(BrowsePosition& p) {
    ++p.selectedRow;
    // In an empty list this gives -1, which SettlePage turns back into 0.
    if (p.selectedRow >= p.entryCount) p.selectedRow = p.entryCount - 1;
    if (p.selectedRow > kPageRows - 1) {
        p.selectedRow = kPageRows - 1;
        ++p.topEntry;
    }
}

// A step of 15 on a page of 16 keeps one entry in view: the last row becomes the first.
void PageDown(BrowsePosition& p) { p.topEntry += kPageRows - 1; }
void PageUp(BrowsePosition& p) { p.topEntry -= kPageRows - 1; }

namespace {

// The six shown fields at their widths with the separators between them; `bar` is the
// vertical line of the screen (179) or of the printout ("|").
std::string Joined(const common::IndexFields& f, char bar) {
    const std::string sep = std::string(" ") + bar + " ";
    return common::PadText(f[0], 13) + sep + common::PadText(f[1], 35) + sep +
           common::PadText(f[2], 3) + sep + common::PadText(f[3], 3) + bar + " " +
           common::PadText(f[5], 2) + sep + common::PadText(f[6], 2);
}

}  // namespace

std::string ListRowText(const common::IndexFields& f) { return Joined(f, '\xB3'); }

std::string PrintLineText(const common::IndexFields& f) { return Joined(f, '|') + " |"; }

}  // namespace prefixindex
