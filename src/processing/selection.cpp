/*
 * Makes the list of QSOs that the browser shows. ListStep runs one step and returns the next: a
 * dialog sets the filters, keys and order in the state, MakeList scans a fresh reading of the log
 * with them, and EndOfSelection finishes the list and picks the browser, the menu or the not-found
 * message. Settings have to stand before MakeList is called, because it keeps a copy of them with
 * which RemakeList can repeat the selection later. The dialogs also share numbered saved screen
 * pages, so a page must be saved before a later step restores it.
 */
#include "processing/selection.h"

#include <functional>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "platform/fileops.h"
#include "platform/screen.h"
#include "processing/browser_actions.h"
#include "processing/lists.h"
#include "processing/lookups.h"
#include "processing/selection_menus.h"
#include "processing/waits.h"

namespace processing {
namespace {

using common::QsoField;

// An empty start fits every text, which is how an empty filter means no filter. A text shorter
// than the start does not fit.
bool BeginsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
// An empty part is found in every text, so an empty search takes each record it is tried on.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

char ModeOf(const common::QsoRecord& q) { return q.Bytes()[38]; }

// The records of the log and the file they came from; the list begins empty on that file.
std::vector<common::QsoRecord> BeginScan(ProcessingState& s) {
    // One view gives both the records and the identity of the file, so the list is tied to the
    // very file its record numbers came from. The file is used before the records are moved out.
    common::QsoFile::View view = s.qsoFile.ReadView();
    BeginList(s, view.file);
    return std::move(view.records);
}

// What the scans, the keys of the entries and the list's order read from the state, as the
// selection that made a list set it (the browser's keys and dialogs change some of it later).
struct ScanSettings {
    int selectionKind = 0, selectionOrder = 0, timeKeyFlag = 0, sortSwitch = 0, searchModeFilter = 0, zoneKind = 0;
    std::string lastPrefix, bandFilter, modeFilter, searchModeLetter;

