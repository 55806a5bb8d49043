#include "processing/browser_actions.h"

#include "processing/browser.h"
#include "processing/delete_screen.h"
#include "processing/edit_screen.h"
#include "processing/lookups.h"
#include "processing/multiplier_list_screen.h"
#include "processing/print_screens.h"
#include "processing/selection.h"
#include "processing/time_graph_screen.h"

namespace processing {
namespace {

// The list as the exports read it: every entry's QSO from the log as it is now, with its zone
// in the current zone kind and its multiplier column.
ExportInput ListForExport(ProcessingState& s, const common::QsoFile::View& log) {
    ExportInput in;
    in.listCount = static_cast<int32_t>(s.list.entries.size());
    in.heading = {s.contest.StationCall, s.selectionCaption, s.sortSwitch};
    in.rowAt = [&s, &log](int32_t entry) {
        const int32_t number = s.list.entries[static_cast<size_t>(entry - 1)].recordNumber;
        ExportRow row;
        if (number >= 1 && static_cast<size_t>(number) <= log.records.size())
            row.record = log.records[static_cast<size_t>(number - 1)];
        LookupZoneOfCall(s, row.record);
        row.zone = s.countryInfo[3];
        row.multiplierColumn = MultiplierColumn(s, row.record);
        return row;
    };
    return in;
}

Step AfterPrint(ProcessingState& s, PrintOutcome outcome) {
    switch (outcome) {
        case PrintOutcome::BrowserSamePage:
            return Step::BrowsePage;
        case PrintOutcome::BrowserFirstPage:
            s.browse.top = 1;
            return Step::BrowsePage;
        case PrintOutcome::MainScreen:
            break;
    }
    return Step::MainScreen;
}

}  // namespace

Step BrowseEditQso(ProcessingState& s) {
    if (!LoadCursorQso(s)) return ShowChangedMeanwhile(s);
    switch (EditQsoProcessing(s, s.cursorSnapshot)) {
        case EditOutcome::ChangedMeanwhile:
            return ShowChangedMeanwhile(s);
        case EditOutcome::Written:
            RedrawListCounts(s);
            break;
        case EditOutcome::Left:
            break;
    }
    return Step::BrowseRows;
}

Step BrowseDeleteQso(ProcessingState& s) {
    if (!LoadCursorQso(s)) return ShowChangedMeanwhile(s);
    // The log up to the QSO as the question shows it: what the deletion relies on.
    const DeletionChoice chosen = ReadForDeletion(s.qsoFile, s.qsoRecordNumber);
    if (chosen.upTo.empty() || !chosen.file.SameFile(s.list.file)) return ShowChangedMeanwhile(s);
    switch (DeleteQso(s, chosen)) {
        case DeleteOutcome::Deleted:
            return Step::FullStart;
        case DeleteOutcome::Cancelled:
            return Step::BrowseHeading;
        case DeleteOutcome::Refused:
            break;
    }
    // The log changed otherwise than by appends: the list and its counts as it stands now.
    RemakeList(s);
    return Step::BrowseFull;
}

namespace {
// The list's record numbers belong to the file it was built from: after a compaction or a
// replacement they name other QSOs, so nothing is printed from them.
bool ListStillValid(const ProcessingState& s, const common::QsoFile::View& log) {
    return log.file.SameFile(s.list.file);
}
}  // namespace

Step BrowsePrintSelection(ProcessingState& s) {
    const common::QsoFile::View log = s.qsoFile.ReadView();
    if (!ListStillValid(s, log)) return ShowChangedMeanwhile(s);
    return AfterPrint(s, PrintSelection(s, ListForExport(s, log)));
}

Step BrowseLabelFile(ProcessingState& s) {
    const common::QsoFile::View log = s.qsoFile.ReadView();
    if (!ListStillValid(s, log)) return ShowChangedMeanwhile(s);
    return AfterPrint(s, WriteLabelFile(s, ListForExport(s, log)));
}

Step BrowseMultiplierList(ProcessingState& s) {
    if (!ListStillValid(s, s.qsoFile.ReadView())) return ShowChangedMeanwhile(s);
    std::vector<int32_t> numbers;
    numbers.reserve(s.list.entries.size());
    for (const common::SortRecord& e : s.list.entries) numbers.push_back(e.recordNumber);
    MultiplierListScreen(s, numbers, [&s](const std::string& key) {
        LookupCountry(s, key);
        return s.countryInfo;
    });
    return Step::BrowseFull;
}

std::string DrawTimeGraph(ProcessingState& s) { return ShowTimeGraph(s, s.counts); }

}  // namespace processing
