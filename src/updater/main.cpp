// Quamupd1: installs new or newer program files of the suite from the Updates folder.
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "updater/program.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        updater::UpdaterState state;
        updater::UpdateProgramsMain(state);
    });
}
