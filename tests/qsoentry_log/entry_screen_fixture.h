// The entry program's state on a scripted screen: the built-in font in every handle (the list
// font a size smaller, so list cells differ from screen cells), the virtual clock and a scratch
// program folder with temp.
#pragma once

#include "platform/font.h"
#include "platform/screen.h"
#include "qsoentry/state.h"
#include "scripted_screen.h"

class EntryScreenTest : public ScriptedScreenTest {
protected:
    EntryScreenTest() : ScriptedScreenTest(common::Program::Quaminpt) {}
    void SetUp() override {
        ScriptedScreenTest::SetUp();
        common::ScreenContext& c = s_.ctx;
        c.MainFont = ctx_.MainFont;
        c.SmallFont = c.ClockSecondsFont = platform::BuiltinFont(10);
        for (auto& f : c.ExtraFonts) f = platform::BuiltinFont(12);
        c.CellW = ctx_.CellW;
        c.CellH = ctx_.CellH;
        platform::SetColour(7, 0);
        platform::ClearScreen();
    }
    qsoentry::EntryState s_;
};
