// SettingsMain: the settings program's one loop. Every screen returns the next step; a restart
// (SettingsRestart) is the step StartUp, which clears the program's state and the run time.
#include "platform/process.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "settings/settings.h"
#include "settings/settings_state.h"

namespace settings {

namespace {

void SettingsMain() {
    SettingsState st;
    platform::HideWindow();  // shown once the fonts have sized it
    bool firstStart = true;
    Next next = Next::StartUp;
    for (;;) {
        switch (next) {
            case Next::StartUp:
                if (!firstStart) {
                    platform::ResetRunTime();
                    st = SettingsState{};
                }
                firstStart = false;
                next = SettingsStartUp(st);
                break;
            case Next::WidthDialog: next = ScreenWidthDialog(st); break;
            case Next::SettingsScreen: next = DrawSettingsScreen(st); break;
            case Next::Dispatch: next = SettingsMenuDispatch(st); break;
            case Next::Act: next = SettingsAct(st); break;
            case Next::Extra: next = ExtraMenu(st); break;
            case Next::FontChoice: next = FontChoiceScreen(st); break;
            case Next::DataFolderDialog: next = DataFolderDialog(st); break;
            case Next::WorkstationDialog: next = WorkstationDialog(st); break;
            case Next::ExitScreen: next = ExitScreenSettings(st); break;
            case Next::MainMenu: next = ReturnToMainMenu(st); break;
            case Next::End: platform::EndAtOnce();
        }
    }
}

}  // namespace

}  // namespace settings

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        settings::SettingsMain();
    });
}
