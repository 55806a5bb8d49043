/*
 * Runs the menu search and the quick search of the log, and the chooser they need for a band. Both
 * searches read the log through one view, let the search functions turn its records into sorted
 * hits, and pass these to ListHits, which fills the list state and returns the step of the list
 * window. Without hits, a message waits for a key. CallInput carries the search text throughout
 * and is overwritten with the band code in a band search; LastKey tells how a field or the chooser
 * was left, 0 meaning Enter.
 */
#include "qsoentry/qso_search_screens.h"

#include <vector>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/entry_tables.h"
#include "qsoentry/input.h"
#include "qsoentry/qso_search.h"

namespace qsoentry {

namespace {

void Say(int fg, int row, int column, const std::string& text) {
    platform::SetColour(fg);
    platform::Locate(row, column);
    platform::Print(text);
}

// Hits in key order as the search index; the list window takes them from its first page.
Step ListHits(EntryState& s, std::vector<common::SortRecord>& hits,
              const platform::FileIdentity& file) {
    s.ListTop = 1;
    s.ListSource = ListSourceKind::SearchIndex;
    s.ListCount = static_cast<int32_t>(hits.size());
    // The caller takes hits and identity from the same view, so the index written below and
    // ListFile describe one reading of the log.
    s.ListFile = file;
    WriteSearchIndex(s, hits);
    s.ListCursor = 0;
    s.ListAllOrChoice = 0;
    return Step::QsoListWindow;
}

// What the scan leaves in the fields: the last QSO looked at.
void KeepLastScanned(EntryState& s, const std::vector<common::QsoRecord>& qsos) {
    // With an empty log the two fields keep what they had; back() on an empty vector would be
    // undefined.
    if (qsos.empty()) return;
    s.QsoFields[0] = qsos.back().Get(common::QsoField::Band);
    s.QsoFields[1] = qsos.back().Get(common::QsoField::Call);
}

}  // namespace

// The outer loop is the kind menu, the inner one the prompt and scan for the chosen kind. A break
// in the inner loop leads back to the menu. A text or band search without hits stays in the inner
// loop and asks again.
Step SearchQsosEntry(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    // The search kind is used directly as the index, so the order of these texts is tied to the
    // SearchKind values.
    static const char* const kTitles[] = {"", "  Prefix", "Calldeel", "    Band", "    Tijd"};
    for (;;) {
        ChooseSearchField(s, s.SearchKind);
        s.CallInput.clear();
        s.SearchMode = 0;
        const int16_t kind = s.SearchKind;
        if (kind == SearchKindNone || kind == SearchKindBack) {
            platform::RestorePage(2);
            return s.SearchReturn;
        }
        // Page 3 keeps the screen without the search box; both breaks of the inner loop restore it
        // before the menu is shown again.
        platform::SavePage(3);
        if (kind == SearchKindMultipliers) {
            s.SearchMode = kSearchMultipliers;
            // This kind has no prompt: the inner loop goes straight to the scan with a single
            // blank as its text.
            s.CallInput = " ";
            s.SearchTitle = "Multipliers";
        } else {
            s.SearchTitle = kTitles[kind];
            platform::SetColour(0, 0);
            common::DrawBoxEntry(ctx, 10, 20, 17, 58);
            platform::SetColour(15, 0);
            common::PrintCentred(ctx, 11, " Zoeken naar ");
            s.AnalogueClockOn = 0;
        }
        for (;;) {
            if (kind != SearchKindMultipliers) {
                common::ShowHelpLineEntry(ctx, " Geef zoekcode. ");
                platform::SetColour(7, 0);
                platform::Locate(14, 28);
                platform::Print(s.SearchTitle + ": ");
                if (kind == SearchKindBand) {
                    ChooseBandModeEntry(s);
                } else {
                    // LastKey goes in as the context number of the field and comes back as its
                    // exit code.
                    s.LastKey = 6;
                    EditFieldEntry(s, 8, s.LastKey, 0, s.CallInput, 14, 0);
                }
                if (s.LastKey != 0) {
                    platform::RestorePage(3);
                    break;  // the kind menu again
                }
            }
            common::QsoFile::View view = s.QsoFile.ReadView();
            std::string text = s.CallInput;
            if (kind == SearchKindBand) {
                // The band text must be stored before CallInput is replaced by the code. With "40"
                // chosen, the title becomes "40 m band" while the search runs on the code in
                // QsoFields[7].
                s.QsoFields[2] = s.CallInput;
                s.QsoFields[7] = common::BandCodeOf(s.CallInput);
                text = s.CallInput = s.QsoFields[7];
                s.SearchTitle = s.QsoFields[2] + " m band";
            }
            std::vector<common::SortRecord> hits =
                MenuSearchHits(view.records, kind, text, s.ModeFilter, platform::Val(s.StartTime));
            // Done before the hits are tested, so the band and call fields change whether or not
            // something was found.
            KeepLastScanned(s, view.records);
            if (!hits.empty()) return ListHits(s, hits, view.file);

            common::ShowHelpLineEntry(ctx, "[Elke] toets");
            platform::SetColour(12, 0);
            platform::Locate(14, 38);
            platform::Print("Niet gevonden               ");
            s.KeyWaitWord = "ONJ";
            WaitKeyOrClickEntry(s, s.KeyWaitWord);
            platform::Locate(14, 38);
            platform::Print(std::string(20, ' '));
            s.CallInput.clear();
            // Without multipliers there is nothing to type: back to the kind menu.
            if (kind == SearchKindMultipliers) {
                platform::RestorePage(3);
                break;
            }
        }
    }
}

Step QuickSearchEntry(EntryState& s) {
    // Must come before the plan is made, because PlanQuickSearch receives SearchMode as well as
    // the text.
    if (s.CallInput == "MULTI") s.SearchMode = kSearchMultipliers;
    const QuickSearch search = PlanQuickSearch(s.CallInput, s.SearchMode);
    // A band search leaves the same traces as the menu search (band text, code and title) and also
    // raises RestartRequest.
    if (search.band) {
        s.QsoFields[2] = search.bandText;
        s.QsoFields[7] = search.text;
        s.CallInput = search.text;
        s.SearchTitle = search.bandText + " m band";
        s.RestartRequest = 1;
    }
    common::QsoFile::View view = s.QsoFile.ReadView();
    std::vector<common::SortRecord> hits = QuickSearchHits(view.records, search);
    if (!hits.empty()) return ListHits(s, hits, view.file);

    platform::SetColour(15, 4);
    platform::Locate(20, 27);
    platform::Print("Niet aanwezig");
    s.KeyWaitWord = "NAW";
    WaitKeyOrClickEntry(s, s.KeyWaitWord);
    // The call field is emptied so that the entry screen does not come back with the text that
    // gave no hits.
    s.QsoFields[1].clear();
    platform::RestorePage(3);
    return Step::RedrawEntryScreen;
}

// Each round draws the current band and mode and waits for one key. F1 and PgDn change the mode,
// Enter and ESC leave, and other keys step to the next band.
void ChooseBandModeEntry(EntryState& s) {
    static const char* const kBands[] = {"", "160", "80", "40", "20", "15", "10", "All", "Ong"};
    static const char* const kModes[] = {"All", "CW ", "SSB"};
    static const char* const kFilters[] = {"", "C", "S"};
    common::ShowHelpLineEntry(s.ctx, "[Cursor]Kiezen [ENTER]Keuze [ESC]Terug");
    s.ModeFilter.clear();
    s.ModeChoiceIndex = 0;
    // True at the start, so the first round steps as well: a BandChoiceIndex of 0 becomes 1 and
    // shows "160". Index 0 of kBands is not reached, since 8 wraps to 1.
    bool nextBand = true;
    for (;;) {
        if (nextBand) {
            if (++s.BandChoiceIndex > 8) s.BandChoiceIndex = 1;
            s.CallInput = kBands[s.BandChoiceIndex];
        }
        platform::SetColour(14, 0);
        platform::Locate(25, 58);
        platform::Print(" F1");
        Say(7, 25, 61, "Mode");
        Say(7, 14, 45, " Mode: ");
        platform::SetColour(15);
        platform::Print(kModes[s.ModeChoiceIndex]);
        platform::Print(" ");
        // The blank printed after the band wipes the third character of a longer one: after "160",
        // the text "80" would otherwise show as "800".
        Say(14, 14, 38, s.CallInput);
        platform::SetColour(7);
        platform::Print(" ");
        Say(7, 14, 42, "m.");
        PrepareMouseMenu(s, {26, 40, 15});
        s.KeyWaitWord = "BAND";
        WaitKeyOrClickEntry(s, s.KeyWaitWord);
        // KeyWaitWord goes into the wait as its context word and holds the key afterwards, so it
        // has to be set again each round.
        const std::string& key = s.KeyWaitWord;
        if (key == platform::ExtKey(platform::key::F1) || key == platform::ExtKey(platform::key::PgDn)) {
            if (++s.ModeChoiceIndex > 2) s.ModeChoiceIndex = 0;
            // kFilters runs parallel to kModes: index 1 shows "CW " and filters on "C", index 0
            // leaves the filter empty.
            s.ModeFilter = kFilters[s.ModeChoiceIndex];
            nextBand = false;
            continue;
        }
        if (key == "\r" || key == "\x1B") {
            s.LastKey = key == "\r" ? 0 : 1;
            // With "40" chosen the index drops from 3 to 2, and the increment at the next opening
            // makes it 3 again.
            --s.BandChoiceIndex;  // the next chooser shows this band first
            return;
        }
        nextBand = true;
    }
}

}  // namespace qsoentry
