/*
 * Prepares a run in five steps that the step loop calls in order, all of them filling the one
 * MultiplierState. Fonts come first because later steps select them from the context, and the
 * contest data must be read before the log path can be built. Three of the steps set s.handler
 * before their risky work, which decides where a failure in them leads.
 */
#include "multipliers/setup.h"

#include "common/base_data.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/multiplier_lists.h"
#include "common/qso_file.h"
#include "common/settings_files.h"
#include "multipliers/fonts.h"
#include "multipliers/panels.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace multipliers {

// Runs with no handler in force, so a failure here is left to the run time's own report.
void SetupWindow(MultiplierState& s) {
    platform::HideWindow();
    platform::ShowWindow();
    SetupScreenFontsEntry(s.ctx);
    const int palette[][4] = {{1, 45, 0, 0},     {6, 100, 200, 200}, {17, 80, 80, 150},
                              {23, 180, 140, 90}, {24, 40, 0, 90},    {26, 30, 30, 30},
                              {28, 100, 200, 250}, {35, 200, 250, 200}, {40, 30, 30, 80}};
    for (const auto& p : palette) platform::SetPalette(p[0], p[1], p[2], p[3]);
}

void SetupColourPreset(MultiplierState& s) {
    // Set before the file is read, so that a failure goes on with the background step.
    s.handler = Handler::SkipPreset;
    common::ApplyColourSchemeFile(s.ctx, common::colour_files::Processing);
}

void SetupBackground(MultiplierState& s) {
    platform::SetWindowTitle("QUAM programma Q3TRLX Multiplier aanbrengen. 2020.27.01");
    common::DrawFlagBackground(s.ctx, 3, 0);
    platform::SetColour(1, 1);
    common::DrawBox(s.ctx, 2, 1, 24, 80);
    platform::SetColour(5, 5);
    common::DrawBox(s.ctx, 3, 1, 23, 80);
    platform::SelectFont(s.ctx.ExtraFonts[kFontSmallLabel]);
    common::ShowSocietyAgeBadge(s.ctx, 6, 70);
    platform::SelectFont(s.ctx.MainFont);
}

void SetupBaseData(MultiplierState& s) {
    // Set before the first read, so that the errors thrown below end on the base-data screen; a
    // damaged file goes to the general error screen instead.
    s.handler = Handler::NoBaseData;
    const auto folder = common::ReadDataFolderSetting();
    if (!folder) throw platform::RunError(platform::err::FileNotFound, "no data folder setting");
    s.dataFolder = common::DataFolderPrefix(*folder);
    common::ReadContestBaseData(common::WorkFile, s.contest, 10);
    platform::CloseAllFiles();
    // Needs both the folder prefix and the DataFileName that ReadContestBaseData has just filled
    // in.
    s.qsoPath = common::ContestFilePath(s.dataFolder, s.contest.DataFileName);
    s.stationBanner = " " + s.contest.StationCall + " ";
    // The log is only read here; a missing one counts as empty, but its folder must be there.
    if (!platform::FolderExists(*folder))
        throw platform::RunError(platform::err::PathNotFound, "no data folder " + *folder);
    // The count itself is dropped. The temporary object is destroyed at the end of the statement,
    // so it does not live on while later steps wait for the user.
    common::QsoFile(s.qsoPath, common::QsoFile::Access::ReadOnly).Count();
    platform::SetColour(4, 5);
    ShowTitleAndLogosMultiplier(s);
}

void SetupLists(MultiplierState& s) {
    s.handler = Handler::General;
    common::MultiplierList names;
    common::ReadMultiplierList(names);
    // The list is read for this check and then dropped: 700 entries pass, 701 go to the general
    // error screen.
    if (names.count > kMaxMultipliers)
        throw platform::RunError(platform::err::BadRecordNumber, "more than 700 multipliers");
    common::FormatDutchDate(s.ctx, s.todayText);
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    // Blanks the whole top row first, so that nothing of an older text stays between the date and
    // the title.
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 2);
    platform::Print(s.todayText);
    platform::SetColour(2);
    common::PrintCentred(s.ctx, 1, "QUAM QSO's Multiplier aanbrengen");
}

}  // namespace multipliers
