// What the base-data form's two files share and nobody else uses: the screen page the
// explanation box saves the screen to, a plain print at a grid cell, and the explanation of one
// field of the upper block drawn in its box.
#pragma once

#include <string>

#include "common/screen_context.h"

namespace common::base_data_detail {

constexpr int kExplanationPage = 1;

void PrintAt(int row, int col, const std::string& text);

// Draws the explanation box (saving the screen first) with the text of field 1 to 7.
void ShowExplanation(ScreenContext& ctx, int field);

}  // namespace common::base_data_detail
