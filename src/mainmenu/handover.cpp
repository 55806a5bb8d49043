/*
 * Passes control and data on to other programs: window settings through the font settings, the
 * chosen contest through a work file that receives a copy of its .INF.
 */
#include "mainmenu/handover.h"

#include "common/base_data.h"
#include "common/settings_files.h"
#include "platform/atomic.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/window.h"

namespace mainmenu {

void SaveWindowPositionMainMenu(const MainMenuState& s) {
    std::string size = s.fontSizeText;
    // Strips leading blanks: " 16" becomes "16", and a text of blanks alone becomes empty.
    size.erase(0, size.find_first_not_of(' ') == std::string::npos ? size.size()
                                                                   : size.find_first_not_of(' '));
    common::WriteFontSettings(size, platform::WindowX(), platform::WindowY());
}

void HandOver(const MainMenuState& s, const std::string& program, const std::string& word) {
    // Saved first, so the settings are already written when the other program starts.
    SaveWindowPositionMainMenu(s);
    platform::StartProgram(program, word);
}

void OpenChosenContest(const MainMenuState& s, const std::string& contestName) {
    // The name becomes part of a path, so it is checked before use; a refused name or absent file
    // leaves the work file untouched.
    if (!platform::IsSafePathName(contestName)) return;
    std::string source = s.dataFolder + contestName + ".INF";
    if (!platform::FileExists(source)) return;
    platform::AtomicReplace target("Inifiles\\Werkfile.ini");
    target.Append(platform::ReadWholeFile(source, common::BaseDataFileMaxBytes));
    // Reached only once the whole source has been read and appended.
    target.Commit();
}

}  // namespace mainmenu
