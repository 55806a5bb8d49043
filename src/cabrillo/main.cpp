// QUAMTCAB: the contest log for the committee in Cabrillo 2.0 or 3.0, the base-data checklist
// and the sending instructions.
#include "cabrillo/program.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        cabrillo::CabrilloState state;
        cabrillo::RunCabrillo(state);
    });
}
