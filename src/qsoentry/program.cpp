/*
 * Drives the entry program as a chain of steps: it starts at EntrySetup, RunStep calls the block
 * for the current Step, and the Step that block returns is run next. An exception leaves a block
 * midway and arrives in StepAfterError, which picks the next step from s.handler, so the handler
 * has to be set before the work that may fail. One EntryState is shared by the blocks and carries
 * both their data and that handler from step to step.
 */
#include "qsoentry/program.h"

#include <optional>

#include "common/write_failure.h"
#include "platform/step_runner.h"
#include "qsoentry/call_checks.h"
#include "qsoentry/call_field.h"
#include "qsoentry/choice_menu.h"
#include "qsoentry/confirm.h"
#include "qsoentry/entry_screen.h"
#include "qsoentry/qso_list_window.h"
#include "qsoentry/qso_search_screens.h"
#include "qsoentry/reports.h"
#include "qsoentry/screens.h"
#include "qsoentry/startup.h"

namespace qsoentry {

namespace {

Step RunStep(EntryState& s, ProcessGuard& guard, Step step) {
    switch (step) {
        case Step::EntrySetup: return EntrySetup(s);
        case Step::RestartEntryProgram: return RestartEntryProgram(s);
        case Step::ReadBodyColour: return ReadBodyColour(s);
        case Step::ReloadAfterEdit: return qsoentry::ReloadAfterEdit(s);
        case Step::ReadBaseData: return ReadBaseData(s);
        case Step::SecondStartGuard: return SecondStartGuard(s, guard);
        case Step::BuildTables: return BuildTables(s);
        case Step::OpenFiles: return OpenFiles(s);
        case Step::RedrawFirstScreen: return qsoentry::RedrawFirstScreen(s);
        case Step::QsoLoopHead: return qsoentry::QsoLoopHead(s);
        case Step::EntryScreenPerQso: return qsoentry::EntryScreenPerQso(s);
        case Step::StepBand: return qsoentry::StepBand(s);
        case Step::SetBandFromIndex: return qsoentry::SetBandFromIndex(s);
        case Step::ApplyBand: return qsoentry::ApplyBand(s);
        case Step::ToggleEntryMode: return qsoentry::ToggleEntryMode(s);
        case Step::RedrawEntryScreen: return qsoentry::RedrawEntryScreen(s);
        case Step::WorkstationEntry: return qsoentry::WorkstationEntry(s);
        case Step::ShowEntryInfo: return qsoentry::ShowEntryInfo(s);
        case Step::CallField: return qsoentry::CallField(s);
        case Step::ReopenCallField: return qsoentry::ReopenCallField(s);
        case Step::CallChecks: return qsoentry::CallChecks(s);
        case Step::EnterReceivedReport: return qsoentry::EnterReceivedReport(s);
        case Step::EnterSentReport: return qsoentry::EnterSentReport(s);
        case Step::EditSentReport: return qsoentry::EditSentReport(s);
        case Step::EnterQsoTime: return qsoentry::EnterQsoTime(s);
        case Step::ConfirmQso: return qsoentry::ConfirmQso(s);
        case Step::SearchQsos: return SearchQsosEntry(s);
        case Step::QuickSearch: return QuickSearchEntry(s);
        case Step::QsoListWindow: return QsoListWindowEntry(s);
        case Step::EntryChoiceMenu: return EntryChoiceMenuDispatch(s);
        case Step::ReturnToMainMenu: return qsoentry::ReturnToMainMenu(s);
        case Step::EntryErrorScreen:
            s.handler = Handler::None;  // an error on the error screen goes to the run time
            qsoentry::EntryErrorScreen(s);
        case Step::ProgramInUseScreen:
            // Cleared before drawing: with Handler::Guard still in force, an error on this screen
            // would make StepAfterError choose this same screen again.
            s.handler = Handler::None;
            qsoentry::ProgramInUseScreen(s);
    }
    return Step::QsoLoopHead;
}

}  // namespace

// The handler alone decides the target; the error number matters just under BaseDataRead.
// ErrorNumber and ErrorFile are filled on the paths to EntryErrorScreen and stay as they were on
// the others. s.handler is left unchanged here.
std::optional<Step> StepAfterError(EntryState& s, int number, const std::string& failedFile) {
    switch (s.handler) {
        case Handler::None: return std::nullopt;
        // A failure under this handler or the next is not reported; the run simply goes on at the
        // named step.
        case Handler::KeepBodyColour: return Step::ReloadAfterEdit;
        case Handler::KeepPanelColour: return Step::ReadBaseData;
        case Handler::BaseDataRead:
            // What was read counts, but a file far beyond a settings line is damaged: it is named.
            if (number == platform::err::DamagedFile) {
                s.ErrorNumber = static_cast<int16_t>(number);
                s.ErrorFile = failedFile;
                return Step::EntryErrorScreen;
            }
            // The error broke the reading off midway, so files may still be open; they are closed
            // before the run goes on.
            CloseAllEntryFiles(s);
            return Step::SecondStartGuard;
        // Whatever the number, an error while this handler is in force is taken to mean that the
        // program is in use.
        case Handler::Guard: return Step::ProgramInUseScreen;
        case Handler::Tables:
        case Handler::Files:
        case Handler::Program:
        case Handler::DxLookup:
        case Handler::ExportHandoff:
            s.ErrorNumber = static_cast<int16_t>(number);
            s.ErrorFile = failedFile;
            return Step::EntryErrorScreen;
    }
    // Reached for a Handler value outside the cases above, and treated like None.
    return std::nullopt;
}

void RunEntryProgram() {
    EntryState s;
    // Lives beside the state for the whole run, so what SecondStartGuard does with it outlasts
    // that step. The lambda holds it by reference.
    ProcessGuard guard;
    // Out of memory and the like reach the handler like any run-time error.
    platform::RunSteps(
        s, Step::EntrySetup, [&guard](EntryState& st, Step step) { return RunStep(st, guard, step); },
        [](EntryState& st, Step, int number, const std::exception& e) {
            return StepAfterError(st, number, common::FailedFileOf(e));
        });
}

}  // namespace qsoentry
