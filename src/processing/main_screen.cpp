/*
 * Paints the main screen in layers and fills the parts of ProcessingState that later drawing
 * reads. Frames, header and result come first, then the menu panel, then the contest block, with
 * page 2 saved between the last two. The menu afterwards repaints single items over the ones drawn
 * here, so it takes the same colours from MenuItemColour and relies on the same cells.
 */
#include "processing/main_screen.h"

#include "common/boxes.h"
#include "common/category_table.h"
#include "common/cell_text.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/logo.h"
#include "common/morse.h"
#include "common/society_age.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "processing/fonts.h"
#include "processing/result.h"

namespace processing {

int MenuItemColour(int item) {
    // Precondition: item lies within 0 to 10, the eleven entries of the table.
    static const int kColours[] = {7, 7, 7, 2, 2, 17, 23, 23, 3, 3, 12};
    return kColours[item];
}

std::string ContestDateText(const std::string& ddmmyy) {
    // A part that starts at or past the end becomes empty text instead of letting substr throw, so
    // a short date still gets its dots: "15" becomes "15..20".
    auto part = [&](size_t from, size_t n) { return from < ddmmyy.size() ? ddmmyy.substr(from, n) : ""; };
    return part(0, 2) + "." + part(2, 2) + ".20" + part(4, std::string::npos);
}

std::string CategoryTextOf(const std::string& categoryCode) {
    auto record = common::FindCategoryRecord(categoryCode);
    return record ? record->name : std::string();
}

void DrawProcessingHeader(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(4, 5);
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 9, "QSO's bewerken");
    platform::SelectFont(ctx.MainFont);

    platform::SetColour(8, 1);
    platform::SelectFont(ctx.LabelFont);
    common::PrintCentredPixel(ctx, 24, common::MorseLine(s.contest.StationCall));

    platform::SetColour(12, 5);
    platform::SelectFont(ctx.BannerFont);
    common::PrintAtCell(ctx, 5, 26, "QUAM Contest");
    platform::SelectFont(ctx.MainFont);

    common::DrawLogo(ctx, "Ormixlogo.png", 66, 4, 7.5, 9);
    common::DrawLogo(ctx, "Ormixkl.png", 65, 17, 14, 4);
    common::ShowSocietyAge(ctx, 22.4f, 70);
}

void ProcessingMainScreen(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    s.handler = Handler::ErrorScreen;
    s.contestDateText = ContestDateText(s.contest.ContestDate);
    s.editCode = 0;
    s.searchListFlag = 0;
    common::ShowHelpLine(ctx, "QUAM - Verwerk programma");
    common::DrawStandardFrames(ctx);
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 7, 3, 22, 77);
    DrawProcessingHeader(s);
    // Str puts a blank before a count that is not negative: 50 becomes " 50". The menu's
    // explanation uses that blank as its word gap, while the contest block below cuts it off with
    // substr(1).
    s.qsoCountText = platform::Str(s.qsoFile.Count());
    ComputeResult(s, true);

    platform::SetColour(23, 5);
    platform::SelectFont(ctx.CallLineFont);
    common::PrintCentredPixel(ctx, 23, s.callBanner);
    platform::SelectFont(ctx.FlagFont);
    common::ShowSocietyAgeBadge(ctx, 6, 12);
    platform::SelectFont(ctx.MainFont);
    common::ShowHelpLine(ctx, "[R]esultaat [ENTER]Keuze [ESC]Terug hoofdmenu");

    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 10, 4, 22, 23);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 10, 4, 22, 23);
    platform::SelectFont(ctx.ListFont);
    for (int i = 0; i <= 10; ++i) {
        platform::SetColour(MenuItemColour(i), 0);
        // Item i stands on row i + 11, so items 0 to 10 fill rows 11 to 21; the menu's
        // highlighting and its mouse area count on these rows.
        common::PrintAtCell(ctx, static_cast<float>(i + 11), 7, s.menuTexts[i]);
    }
    platform::SelectFont(ctx.MainFont);
    platform::SavePage(2);

    platform::SetColour(6, 5);
    platform::SelectFont(ctx.LabelFont);
    const char* const labels[] = {"  Nu in bewerking: ", "     Contestdatum: ", "        Categorie: ",
                                  "        Provincie: ", "         Afdeling: ", "     Aantal QSO's:"};
    for (int i = 0; i < 6; ++i) common::PrintAtCell(ctx, 16.1f + static_cast<float>(i), 29, labels[i]);
    platform::SelectFont(ctx.ListFont);
    platform::SetColour(11);
    // The order must match labels, since entry i of both belongs to the same row.
    const std::string values[] = {s.contest.ContestTitle, s.contestDateText, s.contest.CategoryCode,
                                  s.contest.ProvinceCode, s.contest.SectionCode, s.qsoCountText.substr(1)};
    for (int i = 0; i < 6; ++i) common::PrintAtCell(ctx, static_cast<float>(16 + i), 44, values[i]);

    s.categoryText = CategoryTextOf(s.contest.CategoryCode);
    platform::SetColour(15);
    // Row 18 is the category's row (i = 2), so the name lands to the right of the code printed at
    // column 44.
    common::PrintAtCell(ctx, 18, 48, s.categoryText);
    platform::SelectFont(ctx.MainFont);
}

}  // namespace processing
