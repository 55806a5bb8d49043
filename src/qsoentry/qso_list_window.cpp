/*
 * Runs the QSO list window as a loop of draw, wait for a key, and act. The page lives in
 * EntryState; PageOf copies it out for the rules in ListKey and Keep writes the result back. Each
 * key names the stage to redraw from, and the stages after it follow, down to ShowListLines, which
 * reads the records again on each pass. ListRecordNumber translates a list position into a QSO
 * number for the three list sources. QsoRecordBuffer and QsoFields are shared with the rest of the
 * program and are overwritten by each line drawn.
 */
#include "qsoentry/qso_list_window.h"

#include <algorithm>
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/logo.h"
#include "common/qso_file.h"
#include "common/record_text.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"
#include "platform/screen.h"
#include "qsoentry/band_list.h"
#include "qsoentry/dx_info.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/qso_edit.h"
#include "qsoentry/qso_fields.h"
#include "qsoentry/qso_list_model.h"
#include "qsoentry/qso_search.h"

namespace qsoentry {

namespace {

// These two page slots must differ from each other and from slot 3, which holds the screen to be
// put back when the window is left.
constexpr int kEditPage = 13;
constexpr int kPopupPage = 17;

// The values stand in the member order of ListPage: count, top, cursor, bottom. Reordering that
// struct would silently mix them up.
ListPage PageOf(const EntryState& s) { return {s.ListCount, s.ListTop, s.ListCursor, s.ListBottom}; }

// The count is not written back, since neither ListKey nor the limits change it.
void Keep(EntryState& s, const ListPage& p) {
    s.ListTop = p.top;
    s.ListCursor = p.cursor;
    s.ListBottom = p.bottom;
}

// The file whose identity the list's record numbers depend on; QsoListWindowEntry checks it before
// an edit.
const platform::FileIdentity& ListFileOf(const EntryState& s) {
    return s.ListSource == ListSourceKind::BandList ? s.BandListFile : s.ListFile;
}

// Draws only the frame and the fixed labels. ShowQsoDetail fills in the values beside them, so the
// label columns here and the value columns there must be changed together.
void DrawDetailFrame(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(0, 8);
    common::DrawBoxHalo(ctx, 19, 5, 23, 76);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 19, 5, 23, 76);
    Select(s, FontMonoSmall);
    platform::SetColour(3, 0);
    auto label = [&](float row, float column, int word) {
        common::PrintAtCell(ctx, row, column, s.EntryTexts[static_cast<size_t>(word)] + ":");
    };
    label(20, 7, 10);
    label(21, 7, 11);
    label(22, 7, 12);
    label(20, 33, 13);
    label(21, 33, 14);
    common::PrintAtCell(ctx, 22, 33, " Zone :");
    label(20, 58, 15);
    label(21, 58, 16);
    SelectScreenFont(s);
}

void DrawWindow(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawStandardFrames(ctx);
    platform::SetColour(1, 1);
    common::DrawBoxEntry(ctx, 2, 1, 19, 80);
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 4, 1, 24, 80);
    common::DrawLogo(ctx, "Ormixlogo.png", 67, 3, 7, 8);
    // The second picture is optional, and the society's age is shown only together with it.
    if (platform::FileExists("Ormixkl.png")) {
        common::DrawLogo(ctx, "Ormixkl.png", 63, 12, 14, 4);
        common::ShowSocietyAge(ctx, 17.5f, 68);
    }
    DrawDetailFrame(s);
}

void DrawHeader(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    Select(s, FontBold);
    platform::SetColour(7, 5);
    common::PrintAtCell(ctx, 4, 3,
                        "   Call       Tijd  Rstr    Rsts   Datum              Band        M  Nr  W Mp");
    platform::SetColour(6, 8);
    common::DrawBoxHalo(ctx, 7, 2, 26, 81);
    platform::SetColour(6, 6);
    common::DrawBoxEntry(ctx, 7, 2, 26, 81);
    SelectScreenFont(s);
    common::ShowHelpLineEntry(ctx, "[W]ijzigen " + s.BackHelpText);
}

