// The list: start-up, its restart, redraw and frame points, the list drawing and the keys.
#include <string>

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/date_week_topbar.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/screen_fonts.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "provinces/screens.h"

namespace provinces {

void PrintAt(int row, int col, int fg, int bg, std::string_view text) {
    platform::SetColour(fg, bg);
    platform::Locate(row, col);
    platform::Print(text);
}

std::string Rule(int length) { return std::string(static_cast<size_t>(length), '\xC4'); }

void StartUp(ProvinceEditorState& s) {
    platform::HideWindow();
    common::SetupScreenFontSingle(s.ctx);
    platform::SetWindowTitle("QUAM programma Q3TRLX Regiolst editor");
    platform::ShowWindow();
}

void Restart(ProvinceEditorState& s) {
    s.list.clear();
    s.pos = {};
    s.code.clear();
    s.text.clear();
    s.editNew = false;
    s.ctx.ClickedListRow = 0;
    platform::CloseAllFiles();
    common::SetEgaStartPalette(common::colour_files::ProvinceEditor);
    // A colour file that is missing or cannot be read leaves EGA 1.
    common::ApplyEgaColourSchemeFile(common::colour_files::ProvinceEditor);
}

void DrawTopBar(ProvinceEditorState& s) {
    PrintAt(1, 1, 7, 0, std::string(80, ' '));
    common::FormatDutchDateWeekTopBar(s.dateText, common::TopBarWeek::Left);
    PrintAt(1, 2, 7, 0, s.dateText);
    platform::SetColour(2, 0);
    common::PrintCentred(s.ctx, 1, " QUAM Provincielijst ");
}

void DrawFrame(ProvinceEditorState& s) {
    common::PaintBodyArea(s.ctx);
    s.pos.firstShown = 1;
    platform::SetColour(8, 0);
    common::DrawBoxSingleLine(s.ctx, 4, 4, 18, 77);
    PrintAt(6, 6, 8, 0, Rule(70));
    platform::SetColour(14, 0);
    common::PrintCentred(s.ctx, 5, " Provincie omschrijving ");
}

namespace {

void DrawList(ProvinceEditorState& s) {
    // Read whole at every drawing: the count is never kept across a write.
    s.list = common::ReadCodeList(kProvinceFile);
    ListPosition& p = s.pos;
    p.count = static_cast<int32_t>(s.list.size());
    platform::SetColour(8, 0);
    common::PrintCentred(s.ctx, 18, " Inhoud" + platform::Str(p.count) + " records ");
    common::ShowHelpLine(s.ctx, "[ENTER/SPACE]Keuze [TAB]Info [ESC]einde");
    SettleList(p);
    const unsigned char mark = ListScrollMark(p);
    for (int32_t i = p.firstShown; i <= p.lastShown; ++i) {
        const bool selected = i - p.firstShown == p.cursorRow;
        PrintAt(i - p.firstShown + 7, 5, selected ? 4 : 7, selected ? 7 : 0,
                ListRowText(s.list[static_cast<size_t>(i - 1)]));
    }
    PrintAt(18, 9, 8, 0,
            std::string(1, static_cast<char>(mark)) + Rule(1) + platform::Str(p.Current()) + " " +
                Rule(2));
}

// The current record into code and text; false when the list has none (an empty list).
bool TakeCurrent(ProvinceEditorState& s) {
    const int32_t n = s.pos.Current();
    if (n < 1 || n > static_cast<int32_t>(s.list.size())) return false;
    s.code = s.list[static_cast<size_t>(n - 1)].code;
    s.text = s.list[static_cast<size_t>(n - 1)].text;
    return true;
}

Step Printout(ProvinceEditorState& s) {
    const char* file = "temp\\Regiolst.txt";
    platform::WriteWholeFile(file, PrintoutText(s.list));  // as read for the list just drawn
    platform::CloseAllFiles();
    common::HandOffText(s.ctx, file);
    platform::PauseForKey(1);
    return Step::Restart;
}

}  // namespace

Step ListKey(ProvinceEditorState& s) {
    DrawList(s);
    std::string key = "B1";
    common::WaitKeyOrClickProvince(s.ctx, key);
    ListPosition& p = s.pos;
    int16_t& clicked = s.ctx.ClickedListRow;

    if (clicked > 0 && key == "KS" && p.cursorRow == clicked - 1) {
        clicked = 0;
        key = "\r";  // a double click on the selected row opens the menu
    }
    if (clicked > 0) {
        p.cursorRow = clicked - 1;  // the next drawing keeps it on a shown record
        clicked = 0;
        return Step::List;
    }
    platform::SavePage(kPageList);
    if (key == "\t") {
        ShowProvinceKeyHelp(s);
        platform::RestorePage(kPageList);
        return Step::List;
    }
    if (key == "\x1B") {
        platform::CloseAllFiles();
        return Step::End;
    }
    std::string action = key;
    if (key == " " || key == "\r") {
        action = ChooseProvinceAction(s);
        platform::RestorePage(kPageList);
    }
    if (action == "XX") return Step::List;
    if (action == "N") {
        s.editNew = true;
        s.code.clear();
        s.text.clear();
        AddChangePanel(s);
        platform::RestorePage(kPageList);
        return Step::List;
    }
    if (action == "A") return Printout(s);
    // A change and a deletion need a record: on an empty list they do nothing.
    if (action == "W") {
        if (!TakeCurrent(s)) return Step::List;
        s.editNew = false;
        AddChangePanel(s);
        platform::RestorePage(kPageList);
        return Step::List;
    }
    if (action == "V") {
        if (!TakeCurrent(s)) return Step::List;
        return DeletePanel(s);
    }
    if (action == platform::ExtKey(platform::key::Up))
        CursorUp(p);
    else
        CursorDown(p);
    return Step::List;
}

}  // namespace provinces
