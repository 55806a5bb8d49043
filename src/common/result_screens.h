// The three result screens of a log's score (totals per band with the worked continents and
// zones; continents and CQ zones; ITU zones) and their keys, as the main menu, the log processing
// program and the QSO entry program show them. One engine; each program gives its frames, help
// line, wait, fonts and labels as a variant.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/results.h"
#include "common/screen_context.h"
#include "platform/font.h"

namespace common {

struct ResultScreenVariant {
    // The help line of each screen: result, continents and CQ zones, ITU zones.
    std::function<void(const std::string& text)> helpLine;
    std::array<std::string, 3> helpTexts;
    // false: the result screen's help line is shown once, not again when the screen comes back.
    bool resultHelpEveryTime = true;
    // The wait with its context word ("INF", "INF1"); the key as the program hands it back.
    std::function<std::string(const std::string& word)> wait;

    // Everything of the result screen under its black panel (frames, the station call line),
    // then the panel itself, each in its own colours.
    std::function<void()> drawResultFrame;
    // The halo and the box of the zone screens' panel (the halo of the first zone screen stays
    // under the second).
    std::function<void(float top, float left, float bottom, float right)> drawHalo, drawBox;

    platform::FontHandle mainFont = 0, titleFont = 0, labelFont = 0;
    std::string title;                     // " Resultaat <contest title> "
    std::array<std::string, 3> workedLabels;  // WAC, CQ, ITU (16 characters)
    std::array<const char*, 6> continentLabels;
    float wacTitleRow = 5.8f, cqTitleRow = 5.8f, ituTitleRow = 5.8f;
};

// drawHalo and drawBox as DrawBoxHalo and DrawBoxEntry draw them.
void UseMeasuredBoxes(ScreenContext& ctx, ResultScreenVariant& v);

enum class ResultScreensEnd { Print, Leave };

// From the result screen until the user leaves or asks for the print ("A").
ResultScreensEnd ShowResultScreens(ScreenContext& ctx, const ResultTotals& totals,
                                   const ResultScreenVariant& v);

}  // namespace common
