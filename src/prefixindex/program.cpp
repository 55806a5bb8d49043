#include "prefixindex/program.h"

#include "platform/process.h"
#include "platform/step_runner.h"
#include "prefixindex/screens.h"

namespace prefixindex {

namespace {

Step RunStep(IndexEditorState& s, Step step) {
    switch (step) {
        case Step::FirstStart:
            FirstStart(s);
            return Step::StartOver;
        case Step::StartOver:
            StartOver(s);
            return Step::FrameRedraw;
        case Step::FrameRedraw:
            DrawFrame(s);
            return Step::PageRedraw;
        case Step::PageRedraw:
            DrawPage(s);
            return BrowseKey(s);
        case Step::End:
            platform::StartProgram("QUAMbeg.exe");
    }
    return Step::PageRedraw;
}

}  // namespace

void RunIndexEditor(IndexEditorState& s) {
    // No failure is handled here: what goes wrong ends in the run time's standard report, and
    // every write leaves the index whole.
    platform::RunSteps(s, Step::FirstStart, RunStep);
}

}  // namespace prefixindex
