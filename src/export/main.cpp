// EXPTQUAM: copies a produced file to a chosen drive and starts the program that asked for it.
#include "export/program.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        exportfile::ExportState state;
        exportfile::ExportFileMain(state);
    });
}
