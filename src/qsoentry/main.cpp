// Quaminpt: the QSO entry program.
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "qsoentry/program.h"

// The Dutch error report is installed before RunProgram starts; the callback ignores the
// command-line arguments.
int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        qsoentry::RunEntryProgram();
    });
}
