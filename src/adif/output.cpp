/*
 * Turns one menu choice into a finished ADIF file and passes it on. RunOutput checks the contest
 * date, settles the path, has WriteAdifFile build and store the text, and only then goes to the
 * viewer, the Files folder or the export program. The step it returns tells the loop where to go
 * on: back to the menu, or through a fresh start after the Files choice.
 */
#include "adif/output.h"

#include "adif/adif_log.h"
#include "common/hand_off.h"
#include "common/cell_text.h"
#include "common/contest_order.h"
#include "common/dutch_date.h"
#include "common/export_handoff.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/message_panel.h"
#include "common/mouse_waits.h"
#include "common/output_names.h"
#include "common/output_screens.h"
#include "platform/atomic.h"
#include "platform/cp437.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"

namespace adif {

using namespace common::output_fonts;

namespace {

// Without a real contest date no QSO can be dated: nothing is written or handed on.
bool ContestDateUsable(AdifState& s) {
    // Only the verdict counts here; the parsed date itself is dropped.
    common::DateParts date;
    if (common::ParseDdmmyy(s.contest.ContestDate, date)) return true;
    common::ShowHelpLine(s.ctx, "Contestdatum ongeldig in basisgegevens");
    std::string key;
    common::WaitKeyOrClickAdif(s.ctx, key);
    return false;
}

// The name dialog of "O" and the overwrite question. The path ("files\NAME.adf"), or nothing
// when the name field was left without Enter.
std::optional<std::string> AskFileNameAdif(AdifState& s) {
    common::ScreenContext& ctx = s.ctx;
    // Each round redraws the dialog and starts again from the default name. The loop ends on a
    // nonzero exit code from the field, on a path that does not exist yet, or on "O" at the
    // overwrite question.
    for (;;) {
        common::ShowHelpLine(ctx, "Toets filenaam. [ESC]Terug");
        common::DrawMessagePanel(ctx);
        platform::SetColour(14, 0);
        UseFont(s, FontMonoLarge);
        common::PrintCentredPixel(ctx, 9, " Opslaan in QUAM FILES map ");
        UseFont(s, FontScreen);
        platform::SetColour(15);
        platform::Locate(13, 32);
        platform::Print("Naam aan file geven");
        platform::SetColour(7);
        platform::Locate(15, 32);
        platform::Print("Geef naam ");

        std::string name = CallFileName(s);
        int exitCode = 0;
        common::EditFieldAdif(ctx, 8, exitCode, 1, name, 14, 0);
        if (exitCode != 0) return std::nullopt;
        const std::string outputName = "files\\" + name;
        const std::string path = common::OutputFilePath("files", name, ".adf");
        if (!platform::FileExists(path)) return path;

        platform::SetColour(4, 0);
        UseFont(s, FontMonoSmall);
        common::PrintAtCell(ctx, 17.2f, 32, "Naam is aanwezig.");
        UseFont(s, FontScreen);
        platform::SetColour(7);
        platform::Locate(17, 44);
        platform::Print(" [O]verschrijven");
        common::ShowHelpLine(ctx, "[" + outputName + "] Kies andere naam. [O]verschrijven");
        // The string takes the mode word in and brings the answer out; an answer other than "O"
        // asks for a name again.
        std::string key = "CHECK";
        common::WaitKeyOrClickAdif(ctx, key);
        if (key == "O") return path;
    }
}

void OpenInViewerAdif(AdifState& s, const std::string& path) {
    common::HandOffText(s.ctx, path);
    platform::PauseForKey(1);
}

void ShowSavedInFilesAdif(AdifState& s, const std::string& path) {
    s.qsoFile.Close();
    platform::CloseAllFiles();
    // Page 6 was saved by MenuPass with the menu on it, so the message appears over the menu and
    // not over the name dialog.
    platform::RestorePage(6);
    // The first 6 characters are the folder "files\": "files\TEST.adf" is shown as "TEST.adf".
    common::ShowSavedInFiles(s.ctx, s.programFolder, platform::Utf8ToCp437(path.substr(6)), 9, 15, FontMonoSmall);
    platform::MessagePause(5);
    common::MouseSettlePause(s.ctx);
}

// The note with the path must be written before the export program starts, because control does
// not come back here afterwards.
[[noreturn]] void HandOffToExportAdif(AdifState& s, const std::string& path) {
    common::WriteExportHandoff(path, "QUAMADIF");
    s.qsoFile.Close();
    platform::CloseAllFiles();
    platform::StartProgram("EXPTQUAM");
}

}  // namespace

void WriteAdifFile(AdifState& s, const std::string& path) {
    common::ShowHelpLine(s.ctx, " Moment geduld.");
    const common::QsoFile::View view = s.qsoFile.ReadView();
    const std::vector<int32_t> order = common::ContestDayOrder(s.ctx, view.records, s.contest.StartTime);
    // The whole text exists before the output is opened, so a failure while reading, ordering or
    // formatting leaves an older file at this path as it was.
    const std::string text = AdifFileText(view.records, order, s.contest);
    // Committed also when empty: a log without a valid QSO is a file of 0 bytes.
    platform::AtomicReplace out(path);
    out.Append(text);
    out.Commit();
}

Step RunOutput(AdifState& s, Output output) {
    if (!ContestDateUsable(s)) return Step::Menu;
    if (output != Output::Viewer) common::ShowHelpLine(s.ctx, "Toets filenaam. [ESC]Terug");
    // Used as it stands by the viewer and export choices: the call "Q3TRLX/P" gives
    // "temp\Q3TRLX_P.adf". The Files choice replaces it with the typed name.
    std::string path = "temp\\" + CallFileName(s) + ".adf";
    if (output == Output::Files) {
        const std::optional<std::string> named = AskFileNameAdif(s);
        if (!named) return Step::FreshStart;
        path = *named;
    }
    WriteAdifFile(s, path);
    switch (output) {
        case Output::Viewer:
            OpenInViewerAdif(s, path);
            return Step::Menu;
        case Output::Files:
            ShowSavedInFilesAdif(s, path);
            return Step::FreshStart;
        case Output::Export:
            // Needs no break or return, since the call does not come back.
            HandOffToExportAdif(s, path);
    }
    return Step::Menu;
}

}  // namespace adif
