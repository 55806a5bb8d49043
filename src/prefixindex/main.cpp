// INDEXEN: the prefix index editor.
#include "platform/runtime.h"
#include "prefixindex/program.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        prefixindex::IndexEditorState state;
        prefixindex::RunIndexEditor(state);
    });
}
