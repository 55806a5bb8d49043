/*
 * Shows the QSO list page by page and turns a key or mouse event into a cursor move or an action
 * on the QSO under the cursor. BrowseStep is the way in: it redraws as much as the step asks for,
 * waits in BrowseKeys and returns the step to go on with. ProcessingState carries the position
 * between calls: top and last are entry numbers from 1, cursorRow counts from 0 within the page.
 * DrawRows also loads the cursor's QSO for display, but marking and choosing a multiplier read it
 * again with LoadCursorQso and store against that snapshot.
 */
#include "processing/browser.h"

#include <algorithm>

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/colour_preset.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "common/society_age.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "processing/action_menu.h"
#include "processing/browser_actions.h"
#include "processing/fonts.h"
#include "processing/lists.h"
#include "processing/lookups.h"
#include "processing/multiplier_chooser.h"
#include "processing/records.h"
#include "processing/waits.h"

namespace processing {

// Raises top to 1 if needed and derives last from it. ApplyBrowseMove relies on this for "+" and
// the digits, which can set top to 0 or less in a list shorter than a page.
void RecomputePage(BrowsePosition& p, int32_t count) {
    if (p.top < 1) p.top = 1;
    p.last = std::min<int32_t>(p.top + kBrowseRows - 1, count);
}

// Needs a last that belongs to the current top. With top 41 and last 45 the rows are 0 to 4, so a
// cursor on row 9 goes to 4. The negative test comes second because an empty page gives last - top
// = -1.
void ClampCursor(BrowsePosition& p) {
    if (p.cursorRow > p.last - p.top - 1) p.cursorRow = p.last - p.top;
    if (p.cursorRow < 0) p.cursorRow = 0;
}

// Changes the position only and draws nothing. Where top moves, last is recomputed before the
// cursor is clamped, since ClampCursor measures the page by it. "+" and "-" scroll the page under
// a cursor that keeps its row. The result is true even when nothing could move.
bool ApplyBrowseMove(BrowsePosition& p, int32_t count, const std::string& key) {
    // Is 0 or less when the list is shorter than a page, so a use of it needs a correction to 1
    // afterwards or a page known to be full.
    const int32_t lastTop = count - (kBrowseRows - 1);  // the top of the last full page
    const auto recompute = [&] { p.last = std::min<int32_t>(p.top + kBrowseRows - 1, count); };
    if (key == "+") {
        p.top = std::min(p.top + 1, lastTop);
        RecomputePage(p, count);
        return true;
    }
    if (key == "-") {
        p.top = std::max(p.top - 1, 1);
        RecomputePage(p, count);
        return true;
    }
    if (key.size() == 2 && key[0] == '\0') {
        switch (key[1]) {
            case platform::key::PgDn:
                // Starts after the last entry shown, then is pulled back so that the final page is
                // full; a short list ends at 1. The cursor keeps its row where that row exists.
                p.top = p.last + 1;
                if (p.top + kBrowseRows - 1 > count) p.top = lastTop;
                if (p.top < 1) p.top = 1;
                recompute();
                ClampCursor(p);
                return true;
            case platform::key::PgUp:
                p.top = std::max(p.top - 14, 1);
                recompute();
                ClampCursor(p);
                return true;
            case platform::key::Up:
                // The cursor moves within the page first; the page scrolls only when the cursor
                // was already on row 0, and stops at entry 1.
                if (--p.cursorRow < 0) {
                    p.cursorRow = 0;
                    p.top = std::max(p.top - 1, 1);
                    recompute();
                }
                ClampCursor(p);
                return true;
            case platform::key::End:
                // End and Home stay on the page shown and leave top alone. On a short page
                // ClampCursor brings this row back to the last entry.
                p.cursorRow = 14;
                ClampCursor(p);
                return true;
            case platform::key::Home:
                p.cursorRow = 0;
                ClampCursor(p);
                return true;
            default:
                break;
        }
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
        const int64_t d = key[0] - '0';
        // The digits spread over the list in ninths: 1 goes to the first entry, and with 900
        // entries 5 gives 4 * 900 / 9 + 1 = 401. The product is made in 64 bits so that a long
        // list cannot overflow it. A start too close to the end becomes the last full page.
        p.top = static_cast<int32_t>((d - 1) * count / 9) + 1;
        if (p.top + kBrowseRows - 1 > count) p.top = lastTop;
        RecomputePage(p, count);
        ClampCursor(p);
        return true;
    }
    // Down and every other key.
    if (++p.cursorRow > kBrowseRows - 1) {
        // Reached only from the last row of a full page, so the list has at least kBrowseRows
        // entries and lastTop is 1 or more. That is why no correction of top follows here.
        p.cursorRow = kBrowseRows - 1;
        p.top = std::min(p.top + 1, lastTop);
        recompute();
    }
    ClampCursor(p);
    return true;
}

// Reads the QSO under the cursor afresh as the base for a conditional write. Entries count from 1:
// top 41 with cursor row 3 is entry 44, at index 43. The result is false when the entry lies
// outside the list, or when the log is no longer the file the list was made from, since its record
// numbers might then mean other QSOs. Nothing is taken into the state in that case.
bool LoadCursorQso(ProcessingState& s) {
    const int32_t entry = s.browse.top + s.browse.cursorRow;
    if (entry < 1 || entry > static_cast<int32_t>(s.list.entries.size())) return false;
    const int32_t number = s.list.entries[static_cast<size_t>(entry - 1)].recordNumber;
    common::QsoFile::Snapshot snap = s.qsoFile.ReadForUpdate(number);
    if (!snap.file.SameFile(s.list.file)) return false;
    s.cursorSnapshot = snap;
    s.qsoRecordNumber = number;
    TakeQsoRecord(s, snap.record);
    FormatQsoFieldsProcessing(s);
    return true;
}

// Where a failed load or write ends. After the refresh the file's identity decides: if it is still
// the list's file, the page is shown again with fresh records; otherwise the list's record numbers
// no longer apply and the main screen takes over.
Step ShowChangedMeanwhile(ProcessingState& s) {
    common::ShowHelpLine(s.ctx, " QSO is intussen door een ander werkstation gewijzigd. Niets opgeslagen. ");
    platform::PauseForKey(3);
    s.qsoFile.Refresh();
    if (!s.qsoFile.Identity().SameFile(s.list.file)) return Step::MainScreen;
    return Step::BrowsePage;
}

// --- Rows and the info panel ------------------------------------------------------------------

std::string QsoRowText(ProcessingState& s, const common::QsoRecord& q, bool lookUpZone) {
    // The row is put together from fixed byte positions, and DrawRows cuts it at 14 and 20 to
    // colour the parts: a blank and 13 record bytes fill 0-13, the separator and the time fill
    // 14-19. A changed width here needs changed cuts there.
    const std::string b(q.Bytes());
    const char sep = '\xB3';
    const int band = BandValue(q);
    std::string row = " " + b.substr(0, 13) + sep + b.substr(14, 2) + ":" + b.substr(16, 2);
    row += sep + b.substr(18, 7) + sep + b.substr(25, 6) + sep + b.substr(32, 6);
    // No separator is added on either side, so the band text itself has to supply what stands
    // between its neighbours.
    row += s.bandColumnBoxTexts[static_cast<size_t>(band)];
    row += b[38] == 'C' ? 'C' : 'S';
    row += sep;
    // Two blanks keep the later columns in place when no zone is looked up.
    row += lookUpZone ? LookupZoneOfCall(s, q) : std::string("  ");
    row += sep + MultiplierColumn(s, q) + sep;
    const char ws = b[31];
    row += ws >= '1' && ws <= '9' ? ws : ' ';
    row += std::string(" ") + sep;
    return row;
}

namespace {

const std::string kEsc(1, '\x1B');

// Draws the fixed part of the panel and the counts, so CountListBands must have run before.
// ShowQsoInfo writes the values of the cursor's QSO into it each time the rows are drawn.
void DrawQsoInfoPanel(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(1);
    platform::SetColour(0, 8);
    common::DrawBoxHalo(ctx, 19, 5, 23, 76);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 19, 5, 23, 76);
    platform::SetColour(3, 0);
    platform::SelectFont(ExtraFont(s, kFontLibSmallPlus2));
    for (int i = 0; i < 3; ++i) common::PrintAtCell(ctx, static_cast<float>(20 + i), 7, s.fieldHeadTexts[static_cast<size_t>(10 + i)] + ":");
    for (int i = 0; i < 2; ++i) common::PrintAtCell(ctx, static_cast<float>(20 + i), 33, s.fieldHeadTexts[static_cast<size_t>(13 + i)] + ":");
    for (int i = 0; i < 2; ++i) common::PrintAtCell(ctx, static_cast<float>(20 + i), 58, s.fieldHeadTexts[static_cast<size_t>(15 + i)] + ":");
    common::PrintAtCell(ctx, 22, 33, " Zone :");
    platform::SelectFont(ctx.LabelFont);
    platform::SetColour(10);
    common::PrintAtCell(ctx, 23.1f, 6, "Band:");
    platform::SetColour(3);
    const std::pair<int, const char*> labels[] = {{11, "160:"}, {21, "80:"}, {31, "40:"}, {41, "20:"},
                                                  {51, "15:"},  {61, "10:"}, {70, "Mp:"}};
    for (const auto& [col, text] : labels) common::PrintAtCell(ctx, 23.1f, static_cast<float>(col), text);
    platform::SetColour(10);
    // Pairs of a slot in listBandCounts and a screen column, in the order of the labels above:
    // slot 6 stands after "160:", slot 8 after "80:". Slot 3 is not a band here but the number of
    // QSOs with a multiplier, after "Mp:".
    const std::pair<int, int> counts[] = {{6, 14}, {8, 23}, {4, 33}, {2, 43}, {5, 53}, {1, 63}, {3, 72}};
    for (const auto& [index, col] : counts)
        common::PrintAtCell(ctx, 23.1f, static_cast<float>(col), platform::Str(s.listBandCounts[static_cast<size_t>(index)]));
    platform::SelectFont(ctx.MainFont);
}

// Shows what the state holds, so the QSO must have been taken and its fields formatted first, as
// DrawRows does.
void ShowQsoInfo(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    const common::QsoFields& f = s.qsoFields;
    platform::SetColour(23, 0);
    platform::SelectFont(ctx.CallLineFont);
    // Centred text of a shorter name would leave the ends of a longer one standing, so the line is
    // blanked first.
    common::PrintCentredPixel(ctx, 19.1f, std::string(40, ' '));
    common::PrintCentredPixel(ctx, 19.1f, " " + s.countryInfo[1] + " ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(11, 0);
    platform::Locate(20, 14);
    // The blank after CW wipes the last letter of an SSB shown before.
    platform::Print(f[10] == "C" ? "CW " : "SSB");
    platform::Locate(21, 14);
    platform::Print(f[9] + " m");
    platform::SetColour(14);
    platform::Locate(22, 13);
    platform::Print(" " + f[1]);
    platform::SetColour(28, 0);
    platform::Locate(20, 40);
    platform::Print(f[4]);
    platform::Locate(21, 40);
    platform::Print(f[5]);
    platform::Locate(20, 65);
    platform::Print(f[3]);
    platform::Locate(21, 65);
    platform::Print(f[6]);
    platform::Locate(22, 40);
    platform::Print(std::string(18, ' '));
    // Without an info record the line stays blank, so the zones of the previous QSO do not remain.
    if (s.infoRecord) {
        platform::Locate(22, 40);
        platform::Print(s.infoRecord->Continent() + " " + s.infoRecord->CqZone() + " " + s.infoRecord->ItuZone());
    }
    platform::SetColour(13, 0);
    platform::Locate(22, 64);
    platform::Print(s.qsoRecordBuffer.Multiplier() != 0 ? " Multiplier " : std::string(12, ' '));
    platform::SetColour(23, 1);
    platform::SelectFont(ctx.CallLineFont);
    common::PrintCentredPixel(ctx, 24.05f, s.callBanner);
    platform::SelectFont(ctx.MainFont);
}

// The counting pass: the list's QSOs per band and those with a multiplier field, as the log is.
void CountListBands(ProcessingState& s) {
    s.listBandCounts.fill(0);
    // One view serves the whole pass, so the entries are counted from the same reading of the log.
    const common::QsoFile::View view = s.qsoFile.ReadView();
    for (const common::SortRecord& e : s.list.entries) {
        // A record number outside the view is counted in slot 0, which the panel does not print,
        // and the index below stays within the records.
        if (e.recordNumber < 1 || e.recordNumber > static_cast<int32_t>(view.records.size())) {
            ++s.listBandCounts[0];
            continue;
        }
        const common::QsoRecord& q = view.records[static_cast<size_t>(e.recordNumber - 1)];
        ++s.listBandCounts[static_cast<size_t>(BandValue(q))];
        // Such a QSO counts twice, once in its band and once here.
        if (q.Multiplier() != 0) ++s.listBandCounts[3];
    }
}

// BrowseQsoList's full entry: the screen, the band counts of the list, the info panel.
void BrowseFullEntry(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawStandardFrames(ctx);
    platform::SetColour(1, 1);
    common::DrawBoxEntry(ctx, 2, 1, 24, 80);
    common::DrawLogo(ctx, "Ormixlogo.png", 68, 3, 7, 8);
    common::DrawLogo(ctx, "Ormixkl.png", 67, 13, 10, 3);
    common::ShowSocietyAge(ctx, 17.2f, 70);
    CountListBands(s);
    // Only the row is reset. top is kept, so the step that led here decides which page appears.
    s.browse.cursorRow = 0;
    DrawQsoInfoPanel(s);
}

void DrawHeading(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    static const char* const kHeadings[] = {"Zn", "CQ", "IT", "WA"};
    // A step outside 0-3 falls back to "Zn" instead of reading past the four headings.
    s.zoneHeading = kHeadings[s.zoneLabelStep >= 0 && s.zoneLabelStep <= 3 ? s.zoneLabelStep : 0];
    common::ShowHelpLine(ctx, "[SPACE]Keuze [W]ijzigen  [F1]Call zoeken [Q]Merken [Z]ones [TAB]info [ESC]Menu");
    platform::SetColour(28, 1);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 2.5f, " " + s.contest.ContestTitle + " ");
    platform::SelectFont(ctx.LabelFont);
    platform::SetColour(9, 1);
    common::PrintAtCell(ctx, 4, 3.1f,
                        "  Call        Tijd  Rstr    Rsts  Datum               Band       M " + s.zoneHeading + "  Mp  W");
    platform::SetColour(5, 8);
    common::DrawBoxHalo(ctx, 6, 2, 23, 80);
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 6, 2, 23, 80);
    platform::SelectFont(ctx.MainFont);
}

