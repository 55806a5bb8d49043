/*
 * Brings the entry program from its window to the first screen as a chain of steps, each returning
 * the next. The restart step empties the state; the later ones read colours and base data, take
 * the instance lock, build tables, open files and draw. Most steps first set s.handler to their
 * own stage, so an error raised in them is met with the right stage. The order matters: paths come
 * from the base data, files are opened on those paths, and drawing uses the times and settings
 * read before it.
 */
#include "qsoentry/startup.h"

#include "common/category_table.h"

#include "common/base_data.h"
#include "common/boxes.h"
#include "common/category_table.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/logo.h"
#include "common/record_text.h"
#include "common/settings_files.h"
#include "common/society_age.h"
#include "platform/errors.h"
#include "platform/clock.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/numtext.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "qsoentry/band_list.h"
#include "qsoentry/entry_boxes.h"
#include "qsoentry/entry_tables.h"
#include "qsoentry/fonts.h"
#include "qsoentry/morse_settings.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/mouse_menu.h"
#include "qsoentry/qso_fields.h"
#include "qsoentry/sun_moon.h"

namespace qsoentry {

namespace {

// Sets eleven entries and leaves the rest of the palette as it is. Drawing code refers to them by
// number, so a changed entry alters each place that uses it: 42, for example, is the fill of the
// message box in reports.cpp.
void SetFixedPalette() {
    struct Entry {
        int entry, r, g, b;
    };
    static const Entry kPalette[] = {{1, 0, 0, 50},     {6, 100, 200, 200}, {17, 100, 80, 180},
                                     {23, 180, 140, 90}, {24, 40, 0, 90},    {26, 30, 30, 30},
                                     {28, 100, 200, 250}, {35, 240, 150, 100}, {40, 30, 30, 80},
                                     {41, 0, 0, 250},    {42, 20, 0, 0}};
    for (const Entry& e : kPalette) platform::SetPalette(e.entry, e.r, e.g, e.b);
}

// Used after a complete read and after a failed one; in the second case the members not reached
// bring their initial values from ContestBaseData.
void CopyBaseData(EntryState& s, const common::ContestBaseData& d) {
    s.StationCall = d.StationCall;
    s.ProvinceCode = d.ProvinceCode;
    s.DataFileName = d.DataFileName;
    s.ClockMode = static_cast<int16_t>(d.ClockMode);
    s.CategoryCode = d.CategoryCode;
    s.SectionCode = d.SectionCode;
    s.ContestTitle = d.ContestTitle;
    s.ContestDate = d.ContestDate;
    s.StartTime = d.StartTime;
}

// The caller must have computed the sun times; the moon times are computed here, just before they
// are printed.
void DrawFirstScreen(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawStandardFrames(ctx);
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "  QUAM contest QSO's toevoegen   ");
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 9, 1, 24, 80);
    DrawTopPanel(s);
    // Without the picture the society age is left out too.
    if (platform::FileExists("Ormixkl.png")) {
        common::DrawLogo(ctx, "Ormixkl.png", 67, 20.2, 10, 3);
        common::ShowSocietyAge(ctx, 24.3f, 70);
    }
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 10, 2, 23, 23);
    common::DrawBoxEntry(ctx, 11, 24, 23, 56);
    Select(s, FontBold);
    common::DrawFlagBars(ctx, 14, 6);
    ComputeMoonTimes(s);
    platform::SetColour(12, 5);
    Select(s, FontBold);
    common::PrintAtCell(ctx, 23, 5, " Zon: \x18" + s.SunRise + " \x19" + s.SunSet + " ");
    common::PrintAtCell(ctx, 23.8f, 5, "Maan: \x18" + s.MoonRise + " \x19" + s.MoonSet + " ");
    SelectScreenFont(s);
    // This changes the state, not just the screen: a workstation text with the value 0 is "-" from
    // here on.
    if (platform::Val(s.WorkstationText) == 0) s.WorkstationText = "-";
    Select(s, FontBold);
    platform::SetColour(15, 5);
    common::PrintAtCell(ctx, 17, 67, "Werkmode:");
    platform::SetColour(12, 5);
    // Work mode 0 means that the user types the time of each QSO; the box below says the same in
    // words.
    common::PrintAtCell(ctx, 17, 74, s.WorkMode == 0 ? "Achteraf" : "Direct");
    SelectScreenFont(s);
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 18, 68, 20, 79);
    Select(s, FontBold);
    platform::SetColour(15, 5);
    common::PrintAtCell(ctx, 18.3f, 69, s.WorkMode == 0 ? " Tijd zelf" : " Tijd als ");
    common::PrintAtCell(ctx, 19, 69, s.WorkMode == 0 ? " aanbrengen" : "Systeemtijd");
    SelectScreenFont(s);
}

}  // namespace

