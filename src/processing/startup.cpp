/*
 * Turns an empty ProcessingState into a working one in two halves that must run in order. The
 * first resets the state, reads the data folder setting and the contest in work, and ends with the
 * multiplier list. The second fills the fixed texts, opens the QSO file by the path the first half
 * stored, loads the prefix index and draws the top lines. Because of the split, the second half
 * can also be entered after the list's error screen. Both set s.handler before their risky work,
 * and the catch around the step loop reads it to choose the response to a thrown error.
 */
#include "processing/startup.h"

#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/frames.h"
#include "common/cell_text.h"
#include "common/record_text.h"
#include "common/settings_files.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "processing/fonts.h"
#include "processing/multipliers.h"

namespace processing {
namespace {

void SetStartPalette() {
    struct Entry {
        int entry, r, g, b;
    };
    static const Entry kPalette[] = {{1, 0, 0, 50},   {6, 100, 200, 200}, {17, 80, 80, 150}, {23, 180, 140, 90},
                                     {24, 40, 0, 90}, {26, 30, 30, 30},   {28, 100, 200, 250}, {35, 35, 0, 0},
                                     {40, 30, 30, 80}, {51, 30, 0, 0}};
    for (const Entry& e : kPalette) platform::SetPalette(e.entry, e.r, e.g, e.b);
}

void FillTexts(ProcessingState& s) {
    s.menuTexts = {" QSO's zien      ", " QSO's zoeken    ", " Selecteren      ", " Cabrillo formaat",
                   " ADIF formaat    ", " Afdruk contest  ", " Dubbele QSO's   ", " Multi opnieuw   ",
                   " FILESmap openen ", " QSO's toevoegen ", " Terug hoofdmenu "};
    const char* const heads[] = {" Mode ", " Band ", " Call ", " Rstr ", " Rsts ", " Tijd ", "Datum "};
    // The seven heads land in elements 10 .. 16, and 16 is the last one the array has.
    for (int i = 0; i < 7; ++i) s.fieldHeadTexts[10 + i] = heads[i];
    // Six columns (160, 80, 40, 20, 15, 10 m); only the column of the band code is labelled.
    s.bandColumnTexts = {"|    O N G E L D I G    |", "|   |   |   |   |   | 10|", "|   |   |   | 20|   |   |", "",
                         "|   |   | 40|   |   |   |", "|   |   |   |   | 15|   |", "|160|   |   |   |   |   |", "",
                         "|   | 80|   |   |   |   |", ""};
    // The copies are taken from the plain texts, so those must be filled first. Both arrays are
    // indexed by band value, not by column: value 6 labels the first column with 160, value 1 the
    // last with 10.
    for (size_t i = 0; i < s.bandColumnTexts.size(); ++i) {
        s.bandColumnBoxTexts[i] = s.bandColumnTexts[i];
        for (char& c : s.bandColumnBoxTexts[i])
            if (c == '|') c = '\xB3';
    }
}

}  // namespace

bool IsWorkstationCategory(const std::string& categoryCode) {
    // "D1" must match exactly, while "E" may carry trailing blanks: "E " is accepted, "D1 " is
    // not.
    return categoryCode == "D1" || common::TrimTrailingBlanks(categoryCode) == "E";
}

void ProcessingStartUp(ProcessingState& s) {
    // RestartProcessing: a fresh state, every file closed, the fonts of the last start freed.
    FreeProcessingFonts(s.ctx);
    platform::CloseAllFiles();
    // The old fonts are freed before this line because the context that knows them is replaced
    // here. It also puts the handler back to None until the data folder is read.
    s = ProcessingState{};

    SetupScreenFontsProcessing(s);
    platform::ShowWindow();
    s.programFolder = platform::ProgramFolder();

    // From the data folder on, a setting or contest that cannot be read is reported as missing
    // base data.
    s.handler = Handler::NoBaseData;
    const std::optional<std::string> folder = common::ReadDataFolderSetting();
    // An absent setting is turned into a run error, so that it takes the same route as an
    // unreadable contest.
    if (!folder) throw platform::RunError(platform::err::FileNotFound, common::DataFolderSettingFile);
    s.dataFolder = common::DataFolderPrefix(*folder);

    // The start palette goes in before the preset is applied; the other way round it would
    // overwrite the preset's colours.
    SetStartPalette();
    common::DrawStandardFrames(s.ctx);
    try {  // an unreadable preset keeps the start colour
        common::ApplyColourSchemeFile(s.ctx, common::colour_files::Processing);
    } catch (const platform::RunError&) {
    }

    common::ReadContestBaseData(common::WorkFile, s.contest, 10);
    // A file name that would leave the data folder is refused (64) like a missing contest.
    s.qsoFilePath = common::ContestFilePath(s.dataFolder, s.contest.DataFileName);
    s.callBanner = " " + s.contest.StationCall + " ";

    LoadMultiplierListProcessing(s);
}

void ProcessingStartUpRest(ProcessingState& s) {
    s.handler = Handler::ErrorScreen;
    FillTexts(s);
    s.workstationCategory = IsWorkstationCategory(s.contest.CategoryCode);
    s.versionText = " 2020.27.01";
    platform::SetWindowTitle("QUAM programma Q3TRLX QSO's bewerken." + s.versionText);
    s.qsoFile.Open(s.qsoFilePath);
    s.prefixIndex = common::PrefixIndex::Load();
    common::FormatDutchDate(s.ctx, s.dateText);
    s.browse.top = 1;
    s.editCode = 0;

    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    // The whole first row is blanked before the date and the title are printed on it, or the
    // blanks would wipe them.
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 2);
    platform::Print(s.dateText);
    platform::SetColour(2);
    common::PrintCentred(s.ctx, 1, "QUAM QSO's bewerken");
    s.sortSwitch = 1;

    // The text stays empty unless the category keeps workstation numbers, the file exists and a
    // number could be read from it. For other categories the file is not even looked for.
    s.workstationText.clear();
    if (s.workstationCategory && platform::FileExists(common::WorkstationNumberFile))
        s.workstationText = common::ReadWorkstationNumber().value_or("");
}

}  // namespace processing
