// Quamverw: the log processing program of the suite.
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "processing/program.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        processing::ProcessingState state;
        processing::LogProcessingMain(state);
    });
}
