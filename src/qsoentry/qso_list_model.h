// The QSO list window's rules without the screen: twenty entries to a page, the highlighted line,
// what each key does to the page, the scroll mark, and the text and colours of one list line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qso_record.h"

namespace qsoentry {

// Where entry n of the list comes from.
enum class ListSourceKind {
    SearchIndex,  // record n of temp\Inputdat.tmp
    BandList,     // record n of temp\listrec.tmp
    AllQsos,      // QSO n itself
};

inline constexpr int32_t kListLines = 20;

// The page: `top` is the entry on the first line, `cursor` the highlighted line below it (0..19),
// `bottom` the entry on the last line shown.
struct ListPage {
    int32_t count = 0;
    int32_t top = 1;
    int32_t cursor = 0;
    int32_t bottom = 0;
};

// The page stage's limits: top at least 1, bottom top + 19 at most the count.
void LimitListPage(ListPage& p);
// The lines stage's limit: the highlight on a line shown.
void LimitListCursor(ListPage& p);

// How much of the window a key redraws, from the whole window down to the lines only.
enum class ListRedraw { Window, Header, Page, Lines };

// What a key asks of the window.
enum class ListAction {
    Redraw,        // draw again from `redraw` on
    ChoicePopup,   // the box " Bewerkingskeuze "
    ColourSwitch,  // the first screen colour steps, then the lines
    SearchMenu,    // back to the search-kind menu
    Edit,          // edit the highlighted QSO
    Leave,         // ESC or F7
    Toggle,        // F1: the band list and all QSOs swap
};
struct ListKeyResult {
    ListAction action = ListAction::Redraw;
    ListRedraw redraw = ListRedraw::Lines;
};

// One key of the list (as the key wait hands it back, upper-cased). `pointerRow` is the row of
// the pointer in list-font cells for "WZ". `fromColourKey` skips the tests before F9 (the keys
// the choice popup hands on). The page changes in place.
ListKeyResult ListKey(ListPage& p, const std::string& key, int pointerRow, bool bandRestorePending,
                      bool allOrChoice, bool fromColourKey = false);

// The character of the scroll mark: 18 (both ways), 24 at the end, 25 on the first page or a
// list shorter than a page.
char ListScrollMark(const ListPage& p);
// The list-grid row of the end line, 0 when the page is full.
int ListEndLineRow(const ListPage& p);

// One run of a list line in one foreground colour.
struct ListRun {
    std::string text;
    int fg;
};
// The line of one QSO (80 characters when its band code has a band strip): call, time, reports,
// date, band strip, mode, record number (its last four digits), workstation, multiplier mark;
// its runs in the normal or the highlighted colours. The background is 6, highlighted 4.
std::vector<ListRun> ListLineRuns(const common::QsoRecord& qso, int32_t recordNumber,
                                  const std::array<std::string, 11>& bandGridRows,
                                  bool highlighted);

}  // namespace qsoentry
