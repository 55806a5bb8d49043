// QUAMWIJZ: shows, prints and changes the base data of the contest in work.
#include "basedata/base_data_edit.h"
#include "common/hand_off.h"
#include "common/base_data_program.h"
#include "common/cell_text.h"
#include "common/colour_newcontest.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/screen_fonts.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/font.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace basedata {

namespace {

// Holds the screen as it was before the menu's help line and labels; BaseDataMenuWait saves it
// first and puts it back after the choice.
constexpr int kMenuPage = 4;
const std::string kEsc(1, '\x1B');

// Restart reads the files again into a new state; Exit goes back to the calling program.
enum class Next { Restart, Exit };

[[noreturn]] void ExitToCallerBaseData(BaseDataState& s) {
    common::ShowHelpLine(s.ctx, " ");
    platform::StartProgram(CallerProgram(s.CommandWord));
}

[[noreturn]] void StartupErrorBaseData(BaseDataState& s) {
    platform::CloseAllFiles();
    common::ShowHelpLine(s.ctx, "Geen file [Werkfile.ini] aanwezig in directory.");
    // Keys typed before the message appeared are dropped, so that they cannot dismiss it unread.
    platform::DiscardKeys();
    while (platform::InKey().empty()) {
    }
    // Ends without starting the caller, unlike ExitToCallerBaseData.
    platform::EndAtOnce();
}

// Extends the shared wait with clickable labels. A click on a label gives the same text as its
// key, so RunOnce need not know whether the mouse or the keyboard was used.
std::string BaseDataMenuWait(BaseDataState& s) {
    auto& ctx = s.ctx;
    platform::SavePage(kMenuPage);
    common::ShowHelpLine(ctx, "[A]fdruk [W]ijzigen [ESC]terug");
    // Codes 17 and 3 are the left-pointing arrow and the heart in code page 437.
    const std::string arrow = std::string(" ") + static_cast<char>(17) + " ";
    const std::string heart = std::string(" ") + static_cast<char>(3) + " ";
    // The colour heart comes first, then the top back arrow of the shared wait.
    common::KeyClickVariant v = common::BaseDataWindowWait();
    // This spot carries an action instead of a key: it changes the colours on the spot. It goes to
    // the front of the list, while the spots below are added at the end.
    v.spots.insert(v.spots.begin(),
                   common::LabelSpotRun(1, 68, 70, {1, 68, heart, 14, 4}, {{1, 68, heart, 3, 0}},
                                        [&ctx] { common::CycleColourSchemeBaseData(ctx); }));
    v.spots.push_back(
        common::LabelSpot(24, 68, 76, {24, 69, arrow, 14, 4}, {{24, 69, arrow, 7, 5}}, kEsc));
    v.spots.push_back(
        common::LabelSpot(24, 63, 65, {24, 63, "[W]", 14, 4}, {{24, 63, "[W]", 7, 5}}, "W"));
    v.spots.push_back(
        common::LabelSpot(24, 57, 59, {24, 57, "[A]", 14, 4}, {{24, 57, "[A]", 7, 5}}, "A"));
    const std::string key = common::WaitKeyOrClick(ctx, v).key;
    platform::RestorePage(kMenuPage);
    return key;
}

void PrintBaseData(BaseDataState& s) {
    // The clock is read once, so the printed date and time belong to the same moment even around
    // midnight.
    const platform::DateTime now = platform::LocalNow();
    const std::string date =
        common::TwoDigitText(now.day) + "-" + common::TwoDigitText(now.month) + "-" + std::to_string(now.year);
    const std::string time = common::TwoDigitText(now.hour) + ":" + common::TwoDigitText(now.minute);
    platform::WriteWholeFile(kPrintFile, BaseDataPrintout(s, date, time));
    common::HandOffText(s.ctx, kPrintFile, true);
}

// Also shows the refusal texts of SaveBaseDataFiles, not only the message of success.
void ShowSavedMessage(BaseDataState& s, const std::string& text) {
    common::ShowInfoBox(s.ctx, text);
    platform::PauseForKey(2);
}

// One run from the restart point; says whether the program starts again.
Next RunOnce(BaseDataState& s, const std::vector<std::string>& args) {
    auto& ctx = s.ctx;
    auto& f = s.form;
    s.CommandWord.clear();
    // Joins the arguments with one blank between them: "A" and "B" give "A B", and no arguments
    // give an empty text.
    for (size_t i = 0; i < args.size(); ++i) s.CommandWord += (i ? " " : "") + args[i];
    common::SetupScreenFonts(ctx);
    common::SetBaseDataPalette(45);
    common::ApplyColourSchemeFile(ctx, common::colour_files::BaseData);
    platform::SetWindowTitle("QUAM programma Q3TRLX Basisgegevens. 2020.27.01");
    common::ShowBaseDataTopBar(ctx, "QUAM Basisinstellingen");
    platform::SetColour(7);

    // A false result and a RunError, also one raised while drawing, lead to the same error end.
    try {
        if (!ReadStartupFiles(s)) StartupErrorBaseData(s);
        common::BaseDataScreen screen;
        // Trailing blanks go, so that exactly one blank closes the heading: "TEST   " gives "
        // Basisgegevens van TEST ". A title of blanks only becomes empty.
        std::string title = f.ContestTitle;
        while (!title.empty() && title.back() == ' ') title.pop_back();
        screen.title = " Basisgegevens van " + title + " ";
        // The order is that of the fields on the screen. The fourth value is the bare base name,
        // not the data file name as it was read.
        screen.values = {f.StationCall, f.CategoryCode, f.ProvinceCode,
                         s.BaseName,    f.ClockModeText, f.SectionCode,
                         f.ContestTitle, f.ContestDate,  f.StartTime};
        screen.dataFolder = f.DataFolder;
        common::DrawBaseDataScreen(ctx, screen, f);
    } catch (const platform::RunError&) {
        StartupErrorBaseData(s);
    }
    // Has to come before the menu: the printout takes the manager's lines from the form, and the
    // save writes both address files.
    common::ReadManagerAddress(f);
    common::ShowManagerBlock(ctx, f, 20);

    const std::string key = BaseDataMenuWait(s);
    if (key == "A") {
        PrintBaseData(s);
        return Next::Restart;
    }
    // Every key or click other than "A" and "W" that the wait lets through leaves the program.
    if (key != "W") return Next::Exit;
    // Only a confirmed form goes on to the save. Escape and Abandon start again from the stored
    // files, which discards what was typed; the At case needs no break because EndAtOnce does not
    // return.
    switch (common::RunBaseDataForm(ctx, common::BaseDataChangeForm(), f)) {
        case common::FormEnd::At: platform::EndAtOnce();
        case common::FormEnd::Escape:
        case common::FormEnd::Abandon: return Next::Restart;
        case common::FormEnd::Confirmed: break;
    }
    // After a refusal the restart reads the files again, so the changes in the form are lost and
    // the stored values return to the screen.
    const std::string problem = SaveBaseDataFiles(s);
    if (!problem.empty()) {
        ShowSavedMessage(s, problem);
        return Next::Restart;
    }
    ShowSavedMessage(s, "Basisinstellingen zijn gewijzigd");
    return Next::Exit;
}

void BaseDataEditMain(const std::vector<std::string>& args) {
    platform::HideWindow();
    platform::BlockClose();  // the close button never ends this program
    platform::ShowWindow();
    for (;;) {
        // Made anew for each round, so nothing typed in an earlier run carries over. The fonts are
        // freed through its screen context, which must happen before it goes out of scope.
        BaseDataState s;
        if (RunOnce(s, args) == Next::Exit) ExitToCallerBaseData(s);
        platform::CloseAllFiles();
        // The restart loads its fonts anew; those of this run would otherwise pile up.
        for (const auto& f : common::BaseDataFonts().table)
            platform::FreeFont(common::FontSlotRef(s.ctx, f.slot));
    }
}

}  // namespace

}  // namespace basedata

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, basedata::BaseDataEditMain);
}