// Runs for every stage but Lines. The limits are applied here because keys such as PgUp can leave
// top below 1.
void PageStage(EntryState& s) {
    ListPage p = PageOf(s);
    LimitListPage(p);
    Keep(s, p);
    if (s.ListAllOrChoice == 1) {
        platform::SetColour(14, 0);
        platform::Locate(25, 51);
        platform::Print("F1");
        platform::SetColour(7, 0);
        platform::Print("Alle/keuze");
    }
    // The later assignment wins: the band list title replaces the multiplier title, which replaces
    // the default or the one set by the search.
    if (s.SearchTitle.empty()) s.SearchTitle = "Alle qso's";
    if (s.SearchMode == kSearchMultipliers) s.SearchTitle = " Multiplier ";
    if (s.ListSource == ListSourceKind::BandList)
        s.SearchTitle = "Band: " + s.QsoFields[2] + " m. Mode: " + s.CurrentModeText;
    std::string title = s.SearchTitle;
    // For a title of blanks only, the search returns npos; the min turns that into the full
    // length, so the title becomes empty.
    title.erase(0, std::min(title.size(), title.find_first_not_of(' ')));
    platform::SetColour(14, 1);
    Select(s, FontMonoPlus2);
    common::PrintCentredPixel(s.ctx, 2.5f, " " + title + " ");
    SelectScreenFont(s);
}

// Needs QsoFields already passed through FormatQsoFields, which supplies f[9], and DxInfoFields
// filled for the same call, so ShowListLines does both first.
void ShowQsoDetail(EntryState& s, const common::QsoRecord& q) {
    common::ScreenContext& ctx = s.ctx;
    common::QsoFields& f = s.QsoFields;
    auto value = [](int row, int column, int fg, const std::string& text) {
        platform::SetColour(fg, 0);
        platform::Locate(row, column);
        platform::Print(text);
    };
    SelectScreenFont(s);
    value(20, 14, 11, f[10] == "C" ? "CW " : "SSB");
    value(21, 14, 11, f[9] + " m");
    value(22, 13, 14, " " + f[1]);
    value(20, 40, 28, f[4]);
    value(21, 40, 28, f[5]);
    value(22, 40, 28, "    " + s.DxInfoFields[3] + " " + s.DxInfoFields[5] + " " + s.DxInfoFields[6]);
    value(20, 65, 28, f[3]);
    value(21, 65, 28, f[6]);
    // The blanks are as wide as the word with its spaces, twelve characters, so they wipe the mark
    // of the QSO lit before.
    value(22, 64, 13, q.Multiplier() != 0 ? " Multiplier " : std::string(12, ' '));
    platform::SetColour(23, 5);
    Select(s, FontMonoMinus2);
    common::PrintCentredPixel(ctx, 24.05f, s.StationCallText);
    SelectScreenFont(s);
}

}  // namespace

void ShowListLines(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    ListPage p = PageOf(s);
    // Limited again because a redraw from the Lines stage skips PageStage, and a key may just have
    // moved the cursor off the page.
    LimitListPage(p);
    LimitListCursor(p);
    Keep(s, p);
    Select(s, FontBold);
    platform::SetColour(23, 0);
    // The trailing blanks wipe leftover digits when the position gets shorter, as from 100 to 99.
    common::PrintAtCell(ctx, 19.2f, 7, platform::Str(s.ListTop + s.ListCursor) + "   ");
    common::PrintAtCell(ctx, 19.1f, 6, std::string(1, ListScrollMark(p)));
    platform::SetColour(3, 1);
    platform::Locate(4, 4);
    platform::Print("Records:");
    platform::SetColour(11, 1);
    platform::Print(platform::Str(s.ListCount) + " ");

    for (int32_t entry = s.ListTop; entry <= s.ListBottom; ++entry) {
        // `entry` is the place in the list and `number` the record in the QSO file; they are equal
        // only when the list shows all QSOs or happens to match the file.
        const int32_t number = ListRecordNumber(s, entry);
        common::ReadQsoRecord(s.QsoFile, number, s.QsoRecordBuffer, s.QsoFields);
        FormatQsoFields(s.QsoFields);
        const bool lit = entry == s.ListTop + s.ListCursor;
        // The details must be drawn inside the loop, while the buffer and fields hold the lit QSO;
        // after the loop they hold the last one of the page.
        if (lit) {
            s.DxLookupCall = s.QsoFields[1];
            LookupDxInfoEntry(s);
            ShowQsoDetail(s, s.QsoRecordBuffer);
            platform::SetColour(23, 0);
            Select(s, FontDejaSmall);
            // Forty blanks first, so that a shorter name does not leave the ends of a longer one
            // standing.
            common::PrintCentredPixel(ctx, 19.2f, std::string(40, ' '));
            common::PrintCentredPixel(
                ctx, 19.2f, " " + common::TrimTrailingBlanks(s.DxInfoFields[1]) + " ");
        }
        // Selected again for every line, because drawing the lit QSO's details switches to other
        // fonts.
        Select(s, FontBold);
        platform::Locate(entry - s.ListTop + 7, 2);
        // The position is set once per line; each run prints on from where the previous one ended,
        // with only the colour changing.
        for (const ListRun& run : ListLineRuns(s.QsoRecordBuffer, number, s.BandGridRows, lit)) {
            platform::SetColour(run.fg, lit ? 4 : 6);
            platform::Print(run.text);
        }
    }
    if (const int row = ListEndLineRow(p); row != 0) {
        Select(s, FontBold);
        platform::SetColour(8, 6);
        platform::Locate(row, 2);
        platform::Print(std::string(80, '\xC4'));
    }
    SelectScreenFont(s);
    if (s.ListAllOrChoice == 1)
        PrepareMouseMenu(s, {16, 40, 5, 40, 15});
    else
        PrepareMouseMenu(s, {5, 40, 15});
}

