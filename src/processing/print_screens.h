// The prints and exports of the current list: the choice popup, the name dialog with its
// overwrite question, the listing handed to the viewer or saved as ".txt", the full CSV, the
// label file, and the closing message that offers to open a saved file.
#pragma once

#include <string>

#include "processing/export_formats.h"
#include "processing/state.h"

namespace processing {

// What the browser hands over: the list as the prints read it.
struct ExportInput {
    int32_t listCount = 0;
    ExportRowSource rowAt;  // the row of entry 1 .. listCount, zone and multiplier column included
    ListingHeading heading;
};

// Where the browser goes on after a print or an export.
enum class PrintOutcome {
    BrowserSamePage,   // cancelled: the browser screen is back as it was
    BrowserFirstPage,  // the listing went to the viewer: the browser screen from page 3, entry 1
    MainScreen,        // a file was saved (after the closing message)
};

inline constexpr const char* kPrintFile = "temp\\_QUAMprt";

// PrintExportChoice: "W", "L", "S", ESC or "I". The popup stays on the screen.
std::string PrintExportChoice(ProcessingState& s, int32_t listCount);
// PrintSelection (F10): the popup, then the print or the save.
PrintOutcome PrintSelection(ProcessingState& s, const ExportInput& in);
// WriteLabelFile ("E"): the explanation, the name, then the label file.
PrintOutcome WriteLabelFile(ProcessingState& s, const ExportInput& in);
// ShowSavedFileScreen: where the file is, and "O" opens it (Files\<name>).
void ShowSavedFileScreen(ProcessingState& s, const std::string& saveName);

}  // namespace processing
