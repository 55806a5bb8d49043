#include "provinces/program.h"

#include "platform/process.h"
#include "platform/step_runner.h"
#include "provinces/screens.h"

namespace provinces {

namespace {

Step RunStep(ProvinceEditorState& s, Step step) {
    switch (step) {
        case Step::Start:
            StartUp(s);
            return Step::Restart;
        case Step::Restart:
            Restart(s);
            return Step::Redraw;
        case Step::Redraw:
            DrawTopBar(s);
            return Step::Frame;
        case Step::Frame:
            DrawFrame(s);
            return Step::List;
        case Step::List:
            return ListKey(s);
        case Step::End:
            platform::StartProgram("QUAMbeg.exe");
    }
    return Step::List;
}

}  // namespace

void RunProvinceEditor(ProvinceEditorState& s) {
    // No failure is handled here: what goes wrong ends in the run time's standard report, and
    // every write leaves the list whole.
    platform::RunSteps(s, Step::Start, RunStep);
}

}  // namespace provinces
