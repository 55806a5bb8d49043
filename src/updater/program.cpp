/*
 * Runs the update program as a chain of steps, each returning the next. Settings are read, the
 * Updates folder is compared with the working folder, the user is asked, and the chosen files are
 * installed. The lists, the final message and the install flag travel in s.run, so a step relies
 * on those before it. When there is nothing to install the chain jumps to the final screen, and a
 * failure after the start leads to the error screen.
 */
#include "updater/program.h"

#include <optional>

#include "common/help_line.h"
#include "common/screen_fonts.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/step_runner.h"
#include "platform/window.h"
#include "updater/install.h"
#include "updater/screens.h"

namespace updater {

namespace {

constexpr const char* kSettingsProgram = "QUAM.exe";
constexpr const char* kHeaderProgram = "Header.exe";

// Runs before ReadSettings sets the handler; while that is still None, HandleError does not take a
// failure to the error screen.
void Start(UpdaterState& s) {
    platform::HideWindow();  // until a screen is drawn
    platform::SetWindowTitle("QUAMUpd1 2020");
    platform::CloseAllFiles();
    common::SetupScreenFonts(s.ctx);
    struct Entry {
        int entry, r, g, b;
    };
    for (const Entry& e : {Entry{1, 45, 0, 0}, Entry{6, 100, 200, 200}, Entry{17, 80, 80, 150},
                           Entry{23, 180, 140, 90}, Entry{24, 40, 0, 90}, Entry{26, 20, 81, 90},
                           Entry{28, 100, 200, 250}, Entry{35, 200, 250, 200},
                           Entry{40, 30, 30, 80}})
        platform::SetPalette(e.entry, e.r, e.g, e.b);
}

// The data folder setting must be there (53 otherwise); its value is not used further.
void ReadSettings(UpdaterState& s) {
    // Set before the file is opened, so that a missing settings file already gets the error
    // screen.
    s.handler = Handler::ErrorScreen;
    const int h = platform::FreeHandle();
    platform::OpenFile(h, "Inifiles\\Datadir.ini", platform::FileMode::Input);
    s.run.dataFolder = platform::InputField(h);
    platform::CloseFile(h);
    // The empty test comes first because back() needs at least one character; an empty setting
    // becomes a single backslash.
    if (s.run.dataFolder.empty() || s.run.dataFolder.back() != '\\') s.run.dataFolder += '\\';
}

Step Listings(UpdaterState& s) {
    // Tested before listing, so a missing folder gets its own message rather than the one for an
    // empty folder.
    if (!platform::FolderExists(kUpdatesFolder)) {
        s.run.finalMessage = "Er is geen updates map";
        return Step::FinalScreen;
    }
    // The program folder is the working folder.
    s.run.updates = ListProgramFiles(kUpdatesFolder);
    if (s.run.updates.empty()) {
        s.run.finalMessage = "Er zijn geen nieuwe updates";
        return Step::FinalScreen;
    }
    // Read only when there are updates to compare with.
    s.run.installed = ListProgramFiles(".");
    return Step::Select;
}

Step Select(UpdaterState& s) {
    s.run.selected = SelectUpdates(s.run.updates, s.run.installed);
    if (s.run.selected.empty()) {
        s.run.finalMessage = "Er zijn geen nieuwe updates";
        return Step::FinalScreen;
    }
    return Step::Question;
}

Step Question(UpdaterState& s) {
    DrawUpdaterFrame(s);
    // The window was hidden at the start and appears only after the frame is drawn.
    platform::ShowWindow();
    if (!AskToInstall(s)) {
        ShowRefusal(s);
        // A refusal skips the final screen, for which no message has been set on this path.
        return Step::Pause;
    }
    ShowInstallStart(s);
    // Tells FinalScreen that an install has run, so it goes on to the pause instead of waiting for
    // a choice.
    s.run.installMode = true;
    return Step::Install;
}

Step Install(UpdaterState& s) {
    // A copy that fails with a RunError is counted and shown inside, so the remaining updates are
    // still tried. The call also sets the final message that the next step shows.
    InstallUpdates(s);
    return Step::FinalScreen;
}

Step FinalScreen(UpdaterState& s) {
    ShowFinalScreen(s);
    platform::ShowWindow();
    if (s.run.installMode) return Step::Pause;
    if (WaitAtFinalScreen(s)) ShowInformation(s);
    // StartProgram does not come back, so no next step is returned here.
    platform::StartProgram(kSettingsProgram);
}

// ESC ends through the run time's prompted end, "Q" starts "Header.exe" (a missing one brings
// this screen back), any other key ends at once.
[[noreturn]] void UpdaterErrorScreen(UpdaterState& s) {
    platform::CloseAllFiles();
    platform::ShowWindow();
    const std::string key = ShowErrorScreen(s);
    if (key == std::string(1, platform::key::Esc)) platform::NormalEnd();
    if (key == "Q") {
        common::ShowHelpLineUpdater(s.ctx, " ");
        platform::CloseAllFiles();
        // Clears the run data but not s.handler, which lies outside it. If the program below
        // cannot be started, the failure is therefore still caught and the error screen returns.
        s.run = RunData{};
        platform::StartProgram(kHeaderProgram);
    }
    platform::CloseAllFiles();
    platform::EndAtOnce();
}

Step RunStep(UpdaterState& s, Step step) {
    switch (step) {
        case Step::Start:
            Start(s);
            return Step::ReadSettings;
        case Step::ReadSettings:
            ReadSettings(s);
            return Step::Listings;
        case Step::Listings:
            return Listings(s);
        case Step::Select:
            return Select(s);
        case Step::Question:
            return Question(s);
        case Step::Install:
            return Install(s);
        case Step::FinalScreen:
            return FinalScreen(s);
        case Step::Pause:
            platform::PauseForKey(3);
            // Control does not run on into the error screen case, because StartProgram does not
            // return.
            platform::StartProgram(kSettingsProgram);
        case Step::ErrorScreen:
            UpdaterErrorScreen(s);
    }
    // A step value without a case above ends up on the error screen.
    return Step::ErrorScreen;
}

// Any failure from reading the settings on, a further one on the error screen included, shows
// the error screen (again).
std::optional<Step> HandleError(UpdaterState& s, Step, int number) {
    // With no handler set, the empty result tells the step runner that there is no step to go on
    // with.
    if (s.handler == Handler::None) return std::nullopt;
    s.errorNumber = number;
    return Step::ErrorScreen;
}

}  // namespace

void UpdateProgramsMain(UpdaterState& s) { platform::RunSteps(s, Step::Start, RunStep, HandleError); }

}  // namespace updater