// Besides drawing the entries from top to last, this puts the cursor's QSO into the state and
// fills the info panel. BrowseStep has already turned away an empty list and clamped the cursor,
// so one of the rows drawn is the cursor's.
void DrawRows(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    BrowsePosition& p = s.browse;
    const int32_t count = static_cast<int32_t>(s.list.entries.size());
    std::string arrow(1, '\x12');
    // The second test wins over this one: when the whole list fits on one page both are true, and
    // the sign for top 1 is shown.
    if (p.last == count) arrow = "\x18";
    if (p.top == 1) arrow = "\x19";
    platform::SetColour(23, 0);
    platform::SelectFont(ctx.FlagFont);
    common::PrintAtCell(ctx, 19.1f, 6, arrow + platform::Str(p.top + p.cursorRow) + "   ");
    platform::SetColour(3, 1);
    platform::SelectFont(ctx.LabelFont);
    common::PrintAtCell(ctx, 3, 2, "Records :" + platform::Str(count));
    for (int32_t entry = p.top; entry <= p.last; ++entry) {
        const int32_t number = s.list.entries[static_cast<size_t>(entry - 1)].recordNumber;
        const common::QsoRecord q = s.qsoFile.Read(number);
        const bool cursor = entry - p.top == p.cursorRow;
        const std::string row = QsoRowText(s, q, s.browseViewMode == 0);
        if (cursor) {
            s.qsoRecordNumber = number;
            TakeQsoRecord(s, q);
            FormatQsoFieldsProcessing(s);
            s.cursorCall = q.Get(common::QsoField::Call);
            // In this mode QsoRowText looks up no zone, so the country is looked up here, for the
            // cursor's row alone.
            if (s.browseViewMode == 1) LookupCountry(s, common::TrimTrailingBlanks(s.cursorCall));
            platform::SelectFont(ctx.MainFont);
            ShowQsoInfo(s);
            // ShowQsoInfo ends with the main font selected; the remaining rows need the list's
            // font again.
            platform::SelectFont(ctx.LabelFont);
        }
        const int line = static_cast<int>(entry - p.top) + 6;
        platform::Locate(line, 2);
        platform::SetColour(cursor || q.Bytes()[38] != 'C' ? 14 : 15, cursor ? 4 : 5);
        platform::Print(row.substr(0, 14));
        platform::SetColour(cursor ? 15 : 11);
        platform::Print(row.substr(14, 6));
        platform::SetColour(cursor ? 15 : 6);
        platform::Print(row.substr(20));
    }
    if (p.last - p.top < kBrowseRows - 1) {
        platform::SetColour(8, 5);
        platform::Locate(static_cast<int>(p.last - p.top) + 7, 2);
        platform::Print(std::string(79, '\xC4'));
    }
    platform::SelectFont(ctx.MainFont);
}

