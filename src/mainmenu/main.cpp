// QUAMBEG: the main menu of the suite.
#include "mainmenu/program.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        mainmenu::MainMenuState state;
        mainmenu::RunMainMenu(state);
    });
}
