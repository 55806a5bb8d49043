// The key-or-click wait engine through the main menu's modes, driven by scripted input.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/scripted_screen.h"
#include "common/key_click_wait.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace {

// Gives each test one call into the wait engine. The same string carries data both ways: the mode
// goes in, and the engine overwrites it with the key that ended the wait, so Wait works on a copy
// and returns that.
class MainMenuWait : public ScriptedScreenTest {
protected:
    MainMenuWait() : ScriptedScreenTest(common::Program::QUAMBEG) {}
    std::string Wait(const std::string& mode) {
        std::string key = mode;
        common::WaitKeyOrClickMainMenu(ctx_, key);
        return key;
    }
};

const std::string kEsc(1, '\x1B');

}  // namespace

TEST_F(MainMenuWait, KeysAndClicksPerMode) {
    struct Case {
        const char* mode;
        std::vector<std::string> script;
        std::string expected;
    } cases[] = {
        {"AA", {"text j"}, "J"},
        {"AA", {"key F9"}, platform::ExtKey(platform::key::F9)},
        {"AA", {"rclick 5 5", "text x"}, kEsc},
        {"VA", {"rclick 12 40", "text x"}, kEsc},
        {"INF", {"rclick 5 5", "text a"}, "A"},
        {"AA", {"dclick 20 44"}, "J"},
        {"AA", {"dclick 25 63"}, "V"},
        {"AA", {"dclick 25 64", "text q"}, "Q"},  // just beyond the spot
        {"VA", {"dclick 20 44", "text q"}, "Q"},  // no [J] in the delete question
        {"VA", {"dclick 2 77"}, kEsc},
        {"AA", {"click 20 44", "text q"}, "Q"},   // a single click only highlights
        {"INF", {"dclick 20 54"}, "Z"},
        {"INF", {"dclick 20 12"}, "A"},
        {"INF", {"dclick 20 70"}, kEsc},
        {"INF1", {"dclick 20 56", "text n"}, "N"},
        {"", {"dclick 20 12", "rclick 3 3", "text z"}, "Z"},
    };
    for (const Case& c : cases) {
        Script(c.script);
        EXPECT_EQ(Wait(c.mode), c.expected) << c.mode << " " << c.script.front();
    }
}

// The x is already queued when the wait begins, the y comes from the script during it. Getting Y
// shows that the queue is emptied on entry; otherwise the wait would end at once with X.
TEST_F(MainMenuWait, TypedAheadKeysAreDropped) {
    platform::PushKey("x");
    Script({"text y"});
    EXPECT_EQ(Wait("INF"), "Y");
}

TEST_F(MainMenuWait, HighlightFollowsThePointer) {
    // The label printed below fills columns 43 to 45 of row 20, so a pointer on column 44 is in
    // its middle. The checks read column 43, which shows that the colour change covers more than
    // the cell pointed at.
    Script({"move 20 44", "text k"});
    platform::Locate(20, 43);
    platform::SetColour(15, 0);
    platform::Print("[J]");
    // The first event draws the label highlighted; the key then ends the wait.
    Wait("AA");
    EXPECT_EQ(platform::GridFore(20, 43), 14);
    EXPECT_EQ(platform::GridBack(20, 43), 4);
    // This step relies on the highlight left by the first wait. Moving off the label must bring
    // back 15 on 0, while the current print colour ends as 7 on 0.
    Script({"move 5 5", "text k"});
    Wait("AA");
    EXPECT_EQ(platform::GridFore(20, 43), 15);
    EXPECT_EQ(platform::GridBack(20, 43), 0);
    EXPECT_EQ(platform::ForeColour(), 7);
    EXPECT_EQ(platform::BackColour(), 0);
}

TEST_F(MainMenuWait, ColourSpotSwitchesAndTheWaitGoesOn) {
    const uint32_t before = platform::PaletteEntry(5);
    // Column 60 of row 1 is the colour spot in "INF1" only.
    Script({"dclick 1 60", "text a"});
    EXPECT_EQ(Wait("INF"), "A");
    EXPECT_EQ(platform::PaletteEntry(5), before);
    Script({"dclick 1 60", "text a"});
    EXPECT_EQ(Wait("INF1"), "A");
    EXPECT_NE(platform::PaletteEntry(5), before);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "temp" / "Kleurnrp"));
}
