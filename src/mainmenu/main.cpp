// QUAMBEG: the main menu of the suite.
#include "mainmenu/program.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        mainmenu::MainMenuState state;
        mainmenu::RunMainMenu(state);
    });
}
