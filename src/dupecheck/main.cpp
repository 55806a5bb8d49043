// DUPESCAN: lists the duplicate QSOs of the contest in work, prints them, makes them invalid or
// deletes them, and starts the log processing program again.
#include "dupecheck/program.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        dupecheck::DupCheckState state;
        dupecheck::DuplicateCheckMain(state);
    });
}
