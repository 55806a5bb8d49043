// REGIOLST: the province list editor.
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "provinces/program.h"

int main(int argc, char** argv) {
    // Set before the program runs, so that file errors during the editor's start-up already use
    // the Dutch report.
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        provinces::ProvinceEditorState state;
        provinces::RunProvinceEditor(state);
    });
}
