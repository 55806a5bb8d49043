/*
 * Describes the main menu's fonts as a table and loads them into the slots of the screen context.
 * Text code elsewhere picks a font by its slot, so a slot in the table must match the one its
 * accessor reads.
 */
#include "mainmenu/fonts.h"

namespace mainmenu {

// Each size is a weighted sum plus a fixed addition: {0, 1, 0, -3} is the small size less 3, so 16
// gives 13. The fractions are written as 4.0 / 3.0 and 2.0 / 3.0 because integer division would
// make them 1 and 0. The extra slots are offset by the same constants the accessors in the header
// use.
common::FontSetupVariant MainMenuFonts() {
    using common::FontLoad;
    using common::FontSize;
    // Sizes: S the base size, s the small size; FontSize{base, small, medium, add}.
    return common::FontSetupVariant{{
        FontLoad{common::SlotMain, "", FontSize{1, 0, 0, 0}, "monospace"},
        FontLoad{common::SlotExtra0 + kLargeTitleFont, "fonts\\Consola.ttf",
                 FontSize{4.0 / 3.0, 0, 0, 0}, "monospace"},
        FontLoad{common::SlotLabel, "fonts\\DejaM.ttf", FontSize{0, 1, 0, 0}, "monospace"},
        FontLoad{common::SlotCallLine, "fonts\\LiberationMR.ttf", FontSize{1, 0, 0, -2},
                 "monospace"},
        FontLoad{common::SlotBanner, "fonts\\calibri.ttf", FontSize{3, 0, 0, 0}, ""},
        FontLoad{common::SlotSmall, "fonts\\calibri.ttf", FontSize{0, 2.0 / 3.0, 0, 0}, ""},
        FontLoad{common::SlotClockSeconds, "fonts\\LiberationMR.ttf", FontSize{0, 1, 0, -3},
                 "monospace"},
        FontLoad{common::SlotExtra0 + kContestNameFont, "fonts\\Consola.ttf",
                 FontSize{1, 0, 0, 0}, "monospace"},
        FontLoad{common::SlotExtra0 + kItalicFont, "Fonts\\Liberationmi.ttf",
                 FontSize{0, 0.75, 0, 0}, "monospace"},
        FontLoad{common::SlotTitle, "fonts\\LiberationMR.ttf", FontSize{1.25, 0, 0, 0},
                 "monospace"},
        FontLoad{common::SlotFlag, "fonts\\LiberationMR.ttf", FontSize{0, 1, 0, -3},
                 "monospace"},
        FontLoad{common::SlotExtra0 + kDescriptionFont, "fonts\\Liberationmb.ttf",
                 FontSize{0, 2.0 / 3.0, 0, 0}, "dontblend"},
        FontLoad{common::SlotList, "fonts\\DejaM.ttf", FontSize{0, 1, 0, 2}, "monospace"},
    }};
}

void SetupScreenFontsMainMenu(MainMenuState& s) {
    // A restart loads the whole set again: the previous set is freed first.
    const common::FontSetupVariant variant = MainMenuFonts();
    for (const common::FontLoad& f : variant.table) {
        // A reference into the context, so the zero below clears the slot itself and not a copy.
        platform::FontHandle& h = common::FontSlotRef(s.ctx, f.slot);
        if (h) platform::FreeFont(h);
        // Zero marks the slot as empty. Without it the slot would still hold a freed handle, and a
        // further pass over the same slot would free it twice.
        h = 0;
    }
    common::SetupScreenFontsWith(s.ctx, variant);
}

}  // namespace mainmenu