namespace {

// " Bewerkingskeuze ": the key chosen there.
std::string ChoicePopup(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(kPopupPage);
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 7, 20, 15, 61);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 7, 20, 15, 61);
    platform::SetColour(8);
    platform::Locate(9, 22);
    platform::Print(std::string(38, '\xC4'));
    platform::SetColour(14);
    common::PrintCentred(ctx, 8, "Bewerkingskeuze");
    s.EditChoiceLines[1] = " Alle/keuze ......... F1  ";
    s.EditChoiceLines[2] = " Wijzigen ........... W   ";
    s.EditChoiceLines[3] = " Terug .............. ESC ";
    Select(s, FontMonoSmall);
    platform::SetColour(7, 0);
    common::PrintCentredPixel(ctx, 11, s.EditChoiceLines[1]);
    common::PrintCentredPixel(ctx, 12, s.EditChoiceLines[2]);
    platform::SetColour(12, 0);
    common::PrintCentredPixel(ctx, 13, s.EditChoiceLines[3]);
    SelectScreenFont(s);
    // The word goes into the wait as the name of the waiting place and comes back as the key
    // pressed; the list loop does the same with "LISTEN".
    s.KeyWaitWord = "BKEUS";
    WaitKeyOrClickEntry(s, s.KeyWaitWord);
    platform::RestorePage(kPopupPage);
    return s.KeyWaitWord;
}

// From the band list it goes to all QSOs, from either other source to the band list. The cursor is
// kept, and ShowListLines fits it to the new page.
void Toggle(EntryState& s) {
    s.RestartRequest = 1;
    if (s.ListSource == ListSourceKind::BandList) {
        s.ListCount = s.QsoFile.Count();
        // Records which QSO file this list belongs to, for the check before an edit.
        s.ListFile = s.QsoFile.Identity();
        s.ListSource = ListSourceKind::AllQsos;
        // An empty title makes PageStage fall back on its default.
        s.SearchTitle.clear();
    } else {
        s.ListCount = platform::RecordCountOfPath(kBandListFile, kBandListRecordLength);
        s.ListSource = ListSourceKind::BandList;
        // From here on leaving the window leads to the entry screen instead of the search menu,
        // and F3 no longer opens that menu.
        s.BandRestorePending = 1;
    }
    // Opens on the last page: 50 entries give top 31, and fewer than 20 give top 1.
    s.ListTop = std::max<int32_t>(s.ListCount - 19, 1);
}

}  // namespace

// The two index sources are looked up per call, so the search index must still be open while its
// list is shown.
int32_t ListRecordNumber(EntryState& s, int32_t entry) {
    switch (s.ListSource) {
        case ListSourceKind::SearchIndex: return SearchIndexRecordNumber(entry);
        case ListSourceKind::BandList: return BandListRecordNumber(entry);
        case ListSourceKind::AllQsos: break;
    }
    return entry;
}

