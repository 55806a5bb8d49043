// The message of a hand-off that failed: what it says, where it stands, how long it stays, and
// that the screen under it comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/hand_off.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "../support/scripted_screen.h"

using namespace common;
using platform::HandOff;
using platform::HandOffKind;

TEST(HandOffMessage, SaysWhatFailedAndTheWholePathInLinesOfTheBox) {
    struct Case {
        HandOff failed;
        std::vector<std::string> lines;
    };
    const std::string longPath = "/home/operator/" + std::string(80, 'd') + "/temp/QUAMLOG.TXB.utf8.txt";
    const std::string hugePath = "/" + std::string(500, 'x') + "/Result.utf8.txt";
    const std::vector<Case> cases = {
        {{HandOffKind::Text, false, "/home/op/QUAM/temp/Result.utf8.txt"},
         {"Het bestand kon niet worden geopend. Open het zelf:", "/home/op/QUAM/temp/Result.utf8.txt", "",
          "[Elke toets] verder"}},
        {{HandOffKind::Folder, false, "/home/op/QUAM/Files"},
         {"De map kon niet worden geopend. Open hem zelf:", "/home/op/QUAM/Files", "", "[Elke toets] verder"}},
        {{HandOffKind::Url, false, "http://www.example.nl"},
         {"De webpagina kon niet worden geopend. Open het adres zelf:", "http://www.example.nl", "",
          "[Elke toets] verder"}},
        {{HandOffKind::Mail, false, "maker@example.nl"},
         {"Het e-mailprogramma kon niet worden gestart. Mail zelf naar:", "maker@example.nl", "",
          "[Elke toets] verder"}},
        // A long path goes on over the next line; a name from disk shows in code page 437.
        {{HandOffKind::File, false, longPath},
         {"Het bestand kon niet worden geopend. Open het zelf:", longPath.substr(0, 74), longPath.substr(74), "",
          "[Elke toets] verder"}},
        {{HandOffKind::File, false, "/home/jos\xC3\xA9/QUAM/doc"},
         {"Het bestand kon niet worden geopend. Open het zelf:", "/home/jos\x82/QUAM/doc", "",
          "[Elke toets] verder"}},
    };
    for (const Case& c : cases) EXPECT_EQ(HandOffFailureLines(c.failed), c.lines) << c.failed.target;

    // One too long for six lines keeps its end, the file's own name.
    std::vector<std::string> huge = HandOffFailureLines({HandOffKind::Text, false, hugePath});
    ASSERT_EQ(huge.size(), 9u);
    EXPECT_EQ(huge[1].substr(0, 3), "...");
    EXPECT_EQ(huge[6].substr(huge[6].size() - 16), "/Result.utf8.txt");
    for (const std::string& line : huge) EXPECT_LE(line.size(), 74u);
}

class HandOffScreen : public ScriptedScreenTest {
protected:
    HandOffScreen() : ScriptedScreenTest(Program::Quamverw) {}
    void TearDown() override {
        for (const char* v : {"QUAM_RECORD", "QUAM_HANDOFF_FAILS", "QUAM_DUMP"}) ::unsetenv(v);
        ScriptedScreenTest::TearDown();
    }
    std::string Slurp(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// In a scripted run the recorded hand-off can be made to fail: the message shows over the
// screen, a key typed before it does not close it, the next key does, and the screen, colours
// and cursor are as before.
TEST_F(HandOffScreen, AFailedHandOffShowsItsPathUntilAKeyThenPutsTheScreenBack) {
    ::setenv("QUAM_RECORD", (dir_ / "rec").c_str(), 1);
    ::setenv("QUAM_HANDOFF_FAILS", "1", 1);
    ::setenv("QUAM_DUMP", dir_.c_str(), 1);
    platform::SetColour(14, 1);
    platform::ClearScreen();
    platform::Locate(12, 30);
    platform::Print("Onder de melding");
    platform::Locate(3, 5);
    std::vector<std::string> before;
    for (int r = 1; r <= 25; ++r) before.push_back(platform::GridRowText(r));

    platform::PushKey("J");  // typed ahead: dropped when the message opens
    Script({"wait 3", "dump message", "key ENTER"});
    const double start = platform::MonotonicSeconds();
    EXPECT_FALSE(HandOffText(ctx_, "temp\\Result"));
    const double shown = platform::MonotonicSeconds() - start;
    EXPECT_GE(shown, 3);
    EXPECT_LT(shown, kHandOffMessageSeconds);

    const std::string dump = Slurp("message.txt");
    const std::string path = (dir_ / "temp" / "Result.utf8.txt").string();
    EXPECT_NE(dump.find("Het bestand kon niet worden geopend. Open het zelf:"), std::string::npos) << dump;
    EXPECT_NE(dump.find(path), std::string::npos) << dump;
    EXPECT_NE(dump.find("[Elke toets] verder"), std::string::npos);
    EXPECT_EQ(Slurp("rec"), "open-text temp/Result\n");

    for (int r = 1; r <= 25; ++r) EXPECT_EQ(platform::GridRowText(r), before[r - 1]) << "row " << r;
    EXPECT_EQ(platform::ForeColour(), 14);
    EXPECT_EQ(platform::BackColour(), 1);
    EXPECT_EQ(platform::CursorRow(), 3);
    EXPECT_EQ(platform::CursorCol(), 5);
    EXPECT_EQ(platform::CurrentFont(), ctx_.MainFont);
}

TEST_F(HandOffScreen, WithoutAKeyTheMessageGoesAfterItsTimeAndAStartedHandOffShowsNothing) {
    ::setenv("QUAM_RECORD", (dir_ / "rec").c_str(), 1);
    Script({"wait 30", "key X"});
    const std::string under = platform::GridRowText(12);
    double start = platform::MonotonicSeconds();
    EXPECT_TRUE(HandOffFolder(ctx_, "temp"));  // recorded, started: no message, no pause
    EXPECT_LT(platform::MonotonicSeconds() - start, 0.1);

    ::setenv("QUAM_HANDOFF_FAILS", "1", 1);
    start = platform::MonotonicSeconds();
    EXPECT_FALSE(HandOffUrl(ctx_, "http://www.example.nl"));
    EXPECT_NEAR(platform::MonotonicSeconds() - start, kHandOffMessageSeconds, 0.1);
    EXPECT_EQ(platform::GridRowText(12), under);
}
