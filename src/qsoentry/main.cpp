// Quaminpt: the QSO entry program.
#include "platform/runtime.h"
#include "qsoentry/program.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        qsoentry::RunEntryProgram();
    });
}
