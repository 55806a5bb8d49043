// The field-editor engine on a screen: its one cursor, and the keys a quick typist types ahead
// of the field that takes them, across the Enter that opens the next field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/scripted_screen.h"
#include "common/field_editor.h"
#include "platform/keys.h"

namespace {

class FieldEditorEngine : public ScriptedScreenTest {
protected:
    FieldEditorEngine() : ScriptedScreenTest(common::Program::QUAMSTRT) {}

    // Each case starts on an empty queue: the read after a field's last key may already have
    // taken the next script line.
    void Type(const std::vector<std::string>& lines) {
        while (!platform::InKey().empty()) {
        }
        Script(lines);
    }
    // The members of the common library, each by name.
    std::vector<std::pair<const char*, common::FieldEditorVariant>> Members() {
        return {
            {"new contest", common::NewContestFieldVariant()},
            {"base data", common::BaseDataFieldVariant()},
            {"export", common::ExportFieldVariant()},
            {"prefix index", common::IndexFieldVariant(ctx_)},
            {"provinces", common::ProvinceFieldVariant(ctx_)},
            {"updater", common::UpdaterFieldVariant(ctx_, lastSecond_)},
            {"QSO entry", common::EntryFieldVariant()},
            {"ADIF", common::AdifFieldVariant()},
            {"text log", common::TextLogFieldVariant()},
        };
    }
    // One field at (row, 20), eight cells wide, letters upper-cased; returns the exit code.
    int Edit(const common::FieldEditorVariant& v, int row, std::string& value) {
        platform::Locate(row, 20);
        int code = 0;
        common::EditFieldWith(ctx_, v, 8, code, 1, value, 14, 0);
        return code;
    }

    int lastSecond_ = 0;  // the updater's clock
};

// Two fields typed in one go before the first took its first key: each gets its own keys, in
// order, editing keys included. The ESCs after the burst are ordinary keys: a member that threw
// typed-ahead keys away would be ended by them with what it had.
TEST_F(FieldEditorEngine, KeysTypedAheadCarryAcrossEnterIntoTheNextField) {
    for (const auto& [name, v] : Members()) {
        Type({"burst text pa5tuv key ENTER text 59nx key BKSP text h key ENTER", "key ESC",
                "key ESC"});
        std::string call, exchange;
        EXPECT_EQ(Edit(v, 10, call), 0) << name;
        EXPECT_EQ(call, "PA5TUV") << name;
        EXPECT_EQ(Edit(v, 12, exchange), 0) << name;
        EXPECT_EQ(exchange, "59NH") << name;
    }
}

// A field has one cursor: the members that draw their blinking symbol never show the screen's
// own text cursor too; the list editors and the updater, which draw none, show it on the cell
// where the next key goes. Read at every pass of the wait, through the member's clock.
TEST_F(FieldEditorEngine, OneCursorThroughoutTheWait) {
    for (auto [name, v] : Members()) {
        int passes = 0, shownOnTheCell = 0, shownElsewhere = 0;
        v.clock = [&](common::ScreenContext&) {
            ++passes;
            if (!platform::CursorVisible()) return;
            ++(platform::CursorRow() == 10 && platform::CursorCol() == 22 ? shownOnTheCell : shownElsewhere);
        };
        Type({"text ab", "wait 0.5", "key ENTER"});
        std::string value;
        EXPECT_EQ(Edit(v, 10, value), 0) << name;
        EXPECT_GT(passes, 10) << name;
        EXPECT_EQ(shownElsewhere, 0) << name;
        if (v.blink)
            EXPECT_EQ(shownOnTheCell, 0) << name;
        else
            EXPECT_GT(shownOnTheCell, 0) << name;
    }
}

}  // namespace
