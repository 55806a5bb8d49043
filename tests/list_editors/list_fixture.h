// The setting every list-editor routine runs in: the scripted screen fixture on the plain text
// screen of the built-in font, with the standard palette.
#pragma once

#include <string>

#include "../support/scripted_screen.h"
#include "platform/files.h"

class ListEditorScreen : public ScriptedScreenTest {
protected:
    explicit ListEditorScreen(common::Program program = common::Program::INDEXEN)
        : ScriptedScreenTest(program) {}

    void SetUp() override {
        ScriptedScreenTest::SetUp();
        platform::InitTextScreen(ctx_.MainFont);
        platform::ResetPalette();
        ctx_.CellW = platform::GridCellWidth();
        ctx_.CellH = platform::GridCellHeight();
    }
    void TearDown() override {
        platform::CloseAllFiles();
        ScriptedScreenTest::TearDown();
    }
    std::string Row(int row) const { return platform::GridRowText(row); }
};
