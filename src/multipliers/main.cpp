// BONUSMRK: gives every QSO of the contest in work its multiplier number again.
#include "multipliers/program.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        multipliers::MultiplierApplyMain();
    });
}
