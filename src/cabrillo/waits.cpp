#include "cabrillo/waits.h"

#include "common/colour_preset.h"
#include "platform/screen.h"

namespace cabrillo {

namespace {
const std::string kEsc(1, '\x1B');
const std::string kArrow = std::string(" ") + '\x11' + " ";
const std::string kHeart = std::string(" ") + '\x03' + " ";
}  // namespace

common::KeyClickVariant CabrilloKeyClickVariant(common::ScreenContext& ctx, const std::string& mode) {
    using common::CellLabel;
    using common::LabelSpot;
    auto hot = [](int row, int col, const std::string& text) { return CellLabel{row, col, text, 14, 4}; };

    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::KeyClockMouse;
    v.upperCase = common::UpperCaseRule::None;
    v.doubleClickElsewhereEsc = true;
    v.spots.push_back(common::LabelSpotRun(2, 70, 73, hot(2, 70, kHeart), {CellLabel{2, 70, kHeart, 4, 1}},
                                           [&ctx] { common::CycleColourScheme(ctx); }));
    if (mode == "BASIS") {
        v.spots.push_back(LabelSpot(20, 24, 28, hot(20, 25, "[B]"), {CellLabel{20, 25, "[B]", 8, 0}}, "B"));
        v.spots.push_back(LabelSpot(21, 63, 65, hot(21, 63, kArrow), {CellLabel{21, 63, kArrow, 8, 0}}, kEsc));
    } else if (mode == "CHECK") {
        v.spots.push_back(LabelSpot(17, 44, 47, hot(17, 45, "[O]"), {CellLabel{17, 45, "[O]", 7, 0}}, "O"));
        v.spots.push_back(LabelSpot(21, 57, 61, hot(21, 58, kArrow), {CellLabel{21, 58, kArrow, 8, 0}}, kEsc));
    }
    platform::SetColour(7, 0);
    return v;
}

void WaitKeyOrClickCabrillo(common::ScreenContext& ctx, std::string& keyText) {
    const common::KeyClickVariant v = CabrilloKeyClickVariant(ctx, keyText);
    keyText.clear();
    keyText = common::WaitKeyOrClick(ctx, v).key;
}

}  // namespace cabrillo
