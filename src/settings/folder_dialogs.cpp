// DataFolderDialog and WorkstationDialog: where the contests lie, and which workstation this PC is.
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/settings_files.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "settings/screen_routines.h"
#include "settings/settings.h"
#include "settings/settings_field.h"
#include "settings/settings_rules.h"

namespace settings {

namespace {
// SavePage and RestorePage in DataFolderDialog must name the same page, or confirming would bring
// back another picture.
constexpr int kSavedScreenPage = 1;
}

// Confirming stores the folder and any other exit leaves the setting unwritten. Both end in
// StartUp, so a new folder takes effect through the restart and not through a change to st here.
Next DataFolderDialog(SettingsState& st) {
    auto& ctx = st.ctx;
    ShowHelpLineSettings(st, "Map moet wel aanwezig zijn. [Maak leeg] voor standaardmap. [ESC]Terug");
    // Saved after the help line was drawn, so the page that comes back on confirming carries this
    // dialog's help text on row 25.
    platform::SavePage(kSavedScreenPage);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 10, 4, 21, 77);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 10, 4, 21, 77);
    platform::SetColour(8);
    platform::Locate(12, 6);
    platform::Print(std::string(70, '\xC4'));
    platform::SelectFont(ctx.CallLineFont);
    platform::SetColour(14);
    common::PrintCentredPixel(ctx, 11, " Mapnaam waar QUAM data wordt opgeslagen ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(8, 0);
    common::PrintCentred(ctx, 20, " Standaard map is 'Dataquam' ");

    // Opening for appending creates the file when it is absent, as the other programs expect.
    const int h = platform::FreeHandle();
    platform::OpenFile(h, common::DataFolderSettingFile, platform::FileMode::Append);
    // The length is measured on the open handle and the file closed again before
    // ReadDataFolderSetting reads it by its own way.
    const long long length = platform::FileLengthOf(h);
    platform::CloseFile(h);
    std::string current;
    // A file of 0 or 1 bytes, such as one just created above, counts as no setting: the line with
    // the present name is left out and the field starts empty.
    if (length > 1) {
        current = common::ReadDataFolderSetting().value_or("");
        platform::SetColour(6, 0);
        common::PrintCentred(ctx, 14, " Map naam staat in file Inifiles\\Datadir.ini: " + current + " ");
    }
    platform::SetColour(7, 0);
    platform::SelectFont(st.NoteFont);
    common::PrintCentredPixel(ctx, 16, "Bij SERVER gebruik de schijfletter en mapnaam. Zie manual.");
    platform::SelectFont(ctx.MainFont);

    // The field begins at the text cursor, so this must stay the last cursor move before the edit.
    // Sixty characters from column 8 end at column 67, inside the box that ends at 77.
    platform::Locate(18, 8);
    // Going in, 4 selects the back and confirm arrows on row 21; coming out, the same variable
    // holds the exit code, 0 for confirmed.
    int code = 4;
    std::string text = current;
    EditFieldSettings(st, 60, code, 0, text, 14, 0, SettingsField::DataFolder);
    if (code != 0) {
        platform::CloseAllFiles();
        return Next::StartUp;
    }
    // An emptied field is stored as "Dataquam", and "D:\Log\" as "D:\Log".
    common::WriteDataFolderSetting(DataFolderFromTyped(text));
    platform::RestorePage(kSavedScreenPage);
    platform::CloseAllFiles();
    return Next::StartUp;
}

// Works like the data folder dialog but saves no page, because both ways out lead to StartUp.
// st.WorkstationNumber only supplies the start text; the new number goes to the file and st itself
// is not changed.
Next WorkstationDialog(SettingsState& st) {
    auto& ctx = st.ctx;
    ShowHelpLineSettings(st, "Voor SERVER gebruik: Werkstation nummer. Leeg = Standaardnaam. [ESC]Terug.");
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 12, 4, 21, 77);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 12, 4, 21, 77);
    platform::SetColour(8);
    platform::Locate(14, 6);
    platform::Print(std::string(70, '\xC4'));
    platform::SetColour(14);
    common::PrintCentred(ctx, 13, " Werkstation ");
    platform::SelectFont(st.NoteFont);
    platform::SetColour(6, 0);
    common::PrintCentredPixel(ctx, 16, "Bij SERVER gebruik station van nummer voorzien. Zie manual.");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(7, 0);
    platform::Locate(18, 26);
    // The text has 24 characters from column 26, trailing blank included, so the cursor and with
    // it the one-character field land on column 50.
    platform::Print("Geef Werkstation nummer ");
    int code = 4;
    std::string text = st.WorkstationNumber;
    EditFieldSettings(st, 1, code, 1, text, 14, 0);
    if (code != 0) {
        platform::CloseAllFiles();
        return Next::StartUp;
    }
    common::WriteWorkstationNumber(text);  // an empty number removes the file
    return Next::StartUp;
}

}  // namespace settings
