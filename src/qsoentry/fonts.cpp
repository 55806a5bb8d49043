/*
 * Lists the fonts the entry program loads, selects them by number, and steps its two colour
 * presets. SetupScreenFontsEntry hands the table to the shared set-up, which works on the screen
 * context; Font and Select then read the handles from that context, so set-up must come first.
 */
#include "qsoentry/fonts.h"

#include "common/colour_preset.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {
constexpr std::string_view kMono = "monospace";
constexpr std::string_view kLibMono = "fonts\\LiberationMR.ttf";
constexpr std::string_view kCalibri = "fonts\\calibri.ttf";
constexpr std::string_view kItalic = "Fonts\\Liberationmi.ttf";
// Turns one of the program's font numbers into its slot in the shared table.
constexpr int Extra(int n) { return common::SlotExtra0 + n; }
}  // namespace

// Two fonts sit in shared slots, not in the extra ones: the small Calibri and the tiny mono. The
// mouse menu therefore takes its title font from ClockSecondsFont and not through Font.
common::FontSetupVariant EntryFonts() {
    using common::FontSize;
    common::FontSetupVariant v;
    v.table = {
        {common::SlotMain, "", FontSize{.base = 1}, kMono},
        {Extra(FontScreenPlus), "", FontSize{.base = 4.0 / 3.0}, kMono},
        {Extra(FontDejaSmall), "fonts\\DejaM.ttf", FontSize{.small = 1}, kMono},
        {Extra(FontMonoMinus2), kLibMono, FontSize{.base = 1, .add = -2}, kMono},
        {Extra(FontMonoPlus), kLibMono, FontSize{.base = 1.25}, kMono},
        {Extra(FontCalibriLarge), kCalibri, FontSize{.base = 3}, ""},
        {common::SlotSmall, kCalibri, FontSize{.small = 2.0 / 3.0}, ""},  // FontCalibriSmall
        {common::SlotClockSeconds, kLibMono, FontSize{.small = 1, .add = -3}, kMono},  // FontMonoTiny
        {Extra(FontItalic), kItalic, FontSize{.base = 1}, kMono},
        {Extra(FontItalicSmall), kItalic, FontSize{.small = 1}, kMono},
        {Extra(FontMonoPlus2), kLibMono, FontSize{.base = 1.25}, kMono},
        {Extra(FontBold), "fonts\\Liberationmb.ttf", FontSize{.medium = 1}, kMono},
        {Extra(FontMonoSmall), kLibMono, FontSize{.small = 1, .add = 2}, kMono},
    };
    return v;
}

void SetupScreenFontsEntry(EntryState& s) { common::SetupScreenFontsWith(s.ctx, EntryFonts()); }

// The number is used as an index without a range check, so pass only the program's font constants.
platform::FontHandle Font(EntryState& s, int which) { return s.ctx.ExtraFonts[which]; }

void Select(EntryState& s, int which) { platform::SelectFont(Font(s, which)); }

void SelectScreenFont(EntryState& s) { platform::SelectFont(s.ctx.MainFont); }

void CycleColourSchemeEntry(EntryState& s) {
    if (s.ColourSchemeSelector == 0)
        common::CycleColourSchemeWith(s.ctx, common::colour_files::EntryBody);
    else if (s.ColourSchemeSelector == 1)
        common::CycleColourSchemeWith(s.ctx, common::colour_files::EntryPanels);
}

}  // namespace qsoentry
