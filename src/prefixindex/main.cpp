// INDEXEN: the prefix index editor.
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "prefixindex/program.h"

// Switches to Dutch file error reports first, then runs the editor on a fresh state inside
// platform::RunProgram, ignoring the arguments.
int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        prefixindex::IndexEditorState state;
        prefixindex::RunIndexEditor(state);
    });
}
