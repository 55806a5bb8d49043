// The province list's arithmetic and texts, without a screen: which records the eleven rows
// show, the scroll mark, the cursor moves, a list row and the printout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/code_list.h"

namespace provinces {

inline constexpr int32_t kListRows = 11;

struct ListPosition {
    int32_t firstShown = 1;  // record on the first list row (from 1)
    int32_t count = 0;       // records in the file, taken at every drawing
    int32_t lastShown = 0;   // record on the last occupied row
    int32_t cursorRow = 0;   // 0 .. 10
    int32_t Current() const { return firstShown + cursorRow; }
};

// The drawing's bounds: lastShown at most first + 10 and the count, the cursor on a shown row.
void SettleList(ListPosition& p);
// 18 (more both ways), 24 (at the end), 25 (at the start), 196 (everything shows).
unsigned char ListScrollMark(const ListPosition& p);
// Up: the cursor, then the window, one record up (never before record 1).
void CursorUp(ListPosition& p);
// Every other key: the cursor, then the window, one record down (once it scrolls, the window
// never ends after the last record).
void CursorDown(ListPosition& p);

// Three blanks, the code, two blanks, the 64-character text and a blank: 72 characters.
std::string ListRowText(const common::CodeListRecord& r);
// " De provincies ", every record as code, blank and text, then the form feed; CR LF lines.
std::string PrintoutText(const std::vector<common::CodeListRecord>& list);

}  // namespace provinces
