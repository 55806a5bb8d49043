// QUAMTLOG: the complete text log of the contest in work (summary sheet and QSO listings), for
// the text viewer or the Files folder.
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "textlog/program.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        textlog::TextLogState state;
        textlog::RunTextLog(state);
    });
}
