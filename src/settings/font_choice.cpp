// FontChoiceScreen: one of the 13 fonts of the Fonts folder as the grid font, shown at once.
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/screen_fonts.h"
#include "common/settings_files.h"
#include "platform/fileops.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "settings/screen_routines.h"
#include "settings/settings.h"
#include "settings/settings_field.h"
#include "settings/settings_rules.h"

namespace settings {

namespace {

// Only the grid font is loaded again (at least 15 points, "Lucon.ttf" when none was chosen) and
// the screen re-made in its cells; the window stays where it is.
void ReloadMainFont(SettingsState& st) {
    // The settings are read back from the files, so whatever was chosen must be written before
    // this runs. Without a stored size, SizeText and FontSize keep their present values.
    const common::FontSettings stored = common::ReadFontSettings();
    if (stored.present) {
        st.SizeText = stored.sizeText;
        // A stored size of 12 is loaded as 15, while SizeText keeps the text as it was stored.
        st.FontSize = stored.size < kMinFontSize ? kMinFontSize : stored.size;
    }
    st.FontFileName = common::ReadFontChoice().value_or("Lucon.ttf");
    st.FontPath = platform::FindFontFile(st.FontFileName);
    // The old handle is kept until the new font is loaded and selected, so the font being freed is
    // no longer the selected one.
    const platform::FontHandle old = st.ctx.MainFont;
    st.ctx.MainFont = platform::LoadFont(st.FontPath, st.FontSize, "monospace");
    platform::SelectFont(st.ctx.MainFont);
    if (old) platform::FreeFont(old);
    // The cell size is measured with the new font selected and must be known before InitScreen,
    // which builds the screen from it.
    common::GetCellMetrics(st.ctx, st.ctx.CellW, st.ctx.CellH);
    platform::InitScreen(st.ctx.CellW, st.ctx.CellH);
    platform::SelectFont(st.ctx.MainFont);
}

// Paints the whole screen and leaves the cursor right behind the prompt, where the caller's field
// starts; a print added after the prompt would move that field.
void DrawFontScreen(SettingsState& st) {
    auto& ctx = st.ctx;
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 2, 7, 24, 74);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 2, 7, 24, 74);
    const int flagBack[] = {4, 7, 9};
    // Three strips of seven blanks on rows 5 to 7 show just their background colours.
    for (int i = 0; i < 3; ++i) {
        platform::SetColour(0, flagBack[i]);
        platform::Locate(5 + i, 9);
        platform::Print("       ");
    }
    platform::SetColour(8, 0);
    platform::Locate(4, 9);
    platform::Print(std::string(64, '\xC4'));
    platform::SetColour(14, 0);
    common::PrintCentred(ctx, 3, " Letterfont instellen ");
    // Numbers count from 1 and the table from 0. Font 1 stands on row 5 and font 13 on row 17,
    // which keeps the list clear of the prompt on row 19.
    for (int n = 1; n <= kFontCount; ++n) {
        std::string number = platform::Str(n);
        // One- and two-digit numbers get the same width, so the colons line up.
        number.resize(3, ' ');
        platform::SetColour(7, 0);
        platform::Locate(n + 4, 18);
        platform::Print(number + " : " + std::string(kFontTable[n - 1].file));
        platform::SetColour(3, 0);
        platform::Locate(n + 4, 45);
        platform::Print(kFontTable[n - 1].shown);
    }
    // Trailing blanks would shift the centred line to the left, so they are cut from a copy and
    // st.FontFileName stays as it is.
    std::string current = st.FontFileName;
    while (!current.empty() && current.back() == ' ') current.pop_back();
    platform::SetColour(12, 0);
    common::PrintCentred(ctx, 21, "Letterfont is nu " + current);
    platform::SetColour(9, 0);
    common::PrintCentred(ctx, 22, "ABC DEF GHI JKL MNO PQR STU VWX YZ1 234 567 890 ");
    common::PrintCentred(ctx, 23, "abc def ghi jkl mno pqr stu vwx yz+ =-( )*& %$# ");
    ShowHelpLineSettings(st, "Geef letter + ENTER [ESC]Terug");
    platform::SetColour(15, 0);
    platform::Locate(19, 34);
    // The blanks wipe columns 34 to 46: eleven for the prompt, and columns 45 and 46 for the
    // two-digit field.
    platform::Print(std::string(13, ' '));
    platform::Locate(19, 34);
    platform::Print(" Doe keuze ");
}

}  // namespace

// Stays in its own loop after a choice, so the operator sees the new font and can pick another;
// leaving the field without confirming ends it through StartUp.
Next FontChoiceScreen(SettingsState& st) {
    if (!platform::FolderExists("Fonts")) {
        platform::SetColour(0, 0);
        common::DrawBox(st.ctx, 15, 5, 22, 76);
        platform::SetColour(14, 0);
        common::PrintCentred(st.ctx, 18, "Geen fontmap aanwezig");
        ShowHelpLineSettings(st, "Geen fonts aanwezig. Elke toets");
        while (platform::InKey().empty()) {
        }
        return Next::StartUp;
    }
    // Each round paints everything again, because a reload has re-made the screen and a refused
    // number must vanish from the field.
    for (;;) {
        DrawFontScreen(st);
        // Set anew in each round, since the edit overwrites it with its exit code; 3 selects the
        // back arrow on row 24.
        int code = 3;
        std::string text;
        EditFieldSettings(st, 2, code, 1, text, 14, 0);
        if (code != 0) return Next::StartUp;
        const double n = platform::Val(text);
        // The range is tested before the cast, so the cast sees no value outside int, and a
        // fraction cannot be cut down to a valid index. "14" is above 13 and asks again; "13"
        // passes and takes entry 12.
        if (n < 1 || n > kFontCount || n != static_cast<int>(n)) continue;
        const std::string_view file = kFontTable[static_cast<int>(n) - 1].file;
        if (!platform::FileExists("Fonts\\" + std::string(file))) {
            // Nothing is written; the settings screen's keys count again.
            return Next::Dispatch;
        }
        // Must come before the reload, which takes the font name from the file and not from this
        // variable.
        common::WriteFontChoice(file);
        ReloadMainFont(st);
    }
}

}  // namespace settings
