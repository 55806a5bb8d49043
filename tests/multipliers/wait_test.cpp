// The multiplier program's two waits on the shared key-or-click engine, driven by scripted input.
#include <gtest/gtest.h>

#include "../support/scripted_screen.h"
#include "common/key_click_wait.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace {

const std::string kEsc(1, '\x1B');

class MultiplierWait : public ScriptedScreenTest {
protected:
    MultiplierWait() : ScriptedScreenTest(common::Program::BONUSMRK) {}
    // The wait uses one string both ways: the mode goes in and the answer comes back in its place,
    // hence the copy of the const argument.
    std::string Result(const std::string& mode) {
        std::string key = mode;
        common::WaitKeyOrClickResult(ctx_, key);
        return key;
    }
    std::string Marks() {
        return common::WaitKeyOrClick(ctx_, common::MultiplierMarksKeyClickVariant(ctx_)).key;
    }
};

}  // namespace

TEST_F(MultiplierWait, ResultWaitWithAndWithoutOk) {
    // Typed letters come back in upper case, so q gives Q, and F1 comes back as its extended key.
    // Scripts whose click must be ignored end in a text event, which is what ends the wait.
    struct Case {
        const char* mode;
        std::vector<std::string> script;
        std::string expected;
    } cases[] = {
        {"RES", {"text q"}, "Q"},
        {"", {"key F1"}, platform::ExtKey(platform::key::F1)},
        {"RES", {"dclick 22 54"}, kEsc},                 // on [OK]
        {"RES", {"dclick 3 3"}, kEsc},                   // anywhere else
        {"", {"dclick 22 54"}, kEsc},
        {"J", {"dclick 12 40"}, kEsc},
        {"RES", {"click 22 54", "text z"}, "Z"},         // a single click does nothing
        {"RES", {"click 3 3", "wait 0.5", "click 3 3", "text z"}, "Z"},  // too slow
        {"RES", {"rclick 22 54", "wheel 1", "text a"}, "A"},
    };
    for (const Case& c : cases) {
        Script(c.script);
        EXPECT_EQ(Result(c.mode), c.expected) << c.mode << " " << c.script.front();
    }
}

// Columns count from 1 and substr from 0, so substr(52, 6) reads columns 53 to 58. The opening
// bracket stands in 54, O in 55, K in 56 and the closing bracket in 57.
TEST_F(MultiplierWait, OkLabelOnlyUnderResAndFollowsThePointer) {
    auto labelColours = [] {
        return std::pair{platform::GridFore(22, 54), platform::GridBack(22, 54)};
    };
    // Blanks in colour 3 on 3 wipe the label area, so any change there shows that the wait drew
    // something.
    platform::SetColour(3, 3);
    platform::Locate(22, 53);
    platform::Print("      ");
    Script({"move 22 54", "text k"});
    Result("");
    EXPECT_EQ(labelColours(), (std::pair{3, 3}));
    EXPECT_NE(platform::GridRowText(22).substr(52, 6), " [OK] ");

    Script({"text k"});  // no mouse event: nothing drawn
    Result("RES");
    EXPECT_EQ(labelColours(), (std::pair{3, 3}));

    Script({"move 22 56", "text k"});
    Result("RES");
    EXPECT_EQ(platform::GridRowText(22).substr(52, 6), " [OK] ");
    EXPECT_EQ(labelColours(), (std::pair{14, 4}));
    Script({"move 22 57", "text k"});  // the closing bracket is not part of the spot
    Result("RES");
    EXPECT_EQ(labelColours(), (std::pair{8, 0}));
}

TEST_F(MultiplierWait, TypedAheadKeysAreDropped) {
    // Pushed before the wait starts: an answer of X would mean the waiting key was taken.
    platform::PushKey("x");
    Script({"text y"});
    EXPECT_EQ(Result("RES"), "Y");
}

// A double click outside the spots leaves this wait running, unlike the result wait, so those
// scripts need the n to end it.
TEST_F(MultiplierWait, MarksQuestionSpots) {
    struct Case {
        std::vector<std::string> script;
        std::string expected;
    } cases[] = {
        {{"text j"}, "J"},
        {{"text @"}, "@"},
        {{"dclick 18 55"}, "J"},
        {{"dclick 18 58"}, "J"},
        {{"dclick 22 65"}, kEsc},
        {{"dclick 2 76"}, kEsc},
        {{"dclick 2 77", "text n"}, "N"},   // beside the arrow
        {{"dclick 12 40", "text n"}, "N"},  // no double click elsewhere here
    };
    for (const Case& c : cases) {
        Script(c.script);
        EXPECT_EQ(Marks(), c.expected) << c.script.front();
    }
    // The pointer is on column 64 but the colours are read at 65, so the highlight must reach
    // beyond the cell pointed at.
    Script({"move 22 64", "text n"});
    Marks();
    EXPECT_EQ(platform::GridFore(22, 65), 14);
    EXPECT_EQ(platform::GridBack(22, 65), 4);
    EXPECT_EQ(platform::GridBack(2, 75), 1);  // the other arrow drawn plain
    EXPECT_EQ(platform::GridFore(18, 55), 15);
}
