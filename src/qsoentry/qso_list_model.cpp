/*
 * Works out what part of the QSO list is shown and what a key does to it, as plain calculation on
 * a ListPage with no screen or file access. ListKey may leave top and cursor out of range;
 * LimitListPage and then LimitListCursor bring them back before drawing, the second relying on the
 * bottom that the first sets. ListLineRuns turns one record into coloured pieces of text for the
 * caller to print in order.
 */
#include "qsoentry/qso_list_model.h"

#include "platform/keys.h"
#include "platform/numtext.h"

namespace qsoentry {

namespace {

const std::string kBar = "\xB3";

bool IsExt(const std::string& key, int code) { return key == platform::ExtKey(code); }

}  // namespace

// An empty list comes out as top 1 and bottom 0, so a loop from top to bottom does nothing.
void LimitListPage(ListPage& p) {
    if (p.top < 1) p.top = 1;
    p.bottom = p.top + (kListLines - 1);
    if (p.bottom > p.count) p.bottom = p.count;
}

// The floor at 0 has to come last: an empty list has bottom - top = -1, which the first test would
// otherwise leave in the cursor.
void LimitListCursor(ListPage& p) {
    if (p.cursor > p.bottom - p.top) p.cursor = p.bottom - p.top;
    if (p.cursor < 0) p.cursor = 0;
}

ListKeyResult ListKey(ListPage& p, const std::string& key, int pointerRow, bool bandRestorePending,
                      bool allOrChoice, bool fromColourKey) {
    using platform::key::End;
    using platform::key::F1;
    using platform::key::F3;
    using platform::key::F7;
    using platform::key::F9;
    using platform::key::F12;
    using platform::key::Home;
    using platform::key::PgDn;
    using platform::key::PgUp;
    using platform::key::Up;
    const ListKeyResult lines{ListAction::Redraw, ListRedraw::Lines};
    const ListKeyResult page{ListAction::Redraw, ListRedraw::Page};
    if (!fromColourKey) {
        if (key == "WZ") {
            // Row 7 holds the first list line. A click outside the lines gives a value off the
            // page, which LimitListCursor corrects at the next drawing.
            const int line = pointerRow - 7;
            if (line != p.cursor) {
                p.cursor = line;
                return lines;
            }
            return {ListAction::ChoicePopup, ListRedraw::Header};
        }
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
            const int64_t d = key[0] - '0';
            // Digits jump by ninths: with 90 entries, 5 gives 4 * 90 / 9 + 1 = 41. The 64-bit d
            // keeps the product from overflowing on a long list.
            p.top = static_cast<int32_t>((d - 1) * p.count / 9 + 1);
            // With 90 entries, 9 gives 81, which is past 71, so top becomes 72: 19 entries with
            // the end line below them.
            if (p.top > p.count - (kListLines - 1)) p.top = p.count - (kListLines - 2);
            return page;
        }
        if (key == "\r") return {ListAction::ChoicePopup, ListRedraw::Header};
    }
    if (IsExt(key, F9)) return {ListAction::ColourSwitch, ListRedraw::Lines};
    if (IsExt(key, PgDn)) {
        p.top = p.bottom + 1;
        // With 50 entries and bottom 40, top 41 would run past the end, so it becomes 31 and the
        // last page stays full.
        if (p.top + (kListLines - 1) > p.count) p.top = p.count - (kListLines - 1);
        return page;
    }
    if (IsExt(key, PgUp)) {
        p.top -= kListLines + 1;
        return page;
    }
    if (IsExt(key, Up) || key == "-") {
        if (--p.cursor >= 0) return lines;
        p.cursor = 0;
        --p.top;
        return page;
    }
    // Refused here, F3 runs on to the last lines and moves the highlight like Down; so does F1
    // without allOrChoice.
    if (IsExt(key, F3) && !bandRestorePending) return {ListAction::SearchMenu, ListRedraw::Window};
    if (IsExt(key, F12) || key == "W") return {ListAction::Edit, ListRedraw::Lines};
    if (IsExt(key, Home)) {
        p.cursor = 0;
        return lines;
    }
    if (IsExt(key, End)) {
        p.cursor = kListLines - 1;
        return lines;
    }
    if ((!key.empty() && key[0] == '\x1B') || IsExt(key, F7)) return {ListAction::Leave, ListRedraw::Window};
    if (IsExt(key, F1) && allOrChoice) return {ListAction::Toggle, ListRedraw::Window};
    // Down, the wheel towards the user and every other key.
    if (++p.cursor <= kListLines - 1) return lines;
    p.cursor = kListLines - 1;
    ++p.top;
    if (p.top > p.count - kListLines) p.top = p.count - (kListLines - 1);
    return page;
}

char ListScrollMark(const ListPage& p) {
    // The later test wins, so a list that fits on one page gets 25 although its end is in view.
    char mark = 18;
    if (p.bottom == p.count) mark = 24;
    if (p.top == 1 || p.bottom < kListLines) mark = 25;
    return mark;
}

int ListEndLineRow(const ListPage& p) {
    // The last entry stands on row bottom - top + 7. A page of 19 entries gives 18 + 8 = 26, an
    // empty list 7.
    return p.bottom - p.top < kListLines - 1 ? p.bottom - p.top + 8 : 0;
}

std::vector<ListRun> ListLineRuns(const common::QsoRecord& qso, int32_t recordNumber,
                                  const std::array<std::string, 11>& bandGridRows,
                                  bool highlighted) {
    using common::QsoField;
    const std::string_view raw = qso.Bytes();
    const bool cw = raw[38] == 'C';
    const int callFg = highlighted ? 14 : (cw ? 15 : 14);
    const int barFg = highlighted ? 11 : 7;
    const int timeFg = highlighted ? 15 : 11;

    const std::string time = qso.Get(QsoField::Time);
    const double band = platform::Val(std::string(1, raw[13]));
    std::string strip;
    // Keeps the index within the eleven strips; a code with another value leaves the strip out and
    // the line shorter.
    if (band >= 0 && band <= 10 && band == static_cast<int>(band))
        strip = bandGridRows[static_cast<size_t>(band)];
    // The blanks guarantee four characters to cut: 7 becomes "   7", 12345 becomes "2345".
    std::string number = "     " + platform::Str(recordNumber);
    number = number.substr(number.size() - 4);
    const std::string workstation = qso.Get(QsoField::Workstation);

    std::string rest = kBar + qso.Get(QsoField::Received) + kBar + qso.Get(QsoField::Sent) + kBar +
                       qso.Get(QsoField::Date) + strip + (cw ? "C" : "S") + kBar + number + kBar +
                       (workstation == "-" ? std::string(" ") : workstation) + kBar +
                       (qso.Multiplier() > 0 ? "\xF9" : " ") + " " + kBar;
    return {{" " + qso.Get(QsoField::Call), callFg},
            {" " + kBar, barFg},
            {time.substr(0, 2) + ":" + time.substr(2, 2), timeFg},
            {rest, barFg}};
}

}  // namespace qsoentry