    static ScanSettings Of(const ProcessingState& s) {
        // The values are matched to the members by position. Two integers exchanged here would
        // still compile, so a new setting has to be placed alike in the member list and here, and
        // added to Into as well.
        return {s.selectionKind, s.selectionOrder, s.timeKeyFlag, s.sortSwitch, s.searchModeFilter, s.zoneKind,
                s.lastPrefix,    s.bandFilter,     s.modeFilter,  s.searchModeLetter};
    }
    void Into(ProcessingState& s) const {
        s.selectionKind = selectionKind;
        s.selectionOrder = selectionOrder;
        s.timeKeyFlag = timeKeyFlag;
        s.sortSwitch = sortSwitch;
        s.searchModeFilter = searchModeFilter;
        s.zoneKind = zoneKind;
        s.lastPrefix = lastPrefix;
        s.bandFilter = bandFilter;
        s.modeFilter = modeFilter;
        s.searchModeLetter = searchModeLetter;
    }
};

using Scan = std::function<void(ProcessingState&, const std::vector<common::QsoRecord>&)>;

// Begins the list on the log as it stands and fills it by `scan`; keeps how, so that the list
// can be made anew by the same selection, its settings as they are now.
void MakeList(ProcessingState& s, const Scan& scan) {
    // The copy of the settings is taken here, before the first scan, so later changes by the
    // dialogs do not reach it. A remake saves the present settings and counts, puts the old
    // settings in for scan and finish, and then puts the present ones back; the browser goes on as
    // if nothing but the list had changed.
    s.list.remake = [scan, made = ScanSettings::Of(s)](ProcessingState& st) {
        const ScanSettings now = ScanSettings::Of(st);
        const SelectionCounts counts = st.counts;  // those of the selection's own pass
        made.Into(st);
        scan(st, BeginScan(st));
        FinishList(st);
        now.Into(st);
        st.counts = counts;
    };
    // The first pass does not finish the list: the caller does that, through EndOfSelection or
    // itself. The remake above has no such caller and calls FinishList on its own.
    scan(s, BeginScan(s));
}

Scan SelectionScan(int kind, std::string text) {
    // The text is held by value because the scan may run again long after editText has been
    // cleared or reused. Kind 1 ignores it and reads lastPrefix from the state.
    return [kind, text = std::move(text)](ProcessingState& st, const std::vector<common::QsoRecord>& records) {
        ScanSelection(st, records, kind, text);
    };
}

Scan ZoneScan(std::string text) {
    return [text = std::move(text)](ProcessingState& st, const std::vector<common::QsoRecord>& records) {
        ScanZones(st, records, text);
    };
}

void DrawPanelTitle(ProcessingState& s, const std::string& title) {
    platform::SetColour(0, 0);
    common::DrawBoxEntry(s.ctx, 18, 23, 21, 58);
    platform::SetColour(8, 0);
    platform::Locate(18, 23);
    // The 36 line characters run from column 23 to 58, the full width of the box; the title is
    // then written over their middle.
    platform::Print(std::string(36, '\xC4'));
    platform::SetColour(11, 0);
    common::PrintCentred(s.ctx, 18, title);
}

void ShowChosenText(ProcessingState& s) {
    platform::SelectFont(s.ctx.SmallFont);
    common::PrintAtCell(s.ctx, 22, 26, s.editText);
    platform::SelectFont(s.ctx.MainFont);
}

// A field of `length` at the cursor in 14 on 0 with hot-spot mode `mode`; true for Enter.
bool AskText(ProcessingState& s, int row, int column, int length, int mode) {
    platform::Locate(row, column);
    // editCode works both ways: it carries the hot-spot mode in and brings back how the field was
    // left. The callers test it for 0 (Enter), 59 (F1) and 60 (F2).
    s.editCode = mode;
    EditFieldProcessing(s.ctx, length, s.editCode, s.editText, 14, 0);
    return s.editCode == 0;
}

// --- The common end --------------------------------------------------------------------------

Step NothingFound(ProcessingState& s) {
    std::string mode;
    // A call search returns to its own dialog, so this is tested first. Page 3 is the screen saved
    // before the search panel was drawn.
    if (s.fromSearchFlag == 1) {
        s.fromSearchFlag = 0;
        DrawMessagePanelSearch(s.ctx);
        platform::SetColour(14, 0);
        common::PrintCentred(s.ctx, 16, " Mededeling ");
        platform::SetColour(15, 0);
        common::PrintCentred(s.ctx, 19, "Niet gevonden ");
        mode = "MEDD";
        WaitKeyOrClickProcessing(s.ctx, mode);
        s.editText.clear();
        platform::RestorePage(3);
        return Step::CallSearch;
    }
    common::ShowHelpLine(s.ctx, "Elke toets terug");
    DrawPanelTitle(s, " Mededeling ");
    platform::SetColour(15, 0);
    // Blanks first, because the message is shorter than the prompt and input that may still stand
    // on this row.
    common::PrintCentred(s.ctx, 20, std::string(30, ' '));
    common::PrintCentred(s.ctx, 20, "Niet gevonden ");
    mode = "MED";
    WaitKeyOrClickProcessing(s.ctx, mode);
    s.editText.clear();
    platform::RestorePage(6);
    // A zone search goes back to the zone screen instead of the menu. Kind 7 is set again so that
    // the menu, if reached from there, opens on the zones item.
    if (s.zonesNotFoundFlag == 1) {
        s.zonesNotFoundFlag = 0;
        s.selectionKind = 7;
        return Step::ZoneSelection;
    }
    if (s.searchListFlag == 20) {
        s.searchListFlag = 0;
        platform::RestorePage(3);
        return Step::CallSearch;
    }
    return Step::Selection;
}

Step EndOfSelection(ProcessingState& s) {
    FinishList(s);
    // The graph is drawn from the finished list and only when it holds something. Key "S" goes on
    // to the same list in the browser; any other key returns to the menu. The flag is cleared
    // first in both cases.
    if (s.graphFlag == 1 && s.listCount != 0) {
        const std::string key = DrawTimeGraph(s);
        s.graphFlag = 0;
        if (key != "S") return Step::Selection;
    }
    if (s.listCount == 0) return NothingFound(s);
    s.fromSearchFlag = 0;
    s.browse.top = 1;
    platform::RestorePage(2);
    return Step::BrowseFull;
}

// --- The call search ---------------------------------------------------------------------------

Step CallSearchDialog(ProcessingState& s) {
    // Each new dialog starts with all modes; a mode chosen in an earlier search does not carry
    // over.
    s.searchModeText = "in allen";
    s.searchModeFilter = 0;
    s.modeIndex = 0;
    for (;;) {
        common::ShowHelpLine(s.ctx, "Toets [call], [F1]Mode: Allen, CW of SSB. [F2]Selecteren [ESC]Terug ");
        // Saved and restored once per turn, so the panel is gone before F1 draws it again with
        // another mode. NothingFound relies on this page too.
        platform::SavePage(3);
        DrawMessagePanelSearch(s.ctx);
        platform::SetColour(14, 0);
        common::PrintCentred(s.ctx, 16, " Call zoeken " + s.searchModeText + " ");
        platform::SetColour(7, 0);
        platform::SelectFont(s.ctx.LabelFont);
        common::PrintAtCell(s.ctx, 19, 32, "Zoeken naar ");
        s.editText.clear();
        platform::SelectFont(s.ctx.MainFont);
        AskText(s, 19, 42, 9, 3);
        platform::RestorePage(3);
        switch (s.editCode) {
            case 59:
                // F1 goes from all (0) to CW (1) to SSB (2) and back to all. The filter is on for
                // 1 and 2 only, and the letter is what ScanCallSearch compares with the record's
                // mode.
                s.modeIndex = s.modeIndex >= 2 ? 0 : s.modeIndex + 1;
                s.searchModeFilter = s.modeIndex == 0 ? 0 : 1;
                s.searchModeText = s.modeIndex == 1 ? "in CW " : s.modeIndex == 2 ? "in SSB" : "in allen";
                s.searchModeLetter = s.modeIndex == 1 ? "C" : s.modeIndex == 2 ? "S" : "";
                continue;
            case 60:
                // Kind 0 is no menu item, so SelectionMenu opens with its bar on item 1.
                s.selectionKind = 0;
                return Step::Selection;
            case 0:
                return Step::CallSearchScan;
            default:
                return s.listCount != 0 ? Step::BrowsePage : Step::MainScreen;
        }
    }
}

Step CallSearchScan(ProcessingState& s) {
    s.selectionKind = 2;
    s.searchListFlag = 20;
    // The mode filter must still be set here: this scan reads it and the remake copies it. Only
    // afterwards is it switched off for what follows.
    MakeList(s, [text = s.editText](ProcessingState& st, const std::vector<common::QsoRecord>& records) {
        ScanCallSearch(st, records, text);
    });
    s.searchModeFilter = 0;
    s.fromSearchFlag = 1;
    return EndOfSelection(s);
}

// --- The selection menu's pass ------------------------------------------------------------------

void OrderSettings(ProcessingState& s) {
    // Turns the user's sort order into the settings of the list. Order 1 (call) gives timeKeyFlag
    // 0 and 2 (time) gives 1, both with sortSwitch 1; 3 (log order) gives 0 and 0. Order 4 (graph)
    // is order 2 with graphFlag set, so the graph gets its entries by time. Kind 6 searches on
    // time and therefore takes the time key whatever the order.
    s.selectionOrder = s.sortOrder;
    if (s.selectionKind == 6) {
        s.timeKeyFlag = 1;
        s.graphFlag = 0;
        s.sortSwitch = 1;
        return;
    }
    if (s.sortOrder == 4) {
        s.graphFlag = 1;
        s.selectionOrder = 2;
    } else {
        s.graphFlag = 0;
    }
    s.timeKeyFlag = s.selectionOrder - 1;
    s.sortSwitch = 1;
    if (s.selectionOrder == 3) {
        s.timeKeyFlag = 0;
        s.sortSwitch = 0;
    }
}

Step PrefixKind(ProcessingState& s) {
    // ChooseBandModeProcessing steps on before it shows a band, so 7 makes it open on 8, "All".
    s.bandIndex = 7;
    s.lastPrefix.clear();
    for (;;) {
        platform::SetColour(8, 0);
        common::PrintCentred(s.ctx, 18, std::string(30, '\xC4'));
        platform::SetColour(11, 0);
        common::PrintCentred(s.ctx, 18, " Prefix ");
        common::ShowHelpLine(s.ctx, "Geef zoekcode. [ESC]Terug");
        platform::SetColour(7, 0);
        platform::Locate(20, 42);
        platform::Print(std::string(12, ' '));
        platform::Locate(22, 26);
        platform::Print(std::string(12, ' '));
        platform::Locate(20, 29);
        platform::Print(" Zoeken naar ");
        // On a second turn the field opens with the prefix typed before.
        s.editText = s.lastPrefix;
        if (!AskText(s, 20, 42, 9, 4)) return Step::Selection;
        s.lastPrefix = s.editText;
        ShowChosenText(s);
        ChooseBandModeProcessing(s);
        // ESC in the band choice goes back to the prefix field, not to the menu; ESC in the prefix
        // field goes to the menu.
        if (s.editCode == 1) continue;
        const std::string code = common::BandCodeOfProcessing(s.editText);
        // "A" becomes an empty filter, which fits every band code. The filter is needed only while
        // MakeList runs and is cleared after it; a remake has its own copy.
        s.bandFilter = code == "A" ? "" : code;
        MakeList(s, SelectionScan(1, s.lastPrefix));
        s.bandFilter.clear();
        return EndOfSelection(s);
    }
}

Step AskedKind(ProcessingState& s) {
    const int kind = s.selectionKind;
    platform::SetColour(7, 0);
    platform::Locate(22, 26);
    platform::Print(std::string(12, ' '));
    platform::Locate(20, 29);
    platform::Print(" Zoeken naar ");
    s.editText.clear();
    bool entered;
    if (kind == 3 || kind == 4) {
        ChooseBandModeProcessing(s);
        entered = s.editCode == 0;
    } else {
        entered = AskText(s, 20, 42, 9, 4);
    }
    // Page 4 was saved by SelectionPass before the prompt, so the panel is put back whether the
    // input was entered or left.
    platform::RestorePage(4);
    if (!entered) return Step::Selection;
    ShowChosenText(s);
    // An empty suffix would be found in every call, so it counts as no choice. An empty time does
    // go through and takes every QSO.
    if (kind == 2 && s.editText.empty()) return Step::Selection;
    std::string text = s.editText;
    if (kind == 6) s.selectionCaption = "Tijd";
    if (kind == 3 || kind == 4) {
        // The scan needs the band code, while the caption keeps the text the user saw, such as "80
        // m band multi" for kind 4.
        text = common::BandCodeOfProcessing(s.editText);
        s.selectionCaption = s.editText + " m band" + (kind == 4 ? " multi" : "");
    }
    MakeList(s, SelectionScan(kind, text));
    return EndOfSelection(s);
}

Step SelectionPass(ProcessingState& s) {
    platform::RestorePage(2);
    s.counts = SelectionCounts{};
    s.selectionKind = SelectionMenu(s, s.selectionKind);
    s.selectionActive = 1;
    // The old list goes as soon as the menu is left, also with ESC, together with the contents of
    // the sort file. From here listCount 0 means that nothing was found.
    s.list.entries.clear();
    s.listCount = 0;
    platform::WriteWholeFile(kSortFileName, "");
    if (s.selectionKind == 0) {
        s.selectionActive = 0;
        return Step::StartUp;
    }
    // Page 6 is the menu without any prompt; NothingFound puts it back after its message.
    platform::SavePage(6);
    if (s.selectionKind == 10) {
        s.sortOrder = SortOrderChoice(s);
        platform::RestorePage(2);
        s.selectionKind = 1;
        return Step::Selection;
    }
    // With the graph order the kinds from 5 up are refused; the menu shows them dimmed by the same
    // rule. This has to come before OrderSettings, which would set the list up for them.
    if (s.sortOrder == 4 && s.selectionKind >= 5) return Step::Selection;
    OrderSettings(s);
    const int kind = s.selectionKind;
    if (kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6) {
        common::ShowHelpLine(s.ctx, "Geef zoekcode. [ESC]Terug");
        platform::SavePage(4);
    }
    switch (kind) {
        case 1: return PrefixKind(s);
        case 2: case 3: case 4: case 6: return AskedKind(s);
        case 5:
            s.selectionCaption = "Multipliers";
            MakeList(s, SelectionScan(5, ""));
            return EndOfSelection(s);
        case 7:
            // The same limit as in SelectionItemText: from clock mode 3 on, item 7 lists serial
            // numbers instead of opening the zone screen.
            if (s.contest.ClockMode < 3) {
                // 100 is no menu item, so after ESC in the zone screen the menu opens on item 1.
                s.selectionKind = 100;
                return Step::ZoneSelection;
            }
            MakeList(s, SelectionScan(7, ""));
            return EndOfSelection(s);
        case 8: {
            platform::SetColour(7, 0);
            platform::Locate(20, 31);
            platform::Print(" Werkstation: ");
            s.editText.clear();
            if (!AskText(s, 20, 45, 1, 5)) return Step::Selection;
            MakeList(s, SelectionScan(8, s.editText));
            return EndOfSelection(s);
        }
        case 9:
            s.selectionCaption = "QSO gemerkt";
            MakeList(s, SelectionScan(9, ""));
            return EndOfSelection(s);
        default:
            return Step::Selection;
    }
}

// --- Zones and province ---------------------------------------------------------------------------

Step ZoneScreen(ProcessingState& s) {
    static const char* const kHelp[] = {" WAC Zones: AF,AZ,NA,ZA,OC,EU. ", "             CQ Zones: 1 - 40. ",
                                        "            ITU Zones: 1 - 90. ", "               PA Provincie's. "};
    static const char* const kTitle[] = {" WAC zone ", " CQ zone ", " ITU zone ", " Provincie "};
    // The kind is an index into both tables, so a value outside 0 to 3 is taken as 0.
    const int kind = s.zoneKind >= 0 && s.zoneKind <= 3 ? s.zoneKind : 0;
    common::ShowHelpLine(s.ctx, std::string(kHelp[kind]) + "[F1]WAC,CQ,ITU.Prov. [ESC]terug");
    DrawPanelTitle(s, kTitle[kind]);
    platform::SetColour(7, 0);
    platform::Locate(20, 31);
    platform::Print(" Zoeken naar ");
    s.editText.clear();
    AskText(s, 20, 44, 2, 6);
    if (s.editCode == 59) {
        s.zoneKind = kind >= 3 ? 0 : kind + 1;
        return Step::ZoneSelection;
    }
    if (s.editCode != 0) return Step::Selection;
    if (kind == 3) {
        MakeList(s, ZoneScan(s.editText));
        // The province gives its own message and asks again, without EndOfSelection. That is why
        // the found case below finishes the list and sets up the browser itself.
        if (s.listCount == 0) {
            platform::SetColour(11, 0);
            common::PrintCentred(s.ctx, 18, " Mededeling ");
            platform::SetColour(15, 0);
            common::PrintCentred(s.ctx, 20, "    Niet gevonden     ");
            std::string mode = "MED";
            WaitKeyOrClickProcessing(s.ctx, mode);
            return Step::ZoneSelection;
        }
        s.fromSearchFlag = 0;
        s.browse.top = 1;
        FinishList(s);
        platform::RestorePage(2);
        return Step::BrowseFull;
    }
    // Pads to two characters: "5" gives "005" and then "05", "14" gives "0014" and then "14", and
    // "AF" stays "AF". Empty input and "0" both end as "00", which is no zone, and the screen asks
    // again.
    std::string text = "00" + s.editText;
    s.editText = text.substr(text.size() - 2);
    if (s.editText == "00") {
        s.selectionKind = 7;
        return Step::ZoneSelection;
    }
    MakeList(s, ZoneScan(s.editText));
    // Tells NothingFound, called through EndOfSelection, to come back to the zone screen.
    if (s.listCount == 0) s.zonesNotFoundFlag = 1;
    return EndOfSelection(s);
}

}  // namespace

void ScanSelection(ProcessingState& s, const std::vector<common::QsoRecord>& records, int kind,
                   const std::string& text) {
    for (size_t i = 0; i < records.size(); ++i) {
        const common::QsoRecord& q = records[i];
        // Record numbers in the log begin at 1, the vector at 0.
        const auto number = static_cast<int32_t>(i + 1);
        const std::string_view bytes = q.Bytes();
        const std::string_view call = bytes.substr(0, 13);
        const std::string_view band = bytes.substr(13, 1);
        const std::string_view mode = bytes.substr(38, 1);
        const bool modeMatches = s.modeFilter.empty() || mode == s.modeFilter;
        switch (kind) {
            case 1: {
                // "Ong" takes the QSOs whose band code reads as 0, as kinds 3 and 4 do.
                const bool bandMatches = s.bandFilter == "O" ? BandValue(q) == 0 : BeginsWith(band, s.bandFilter);
                // All three filters have to fit, and an empty one always does. The prefix comes
                // from lastPrefix, not from `text`.
                if (BeginsWith(call, s.lastPrefix) && bandMatches && BeginsWith(mode, s.modeFilter))
                    AddToSelection(s, q, number);
                break;
            }
            case 2:
                if (Contains(call, text)) AddToSelection(s, q, number);
                break;
            case 3:
            case 4:
                if (!modeMatches) break;
                // The multiplier test belongs to the last alternative only: kind 4 with "A" or "O"
                // also takes QSOs with multiplier 0.
                if (text == "A" || (text == "O" && BandValue(q) == 0) ||
                    (band == text && (kind == 3 || q.Multiplier() != 0)))
                    AddToSelection(s, q, number);
                break;
            case 5:
                if (q.IsMultiplierQso()) AddToSelection(s, q, number);
                break;
            case 6:
                if (BeginsWith(bytes.substr(14, 4), text)) AddToSelection(s, q, number);
                break;
            case 7:
                // Takes every QSO, with the serial number out of the sent field (bytes 25 to 30)
                // as its key. In SSB the report has two digits, so "59" is skipped and four
                // characters are left; otherwise three digits such as "599" are skipped and three
                // are left.
                AddEntry(s, bytes.substr(ModeOf(q) == 'S' ? 27 : 28, ModeOf(q) == 'S' ? 4 : 3), number);
                break;
            case 8:
                if (BeginsWith(bytes.substr(31, 1), text)) AddEntry(s, bytes.substr(31, 1), number);
                break;
            case 9:
                // Marked means either a "q" in the sent field or the special multiplier number;
                // one of them is enough.
                if (Contains(bytes.substr(25, 6), "q") || q.Multiplier() == common::SpecialMultiplier)
                    AddToSelection(s, q, number);
                break;
            default:
                break;
        }
    }
}

void ScanCallSearch(ProcessingState& s, const std::vector<common::QsoRecord>& records, const std::string& text) {
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string_view bytes = records[i].Bytes();
        if (!Contains(bytes.substr(0, 13), text)) continue;
        if (s.searchModeFilter == 1 && bytes.substr(38, 1) != s.searchModeLetter) continue;
        AddToSelection(s, records[i], static_cast<int32_t>(i + 1));
    }
}

