/*
 * Runs the export as a chain of steps: each step does its part and returns the step to go on with,
 * so a retry or a restart never nests calls. The steps share RunData: the scan fills the drive
 * letters, the list turns the selection into driveText, the dialog and the name field add
 * extension and name, and the copy takes the finished targetPath. Steps also set s.handler on
 * their way, and HandleError goes by that value alone, so what a failure leads to depends on how
 * far the run has come. A finished copy, an empty scan and Escape in the drive list all end in
 * HandBack, which starts the calling program again when the hand-off named one.
 */
#include "export/program.h"

#include <algorithm>
#include <optional>

#include "common/block_copy.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/mouse_waits.h"
#include "common/screen_fonts.h"
#include "common/base_data_program.h"
#include "common/settings_files.h"
#include "common/wait_key_upper.h"
#include "common/write_failure.h"
#include "export/rules.h"
#include "export/screens.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/mouse.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/step_runner.h"
#include "platform/window.h"

namespace exportfile {

namespace {

// Kept apart from Restart because a copy error goes back only as far as Restart: the window set-up
// and the image handles, which live outside RunData, are made once and stay.
void StartOnce(ExportState& s) {
    platform::HideWindow();
    platform::ShowMousePointer(true);
    platform::BlockClose();  // the close button does nothing in this program
    platform::ShowWindow();
    s.logo = platform::LoadImage("Ormixlogo.png");
    s.smallLogo = platform::LoadImage("Ormixkl.png");
}

// Data folder, then the hand-off; the first failure ends both reads and the hand-off counts
// as not read (a one-line hand-off keeps its source path).
void ReadHandoff(RunData& run) {
    const std::optional<std::string> folder = common::ReadDataFolderSetting();
    // Without the setting the hand-off is not tried either, so handoffRead stays false and
    // HandBack starts no other program.
    if (!folder) return;
    run.dataFolder = common::DataFolderPrefix(*folder);
    try {
        common::ReadExportHandoff(run.handoff);
    } catch (const platform::RunError&) {
        return;
    }
    // Only a program that hands files over is started again.
    run.handoffRead = IsReturnProgram(run.handoff.returnProgram);
}

void Restart(ExportState& s) {
    // Drops the drives, the selection and the names in one go, and ReadHandoff then reads the
    // settings afresh. The handler is not reset: after a copy error Handler::Copy stays in force
    // until Scan sets its own.
    s.run = RunData{};
    s.ctx.LastClockSecond = 0;
    common::SetupScreenFonts(s.ctx);
    common::SetBaseDataPalette(30);
    ReadHandoff(s.run);
    platform::SetWindowTitle("QUAM programma Q3TRLX Exporteren datafile. 2020.27.01");
}

Step Scan(ExportState& s) {
    common::ShowHelpLine(s.ctx, "Moment [geduld]. ");
    // Set before the probe, so that a failure in it reaches the scan's own branch of HandleError.
    // It stays in force through the drive list, until Dialog has drawn its box.
    s.handler = Handler::Scan;
    s.run.drives = OfferedDrives(platform::ProbeDrives());
    return s.run.drives.empty() ? Step::NoDrive : Step::DriveList;
}

// Needs at least one drive, which Scan and HandleError both check before they choose this step.
// MoveSelection only changes the selection; the next WaitDriveList shows it highlighted.
Step DriveList(ExportState& s) {
    DrawDriveList(s);
    for (;;) {
        const ListAction action = WaitDriveList(s);
        if (action == ListAction::Back) return Step::HandBack;
        if (action == ListAction::Choose) break;
        MoveSelection(s, action);
    }
    // The selection counts from 1 and the vector from 0: with C and E offered, selection 2 takes
    // drives[1] and gives "E:".
    s.run.driveText = std::string(1, s.run.drives[s.run.selection - 1]) + ":";
    return Step::Dialog;
}

Step Dialog(ExportState& s) {
    DrawExportDialog(s);
    // From here on any failure, in the name field as well as in the copy, shows the copy notice
    // and restarts.
    s.handler = Handler::Copy;
    RunData& run = s.run;
    run.extension = common::ExportTargetExtension(run.handoff.sourcePath);
    // A name the field could not have taken (line 1 and the data folder setting disagree) is
    // not proposed.
    run.proposedName = common::ProposedExportName(run.handoff.sourcePath, run.dataFolder);
    if (!IsUsableName(run.proposedName)) run.proposedName.clear();
    if (run.extension == ".cbr") ShowContestCallWarning(s);
    common::ShowHelpLine(s.ctx, " Geef filenaam. Extensie is " + run.extension + " [ESC]Terug");
    return Step::NameField;
}

Step NameField(ExportState& s) {
    RunData& run = s.run;
    platform::SetColour(7, 1);
    platform::Locate(14, 30);
    platform::Print(" Filenaam : ");
    int exitCode = 0;
    // The field starts from the proposal, so Enter alone accepts it.
    run.typedName = run.proposedName;
    common::EditFieldExport(s.ctx, 8, exitCode, 0, run.typedName, 14, 1);
    // Leaving the field goes back to the main screen and so through a new scan, which picks up a
    // stick plugged in meanwhile.
    if (exitCode != 0) return Step::MainScreen;
    if (!IsUsableName(run.typedName)) {
        // Cleared so that the field comes back empty and not with the old proposal.
        run.proposedName.clear();
        return Step::NameField;
    }
    // "E:", "LOG1" and ".qlg" give "E:\LOG1.qlg".
    run.targetPath = TargetPath(run.driveText, run.typedName, run.extension);
    return Step::Copy;
}

[[noreturn]] void HandBack(ExportState& s) {
    // Comes first, so that a failure in any call below, starting the return program included,
    // still ends the program normally.
    s.handler = Handler::EndProgram;
    common::ShowHelpLine(s.ctx, " ");
    platform::CloseAllFiles();
    if (s.run.handoffRead) platform::StartProgram(s.run.handoff.returnProgram);
    platform::NormalEnd();
}

Step RunStep(ExportState& s, Step step) {
    switch (step) {
        case Step::Start:
            StartOnce(s);
            return Step::Restart;
        case Step::Restart:
            Restart(s);
            return Step::MainScreen;
        case Step::MainScreen:
            DrawMainScreen(s);
            return Step::Scan;
        case Step::Scan:
            return Scan(s);
        case Step::NoDrive:
            common::ShowHelpLine(s.ctx, " Geen externe drive gevonden ");
            platform::Pause(4);
            return Step::HandBack;
        case Step::DriveList:
            return DriveList(s);
        case Step::Dialog:
            return Dialog(s);
        case Step::NameField:
            return NameField(s);
        case Step::Copy: {
            const std::optional<std::string> source = ExportSourcePath(s.run.handoff.sourcePath, s.run.dataFolder);
            // A source that does not exist or lies elsewhere is raised as an error, so it takes
            // the same way as a failed copy: notice, key, restart. The copy reads the resolved
            // path, the one that was checked.
            if (!source)
                throw platform::RunError(platform::err::FileNotFound,
                                         "not a file of the program or data folder: " + s.run.handoff.sourcePath);
            common::CopyFileBlocks(*source, s.run.targetPath);
            return Step::HandBack;
        }
        case Step::CopyError: {
            // A copy that broke off can leave files open, so they are closed before the wait and
            // the restart.
            platform::CloseAllFiles();
            common::ShowHelpLine(s.ctx, " Verkeerde ingave. Elke toets ");
            std::string key;
            common::WaitKeyUpper(s.ctx, key);
            common::MouseSettlePause(s.ctx);
            return Step::Restart;
        }
        case Step::HandBack:
            HandBack(s);
    }
    return Step::HandBack;
}

bool SkippedByScan(int number) {
    using namespace platform::err;
    for (int n : {FileNotFound, DeviceUnavailable, DiskNotReady, PathFileAccess, PathNotFound})
        if (n == number) return true;
    return false;
}

// The handler in force takes a failure, out of memory and the like as any run-time error; returns
// the step to go on with.
std::optional<Step> HandleError(ExportState& s, Step, int number, const std::exception& e) {
    // The failed step is passed in but plays no part. An empty result names no next step and
    // leaves the error to the standard report.
    switch (s.handler) {
        case Handler::None:
            return std::nullopt;
        case Handler::Scan: {
            platform::CloseAllFiles();
            // What a missing medium raises only skips that drive: the list goes on with what
            // the scan offered. A drive table or mount list that cannot be read is no medium:
            // it is named.
            const std::string failed = common::FailedFileOf(e);
            // Both tests count: PathNotFound without a file name goes on with the drives held so
            // far, while the same number with a file name is reported below.
            if (failed.empty() && SkippedByScan(number))
                return s.run.drives.empty() ? Step::NoDrive : Step::DriveList;
            std::string line = "Foutmelding. " + std::to_string(number);
            if (!failed.empty())
                line += " " + common::FileFailureCause(number, failed) + ": " + platform::BaseName(failed);
            common::ShowHelpLine(s.ctx, line);
            {
                std::string key;
                common::WaitKeyUpper(s.ctx, key);
            }
            // A reported failure is not tried again: after the key the run hands back.
            return Step::HandBack;
        }
        case Handler::Copy:
            return Step::CopyError;
        case Handler::EndProgram:
            platform::NormalEnd();
    }
    return Step::HandBack;
}

}  // namespace

void ExportFileMain(ExportState& s) { platform::RunSteps(s, Step::Start, RunStep, HandleError); }

}  // namespace exportfile
