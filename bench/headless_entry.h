// The QSO entry program's screen for benchmarks that draw it: the built-in font everywhere on a
// headless screen image.
#pragma once

#include "platform/font.h"
#include "platform/screen.h"
#include "qsoentry/state.h"

namespace bench {

inline void HeadlessEntryScreen(qsoentry::EntryState& s) {
    s.ctx.MainFont = platform::BuiltinFont(16);
    for (auto& f : s.ctx.ExtraFonts) f = s.ctx.MainFont;
    s.ctx.ClockSecondsFont = s.ctx.SmallFont = s.ctx.MainFont;
    platform::SelectFont(s.ctx.MainFont);
    s.ctx.CellW = platform::FontCellWidth();
    s.ctx.CellH = platform::FontCellHeight();
    platform::InitScreen(s.ctx.CellW, s.ctx.CellH);
}

}  // namespace bench
