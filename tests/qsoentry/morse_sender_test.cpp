// The Morse sender's core: its note strings and timing, the setting commands and the
// transmission with its stop keys, through a recording player.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/tone.h"
#include "qsoentry/morse_sender.h"

using namespace qsoentry;

namespace {

const std::string kEsc(1, '\x1B');

TEST(MorseSender, TableOfTheSignsAndDigits) {
    const MorseNotes n = BuildMorseNotes("N50");
    const std::string dot = "L30N50P36", dash = "L9N50P48";
    EXPECT_EQ(n.Of('.'), dot + dot + dot + dash + dot + dash);
    EXPECT_EQ(n.Of(','), dash + dash + dot + dot + dash + dash);
    EXPECT_EQ(n.Of('/'), dash + dot + dot + dash + dot);
    EXPECT_EQ(n.Of('0'), dash + dash + dash + dash + dash);
    EXPECT_EQ(n.Of('?'), dot + dot + dash + dash + dot + dot);
    EXPECT_EQ(n.Of(' '), "P40");
    EXPECT_EQ(n.Of('-'), "");  // no code: only the letter gap sounds
}

// A keyer that records what it plays and answers polls from a queue the test fills, also from
// inside the player (a key pressed while a character sounds).
struct Recorder {
    std::vector<std::string> played;
    std::deque<std::string> keys;
    int boxes = 0, pauses = 0;
    std::function<void(const std::string&)> onPlay = [](const std::string&) {};
    std::function<void()> onPause = [] {};

    MorseKeyer Keyer() {
        MorseKeyer k;
        k.play = [this](std::string_view s) {
            played.emplace_back(s);
            onPlay(played.back());
        };
        k.pollKey = [this] {
            if (keys.empty()) return std::string();
            std::string key = keys.front();
            keys.pop_front();
            return key;
        };
        k.pauseUntilKey = [this](double seconds) {
            EXPECT_EQ(seconds, 4);
            ++pauses;
            onPause();
        };
        k.drawBox = [this] { ++boxes; };
        k.showSent = [](std::size_t) {};
        return k;
    }
};

TEST(MorseSender, OneLetterAndItsTiming) {
    Recorder r;
    int16_t tempo = 144;
    EXPECT_FALSE(TransmitMorse("E", tempo, "N50", false, r.Keyer()));
    ASSERT_EQ(r.played, (std::vector<std::string>{"MFT144P12", "L30N50P36P35"}));

    platform::ResetNoteState();
    std::vector<platform::NoteSpan> spans = platform::ParseNotes(r.played[0]);
    for (const auto& s : platform::ParseNotes(r.played[1])) spans.push_back(s);
    const struct {
        double hz, ms;
    } expected[] = {{0, 138.9}, {1174.7, 48.6}, {0, 6.9}, {0, 46.3}, {0, 47.6}};
    ASSERT_EQ(spans.size(), std::size(expected));
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_NEAR(spans[i].frequency, expected[i].hz, 0.05) << i;
        EXPECT_NEAR(spans[i].seconds * 1000, expected[i].ms, 0.1) << i;
    }
}

TEST(MorseSender, StopKeysAreReadBetweenCharactersOnly) {
    struct Case {
        std::string key;
        std::size_t played;  // strings played, the start string included
        bool stopped;
    } cases[] = {
        {kEsc, 2, true}, {"\r", 2, true}, {" ", 2, true},
        {"X", 5, false},  // any other key is dropped
    };
    for (const Case& c : cases) {
        Recorder r;
        // The key comes while the "T" of "TEST" sounds: "E" never plays.
        r.onPlay = [&](const std::string& s) {
            if (s == "L9N50P48P35" && r.played.size() == 2) r.keys.push_back(c.key);
        };
        int16_t tempo = 144;
        EXPECT_EQ(TransmitMorse("TEST", tempo, "N50", false, r.Keyer()), c.stopped);
        EXPECT_EQ(r.played.size(), c.played) << int(c.key[0]);
        EXPECT_TRUE(r.keys.empty());
    }
}

