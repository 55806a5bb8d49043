/*
 * Draws the export's screens in text cells and turns keys and mouse in the drive list into a
 * ListAction. The screens share DrawLogoPanelExport as their background and put their boxes over
 * it. The list works on run.drives and run.selection in a fixed order: DrawDriveList paints the
 * entries and selects the first, WaitDriveList highlights the selection and waits, and
 * MoveSelection paints all entries plain before it moves on. A function that selects another font
 * goes back to MainFont before it ends.
 */
#include "export/screens.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/date_week_topbar.h"
#include "common/flag.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/society_age.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace exportfile {

namespace {

const std::string kArrow = std::string(" ") + '\x11' + " ";

std::string EntryText(char letter) { return std::string("  ") + letter + "  "; }

void PrintEntries(ExportState& s) {
    platform::SetColour(7, 1);
    // The first entry stands on row 8. Each entry has the same width as its highlighted form, so
    // printing it again wipes the highlight.
    for (size_t k = 0; k < s.run.drives.size(); ++k)
        common::PrintCentred(s.ctx, static_cast<float>(k + 8), EntryText(s.run.drives[k]));
}

void DrawLogo(ExportState& s, platform::ImageHandle image, double column, double row, double width,
              double height) {
    // A handle of 0 means there is no image; the screen is then drawn without it.
    if (!image) return;
    int32_t w = 0, h = 0;
    common::GetCellMetrics(s.ctx, w, h);
    // Positions and sizes are in cells and may be fractions: with cells 8 pixels wide, column 68
    // and width 7.5 run from pixel 544 to 604.
    const double x = column * w, y = row * h;
    platform::DrawImage(image, platform::RoundHalfEven(x), platform::RoundHalfEven(y),
                        platform::RoundHalfEven(x + width * w), platform::RoundHalfEven(y + height * h));
}

}  // namespace

void DrawLogoPanelExport(ExportState& s, int, int) {
    auto& ctx = s.ctx;
    // Painted from the back to the front: rim, halo, then the black field that the flag bars and
    // logos stand on.
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(0, 8);
    common::DrawBoxHalo(ctx, 3, 2, 23, 79);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 3, 2, 23, 79);

    common::DrawFlagBarsSmallFont(ctx, 4.5f, 8);

    DrawLogo(s, s.logo, 68, 3, 7.5, 9);
    DrawLogo(s, s.smallLogo, 64, 17, 14, 4);
    common::ShowSocietyAge(ctx, 22.3f, 69);
}

void DrawMainScreen(ExportState& s) {
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    // Blanks the whole row first, as date and heading cover only part of it. The panel starts at
    // row 2, so the other screens leave this row standing.
    platform::Print(std::string(80, ' '));
    std::string today;
    common::FormatDutchDateWeekTopBar(today, common::TopBarWeek::Left);
    platform::Locate(1, 1);
    platform::Print(today);
    platform::SetColour(2, 0);
    common::PrintCentred(s.ctx, 1, "Exporteren naar externe drive/stick");
    DrawLogoPanelExport(s, 3, 0);
}

void DrawDriveList(ExportState& s) {
    auto& ctx = s.ctx;
    DrawLogoPanelExport(s, 3, 0);
    common::ShowHelpLine(ctx, " Kies drive/stick letter [ESC]terug.");
    // The box grows with the list: 3 drives fill rows 8 to 10 and give bottom row 14.
    const float bottom = static_cast<float>(s.run.drives.size() + 11);
    platform::SetColour(1, 8);
    common::DrawBoxHalo(ctx, 4, 19, bottom, 62);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 4, 19, bottom, 62);
    platform::SetColour(28, 1);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 5, " Beschikbare drive's ");
    platform::SelectFont(ctx.MainFont);
    PrintEntries(s);
    // Back to the first entry each time, since a new scan can offer fewer letters than an earlier
    // selection would need.
    s.run.selection = 1;
}

ListAction WaitDriveList(ExportState& s) {
    auto& ctx = s.ctx;
    const int sel = s.run.selection;
    platform::SetColour(4, 7);
    // Row 7 plus a selection counted from 1 is the row PrintEntries used for the same entry.
    common::PrintCentred(ctx, static_cast<float>(sel + 7), EntryText(s.run.drives[sel - 1]));

    // The wait hands back only a key, so the callback leaves the wheel's direction here and ends
    // the wait with an empty string.
    int wheel = 0;
    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::KeyClockMouse;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    const std::string esc(1, '\x1b');
    v.spots.push_back(common::LabelSpot(2, 74, 77, {2, 74, kArrow, 14, 4}, {{2, 74, kArrow, 8, 1}}, esc));
    v.spots.push_back(common::LabelSpot(23, 68, 76, {23, 68, kArrow, 14, 4}, {{23, 68, kArrow, 8, 0}}, esc));
    common::HotSpot list;
    list.row = 5, list.rowLast = 13, list.columnFirst = 22, list.columnLast = 59;
    // A wheel step ends the wait at once; a double click takes the highlighted entry, wherever
    // in the area the pointer is.
    list.onPointer = [&wheel](const common::KeyClickMouse& m) -> std::optional<std::string> {
        if (m.wheel == 0) return std::nullopt;
        wheel = m.wheel;
        return std::string();
    };
    // A double click thus arrives as Enter and needs no case of its own below.
    list.key = "\r";
    v.spots.push_back(std::move(list));

    const std::string key = common::WaitKeyOrClick(ctx, v).key;
    // The wheel is tested before the key, which is empty after a wheel step and would otherwise
    // count as Next.
    if (wheel < 0) return ListAction::Previous;
    if (wheel > 0) return ListAction::Next;
    if (key == "\r") return ListAction::Choose;
    if (key == esc) return ListAction::Back;
    // Any other key steps forward; Previous comes from the wheel alone.
    return ListAction::Next;
}

void MoveSelection(ExportState& s, ListAction action) {
    // Must run before the next wait, or the old entry would stay highlighted beside the new one.
    PrintEntries(s);
    const int n = static_cast<int>(s.run.drives.size());
    int& sel = s.run.selection;
    if (action == ListAction::Previous)
        sel = sel == 1 ? n : sel - 1;
    else
        sel = sel == n ? 1 : sel + 1;
}

void DrawExportDialog(ExportState& s) {
    auto& ctx = s.ctx;
    DrawLogoPanelExport(s, 3, 0);
    platform::SetColour(15, 0);
    platform::SelectFont(ctx.BannerFont);
    common::PrintCentredPixel(ctx, 6, "Bestand exporteren");
    platform::SelectFont(ctx.MainFont);
    // Half the box's width, at least 17: "E:" gives 1, so the box runs from column 19 to 61.
    const int x = std::max(17, common::RoundEven(s.run.driveText.size() / 2.0));
    platform::SetColour(1, 8);
    common::DrawBoxHalo(ctx, 9, static_cast<float>(36 - x), 17, static_cast<float>(44 + x));
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 9, static_cast<float>(36 - x), 17, static_cast<float>(44 + x));
    platform::SetColour(28, 1);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 10, " Exporteer naar: ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(15, 1);
    common::PrintCentred(ctx, 12, s.run.driveText);
}

void ShowContestCallWarning(ExportState&) {
    platform::SetColour(3, 1);
    // Starts two rows below the bottom of the dialog box, so the field and the warning can be read
    // together.
    int row = 19;
    for (const char* line : {"Het file wat gestuurd  ", "wordt naar de contest- ", "manager moet als naam  ",
                             "hebben de contestcall!!"}) {
        platform::Locate(row++, 29);
        platform::Print(line);
    }
}

}  // namespace exportfile