// Switches byte 30 of the record between blank and 'q'. The change is made in a copy of the
// snapshot's bytes and stored against that snapshot, so a record changed elsewhere in the meantime
// is reported and not overwritten.
Step MarkCursorQso(ProcessingState& s) {
    if (!LoadCursorQso(s)) return ShowChangedMeanwhile(s);
    std::string bytes(s.cursorSnapshot.record.Bytes());
    char& mark = bytes[30];
    if (mark != ' ' && mark != 'q') {
        // A serial's last digit stands there: Cabrillo and ADIF carry it, so it is never overwritten.
        common::ShowHelpLine(s.ctx, " QSO niet gemerkt: het 6e teken van Rsts is in gebruik. ");
        platform::PauseForKey(3);
        return Step::BrowsePage;
    }
    mark = mark == 'q' ? ' ' : 'q';
    if (s.qsoFile.WriteIfUnchanged(s.cursorSnapshot, common::QsoRecord::FromBytes(bytes)) !=
        common::QsoFile::WriteResult::Written)
        return ShowChangedMeanwhile(s);
    return Step::BrowsePage;
}

}  // namespace

void RedrawListCounts(ProcessingState& s) {
    // The counting has to come first, because the panel prints the counts as it is drawn.
    CountListBands(s);
    DrawQsoInfoPanel(s);
}

