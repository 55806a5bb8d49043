/*
 * Shows the call, category, contest date and address that start-up left in the state, waits for
 * one key or double click, and picks the way on. "B" closes the files and starts the base-data
 * program. Any other answer asks for a fresh start, which reads the start-up data again.
 */
#include "cabrillo/checklist.h"

#include "cabrillo/waits.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/screen.h"

namespace cabrillo {

using namespace common::output_fonts;

Step CheckBaseDataScreen(CabrilloState& s) {
    common::ScreenContext& ctx = s.ctx;
    const common::ContestBaseData& c = s.log.contest;
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 8, 13, 21, 68);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 8, 13, 21, 68);
    UseFont(s, FontScreen);
    platform::SetColour(8);
    platform::Locate(10, 15);
    // Covers columns 15 to 66 (15 + 52 - 1), inside the box of columns 13 to 68.
    platform::Print(std::string(52, '\xC4'));
    UseFont(s, FontMonoLarge);
    platform::SetColour(14);
    common::PrintCentredPixel(ctx, 8.8f, "Zijn alle basisgegevens goed ingevuld?");
    UseFont(s, FontScreen);

    platform::Locate(11, 19);
    // Printed one after another without a new Locate, so each label follows the value before it,
    // however long that is.
    const std::pair<int, std::string> line[] = {
        {3, "Call: "},         {15, c.StationCall}, {3, " Categ.: "},
        {15, c.CategoryCode}, {3, " Contestdatum: "}, {15, c.ContestDate},
    };
    for (const auto& [colour, text] : line) {
        platform::SetColour(colour);
        platform::Print(text);
    }
    platform::PrintLine("");
    platform::SetColour(12);
    common::PrintCentredPixel(ctx, 12.5f, "Adres deelnemer:");
    platform::SetColour(11);
    for (auto [row, line] : {std::pair{14, 0}, std::pair{15, 2}, std::pair{16, 3}}) {  // line 2 is the section
        platform::Locate(row, 27);
        platform::Print(s.log.address[line]);
    }
    UseFont(s, FontScreenSmall);
    platform::SetColour(7);
    common::PrintCentredPixel(ctx, 18, "Nog SOAPBOX text inbrengen?");
    UseFont(s, FontScreen);
    platform::SetColour(8);
    common::PrintCentred(ctx, 20, " [B] Basisgegevens zien/wijzigen ");
    common::ShowHelpLine(ctx, "[ESC]Terug [B]asisgegevens zien [ENTER]verder");

    // Goes into the wait as its mode word and comes back as the answer, so it must be set before
    // the call.
    std::string key = "BASIS";
    WaitKeyOrClickCabrillo(ctx, key);
    if (key == "B" || key == "b") {
        s.qsoFile.Close();
        platform::CloseAllFiles();
        platform::StartProgram("QUAMWIJZ", "TCAB");
    }
    return Step::FreshStart;
}

}  // namespace cabrillo
