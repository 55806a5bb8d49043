#include "soapbox/program.h"

#include <optional>

#include "common/write_failure.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/step_runner.h"
#include "soapbox/screens.h"
#include "soapbox/text_files.h"

namespace soapbox {
namespace {

Step RunStep(SoapboxProgram& s, Step step) {
    switch (step) {
        case Step::Setup: return SoapboxEditorSetup(s);
        case Step::StartupLoad: return StartupLoad(s);
        case Step::NoContest: return ShowNoContest(s);
        case Step::Menu: return ShowSoapboxMenu(s);
        case Step::EnterEditor: return EnterSoapboxEditor(s);
        case Step::EditorScreen: return ShowEditingScreen(s);
        case Step::EditorWait: return EditorKeyLoop(s);
        case Step::SaveThenMenu:
            SaveSoapboxText(s);
            return Step::Menu;
        case Step::SaveAndPrint:
            SaveSoapboxText(s);
            s.returnToEditorAfterPrint = 1;
            return Step::Print;
        case Step::NewText: return StartNewSoapboxText(s);
        case Step::Print: return PrintSoapboxText(s);
        case Step::Leave: LeaveSoapboxEditor(s);
    }
    return Step::Menu;
}

// Where the program goes on after the error screen, by the step that failed.
Step AfterErrorScreen(SoapboxProgram& s, Step failed, int number) {
    const bool fileNotFound = number == platform::err::FileNotFound;
    switch (failed) {
        case Step::EnterEditor:
            // A missing or damaged state file: the editing screen goes on with what it has.
            return Step::EditorScreen;
        case Step::SaveThenMenu:
        case Step::SaveAndPrint:
            // A failed save never ends the editing: text and cursor are as they were.
            ShowEditorHelpLine(s);
            return Step::EditorWait;
        case Step::Print:
            if (s.returnToEditorAfterPrint) {
                s.returnToEditorAfterPrint = 0;
                if (fileNotFound) {
                    ShowEditorHelpLine(s);
                    return Step::EditorWait;
                }
            }
            return Step::Menu;
        case Step::EditorWait:
            if (fileNotFound) {
                ShowEditorHelpLine(s);
                return Step::EditorWait;
            }
            return Step::Menu;
        default: return Step::Menu;
    }
}

// The handler in force answers an error of a step (out of memory and the like as any run-time
// error); nothing when none is in force.
std::optional<Step> HandleError(SoapboxProgram& s, Step failed, int number, const std::exception& e) {
    switch (s.handler) {
        case Handler::None: return std::nullopt;
        case Handler::StartupReads:
            if (number != platform::err::FileNotFound && number != platform::err::PathNotFound) {
                s.unreadableFile = common::FailedFileOf(e);
                s.unreadableNumber = number;
            }
            return Step::NoContest;
        case Handler::StartupLoad:
            // Only a missing state file is made anew; a damaged one stays as it is.
            if (failed == Step::StartupLoad && (number == platform::err::FileNotFound ||
                                                number == platform::err::PathNotFound))
                CreateSoapboxStateFile(s.ed);
            return Step::Menu;
        case Handler::ErrorScreen:
            if (!ShowSoapboxErrorScreen(s, number)) platform::NormalEnd();
            return AfterErrorScreen(s, failed, number);
    }
    return std::nullopt;
}

}  // namespace

void RunSoapboxEditor(SoapboxProgram& s) { platform::RunSteps(s, Step::Setup, RunStep, HandleError); }

}  // namespace soapbox
