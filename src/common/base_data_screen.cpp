// The base-data screen as both programs show it: the frame, title, labels and values around
// the form's fields, the contest-manager block, the info box, and the explanation box with its
// text per field. Only drawing lives here; what a key does to a field is base_data_form.cpp's.
#include "common/base_data_form.h"

#include <string_view>
#include <vector>

#include "common/base_data_form_detail.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/links.h"
#include "common/screen_fonts.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/screen.h"

namespace common {

namespace base_data_detail {

// Prints through the cursor on whole cells, in the font and colours the caller has set.
// PrintAtCell is the counterpart for fractional rows and columns.
void PrintAt(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

}  // namespace base_data_detail

using base_data_detail::kExplanationPage;
using base_data_detail::PrintAt;

// --- The screen ---

namespace {
// Cuts from the front, so a path of 50 characters loses its first 10. Printed from column 35, the
// 40 that remain end at column 74, inside the body area.
std::string Last40(const std::string& s) { return s.size() > 40 ? s.substr(s.size() - 40) : s; }

// Places and sizes both pictures in cells of the font current at the call: with a "W" of 8 pixels
// and a height of 16, the first spans x 536 to 592 and y 112 to 240. A picture whose file is
// absent is skipped.
void DrawLogos(ScreenContext& ctx) {
    int32_t w = 0, h = 0;
    GetCellMetrics(ctx, w, h);
    if (platform::FileExists("Ormixlogo.png"))
        platform::DrawPng("Ormixlogo.png", 67 * w, 7 * h, 67 * w + 7 * w, 7 * h + 8 * h);
    if (platform::FileExists("Ormixkl.png"))
        platform::DrawPng("Ormixkl.png", 64 * w, 18 * h, 64 * w + 14 * w, 18 * h + 4 * h);
}
}  // namespace

void DrawBaseDataScreen(ScreenContext& ctx, const BaseDataScreen& screen,
                        const BaseDataFormState& f) {
    // With foreground equal to background the frame is invisible and the box acts as a solid fill.
    // It has to come first, since its blanks wipe whatever stands in rows 2 to 24.
    platform::SetColour(5, 5);
    DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(7, 5);
    PrintAt(4, 3, std::string(75, static_cast<char>(196)));
    platform::SelectFont(ctx.SmallFont);
    PrintAtCell(ctx, 4.2f, 72, " Software Q3TRLX ");
    platform::SetColour(15);
    platform::SelectFont(ctx.TitleFont);
    PrintCentredPixel(ctx, 2.8f, screen.title);
    platform::SelectFont(ctx.MainFont);
    // MainFont must be current again by now: DrawLogos measures the current font, so under
    // TitleFont the pictures would shift and change size.
    DrawLogos(ctx);
    ShowSocietyAge(ctx);

    static const char* const kLabels[9] = {"  Stationscall", "     Categorie", "Prov.afkorting",
                                           "      Filenaam", "    Schermklok", "Afd.klassement",
                                           "    Informatie", "  Contestdatum", "  Aanvangstijd"};
    const auto& values = screen.values;
    platform::SetColour(7, 5);
    // Field i lands on row 5 + i, rows 5 to 13 in all. Rows 8 and 13 are shared with the folder
    // and "UTC" texts printed after the loop, further to the right.
    for (int i = 0; i < 9; ++i) {
        platform::SetColour(7);
        platform::SelectFont(ctx.LabelFont);
        PrintAtCell(ctx, static_cast<float>(5 + i), 7, std::string(kLabels[i]) + ": ");
        platform::SelectFont(ctx.MainFont);
        platform::SetColour(11);
        PrintAtCell(ctx, static_cast<float>(5 + i), 20, values[i]);
    }
    platform::SetColour(7);
    platform::SelectFont(ctx.LabelFont);
    PrintAtCell(ctx, 13.1f, 25, "UTC");
    PrintAtCell(ctx, 14, 11, "     Naam: ");
    PrintAtCell(ctx, 15, 11, "    Adres: ");
    PrintAtCell(ctx, 16, 11, " Postcode: ");
    PrintAtCell(ctx, 16.1f, 32, "Plaats: ");
    PrintAtCell(ctx, 17, 11, "Operators: ");
    PrintAtCell(ctx, 18, 11, "Operators: ");
    PrintAtCell(ctx, 8.1f, 30, " Map: ");
    platform::SelectFont(ctx.MainFont);

    platform::SetColour(11, 5);
    PrintAt(8, 35, Last40(screen.dataFolder));
    PrintAt(14, 20, f.AddressLines[5]);
    PrintAt(15, 20, f.AddressLines[7]);
    // One stored line holds postcode and town: characters 0 to 6 are the postcode, character 7 is
    // dropped as the separator and the town starts at 8. "1234 AB Utrecht" gives "1234 AB" and
    // "Utrecht". The length test keeps substr(8) from throwing on a shorter line, which shows no
    // town.
    const std::string& line8 = f.AddressLines[8];
    PrintAt(16, 20, line8.substr(0, std::min<size_t>(7, line8.size())));
    PrintAt(16, 38, line8.size() > 8 ? line8.substr(8) : "");
    PrintAt(17, 20, f.OperatorCalls);
    PrintAt(18, 20, f.OperatorCallsMore);
}

// With valueColumn 0 or less each value follows its label at the cursor. The label widths and
// start columns are matched so that this is column 20 on all four rows, as in 4 + 16 and 11 + 9; a
// changed label text must keep that sum.
void ShowManagerBlock(ScreenContext&, const BaseDataFormState& f, int valueColumn) {
    const auto& a = f.AddressLines;
    auto label = [valueColumn](int row, int col, int fg, const std::string& text,
                               const std::string& value) {
        platform::SetColour(fg, 5);
        PrintAt(row, col, text);
        platform::SetColour(10, 5);
        if (valueColumn > 0) platform::Locate(row, valueColumn);
        platform::Print(value);
    };
    label(19, 4, 12, "Contestmanager: ", a[1]);
    label(22, 11, 7, " E-mail: ", a[2]);
    label(20, 12, 7, " Adres: ", a[3]);
    label(21, 4, 7, "Postcde+Plaats: ", a[4]);
}

// Builds the box in layers, each over the one before: a cleared area, the halo, the black box,
// then the texts. Nothing here saves the screen beneath, and the colours end as 7 on 5.
void ShowInfoBox(ScreenContext& ctx, const std::string& text) {
    ShowHelpLine(ctx, "Vragen of opmerkingen: [" + ReadLinks().ContactMailAddress + "]");
    platform::SetColour(5, 5);
    DrawBox(ctx, 8, 5, 16, 76);
    platform::SetColour(8, 8);
    // The halo goes before the box because its side blanks start only 0.1 column outside the frame
    // and would otherwise cover most of the frame's cells.
    DrawBoxHaloFramed(ctx, 9, 7, 15, 74);
    platform::SetColour(0, 0);
    DrawBox(ctx, 9, 7, 15, 74);
    platform::SetColour(8, 0);
    PrintAt(11, 8, std::string(66, static_cast<char>(196)));
    platform::SetColour(14, 0);
    platform::SelectFont(ctx.TitleFont);
    PrintCentredPixel(ctx, 10, " Info ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(15, 0);
    PrintCentred(ctx, 13, text);
    platform::SetColour(7, 5);
}


// --- The explanation box -----------------------------------------------------------------

void DrawExplanationBox(ScreenContext& ctx) {
    // The page is saved before the first drawing step; any later and the saved copy would already
    // contain part of the box.
    platform::SavePage(kExplanationPage);
    platform::SetColour(8, 8);
    DrawBoxHaloFramed(ctx, 18, 28, 23, 53);
    platform::SetColour(1, 1);
    DrawBox(ctx, 18, 28, 23, 53);
    platform::SetColour(8);
    // The 24 characters start at column 41 - 12 = 29 and end at 52, exactly between the frame
    // columns 28 and 53.
    PrintCentred(ctx, 19, std::string(24, static_cast<char>(196)));
    platform::SelectFont(ctx.ExtraFonts[kExtraFontMono]);
    platform::SetColour(14);
    PrintAtCell(ctx, 18.3f, 34, "  Toelichting ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(7, 1);
}

namespace {

// One piece of text on a row of the explanation box. When centred is set, column is ignored.
struct ExplanationLine {
    std::string_view text;
    bool centred = false;
    int fg = 8;
    float column = 30;
};

struct Explanation {
    std::string_view line1, line2;
    std::vector<ExplanationLine> line3, line4;
};

// The field number is the index, so it must lie in 0 to 7; entry 0 is blank to let the fields
// count from 1. The table is static, so the returned reference stays valid.
const Explanation& ExplanationOf(int field) {
    static const Explanation kTable[8] = {
        {},
        {"De roepnaam van het station", "gebruikt in de contest.", {}, {{"De stationscall", true}}},
        {"De contest CATEGORIE waarin", "wordt deelgenomen.", {},
         {{"Toets op F1 voor keuze.", true}}},
        {"De PROVINCIE van waaruit wordt", "deelgenomen.", {}, {{"Toets op F1 voor keuze.", true}}},
        {"Dit is de filenaam die", "automatisch wordt gegeven.", {{"Nooit wijzigen. Is bestemd"}},
         {{"voor de programmeur!"}}},
        {"Zie handleiding. Is bestemd", "voor speciale toepassingen.",
         {{"Klok zichtbaar bij het QSO's"}},
         {{"inbrengen.  ", false, 8, 30}, {"0 = default.", false, 4, 39}}},
        {"Voor deelneming aan het", "afdelingsklassement.", {{"Laat leeg bij geen deelname.", false, 4}},
         {{"Toets op F1 voor keuze.", true}}},
        {"Naam voor deze contest.", "Verschijnt op alle schermen.", {},
         {{"Geef een duidelijke naam.", true}}},
    };
    return kTable[field];
}

}  // namespace

namespace base_data_detail {

void ShowExplanation(ScreenContext& ctx, int field) {
    DrawExplanationBox(ctx);
    const Explanation& e = ExplanationOf(field);
    platform::SelectFont(ctx.LabelFont);
    PrintAtCell(ctx, 20, 30, e.line1);
    PrintAtCell(ctx, 20.8f, 30, e.line2);
    // For field 5 the fourth line has two pieces on the same row: one at column 30 in colour 8 and
    // one at column 39 in colour 4. Centring on the whole grid also centres in the box, as columns
    // 28 to 53 lie symmetrically on it.
    auto lines = [&](float row, const std::vector<ExplanationLine>& ls) {
        for (const auto& l : ls) {
            platform::SetColour(l.fg, 1);
            if (l.centred)
                PrintCentredPixel(ctx, row, l.text);
            else
                PrintAtCell(ctx, row, l.column, l.text);
        }
    };
    lines(21.6f, e.line3);
    lines(22.4f, e.line4);
    platform::SelectFont(ctx.MainFont);
}

}  // namespace base_data_detail

}  // namespace common
