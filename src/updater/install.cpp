#include "updater/install.h"

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "updater/screens.h"

namespace updater {

void InstallUpdate(UpdaterState& s, const ProgramFile& update) {
    ShowInstallProgress(s, update);
    ++s.run.handled;
    try {
        // The copy keeps the update's date, so a second run finds nothing new; a program that
        // was not installed yet becomes runnable.
        platform::CopyFile(std::string(kUpdatesFolder) + "\\" + update.listedName, update.program,
                           platform::CopyOptions{.keepModifiedTime = true, .newFileMode = 0755});
        ++s.run.installedCount;
    } catch (const platform::RunError&) {
        ++s.run.failedCount;
        ShowCopyFailed(s);
    }
}

void InstallUpdates(UpdaterState& s) {
    for (const ProgramFile& update : s.run.selected) InstallUpdate(s, update);
    s.run.finalMessage = "Aantal updates aangebracht:" + platform::Str(s.run.installedCount);
}

}  // namespace updater