namespace {

Step ChooseCursorMultiplier(ProcessingState& s) {
    // Loaded before the chooser opens, so a change made elsewhere while it is on the screen is
    // found when the result is stored.
    if (!LoadCursorQso(s)) return ShowChangedMeanwhile(s);
    const std::optional<int16_t> chosen = ChooseQsoMultiplier(s);
    platform::RestorePage(3);
    if (!chosen) return Step::BrowseRows;
    s.qsoFields[11] = MultiplierText(*chosen);
    // Starts as a full copy of the snapshot, so the multiplier is the only field set differently.
    common::QsoRecord after = s.cursorSnapshot.record;
    after.SetMultiplier(*chosen);
    if (s.qsoFile.WriteIfUnchanged(s.cursorSnapshot, after) != common::QsoFile::WriteResult::Written)
        return ShowChangedMeanwhile(s);
    // The new value can change the number after "Mp:", so the list is counted again.
    RedrawListCounts(s);
    return Step::BrowseRows;
}

void OpenHelpPdf(ProcessingState& s) {
    platform::SavePage(1);
    common::ShowHelpLine(s.ctx, "[Moment] geduld");
    common::HandOffFile(s.ctx, s.programFolder + "\\doc\\QUAM informatie.pdf");
    platform::Pause(2);
    platform::RestorePage(1);
}

bool Ext(const std::string& key, int code) { return key.size() == 2 && key[0] == '\0' && key[1] == code; }

// The key loop: a key, a label of the help line or the frame, or the list under the pointer.
std::string WaitBrowseKey(ProcessingState& s, bool& rowClicked) {
    common::ScreenContext& ctx = s.ctx;
    using common::CellLabel;
    common::KeyClickVariant v = ProcessingLoopWait(ctx, common::PassOrder::KeyClockMouse);
    v.spots.push_back(ColourSwitchHotspot(ctx));
    const std::string arrow = std::string(" ") + '\x11' + " ";
    v.spots.push_back(common::LabelSpot(2, 74, 76, CellLabel{2, 74, arrow, 14, 4}, {CellLabel{2, 74, arrow, 4, 1}}, kEsc));
    v.spots.push_back(common::LabelSpot(24, 69, 71, CellLabel{24, 69, arrow, 14, 4}, {CellLabel{24, 69, arrow, 8, 1}}, kEsc));
    const auto label = [](int col, const std::string& text, const std::string& key) {
        // The last column follows from the text: "SPACE" at column 9 covers 9 to 13. The help line
        // in DrawHeading and these columns must be changed together.
        return common::LabelSpot(25, col, col + static_cast<int>(text.size()) - 1, CellLabel{25, col, text, 14, 4},
                                 {CellLabel{25, col, text, 14, 0}}, key);
    };
    v.spots.push_back(label(44, "Q", "Q"));
    v.spots.push_back(label(9, "SPACE", " "));
    v.spots.push_back(label(52, "Z", "Z"));
    v.spots.push_back(label(20, "W", "W"));
    v.spots.push_back(label(30, "F1", platform::ExtKey(platform::key::F1)));
    v.spots.push_back(label(58, "TAB", "\t"));
    const auto bar = [&ctx](int row, int first, int last, int code) {
        common::HotSpot h;
        h.row = row;
        h.columnFirst = first;
        h.columnLast = last;
        h.doubleClick = false;
        // The code is captured by value because it is a parameter that is gone once this helper
        // returns; ctx outlives the wait.
        h.onPointer = [&ctx, code](const common::KeyClickMouse& m) -> std::optional<std::string> {
            if (!m.left) return std::nullopt;
            common::WaitMouseIdle(ctx);
            return platform::ExtKey(code);
        };
        return h;
    };
    v.spots.push_back(bar(4, 3, 69, platform::key::PgUp));
    v.spots.push_back(bar(19, 3, 78, platform::key::PgDn));

    // The list area counts in cells of the list's own font.
    platform::SelectFont(ctx.LabelFont);
    int32_t cellW = 1, cellH = 1;
    common::GetCellMetrics(ctx, cellW, cellH);
    platform::SelectFont(ctx.MainFont);
    v.hotspots = [&, cellW, cellH](const common::KeyClickMouse& m) -> std::optional<std::string> {
        // From pixels to cells counted from 1: with cells 16 high, y 100 gives 100 / 16 + 1 = 7,
        // the second list line, as the first is 6. The max keeps a cell size of 0 from dividing by
        // zero.
        const int row = platform::MouseY() / std::max(cellH, 1) + 1;
        const int col = platform::MouseX() / std::max(cellW, 1) + 1;
        if (col < 3 || col > 78) return std::nullopt;
        // A click on the row that already has the cursor acts as ENTER and opens the menu. A press
        // that is not reported as a click goes on to the selection below.
        if (row == s.browse.cursorRow + 6 && m.left) {
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            if (clicked) return std::string("\r");
        }
        if (row < 5 || row > 23) return std::nullopt;
        if (m.wheel != 0) {
            common::DrainMouseFast(ctx);
            return platform::ExtKey(m.wheel > 0 ? platform::key::Down : platform::key::Up);
        }
        if (m.left) {
            common::WaitMouseIdle(ctx);
            // Row 5 gives -1, and a row under the last entry gives too high a value; BrowseStep
            // clamps both before it draws.
            s.browse.cursorRow = row - 6;
            // The empty key ends the wait, and this flag tells BrowseKeys that a row was chosen.
            rowClicked = true;
            return std::string();
        }
        return std::nullopt;
    };
    return common::WaitKeyOrClick(ctx, v).key;
}

// BrowseKeyDispatch: what a key (or the action chosen in the pop-up) does.
Step Dispatch(ProcessingState& s, std::string key) {
    const int32_t count = static_cast<int32_t>(s.list.entries.size());
    // Cleared first, so that a code left from an earlier menu cannot start an action for this key.
    s.actionCode = 0;
    if (key == "\r" || key == " ") {
        s.actionCode = EditActionMenu(s);
        // EditActionMenu leaves its box on the screen; its copy in page 3 must be put back before
        // page 3 is saved again below.
        platform::RestorePage(3);
        switch (s.actionCode) {
            case 0:
            case 20: return Step::BrowsePage;
            // Codes 8 and 10 are turned into the keys they stand for and follow the same path as
            // those keys.
            case 8: key = kEsc; break;
            case 10: key = platform::ExtKey(platform::key::F1); break;
            // With an empty key none of the key tests below match, so the code alone picks the
            // action.
            default: key.clear(); break;
        }
    }
    const int a = s.actionCode;
    if (Ext(key, platform::key::F9)) {
        common::CycleColourScheme(s.ctx);
        return Step::BrowseRows;
    }
    // Taken after the menu is gone, so page 3 holds the plain browser; ChooseCursorMultiplier puts
    // page 3 back after its chooser.
    platform::SavePage(3);
    if (key == "Z") {
        s.browseViewMode = 0;
        // From step 0 the presses give CQ, IT and WA with zone kinds 1, 2 and 0. The next press
        // reaches 4, which returns to step 0 and switches the zone lookup off by view mode 1; the
        // press after that switches it on again.
        ++s.zoneLabelStep;
        s.zoneKind = s.zoneLabelStep >= 3 ? 0 : s.zoneLabelStep;
        if (s.zoneLabelStep == 4) {
            s.browseViewMode = 1;
            s.zoneLabelStep = 0;
        }
        return Step::BrowseHeading;
    }
    if (key == "L" || key == "M" || a == 7) return BrowseMultiplierList(s);
    if (key == "V" || a == 3) return BrowseDeleteQso(s);
    if (key == "E" || a == 6) {
        platform::SavePage(6);
        return BrowseLabelFile(s);
    }
    if (key == kEsc) {
        s.selectionCaption.clear();
        platform::SavePage(5);
        // Leaving goes back to the selection if the list came from an active one, else to the main
        // screen.
        return s.selectionActive == 1 ? Step::Selection : Step::MainScreen;
    }
    if (key == "Q" || a == 4) return MarkCursorQso(s);
    if (key == "\t" || key == "I" || key == "H") {
        OpenHelpPdf(s);
        return Step::BrowseRows;
    }
    if (Ext(key, platform::key::F12) || key == "W" || a == 1) return BrowseEditQso(s);
    if (Ext(key, platform::key::F7) || a == 2) return ChooseCursorMultiplier(s);
    if (Ext(key, platform::key::F1)) return Step::CallSearch;
    if (Ext(key, platform::key::F10) || a == 5) {
        // Set here too, so that the print action finds the same code whether it came from F10 or
        // from the menu.
        s.actionCode = 5;
        return BrowsePrintSelection(s);
    }
    // What is left is a move, and a key unknown there counts as Down. A new command key must
    // therefore be handled above this line.
    ApplyBrowseMove(s.browse, count, key);
    const bool pageKey = key == "+" || key == "-" || (key.size() == 1 && key[0] >= '1' && key[0] <= '9');
    // These keys redraw the heading as well; for the other moves the rows are enough, as
    // ApplyBrowseMove has already brought last up to date.
    return pageKey ? Step::BrowsePage : Step::BrowseRows;
}

}  // namespace

Step BrowseKeys(ProcessingState& s) {
    bool rowClicked = false;
    const std::string key = WaitBrowseKey(s, rowClicked);
    // Must come before Dispatch: the empty key of a row click would count as Down there and move
    // the cursor one row too far.
    if (rowClicked) return Step::BrowseRows;
    return Dispatch(s, key);
}

// The steps nest through the fall-through, so the order of the cases matters: the full entry
// includes the page, the page includes the heading, and any other step draws the rows only.
Step BrowseStep(ProcessingState& s, Step step) {
    const int32_t count = static_cast<int32_t>(s.list.entries.size());
    // Without entries there is no QSO for the cursor, so this is tested before anything is drawn.
    if (count == 0) return Step::MainScreen;
    switch (step) {
        case Step::BrowseFull:
            BrowseFullEntry(s);
            [[fallthrough]];
        case Step::BrowsePage:
            RecomputePage(s.browse, count);
            [[fallthrough]];
        case Step::BrowseHeading:
            DrawHeading(s);
            [[fallthrough]];
        default:
            break;
    }
    // Needed for every step: a row click, "+" and "-" leave the cursor row unchecked.
    ClampCursor(s.browse);
    DrawRows(s);
    return BrowseKeys(s);
}

}  // namespace processing
