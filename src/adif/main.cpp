// QUAMADIF: the contest log as an ADIF file, for the text viewer, the Files folder or the
// export program.
#include "adif/program.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        adif::AdifState state;
        adif::RunAdif(state);
    });
}