// The logo is drawn last, on top of the panel. Rows are fractional here, so the panel does not end
// on cell borders.
void DrawTopPanel(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(6, 8);
    common::DrawBoxHaloExact(ctx, 2.6f, 2, 7.7f, 79);
    platform::SetColour(6, 6);
    DrawBoxPixel(s, 2.6f, 2, 7.7f, 79);
    common::DrawLogo(ctx, "Ormixlogo.png", 72, 2, 4, 5);
}

// The log is closed through its own object first, then the platform layer closes what is still
// open.
void CloseAllEntryFiles(EntryState& s) {
    s.QsoFile.Close();
    platform::CloseAllFiles();
}

namespace {
// Today on the PC's clock, its offset included.
common::DateParts Today() {
    // Uses local time, so around midnight the sun and moon times follow the PC's date and not the
    // UTC date.
    const platform::DateTime now = platform::LocalNow();
    return {now.year, now.month, now.day};
}
}  // namespace

void ComputeSunTimes(EntryState& s) { ComputeSunTimes(Today(), s.SunRise, s.SunSet); }
void ComputeMoonTimes(EntryState& s) { ComputeMoonTimes(Today(), s.MoonRise, s.MoonSet); }

Step EntrySetup(EntryState&) {
    platform::HideWindow();
    platform::ShowMousePointer(true);
    // The close button only counts its clicks from now on: the program ends by its own exits.
    platform::BlockClose();
    platform::ShowWindow();
    return Step::RestartEntryProgram;
}

// What must outlive a restart cannot be kept in EntryState, since it is replaced as a whole here;
// the instance lock therefore sits in ProcessGuard.
Step RestartEntryProgram(EntryState& s) {
    // Files are closed while the old state still exists, because the next line discards the object
    // that holds the log.
    CloseAllEntryFiles(s);
    s = EntryState{};
    platform::ResetRunTime();
    // Both lists get their full size with empty texts, since the reset left them without the
    // entries.
    s.MouseMenuShownTexts.assign(kMouseMenuSize, {});
    s.MouseMenuShownKeys.assign(kMouseMenuSize, {});
    SetupScreenFontsEntry(s);
    InitMouseMenuTable(s.MouseMenuTexts, s.MouseMenuKeys);
    // The override lives in the context inside the state and is lost at each reset, so it is set
    // again. It makes shared code that uses this context draw the help line of this program.
    s.ctx.HelpLineOverride = [](common::ScreenContext& ctx, std::string_view text) {
        common::ShowHelpLineEntry(ctx, text);
    };
    SetFixedPalette();
    return Step::ReadBodyColour;
}

Step ReadBodyColour(EntryState& s) {
    s.handler = Handler::KeepBodyColour;
    common::ApplyColourSchemeFile(s.ctx, common::colour_files::EntryBody);
    return Step::ReloadAfterEdit;
}

// From this step on, colours, base data, tables and files are read again without a reset of
// EntryState, so later steps must clear or overwrite what they fill.
Step ReloadAfterEdit(EntryState& s) {
    s.handler = Handler::KeepPanelColour;
    common::ApplyColourSchemeFile(s.ctx, common::colour_files::EntryPanels);
    return Step::ReadBaseData;
}

Step ReadBaseData(EntryState& s) {
    s.handler = Handler::BaseDataRead;
    std::optional<std::string> folder = common::ReadDataFolderSetting();
    // A missing setting is raised as a file error and does not become a step, so it takes the same
    // way as a failing read below.
    if (!folder) throw platform::RunError(platform::err::FileNotFound, "no data folder setting");
    s.DataFolder = *folder;
    // Declared outside the try block so that the catch can still reach the part that was read.
    common::ContestBaseData d;
    try {
        common::ReadContestBaseData(common::WorkFile, d, 9);
    } catch (...) {
        CopyBaseData(s, d);  // what was read so far counts
        throw;
    }
    CopyBaseData(s, d);
    CloseAllEntryFiles(s);
    return Step::SecondStartGuard;
}

