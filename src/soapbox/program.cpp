#include "soapbox/program.h"

#include "platform/errors.h"
#include "platform/runtime.h"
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

// The handler in force answers an error of a step; false when none is in force.
bool Handle(SoapboxProgram& s, Step failed, int number, Step& next) {
    switch (s.handler) {
        case Handler::None: return false;
        case Handler::StartupReads: next = Step::NoContest; return true;
        case Handler::StartupLoad:
            // Only a missing state file is made anew; a damaged one stays as it is.
            if (failed == Step::StartupLoad && (number == platform::err::FileNotFound ||
                                                number == platform::err::PathNotFound))
                CreateSoapboxStateFile(s.ed);
            next = Step::Menu;
            return true;
        case Handler::ErrorScreen:
            if (!ShowSoapboxErrorScreen(s, number)) platform::NormalEnd();
            next = AfterErrorScreen(s, failed, number);
            return true;
    }
    return false;
}

}  // namespace

void RunSoapboxEditor(SoapboxProgram& s) {
    Step step = Step::Setup;
    for (;;) {
        try {
            step = RunStep(s, step);
        } catch (const std::exception& e) {
            // Out of memory and the like reach the handler like any run-time error.
            if (!Handle(s, step, platform::ClassicNumberOf(e), step)) throw;
        }
    }
}

}  // namespace soapbox
