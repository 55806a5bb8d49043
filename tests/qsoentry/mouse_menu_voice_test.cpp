// The voice keyer and the help-and-mouse menu on a scripted screen, without the program state.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../support/scripted_screen.h"
#include "common/help_line.h"
#include "common/mouse_state.h"
#include "platform/clock.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/mouse_menu.h"
#include "qsoentry/voice_keyer.h"
#include "wav_fixture.h"

using namespace qsoentry;

namespace {

class EntryParts : public ScriptedScreenTest {
protected:
    EntryParts() : ScriptedScreenTest(common::Program::Quaminpt) {}
};

TEST_F(EntryParts, VoiceKeyerCountsUntilAKey) {
    struct Case {
        double number;
        const char* file;  // the one message present, or nullptr
        const char* title;
        int highest;  // the highest counter shown
    } cases[] = {
        {1, "Callquam.wav", " Callgever 1 ", 10},  // a 1 s message loops for 10 s
        {2, "QRZquam.wav", " Callgever 2 ", 10},
        {7, "QRZquam.wav", " Callgever 2 ", 10},
        {1, "QRZquam.wav", " Callgever 1 ", 0},  // its own file is missing: silence, 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + c.file);
        std::filesystem::remove(dir_ / "Callquam.wav");
        std::filesystem::remove(dir_ / "QRZquam.wav");
        entrytest::WriteSilentWav((dir_ / c.file).string());
        // The letter ends it and is consumed.
        Script({"wait 10", "key a", "key b"});
        int highest = -1;
        RunVoiceKeyer(ctx_, c.number, [&] {
            // Inside the box, columns 31 to 50.
            const std::string inside = platform::GridRowText(17).substr(30, 20);
            highest = std::max(highest, int(platform::Val(inside)));
        });
        EXPECT_EQ(highest, c.highest);
        EXPECT_NE(platform::GridRowText(15).find(c.title), std::string::npos);
        EXPECT_EQ(platform::InKey(), "b");
    }
}

// On the real clock, a message that loops until a key: the wait sleeps until the counter goes up
// (the wait is replaced, so nothing sleeps here), not a short tick at a time. One short wait may
// let the box's frame out. Judged by the moment each wait would end: the counter's first step
// is half a second after the message started, however late a busy machine lets the loop ask.
std::vector<double> voiceWakes;
bool NoSleep(int ms) {
    voiceWakes.push_back(platform::detail::MonotonicNow() + ms / 1000.0);
    if (voiceWakes.size() == 6) platform::PushKey("a");
    return false;
}

TEST_F(EntryParts, VoiceKeyerSleepsUntilItsCounterGoesUp) {
    ::unsetenv("QUAM_CLOCK");
    platform::InitClock();
    platform::ShowCursor(false);
    entrytest::WriteSilentWav((dir_ / "Callquam.wav").string());
    platform::detail::SetWaitFunction(NoSleep);
    const double before = platform::detail::MonotonicNow();
    RunVoiceKeyer(ctx_, 1, [] {});
    platform::detail::SetWaitFunction(nullptr);
    ASSERT_EQ(voiceWakes.size(), 6u);
    EXPECT_LE(std::count_if(voiceWakes.begin(), voiceWakes.end(), [&](double at) { return at < before + 0.45; }), 1);
}

class MouseMenu : public EntryParts {
protected:
    void SetUp() override {
        EntryParts::SetUp();
        InitMouseMenuTable(texts_, keys_);
        io_.readMouse = [this](common::KeyClickMouse& m) {
            if (!common::ReadMouseState(ctx_)) return false;
            m = common::KeyClickMouseOf(ctx_);
            return true;
        };
        io_.rightClicked = [this] {
            while (ctx_.MouseButton2 != 0 || ctx_.MouseButton1 != 0) common::ReadMouseState(ctx_);
        };
        io_.clocks = [] {};
        io_.helpLine = [this](std::string_view t) { common::ShowHelpLine(ctx_, t); };
        io_.titleFont = io_.lineFont = ctx_.MainFont;
    }
    // The menu of items 2, the rule and 15 (rows 3, 4 and 5).
    std::string Open(std::string key, int& done) {
        const int16_t picks[] = {0, 2, 40, 15};
        SetMouseMenuChoice(3, picks, texts_, keys_, shownTexts_, shownKeys_);
        OpenMouseMenuWith(ctx_, done, key, shownTexts_, shownKeys_, 3, io_);
        return key;
    }
    std::vector<std::string> texts_, keys_, shownTexts_, shownKeys_;
    MouseMenuIo io_;
};

TEST_F(MouseMenu, TableLines) {
    EXPECT_EQ(texts_[2], " Band wijzigen             PgUp ");
    EXPECT_EQ(keys_[2], platform::ExtKey(73));
    EXPECT_EQ(keys_[8], platform::ExtKey(138));
    EXPECT_EQ(keys_[45], platform::ExtKey(133));
    EXPECT_EQ(texts_[40], std::string(34, '\xC4'));
    EXPECT_EQ(keys_[40], "");
    EXPECT_EQ(texts_[22], "");
    EXPECT_EQ(keys_[22], platform::ExtKey(80));
    for (int i = 1; i <= 45; ++i) {
        if (texts_[i].empty() || i == 40) continue;
        EXPECT_EQ(texts_[i].size(), 32u) << i;
    }
}

TEST_F(MouseMenu, ChoicesAndWaysOut) {
    const std::string esc(1, '\x1B');
    struct Case {
        std::vector<std::string> script;
        std::string key;
        int done;
    } cases[] = {
        {{"dclick 3 30"}, platform::ExtKey(73), 1},
        {{"dclick 4 30", "key ESC"}, esc, 1},      // the rule cannot be chosen
        {{"click 3 30", "wait 1", "text h"}, "h", 1},  // a single click only points
        {{"text H"}, "H", 0},
        {{"rclick 4 30"}, "H", 0},
        {{"click 12 70"}, "H", 0},  // a left press off the lines
        {{"dclick 5 26"}, esc, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.front());
        platform::ClearScreen();
        platform::SetColour(7, 1);
        platform::Locate(3, 20);
        platform::Print("under the menu");
        const std::string before = platform::GridRowText(3);
        Script(c.script);
        int done = -1;
        EXPECT_EQ(Open("H", done), c.key);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(platform::GridRowText(3), before);  // the screen comes back
    }
}

TEST_F(MouseMenu, DrawsOnlyForHAndHighlightsThePointedLine) {
    int done = -1;
    Script({"text x"});
    EXPECT_EQ(Open("X", done), "X");  // not "H": no menu, nothing read
    EXPECT_EQ(done, 0);
    EXPECT_EQ(platform::InKey(), "x");

    // Pointing at the first line, then at the rule: the rule is never lit.
    Script({"move 3 30", "move 4 30", "text q"});
    std::vector<std::pair<int, int>> lit;  // backgrounds of rows 3 and 4 per round
    io_.clocks = [&] { lit.push_back({platform::GridBack(3, 30), platform::GridBack(4, 30)}); };
    Open("H", done);
    EXPECT_NE(std::find(lit.begin(), lit.end(), std::make_pair(4, 42)), lit.end());
    EXPECT_EQ(std::find(lit.begin(), lit.end(), std::make_pair(42, 4)), lit.end());
    EXPECT_EQ(lit.back(), std::make_pair(42, 42));
}

}  // namespace
