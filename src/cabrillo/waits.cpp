/*
 * Builds the clickable spots and wait settings of the screens. The arrow and heart spots are made
 * through LabelSpotCabrillo, and ScreenWaitVariant supplies the base settings that
 * CabrilloKeyClickVariant extends by mode before WaitKeyOrClickCabrillo runs the wait.
 */
#include "cabrillo/waits.h"

#include "common/colour_preset.h"
#include "platform/screen.h"

namespace cabrillo {

namespace {
const std::string kEsc(1, '\x1B');
// In the PC character set \x11 is a left-pointing triangle and \x03 a heart; with a blank on each
// side both labels fill three cells.
const std::string kArrow = std::string(" ") + '\x11' + " ";
const std::string kHeart = std::string(" ") + '\x03' + " ";
}  // namespace

common::HotSpot LabelSpotCabrillo(int row, int columnFirst, int columnLast, int column,
                                  const std::string& label, int fg, int bg, const std::string& key) {
    return common::LabelSpot(row, columnFirst, columnLast, common::CellLabel{row, column, label, 14, 4},
                             {common::CellLabel{row, column, label, fg, bg}}, key);
}

common::HotSpot BackArrowSpot(int row, int columnFirst, int columnLast, int column, int fg, int bg) {
    return LabelSpotCabrillo(row, columnFirst, columnLast, column, kArrow, fg, bg, kEsc);
}

common::HotSpot HeartSpot(common::ScreenContext& ctx) {
    // The empty key means the click acts through run instead; ctx is captured by reference and
    // must outlive the spot.
    common::HotSpot h = LabelSpotCabrillo(2, 70, 73, 70, kHeart, 4, 1, "");
    h.run = [&ctx] { common::CycleColourScheme(ctx); };
    return h;
}

common::KeyClickVariant ScreenWaitVariant() {
    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::KeyClockMouse;
    v.upperCase = common::UpperCaseRule::None;
    v.restoreCursor = false;
    v.hideCursor = false;
    return v;
}

common::KeyClickVariant CabrilloKeyClickVariant(common::ScreenContext& ctx, const std::string& mode) {
    common::KeyClickVariant v = ScreenWaitVariant();
    v.restoreCursor = true;
    v.hideCursor = true;
    v.doubleClickElsewhereEsc = true;
    v.spots.push_back(HeartSpot(ctx));
    if (mode == "BASIS") {
        v.spots.push_back(LabelSpotCabrillo(20, 24, 28, 25, "[B]", 8, 0, "B"));
        v.spots.push_back(BackArrowSpot(21, 63, 65, 63, 8, 0));
    } else if (mode == "CHECK") {
        v.spots.push_back(LabelSpotCabrillo(17, 44, 47, 45, "[O]", 7, 0, "O"));
        v.spots.push_back(BackArrowSpot(21, 57, 61, 58, 8, 0));
    }
    // A side effect beyond building the variant: the colour is 7 on 0 when the wait begins.
    platform::SetColour(7, 0);
    return v;
}

void WaitKeyOrClickCabrillo(common::ScreenContext& ctx, std::string& keyText) {
    // keyText carries the mode in and the key out, so the variant must be built before the string
    // is cleared.
    const common::KeyClickVariant v = CabrilloKeyClickVariant(ctx, keyText);
    keyText.clear();
    keyText = common::WaitKeyOrClick(ctx, v).key;
}

}  // namespace cabrillo
