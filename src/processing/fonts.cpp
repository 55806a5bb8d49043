/*
 * Describes the program's fonts as one table and uses that table both to load and to free them.
 * ProcessingFonts pairs each slot of the screen context with a font file, a size rule and a style;
 * the set-up passes it to the common loader, and FreeProcessingFonts walks it again to release the
 * handles. A font added to the table is therefore covered by both.
 */
#include "processing/fonts.h"

namespace processing {

common::FontSetupVariant ProcessingFonts() {
    using common::FontLoad;
    using common::FontSize;
    constexpr std::string_view mono = "monospace";
    constexpr std::string_view deja = "fonts\\DejaM.ttf";
    constexpr std::string_view lib = "fonts\\LiberationMR.ttf";
    constexpr std::string_view calibri = "fonts\\calibri.ttf";
    constexpr std::string_view italic = "Fonts\\Liberationmi.ttf";
    const int extra = common::SlotExtra0;
    // FontSize{base, small, medium, add}: base x S + small x s + add.
    return common::FontSetupVariant{{
        FontLoad{common::SlotMain, "", FontSize{1, 0, 0, 0}, mono},
        FontLoad{extra + kFontBaseLarge, "", FontSize{4.0 / 3.0, 0, 0, 0}, mono},
        FontLoad{common::SlotLabel, deja, FontSize{0, 1, 0, 0}, mono},
        FontLoad{common::SlotCallLine, lib, FontSize{1, 0, 0, -2}, mono},
        FontLoad{extra + kFontLibLarge, lib, FontSize{1.25, 0, 0, 0}, mono},
        FontLoad{common::SlotBanner, calibri, FontSize{3, 0, 0, 0}, ""},
        FontLoad{common::SlotSmall, calibri, FontSize{0, 2.0 / 3.0, 0, 0}, ""},
        FontLoad{common::SlotClockSeconds, lib, FontSize{0, 1, 0, -3}, mono},
        FontLoad{extra + kFontLibItalic, italic, FontSize{1, 0, 0, 0}, mono},
        FontLoad{extra + kFontLibItalicSmall, italic, FontSize{0, 0.75, 0, 0}, mono},
        FontLoad{common::SlotTitle, lib, FontSize{1.25, 0, 0, 0}, mono},
        FontLoad{extra + kFontLibBoldSmall, "fonts\\LiberationMB.ttf", FontSize{0, 0.75, 0, 0}, mono},
        FontLoad{common::SlotFlag, lib, FontSize{0, 1, 0, -2}, mono},
        FontLoad{common::SlotList, deja, FontSize{0, 1, 0, 2}, mono},
        FontLoad{extra + kFontLibSmallPlus2, lib, FontSize{0, 1, 0, 2}, mono},
    }};
}

void SetupScreenFontsProcessing(ProcessingState& s) { common::SetupScreenFontsWith(s.ctx, ProcessingFonts()); }

void FreeProcessingFonts(common::ScreenContext& ctx) {
    for (const common::FontLoad& f : ProcessingFonts().table) {
        platform::FontHandle& h = common::FontSlotRef(ctx, f.slot);
        if (h) platform::FreeFont(h);
        // Zeroing the slot makes a second call skip it instead of freeing the same handle twice.
        h = 0;
    }
}

// The index is not checked, so pass one of the kFont constants.
platform::FontHandle ExtraFont(const ProcessingState& s, int which) { return s.ctx.ExtraFonts[which]; }

}  // namespace processing
