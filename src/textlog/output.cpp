/*
 * Carries out one output choice from name box to finished file. RunOutput settles the path,
 * WriteTextLog builds the summary sheet and listings into an atomic replacement, and then the
 * result is handed to the viewer or reported as saved. The failure phase in the shared state is
 * changed around the station address read, because the step loop picks its end screen by it.
 * Whether a file was written or the name box was left, the next step is a fresh start.
 */
#include "textlog/output.h"

#include <optional>

#include "common/hand_off.h"
#include "common/cell_text.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/message_panel.h"
#include "common/mouse_waits.h"
#include "common/output_names.h"
#include "common/output_screens.h"
#include "platform/atomic.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "textlog/listings.h"
#include "textlog/summary_sheet.h"

namespace textlog {

using namespace common::output_fonts;

namespace {

// The name box of "O" and the overwrite question. The typed name, or nothing when the field
// was left without Enter.
std::optional<std::string> AskFileNameTextLog(TextLogState& s) {
    common::ScreenContext& ctx = s.ctx;
    std::string name;
    for (;;) {
        common::ShowHelpLine(ctx, "Toets filenaam. [ESC]Terug");
        common::DrawMessagePanel(ctx);
        platform::SetColour(14, 0);
        UseFont(s, FontMonoLarge);
        common::PrintCentredPixel(ctx, 10, " Opslaan in QUAM FILES map ");
        UseFont(s, FontScreen);
        platform::SetColour(15);
        platform::Locate(14, 32);
        platform::Print("Filenaam aanbrengen");
        platform::SetColour(7);
        // "LOG" is offered only while there is no name; after a declined overwrite the name typed
        // before is shown again for editing.
        if (name.empty()) name = "LOG";
        platform::Locate(16, 32);
        platform::Print("Geef naam ");

        const bool named = common::EditOutputName(
            [&ctx](std::string& n) {
                // Placed inside the callback, so the field begins at the same cell each time the
                // editor is called.
                platform::Locate(16, 42);
                int exitCode = 0;
                common::EditFieldAdif(ctx, 8, exitCode, 1, n, 14, 0);
                return exitCode;
            },
            name);
        if (!named) return std::nullopt;
        const std::string outputName = "files/" + name;
        // The path is built by the same call as in RunOutput, so the file tested here is the one
        // that will be written. A free name is accepted without a question.
        if (!platform::FileExists(common::OutputFilePath("files", name, ".txt"))) return name;

        platform::SetColour(4, 0);
        UseFont(s, FontScreenSmall);
        common::PrintAtCell(ctx, 18.2f, 32, "Naam is aanwezig.");
        UseFont(s, FontScreen);
        platform::SetColour(7);
        platform::Locate(18, 44);
        platform::Print(" [O]verschrijven");
        common::ShowHelpLine(ctx, "[" + outputName + " .] Kies andere naam");
        std::string key = "CHECK";
        common::WaitKeyOrClickOverwrite(ctx, key);
        // Only "O" accepts the overwrite; any other answer goes round the loop and redraws the
        // panel.
        if (key == "O") return name;
    }
}

void OpenInViewerTextLog(TextLogState& s) {
    common::HandOffText(s.ctx, kViewerFile);
    common::ShowHelpLine(s.ctx, " Sluit Wordpad af ");
    platform::PauseForKey(2);
    common::MouseSettlePause(s.ctx);
}

void ShowSavedInFilesTextLog(TextLogState& s, const std::string& name) {
    // The QSO file is no longer needed once the log is written; StartupRead opens it again in the
    // fresh start that follows.
    s.qsoFile.Close();
    platform::CloseAllFiles();
    common::ShowSavedInFiles(s.ctx, s.programFolder, name + ".txt", 10, 14, FontScreenSmall);
    platform::MessagePause(5);
}

}  // namespace

void WriteTextLog(TextLogState& s, const std::string& path) {
    common::ShowHelpLine(s.ctx, " Moment geduld.");
    // One read serves the sheet and every section, so the counts of one log agree even while
    // another workstation appends.
    const common::QsoFile::View view = s.qsoFile.ReadView();
    // Text gathers here and reaches the path only at Commit, so an exception on the way leaves an
    // existing file as it was.
    platform::AtomicReplace out(path);
    // A negative size is printed as a length of 0.
    out.Append(SummarySheetHead(s.contest, s.manager, std::max<int64_t>(0, view.file.size),
                                CountQsosAndMultipliers(view.records)));

    // Must be set before the read: if that throws, the phase stays in force and HandleError shows
    // the missing-address end. It goes back to General right after, or a later failure in the
    // listings or the commit would be reported as a missing address.
    s.phase = Phase::StationAddress;
    common::AddressLines station;
    common::ReadAddressFile("Inifiles\\zaadres.ini", station);
    s.phase = Phase::General;
    out.Append(SummarySheetTail(station, s.soapbox));

    if (!view.records.empty()) common::ShowHelpLine(s.ctx, "Moment geduld. [Sorteren");
    const MultiplierNames names(s.multipliers);
    out.Append(LogSectionsText(view.records, s.contest.StartTime, names,
                               {s.contest.StationCall, s.pageBreaks == 1}));
    out.Commit();
}

Step RunOutput(TextLogState& s, Output output) {
    std::string path = kViewerFile;
    std::string name;
    if (output == Output::Files) {
        const std::optional<std::string> typed = AskFileNameTextLog(s);
        if (!typed) return Step::FreshStart;
        name = *typed;
        path = common::OutputFilePath("files", name, ".txt");
    }
    // Has to finish before either branch below, since the viewer opens this file and the other
    // screen reports it as saved.
    WriteTextLog(s, path);
    if (output == Output::Viewer)
        OpenInViewerTextLog(s);
    else
        ShowSavedInFilesTextLog(s, name);
    return Step::FreshStart;
}

}  // namespace textlog
