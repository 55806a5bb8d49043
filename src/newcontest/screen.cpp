// The new-contest screen: labels, start values, addresses, the manager block, the info box.
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/screen_fonts.h"
#include "common/society_age.h"
#include "newcontest/new_contest.h"
#include "platform/fileops.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/screen.h"

namespace newcontest {

namespace {
void PrintAt(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

// Keeps the end of a long path: of 45 characters the first 5 are dropped. Printed from column 35,
// the text then ends at column 74 at the latest.
std::string Last40(const std::string& s) { return s.size() > 40 ? s.substr(s.size() - 40) : s; }

// The picture corners are pixels worked out from the cell size, so the logos keep their place in
// the grid at any font size. The first covers 7 by 8 cells, the second 14 by 4. A missing picture
// file is passed over.
void DrawLogos(common::ScreenContext& ctx) {
    int32_t w = 0, h = 0;
    common::GetCellMetrics(ctx, w, h);
    if (platform::FileExists("Ormixlogo.png"))
        platform::DrawPng("Ormixlogo.png", 67 * w, 7 * h, 67 * w + 7 * w, 7 * h + 8 * h);
    if (platform::FileExists("Ormixkl.png"))
        platform::DrawPng("Ormixkl.png", 64 * w, 18 * h, 64 * w + 14 * w, 18 * h + 4 * h);
}
}  // namespace

// Paints from back to front: the box first, then the rule, title and logos, then labels and values
// on top. The form is read here and not changed. Every switch to another font is followed by a
// return to the main font, which the PrintAt calls at the end rely on.
void DrawNewContestScreen(NewContestState& s) {
    auto& ctx = s.ctx;
    const auto& f = s.form;
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(7, 5);
    PrintAt(4, 3, std::string(75, static_cast<char>(196)));
    platform::SelectFont(ctx.SmallFont);
    common::PrintAtCell(ctx, 4.2f, 72, " Software Q3TRLX ");
    platform::SetColour(15);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 2.8f, " Basisgegevens inbrengen voor NIEUWE contest ");
    platform::SelectFont(ctx.MainFont);
    DrawLogos(ctx);
    common::ShowSocietyAge(ctx);

    static const char* const kLabels[9] = {"  Stationscall", "     Categorie", "Prov.afkorting",
                                           "      Filenaam", "    Schermklok", "Afd.klassement",
                                           "    Informatie", "  Contestdatum", "  Aanvangstijd"};
    // Runs parallel to kLabels: element i belongs to label i and both go on row 5 + i. The clock
    // mode (4) thus stands on row 9 and the start time (8) on row 13; the other fields start
    // blank.
    const std::string values[9] = {"", "", "", "", f.ClockModeText, "", "", "", f.StartTime};
    platform::SetColour(7, 5);
    for (int i = 0; i < 9; ++i) {
        platform::SetColour(7);
        platform::SelectFont(ctx.LabelFont);
        common::PrintAtCell(ctx, static_cast<float>(5 + i), 7, std::string(kLabels[i]) + ": ");
        platform::SelectFont(ctx.MainFont);
        platform::SetColour(11);
        common::PrintAtCell(ctx, static_cast<float>(5 + i), 20, values[i]);
    }
    platform::SetColour(7);
    platform::SelectFont(ctx.LabelFont);
    common::PrintAtCell(ctx, 13.1f, 25, "UTC");
    common::PrintAtCell(ctx, 14, 11, "     Naam: ");
    common::PrintAtCell(ctx, 15, 11, "    Adres: ");
    common::PrintAtCell(ctx, 16, 11, " Postcode: ");
    common::PrintAtCell(ctx, 16.1f, 32, "Plaats: ");
    common::PrintAtCell(ctx, 17, 11, "Operators: ");
    common::PrintAtCell(ctx, 18, 11, "Operators: ");
    common::PrintAtCell(ctx, 8.1f, 30, " Map: ");
    platform::SelectFont(ctx.MainFont);

    platform::SetColour(11, 5);
    PrintAt(8, 35, Last40(f.DataFolder));
    PrintAt(14, 20, f.AddressLines[5]);
    PrintAt(15, 20, f.AddressLines[7]);
    const std::string& line8 = f.AddressLines[8];
    // The line holds postcode and place together. In "1234 AB Utrecht" the first 7 characters are
    // the postcode, position 7 is the blank between them, and the place starts at position 8.
    PrintAt(16, 20, line8.substr(0, std::min<size_t>(7, line8.size())));
    // The size test is needed because substr(8) throws on a line shorter than 8 characters.
    PrintAt(16, 38, line8.size() > 8 ? line8.substr(8) : "");
    PrintAt(17, 20, f.OperatorCalls);
    PrintAt(18, 20, f.OperatorCallsMore);
}

void ShowManagerBlockNewContest(NewContestState& s) {
    const auto& a = s.form.AddressLines;
    // The value is printed where the label ends, so label length and start column together set its
    // place. All four values begin in column 20: 4 + 16, 11 + 9, 12 + 8 and 4 + 16. A changed
    // label text needs a changed column.
    auto label = [](int row, int col, int fg, const std::string& text, const std::string& value) {
        platform::SetColour(fg, 5);
        PrintAt(row, col, text);
        platform::SetColour(10, 5);
        platform::Print(value);
    };
    label(19, 4, 12, "Contestmanager: ", a[1]);
    label(22, 11, 7, " E-mail: ", a[2]);
    label(20, 12, 7, " Adres: ", a[3]);
    label(21, 4, 7, "Postcde+Plaats: ", a[4]);
}

// The boxes go from the outer one to the inner one, each painted over the last, so their order
// matters. The text is passed on as it is, with no wrapping or cutting here, and has to fit on one
// row of the inner box. On leaving, the main font is selected and the colours are 7 on 5.
void ShowInfoBox(common::ScreenContext& ctx, const std::string& text) {
    common::ShowHelpLine(ctx, kContactLine);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 8, 5, 16, 76);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 9, 7, 15, 74);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 9, 7, 15, 74);
    platform::SetColour(8, 0);
    // The rule's 66 characters fill columns 8 to 73, just inside the box edges at 7 and 74.
    PrintAt(11, 8, std::string(66, static_cast<char>(196)));
    platform::SetColour(14, 0);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 10, " Info ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(15, 0);
    common::PrintCentred(ctx, 13, text);
    platform::SetColour(7, 5);
}

}  // namespace newcontest
