#include "processing/browser_actions.h"

#include "processing/browser.h"
#include "processing/delete_screen.h"
#include "processing/edit_screen.h"
#include "processing/time_graph_screen.h"

namespace processing {

Step BrowseEditQso(ProcessingState& s) {
    if (!LoadCursorQso(s)) return ShowChangedMeanwhile(s);
    if (EditQsoProcessing(s, s.cursorSnapshot) == EditOutcome::ChangedMeanwhile) return ShowChangedMeanwhile(s);
    return Step::BrowseRows;
}

Step BrowseDeleteQso(ProcessingState& s) {
    if (!LoadCursorQso(s)) return ShowChangedMeanwhile(s);
    switch (DeleteQso(s, s.cursorSnapshot)) {
        case DeleteOutcome::Deleted:
            return Step::FullStart;
        case DeleteOutcome::Cancelled:
            return Step::BrowseHeading;
        case DeleteOutcome::Refused:
            break;
    }
    // The list's record numbers hold as long as the file is the one it was built from.
    s.qsoFile.Refresh();
    return s.qsoFile.Identity().SameFile(s.list.file) ? Step::BrowsePage : Step::MainScreen;
}

// Not there yet: each goes back to the browser's page as it was.
Step BrowsePrintSelection(ProcessingState&) { return Step::BrowsePage; }
Step BrowseLabelFile(ProcessingState&) { return Step::BrowsePage; }
Step BrowseMultiplierList(ProcessingState&) { return Step::BrowsePage; }

std::string DrawTimeGraph(ProcessingState& s) { return ShowTimeGraph(s, s.counts); }

}  // namespace processing