// The lock is tried only while it is not held: after a restart guard.lock is still set and the
// step goes straight on.
Step SecondStartGuard(EntryState& s, ProcessGuard& guard) {
    s.handler = Handler::Guard;
    if (!guard.lock) {
        guard.lock = platform::InstanceLock::TryAcquire(kInstanceLockFile);
        if (!guard.lock) return Step::ProgramInUseScreen;
    }
    return Step::BuildTables;
}

Step BuildTables(EntryState& s) {
    s.handler = Handler::Tables;
    // Combines the folder and file name from the base data; OpenFiles needs this path and
    // SearchIndexPath below.
    s.QsoFilePath = common::ContestFilePath(s.DataFolder, s.DataFileName);
    // -1 equals no minute from 0 to 59, so a comparison with the current minute finds a difference
    // the first time.
    s.ClockLastMinute = -1;
    BuildMultiplierTables(s);
    if (s.StartTime.empty()) s.StartTime = "1200";
    s.SecondContestDate = SecondContestDateOf(s.ContestDate);
    // The code may carry trailing blanks, hence the trim for the one-letter category: "E " counts
    // as "E" and gives 1.
    s.WorkstationMode =
        (s.CategoryCode == "D1" || common::TrimTrailingBlanks(s.CategoryCode) == "E") ? 1 : 0;
    platform::SetWindowTitle("QUAM programma Q3TRLX QSO's toevoegen. 2020.27.01");
    // Cleared first, so a number from an earlier contest does not stay when the mode is off or the
    // file is absent.
    s.WorkstationText.clear();
    if (s.WorkstationMode == 1 && platform::FileExists(common::WorkstationNumberFile)) {
        s.WorkstationText = common::ReadWorkstationNumber().value_or("");
        // Only the first character goes into the record buffer; an empty text gives an empty
        // field.
        s.QsoRecordBuffer.Set(common::QsoField::Workstation, s.WorkstationText.substr(0, 1));
    }
    s.SearchIndexPath = "temp\\Inputdat.tmp";
    return Step::OpenFiles;
}

// Relies on the paths set by BuildTables, and loads the prefix index that the result screen counts
// zones with.
Step OpenFiles(EntryState& s) {
    s.handler = Handler::Files;
    ResetSearchIndex(s);
    s.QsoFile.Open(s.QsoFilePath);
    InitEntryTables(s);
    common::FormatDutchDate(s.ctx, s.DutchDateText);
    s.PrefixIndex = common::PrefixIndex::Load();

    s.MorseTexts = ReadMorseSettings();
    // The settings share one list: entries 0 to 4 are texts that MorseKey sends, 5 is the tempo, 6
    // the tone and 8 the work mode. The list must therefore hold at least nine entries.
    s.MorseTempo = MorseSettingNumber(s.MorseTexts[5]);
    s.MorseTone = s.MorseTexts[6];
    s.WorkMode = MorseSettingNumber(s.MorseTexts[8]);

    s.AnalogueClockOn = 1;
    s.BandIndex = 5;
    s.LastKey = 0;
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 2);
    platform::Print(s.DutchDateText);
    s.BackHelpText = "[ESC]Terug.";
    // Set last, when the files are open and the settings read; an error before this still belongs
    // to the file stage.
    s.handler = Handler::Program;
    return Step::RedrawFirstScreen;
}

Step RedrawFirstScreen(EntryState& s) {
    s.EntryInkDark = 0;
    s.EntryInkCyan = 3;
    // Adding 8 gives the bright variant in the usual 16 colours: 3 becomes 11.
    s.EntryInkBright = s.EntryInkCyan + 8;
    // Has to come before DrawFirstScreen, which prints SunRise and SunSet without computing them.
    ComputeSunTimes(s);
    DrawFirstScreen(s);
    s.StationCallText = " " + s.StationCall + " ";
    // Mode text and report code belong together: SSB with 7, CW with 8. MorseKey tests the text
    // while the report checks use the code, so change both at once. Each redraw goes back to SSB
    // unless the category allows only CW.
    s.CurrentModeText = "SSB";
    s.ReportModeCode = 7;
    if (common::CategoryOnlyMode(s.CategoryCode) == "CW") {
        s.CurrentModeText = "CW";
        s.ReportModeCode = 8;
    }
    return Step::QsoLoopHead;
}

}  // namespace qsoentry