void ScanZones(ProcessingState& s, const std::vector<common::QsoRecord>& records, const std::string& text) {
    // Filled by SelectionZoneOfCall, which therefore has to stand before the test for empty in the
    // condition below. Without a matched prefix a QSO is left out, even if the zone text compares
    // equal.
    std::string matched;
    for (size_t i = 0; i < records.size(); ++i) {
        const common::QsoRecord& q = records[i];
        const auto number = static_cast<int32_t>(i + 1);
        if (s.zoneKind == 3) {
            if (Contains(q.Bytes().substr(18, 7), text)) AddEntry(s, q.Bytes().substr(0, 13), number);
        } else if (SelectionZoneOfCall(s, q, matched) == text && !matched.empty()) {
            AddEntry(s, matched, number);
        }
    }
}

void RemakeList(ProcessingState& s) {
    // Runs a copy, so the function stays alive while the list that stores it is being rebuilt.
    // Before any list has been made it is empty and nothing is scanned.
    if (const auto remake = s.list.remake) remake(s);
    // The page stays where it was while the list reaches it.
    if (s.browse.top > s.listCount) s.browse.top = 1;
}

Step ListStep(ProcessingState& s, Step step) {
    switch (step) {
        case Step::ListAll:
            platform::SavePage(3);  // what a not-found message puts back before the search dialog
            s.listCount = 0;
            // An empty text is found in every call field, so the call search itself serves to list
            // the log.
            s.editText.clear();
            return CallSearchScan(s);
        case Step::CallSearch: return CallSearchDialog(s);
        case Step::CallSearchScan: return CallSearchScan(s);
        case Step::Selection: return SelectionPass(s);
        case Step::ZoneSelection: return ZoneScreen(s);
        default: return Step::MainScreen;
    }
}

}  // namespace processing
