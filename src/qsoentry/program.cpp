#include "qsoentry/program.h"

#include <optional>

#include "platform/errors.h"
#include "qsoentry/qso_loop.h"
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
        case Step::EntryErrorScreen:
            s.handler = Handler::None;  // an error on the error screen goes to the run time
            qsoentry::EntryErrorScreen(s);
        case Step::ProgramInUseScreen:
            s.handler = Handler::None;
            qsoentry::ProgramInUseScreen(s);
    }
    return Step::QsoLoopHead;
}

}  // namespace

std::optional<Step> StepAfterError(EntryState& s, int number) {
    switch (s.handler) {
        case Handler::None: return std::nullopt;
        case Handler::KeepBodyColour: return Step::ReloadAfterEdit;
        case Handler::KeepPanelColour: return Step::ReadBaseData;
        case Handler::BaseDataRead:
            CloseAllEntryFiles(s);
            return Step::SecondStartGuard;
        case Handler::Guard: return Step::ProgramInUseScreen;
        case Handler::Tables:
        case Handler::Files:
        case Handler::Program:
        case Handler::DxLookup:
        case Handler::ExportHandoff:
            s.ErrorNumber = static_cast<int16_t>(number);
            return Step::EntryErrorScreen;
    }
    return std::nullopt;
}

void RunEntryProgram() {
    EntryState s;
    ProcessGuard guard;
    Step step = Step::EntrySetup;
    for (;;) {
        std::optional<int> error;
        try {
            step = RunStep(s, guard, step);
        } catch (const std::exception& e) {
            // Out of memory and the like reach the handler like any run-time error.
            if (s.handler == Handler::None) throw;
            error = platform::ClassicNumberOf(e);
        }
        if (error) step = *StepAfterError(s, *error);
    }
}

}  // namespace qsoentry
