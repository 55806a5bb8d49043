// REGIOLST: the province list editor.
#include "platform/runtime.h"
#include "provinces/program.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        provinces::ProvinceEditorState state;
        provinces::RunProvinceEditor(state);
    });
}