TEST(MorseSender, RepeatGoesOnAfterPausesUntilAStopKey) {
    Recorder r;
    r.onPause = [&] {
        if (r.pauses == 2) r.keys.push_back(kEsc);  // ends the second pause
    };
    int16_t tempo = 300;
    EXPECT_TRUE(TransmitMorse("CQ", tempo, "N60", true, r.Keyer()));
    EXPECT_EQ(tempo, 209);
    EXPECT_EQ(r.pauses, 2);
    EXPECT_EQ(r.boxes, 3);  // the box is drawn again for every round
    // Two whole rounds, then the third start string and nothing of its first character.
    ASSERT_EQ(r.played.size(), 7u);
    EXPECT_EQ(r.played[3], "MFT209P12");
    EXPECT_EQ(r.played[6], "MFT209P12");
}

TEST(MorseSender, CommandsAndDefaults) {
    struct Case {
        std::string text;
        int16_t tempoIn;
        std::string toneIn;
        MorseAction action;
        std::string textOut;
        int16_t tempoOut;
        std::string toneOut;
        bool tempoChanged, toneChanged;
    } cases[] = {
        {"cq test", 144, "N50", MorseAction::Send, "CQ TEST", 144, "N50", false, false},
        {"E", 60, "", MorseAction::Send, "E", 144, "N50", false, false},  // defaults
        {"wpm 25", 144, "N50", MorseAction::SpeedBox, "PA9TST", 169, "N50", true, false},
        {"WPM 40", 144, "N50", MorseAction::SpeedBox, "PA9TST", 244, "N50", true, false},
        {"WPM 5", 144, "N50", MorseAction::SpeedBox, "WPM 5", 144, "N50", false, false},
        {"WPM", 169, "N50", MorseAction::SpeedBox, "WPM", 169, "N50", false, false},
        // A tempo past 16 bits changes nothing and only shows the box.
        {"WPM 7000", 169, "N50", MorseAction::SpeedBox, "WPM 7000", 169, "N50", false, false},
        {"WPM 6544", 169, "N50", MorseAction::SpeedBox, "PA9TST", 32764, "N50", true, false},
        {"TOON 60", 144, "N50", MorseAction::Send, "PA9TST", 144, "N60", false, true},
        {"toon 2.5", 144, "N50", MorseAction::Send, "PA9TST", 144, "N2", false, true},
        {"TOON 84", 144, "N50", MorseAction::Send, "PA9TST", 144, "N84", false, true},
        // Beyond the player's notes, up to numbers past 16 bits: note 80.
        {"TOON 85", 144, "N50", MorseAction::Send, "PA9TST", 144, "N80", false, true},
        {"TOON 100", 144, "N50", MorseAction::Send, "PA9TST", 144, "N80", false, true},
        {"TOON 99999", 144, "N50", MorseAction::Send, "PA9TST", 144, "N80", false, true},
        // No number, or one below 1: the speed box, nothing changed.
        {"TOON", 144, "N50", MorseAction::SpeedBox, "WPM", 144, "N50", false, false},
        {"TOON 0.6", 144, "N50", MorseAction::SpeedBox, "WPM", 144, "N50", false, false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.text);
        int16_t tempo = c.tempoIn;
        std::string tone = c.toneIn, text = c.text;
        const MorsePlan plan = PlanMorse(text, tempo, tone, "PA9TST");
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(text, c.textOut);
        EXPECT_EQ(tempo, c.tempoOut);
        EXPECT_EQ(tone, c.toneOut);
        EXPECT_EQ(plan.tempoChanged, c.tempoChanged);
        EXPECT_EQ(plan.toneChanged, c.toneChanged);
    }
}

TEST(MorseSender, TempoLimitsAndTheSpeedShown) {
    int16_t box = 244, send = 244, low = 50;
    LimitBoxTempo(box);
    LimitSendTempo(send);
    LimitSendTempo(low);
    EXPECT_EQ(MorseSpeed(box), 35);
    EXPECT_EQ(MorseSpeed(send), 33);
    EXPECT_EQ(low, 92);
    EXPECT_EQ(MorseSpeed(169), 25);
    EXPECT_EQ(MorseToneNumber("N50"), "50");
}

}  // namespace
