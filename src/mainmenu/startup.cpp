#include "mainmenu/startup.h"

#include "common/category_table.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/qso_record.h"
#include "common/settings_files.h"
#include "mainmenu/contest_texts.h"
#include "mainmenu/fonts.h"
#include "mainmenu/listing.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/recordfile.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace mainmenu {
namespace {

void SetStartPalette() {
    struct Entry {
        int entry, r, g, b;
    };
    static const Entry kPalette[] = {{1, 0, 0, 40},     {6, 100, 200, 200}, {17, 80, 80, 150},
                                     {23, 180, 140, 90}, {24, 40, 0, 90},    {26, 30, 30, 30},
                                     {28, 100, 200, 250}, {35, 200, 250, 200}, {40, 30, 30, 80},
                                     {42, 30, 0, 0},     {5, 97, 0, 0}};
    for (const Entry& e : kPalette) platform::SetPalette(e.entry, e.r, e.g, e.b);
}

// Everything but the screen context (with its loaded fonts) goes back to empty and zero.
void ResetVariables(MainMenuState& s) {
    common::ScreenContext ctx = s.ctx;
    ctx.ColourPreset = 0;
    s = MainMenuState{};
    s.ctx = ctx;
}

}  // namespace

void StartupFirstSteps(MainMenuState&) {
    platform::HideWindow();
    platform::ShowMousePointer(true);
    // First start on this PC: the settings program sets it up and starts the menu again.
    if (!common::ReadFontSettings().present) platform::StartProgram("QUAM.exe");
}

void StartupWindowSteps(MainMenuState&) {
    platform::BlockClose();
    platform::ShowWindow();
}

void StartupRead(MainMenuState& s) {
    platform::CloseAllFiles();
    s.errorReportInForce = false;
    ResetVariables(s);
    SetupScreenFontsMainMenu(s);
    SetStartPalette();
    common::ApplyColourSchemeFile(s.ctx, common::colour_files::MainMenu);

    s.menuTexts = {" Nieuwe contest  ", " Contest openen  ", " QSO's toevoegen ",
                   " QSO's bewerken  ", " Soapbox tekst   ", " Log verzenden   ",
                   " Basisgegevens   ", " Hulpprogramma's ", " Resultaat zien  ",
                   " Instellingen    ", " Afsluiten       "};
    s.submenuTexts = {"",
                      "Multi- en Prefixenlijsten bewerken",
                      "Afdelingsnamenlijst bewerken      ",
                      "QUAM categorieenlijst bewerken    ",
                      "Provincielijst  bewerken          ",
                      "Prefix index informatie bewerken  ",
                      "Terug naar hoofdmenu              "};
    s.versionText = " 2020.27.01";
    common::FormatDutchDate(s.ctx, s.todayText);

    // From here a failure reaches the error report: the screen is ready to show it.
    s.errorReportInForce = true;
    s.fontSizeText = common::ReadFontSettings().sizeText;
    std::optional<std::string> folder = common::ReadDataFolderSetting();
    if (!folder) throw platform::RunError(platform::err::FileNotFound);
    s.dataFolder = common::DataFolderPrefix(*folder);

    // The files folder: made when it is missing.
    if (!platform::FolderExists("files")) platform::MakeFolder("files");

    ListDataFolder(s);

    ContestWeekend weekend = ComputeContestWeekend(s.ctx, platform::DateText());
    s.bannerDate = weekend.banner;
    s.bannerSaturday = weekend.saturday;
    platform::SetWindowTitle("QUAM programma Q3TRLX Hoofdmenu." + s.versionText);

    s.contest.ContestDate = s.bannerSaturday;
    try {  // fields not read keep their values
        common::ReadContestBaseData(common::WorkFile, s.contest);
    } catch (const platform::RunError&) {
    }
    s.paddedCall = " " + s.contest.StationCall + " ";

    if ((s.contest.CategoryCode == "D1" || TrimRight(s.contest.CategoryCode) == "E") &&
        platform::FileExists(common::WorkstationNumberFile))
        s.workstation = common::ReadWorkstationNumber().value_or("");

    s.qsoFileName = QsoFileName(s.contest.DataFileName);

    // The QSO count from the file length alone; a missing file counts 0 and is not created,
    // a missing data folder is an error (76), and so is a count beyond 32 bits (6). A file
    // name that would leave the data folder counts as missing.
    if (!platform::FolderExists(*folder)) throw platform::RunError(platform::err::PathNotFound);
    s.qsoCount = platform::IsSafePathName(s.qsoFileName)
                     ? platform::RecordCountOfPath(s.dataFolder + s.qsoFileName, common::QsoRecordLength)
                     : 0;

    s.contestDateText = ContestDateText(s.contest.ContestDate);
    if (auto category = common::FindCategoryRecord(s.contest.CategoryCode))
        s.categoryText = category->name;
    s.currentItem = 2;
}

}  // namespace mainmenu
