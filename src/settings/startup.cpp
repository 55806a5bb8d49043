// SettingsStartUp: fonts and window from the per-PC settings, the working folders, the palette,
// the contest's call, the colour preset, the data folder and the workstation number.
#include "common/base_data.h"
#include "common/colour_preset.h"
#include "common/screen_fonts.h"
#include "common/settings_files.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "settings/settings.h"

namespace settings {

namespace {

constexpr std::string_view kMono = "monospace";
constexpr std::string_view kLibMono = "fonts\\LiberationMR.ttf";
constexpr std::string_view kCalibri = "fonts\\calibri.ttf";
// The two fonts of this program take the first two extra slots; the start-up subtracts SlotExtra0
// again to find their handles at index 0 and 1.
constexpr int kLargeSlot = common::SlotExtra0 + 0;
constexpr int kNoteSlot = common::SlotExtra0 + 1;

// The settings program's font table; "" is the chosen font, "LiberationMB.ttf" until one is
// chosen.
common::FontSetupVariant SettingsFonts() {
    using namespace common;
    FontSetupVariant v;
    v.defaultFont = "LiberationMB.ttf";
    v.table = {
        {SlotMain, "", {1, 0, 0, 0}, kMono},
        {kLargeSlot, "", {4.0 / 3.0, 0, 0, 0}, kMono},
        {kNoteSlot, "", {0, 1, 0, 0}, kMono},
        {SlotCallLine, kLibMono, {1, 0, 0, -2}, kMono},
        {SlotTitle, kLibMono, {1.25, 0, 0, 0}, kMono},
        {SlotBanner, kCalibri, {3, 0, 0, 0}, ""},
        {SlotSmall, kCalibri, {0, 2.0 / 3.0, 0, 0}, ""},
        {SlotClockSeconds, kLibMono, {0, 1, 0, -3}, kMono},
        {SlotFlag, kLibMono, {0, 1, 0, -3}, kMono},
        {SlotList, "fonts\\DejaM.ttf", {0, 1, 0, 2}, kMono},
    };
    return v;
}

// A working folder that cannot be made is left for the step that needs it to report.
void MakeFolderIfAbsent(const char* name) {
    try {
        if (!platform::FolderExists(name)) platform::MakeFolder(name);
    } catch (const platform::RunError&) {
    }
}

}  // namespace

// Runs at the first start and again at every restart, so each step must cope with files and
// folders that already exist. The fonts are set up before the window is shown. The last line
// chooses between the width dialog and the settings screen.
Next SettingsStartUp(SettingsState& st) {
    const common::FontSetupResult fonts = common::SetupScreenFontsWith(st.ctx, SettingsFonts());
    st.FontFileName = fonts.fontName;
    st.FontPath = fonts.fontPath;
    // The font result holds the size in force as a number, while SizeText needs the stored text
    // itself. It stays empty when nothing is stored, and the width dialog then falls back on
    // FontSize.
    const common::FontSettings stored = common::ReadFontSettings();
    st.SizeText = stored.present ? stored.sizeText : std::string();
    st.FontSize = fonts.base;
    st.SmallSize = fonts.small;
    st.WindowX = fonts.windowX;
    st.WindowY = fonts.windowY;
    st.LargeFont = st.ctx.ExtraFonts[kLargeSlot - common::SlotExtra0];
    st.NoteFont = st.ctx.ExtraFonts[kNoteSlot - common::SlotExtra0];

    platform::SetWindowTitle("QUAM programma Q3TRLX Instellingen. 2020.27.01");
    platform::ShowWindow();

    // Temp must exist before the width dialog writes its marker file there.
    for (const char* folder : {"QUAMCabr", "Temp", "Files", "Updates"}) MakeFolderIfAbsent(folder);

    platform::SetPalette(1, 0, 0, 35);
    platform::SetPalette(5, 97, 0, 0);  // the 6-bit VGA red 24
    platform::SetPalette(23, 180, 140, 90);
    platform::SetPalette(24, 40, 0, 90);
    platform::SetPalette(28, 100, 200, 250);

    // An absent marker and an empty one both give length 0 and are treated alike.
    st.MarkerLength = platform::FileExists(kMarkerFile) ? platform::FileLength(kMarkerFile) : 0;

    if (platform::FileExists(common::WorkFile)) {
        common::ContestBaseData data;
        try {
            common::ReadContestBaseData(common::WorkFile, data);
        } catch (const platform::RunError&) {
            // The fields read so far stand.
        }
        // This stands outside the try block, so a read that stops halfway still gives a label from
        // whatever was filled in.
        st.CallsignText = " " + data.StationCall + " ";
    }

    // Made before the setting is looked at, so that a first run, which falls back on this name,
    // can find the folder.
    MakeFolderIfAbsent(common::DefaultDataFolder);

    // Without a result the colour scheme set in SettingsState stays in force.
    if (auto scheme = common::ApplyColourSchemeFile(st.ctx, common::colour_files::Settings))
        st.Colour = *scheme;

    // Two fallbacks lead to the default folder. A missing setting file is written with it; a file
    // that yields no value is left as it is, and the default is used for this run.
    if (platform::FileExists(common::DataFolderSettingFile)) {
        st.DataFolder = common::DataFolderPrefix(
            common::ReadDataFolderSetting().value_or(common::DefaultDataFolder));
    } else {
        common::WriteDataFolderSetting(common::DefaultDataFolder);
        st.DataFolder = common::DataFolderPrefix(common::DefaultDataFolder);
    }
    st.WorkstationNumber = common::ReadWorkstationNumber().value_or("");
    st.links = ReadLinks();

    // Until the width dialog is confirmed the length stays 0, so each restart leads back to it.
    // The date written on confirming makes the length greater than 0, and the next start-up goes
    // on to the settings screen.
    return st.MarkerLength == 0 ? Next::WidthDialog : Next::SettingsScreen;
}

}  // namespace settings
