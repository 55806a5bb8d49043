// Start-up: fonts and colours, the contest in work, the first load of the state file; and the
// two ways back to the main menu.
#include "common/base_data.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/screen_fonts.h"
#include "common/settings_files.h"
#include "common/write_failure.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "soapbox/screens.h"
#include "soapbox/text_files.h"

namespace soapbox {

namespace {

void SetStartPalette() {
    struct Entry {
        int entry, r, g, b;
    };
    static const Entry kPalette[] = {{1, 0, 0, 50},      {6, 100, 200, 200}, {17, 80, 80, 150},
                                     {23, 180, 140, 90},  {24, 200, 200, 215}, {26, 30, 30, 30},
                                     {28, 100, 200, 250}, {35, 185, 185, 185}, {40, 30, 30, 80},
                                     {41, 0, 0, 156}};
    for (const Entry& e : kPalette) platform::SetPalette(e.entry, e.r, e.g, e.b);
}

// A restart loads the whole font set again: the previous pass's handles are freed first.
void FreeFonts(SoapboxProgram& s) {
    for (const common::FontLoad& f : common::SoapboxFonts().table) {
        platform::FontHandle& h = common::FontSlotRef(s.ctx, f.slot);
        if (h) platform::FreeFont(h);
        h = 0;
    }
}

// The soapbox files are named after the QSO file; a name that cannot be part of a path, or
// leaves nothing before its extension, is no contest to write a soapbox for.
bool UsableDataFileName(const std::string& name) {
    return platform::IsSafePathName(name) && name.size() > 4;
}

}  // namespace

Step SoapboxEditorSetup(SoapboxProgram& s) {
    platform::CloseAllFiles();
    FreeFonts(s);
    s = SoapboxProgram{};

    common::SetupScreenFonts(s.ctx);
    SetStartPalette();
    common::ApplyColourSchemeFile(s.ctx, common::colour_files::Soapbox);
    platform::SetWindowTitle("QUAM programma Q3TRLX Soapbox editor. 2020.27.1");
    common::FormatDutchDate(s.ctx, s.ed.TodayText);

    // The settings and the contest in work: any failure here means no contest.
    s.handler = Handler::StartupReads;
    if (!common::ReadDataFolderSetting()) throw platform::RunError(platform::err::FileNotFound);
    common::ContestBaseData contest;
    common::ReadContestBaseData(common::WorkFile, contest, 9);
    if (!UsableDataFileName(contest.DataFileName))
        throw platform::RunError(platform::err::BadFileName, "no usable QSO file name");
    s.ed.StationCall = contest.StationCall;
    s.ed.DataFileName = contest.DataFileName;
    s.ed.ContestTitle = contest.ContestTitle;
    s.ed.CallsignLabel = " " + contest.StationCall + " ";
    s.ed.InsertMode = 1;
    return Step::StartupLoad;
}

Step StartupLoad(SoapboxProgram& s) {
    s.handler = Handler::StartupLoad;
    LoadSoapboxText(s.ed);
    return Step::Menu;
}

Step ShowNoContest(SoapboxProgram& s) {
    // Only a missing contest is none; one that cannot be read says which file and why.
    if (s.unreadableFile.empty())
        common::ShowHelpLine(s.ctx, "Geen contest in bewerking.");
    else
        common::ShowHelpLine(s.ctx, common::UnreadableFileText(s.unreadableNumber, s.unreadableFile));
    platform::Pause(3);
    s.handler = Handler::None;
    platform::CloseAllFiles();
    platform::StartProgram("QUAMBEG");
}

void LeaveSoapboxEditor(SoapboxProgram& s) {
    common::ShowHelpLine(s.ctx, " ");
    platform::CloseAllFiles();
    // Nothing of this program answers an error any more: a missing main menu program gets
    // the run time's own report.
    s.handler = Handler::None;
    platform::StartProgram("QUAMbeg.exe");
}

}  // namespace soapbox
