/*
 * Keeps the list's window and cursor within the records and builds its texts; cursor moves may
 * overshoot a short list until SettleList, run at each drawing, pulls them back.
 */
#include "provinces/list_model.h"

#include "common/boxes.h"
#include "common/record_text.h"
#include "platform/textfile.h"

namespace provinces {

void SettleList(ListPosition& p) {
    p.lastShown = p.firstShown + kListRows - 1;
    if (p.lastShown > p.count) p.lastShown = p.count;
    if (p.cursorRow > p.lastShown - p.firstShown) p.cursorRow = p.lastShown - p.firstShown;
    // An empty list gives lastShown 0 and a cursor of -1, raised here to 0; Current() is then 1,
    // beyond the count.
    if (p.cursorRow < 0) p.cursorRow = 0;
}

unsigned char ListScrollMark(const ListPosition& p) {
    return common::ListScrollMark(p.firstShown, p.lastShown, p.count, kListRows);
}

void CursorUp(ListPosition& p) {
    if (--p.cursorRow < 0) {
        p.cursorRow = 0;
        if (p.firstShown > 1) --p.firstShown;
    }
}

void CursorDown(ListPosition& p) {
    if (++p.cursorRow > kListRows - 1) {
        p.cursorRow = kListRows - 1;
        ++p.firstShown;
        // With 20 records and 10 to 20 showing, another step would end at 21, so firstShown
        // returns to 10.
        if (p.firstShown + kListRows - 1 > p.count) p.firstShown = p.count - (kListRows - 1);
    }
}

std::string ListRowText(const common::CodeListRecord& r) {
    return "   " + common::PadText(r.code, 2) + "  " + common::PadText(r.text, 64) + " ";
}

std::string PrintoutText(const std::vector<common::CodeListRecord>& list) {
    const std::string eol = platform::LineEnd;
    std::string out = eol + " De provincies " + eol + eol;
    for (const auto& r : list) out += common::PadText(r.code, 2) + " " + common::PadText(r.text, 64) + eol;
    return out + eol + "\f" + eol;
}

}  // namespace provinces
