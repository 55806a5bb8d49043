// ScreenWidthDialog: the font size (and so the window size) with F1 and F5; every step is stored
// and shown at once through a restart; ENTER or ESC confirms and writes the first-run marker.
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "common/settings_files.h"
#include "platform/clock.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "settings/screen_routines.h"
#include "settings/settings.h"
#include "settings/settings_rules.h"

namespace settings {

namespace {

// Clicks on the three spots give the same strings as the keys F1, F5 and ENTER, so the dialog has
// one way of handling both. Each label must match the text the dialog prints beneath it.
common::KeyClickVariant WidthDialogVariant(SettingsState& st) {
    using common::CellLabel;
    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::MouseKeyClock;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    v.discardKeysAfter = true;
    v.clock = [&st] { ShowTopBarClockSettings(st); };
    v.spots.push_back(common::LabelSpot(16, 33, 36, CellLabel{16, 33, "[F1]", 14, 4},
                                        {CellLabel{16, 33, "[F1]", 7, 1}},
                                        platform::ExtKey(platform::key::F1)));
    v.spots.push_back(common::LabelSpot(16, 46, 49, CellLabel{16, 46, "[F5]", 14, 4},
                                        {CellLabel{16, 46, "[F5]", 7, 1}},
                                        platform::ExtKey(platform::key::F5)));
    v.spots.push_back(common::LabelSpot(25, 54, 58, CellLabel{25, 54, "ENTER", 14, 4},
                                        {CellLabel{25, 54, "ENTER", 14, 0}}, "\r"));
    return v;
}

}  // namespace

// The caller supplies only the size text; the position is read from the window at this moment, so
// a window moved by the user is stored along with it.
void WriteFontSettingsNow(const std::string& sizeText) {
    common::WriteFontSettings(sizeText, platform::WindowX(), platform::WindowY());
}

// Handles one key per call: it draws, waits, stores and returns StartUp on every path. The
// start-up loads the fonts in the new size and comes back here while the marker is missing. For
// example, F5 at 16 stores 17, the restart finds marker length 0, and the dialog appears again in
// size 17.
Next ScreenWidthDialog(SettingsState& st) {
    auto& ctx = st.ctx;
    PrintTopBar(st, 0);
    platform::SetColour(2);
    common::PrintCentred(ctx, 1, "QUAM programma Q3TRLX");
    ClearBodyRows(st, 8, 0);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(15);
    platform::Locate(13, 1);
    platform::Print("<<");
    platform::Locate(13, 79);
    platform::Print(">>");
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 3, 10, 23, 71);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 3, 10, 23, 71);
    platform::SetColour(8);
    platform::Locate(5, 11);
    platform::Print(std::string(60, '\xC4'));
    platform::SetColour(14, 1);
    // LargeFont and NoteFont are handles filled in by the start-up; MainFont is selected again
    // below before any grid text is printed.
    platform::SelectFont(st.LargeFont);
    common::PrintCentredPixel(ctx, 3.6f, " Schermbreedte instellen ");
    platform::SetColour(15, 1);
    platform::SelectFont(st.NoteFont);
    common::PrintCentredPixel(ctx, 7, " <  S c h e r m b r e e d t e  i n s t e l l e n  > ");
    platform::SelectFont(ctx.MainFont);

    // Opening the file creates it, so from now on the main menu finds the settings made.
    {
        const int h = platform::FreeHandle();
        platform::OpenFile(h, common::FontSettingsFile, platform::FileMode::Random);
        platform::CloseFile(h);
    }
    const common::FontSettings stored = common::ReadFontSettings();
    if (stored.present) st.SizeText = stored.sizeText;
    // A Fontnr.ini without a size (the empty one the first run makes) leaves the start-up's
    // size in force: that one is shown and stepped from. ENTER still stores the text as read.
    std::string shownSize = st.SizeText;
    // Str puts a blank in the sign's place before a positive number, and substr drops it: 16
    // becomes " 16" and then "16".
    if (shownSize.empty()) shownSize = platform::Str(st.FontSize).substr(1);

    ShowHelpLineSettings(st, "Schermbreedte met F1 en F5. Min:[15] Max:[50]. [ENTER] of [ESC]Terug");
    platform::SetColour(15, 1);
    common::PrintCentred(ctx, 11, "Lettergrootte is nu " + shownSize + " punts");
    platform::SetColour(28);
    common::PrintCentred(ctx, 9, "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z");
    platform::SetColour(23);
    common::PrintCentred(ctx, 13, "De totale breedte wordt automatisch aangepast aan de");
    platform::Locate(14, 15);
    platform::Print("lettergrootte. Gebruikte font is " + st.FontFileName + ".");

    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 18, 12, 21, 69);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 18, 12, 21, 69);
    platform::SetColour(3);
    common::PrintCentred(ctx, 19, "Toets op F1 of F5 of dubbelklik op [F1] of [F5]");
    common::PrintCentred(ctx, 20, "Toets of dubbelklik op ENTER indien gereed.    ");

    platform::SetColour(7, 1);
    platform::Locate(16, 25);
    // The hot spots depend on this exact text. From column 25, "Kleiner " fills eight cells, which
    // puts [F1] at columns 33 to 36 and [F5] at 46 to 49.
    platform::Print("Kleiner [F1] <<   >> [F5] Groter ");

    // The step is taken from the size shown, so the first F1 or F5 also works when no size was
    // stored yet.
    double size = platform::Val(shownSize);
    platform::SetColour(7, 0);
    std::string key = common::WaitKeyOrClick(ctx, WidthDialogVariant(st)).key;

    if (key == platform::ExtKey(platform::key::F1)) size -= 1;
    if (key == platform::ExtKey(platform::key::F5)) size += 1;
    // ESC becomes ENTER here, so it confirms as well and does not undo earlier steps, which are
    // already stored.
    if (key == "\x1B") key = "\r";
    if (key == "\r") {
        // The date matters less than the fact that the file is no longer empty: the start-up tests
        // its length to decide whether this dialog is still due.
        platform::WriteWholeFile(kMarkerFile, platform::DateText() + "\r\n");
        WriteFontSettingsNow(st.SizeText);
        platform::CloseAllFiles();
        common::WaitButton1ReleaseIfDown(ctx);
        return Next::StartUp;
    }
    // Keys other than F1 and F5 arrive here too; they store the size unchanged, and the dialog is
    // drawn again after the restart.
    WriteFontSettingsNow(SizeLineFor(size));
    platform::CloseAllFiles();
    return Next::StartUp;
}

}  // namespace settings
