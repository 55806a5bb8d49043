#include "processing/browser_actions.h"

namespace processing {

// Not there yet: each goes back to the browser's page as it was.
Step BrowseEditQso(ProcessingState&) { return Step::BrowsePage; }
Step BrowseDeleteQso(ProcessingState&) { return Step::BrowsePage; }
Step BrowsePrintSelection(ProcessingState&) { return Step::BrowsePage; }
Step BrowseLabelFile(ProcessingState&) { return Step::BrowsePage; }
Step BrowseMultiplierList(ProcessingState&) { return Step::BrowsePage; }

std::string DrawTimeGraph(ProcessingState&) { return std::string(1, '\x1B'); }

}  // namespace processing