Step QsoListWindowEntry(EntryState& s) {
    ListRedraw stage = ListRedraw::Window;
    for (;;) {
        // The comparisons depend on the order of ListRedraw: a stage runs when the requested one
        // is the same or comes earlier.
        if (stage == ListRedraw::Window) DrawWindow(s);
        if (stage <= ListRedraw::Header) DrawHeader(s);
        if (stage <= ListRedraw::Page) PageStage(s);
        ShowListLines(s);
        s.KeyWaitWord = "LISTEN";
        WaitKeyOrClickEntry(s, s.KeyWaitWord);
        // Copied, because ChoicePopup uses KeyWaitWord for its own wait.
        std::string key = s.KeyWaitWord;
        ListPage p = PageOf(s);
        ListKeyResult r = ListKey(p, key, s.MouseState.Row, s.BandRestorePending == 1,
                                  s.ListAllOrChoice == 1);
        if (r.action == ListAction::ChoicePopup) {
            key = ChoicePopup(s);
            // Any other key just closes the popup. Skipping Keep loses nothing, since a key that
            // opens the popup leaves the page as it was.
            if (key != "W" && key != platform::ExtKey(platform::key::F1) && key != "\x1B") {
                stage = ListRedraw::Header;
                continue;
            }
            // The last argument skips the click, digit and Enter tests, so this second call cannot
            // ask for the popup again.
            r = ListKey(p, key, s.MouseState.Row, s.BandRestorePending == 1,
                        s.ListAllOrChoice == 1, true);
        }
        // Must come before the switch: Toggle sets a new ListTop, which a later Keep would
        // overwrite with the old page.
        Keep(s, p);
        stage = r.redraw;
        switch (r.action) {
            case ListAction::Redraw:
            case ListAction::ChoicePopup: break;
            case ListAction::ColourSwitch:
                s.ColourSchemeSelector = 0;
                CycleColourSchemeEntry(s);
                break;
            case ListAction::SearchMenu:
                platform::RestorePage(3);
                return Step::SearchQsos;
            case ListAction::Leave:
                platform::RestorePage(3);
                if (s.BandRestorePending == 0) return Step::SearchQsos;
                // The record reads left a listed QSO's call here; clearing it gives the entry
                // screen an empty call field.
                s.QsoFields[1].clear();
                return Step::RedrawEntryScreen;
            case ListAction::Toggle: Toggle(s); break;
            case ListAction::Edit: {
                // Record numbers of a list built on a file that was replaced since name other
                // QSOs now.
                if (!ListNumberStillValid(s, ListFileOf(s))) return Step::ReloadAfterEdit;
                const int32_t number = ListRecordNumber(s, s.ListTop + s.ListCursor);
                s.EditRecordNumber = number;
                s.EditFromList = 1;
                platform::SavePage(kEditPage);
                // A reload leaves at once without restoring the saved page; otherwise the page
                // returns and the lines are read afresh, so the edited values show.
                if (EditQsoEntry(s) == EditEnd::Reload) return Step::ReloadAfterEdit;
                platform::RestorePage(kEditPage);
                stage = ListRedraw::Lines;
                break;
            }
        }
    }
}

Step OpenBandListWindow(EntryState& s) {
    s.ListCount = platform::RecordCountOfPath(kBandListFile, kBandListRecordLength);
    s.ListTop = std::max<int32_t>(s.ListCount - 19, 1);
    // An empty band list returns before the source, the saved screen and the band flags are
    // touched; only ListCount and ListTop have changed.
    if (s.ListCount < 1) return Step::ShowEntryInfo;
    s.ListSource = ListSourceKind::BandList;
    // The limits in ShowListLines turn this into the last QSO: with 7 entries, top is 1 and the
    // cursor drops to 6.
    s.ListCursor = 19;
    s.SearchTitle.clear();
    platform::SavePage(3);
    s.BandRestorePending = 1;
    // Taken now, because the list reads its records into the same QsoFields.
    s.SavedBandText = s.QsoFields[2];
    s.ListAllOrChoice = 1;
    return Step::QsoListWindow;
}

}  // namespace qsoentry
