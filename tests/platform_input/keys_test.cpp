// The key table (SDL keys to key strings), script key names, and the script's lines.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/script.h"

using namespace platform;

namespace {

std::string Ext(int code) { return ExtKey(code); }
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(KeyTable, SdlKeysGiveTheClassicKeyStrings) {
    const unsigned S = mod::Shift, C = mod::Ctrl, A = mod::Alt;
    struct Case {
        SDL_Keycode key;
        unsigned mods;
        std::string want;
    } cases[] = {
        {SDLK_F1, 0, Ext(59)},        {SDLK_F10, 0, Ext(68)},      {SDLK_F11, 0, Ext(133)},
        {SDLK_F12, 0, Ext(134)},      {SDLK_F1, S, Ext(84)},       {SDLK_F10, C, Ext(103)},
        {SDLK_F4, A, Ext(107)},       {SDLK_F12, A, Ext(140)},     {SDLK_F11, S, Ext(135)},
        {SDLK_HOME, 0, Ext(71)},      {SDLK_UP, 0, Ext(72)},       {SDLK_PAGEUP, 0, Ext(73)},
        {SDLK_LEFT, 0, Ext(75)},      {SDLK_RIGHT, 0, Ext(77)},    {SDLK_END, 0, Ext(79)},
        {SDLK_DOWN, 0, Ext(80)},      {SDLK_PAGEDOWN, 0, Ext(81)}, {SDLK_INSERT, 0, Ext(82)},
        {SDLK_DELETE, 0, Ext(83)},    {SDLK_LEFT, C, Ext(115)},    {SDLK_PAGEUP, C, Ext(132)},
        {SDLK_KP_8, 0, Ext(72)},      {SDLK_KP_PERIOD, 0, Ext(83)},
        {SDLK_RETURN, 0, Byte(13)},   {SDLK_KP_ENTER, 0, Byte(13)}, {SDLK_ESCAPE, 0, Byte(27)},
        {SDLK_TAB, 0, Byte(9)},       {SDLK_TAB, S, Ext(15)},      {SDLK_BACKSPACE, 0, Byte(8)},
        {SDLK_a, C, Byte(1)},         {SDLK_z, C, Byte(26)},       {SDLK_c, C, Byte(3)},
        {SDLK_q, A, Ext(16)},         {SDLK_a, A, Ext(30)},        {SDLK_m, A, Ext(50)},
        {SDLK_x, A, Ext(45)},         {SDLK_1, A, Ext(120)},       {SDLK_0, A, Ext(129)},
        // Typed characters come from text input only; lone modifiers give nothing.
        {SDLK_a, 0, ""},              {SDLK_a, S, ""},             {SDLK_LSHIFT, S, ""},
        {SDLK_5, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyStringFor(c.key, c.mods), c.want) << c.key << " " << c.mods;
}

TEST(KeyTable, ScriptNamesMatchTheTable) {
    const std::pair<const char*, std::string> cases[] = {
        {"ENTER", Byte(13)},      {"esc", Byte(27)},        {"BKSP", Byte(8)},
        {"F1", Ext(59)},          {"SHIFT+F1", Ext(84)},    {"CTRL+F1", Ext(94)},
        {"ALT+F1", Ext(104)},     {"PGDN", Ext(81)},        {"CTRL+A", Byte(1)},
        {"ALT+X", Ext(45)},       {"a", "a"},               {"SHIFT+a", "A"},
        {"\xC3\xA9", Byte(0x82)}, {"SHIFT+TAB", Ext(15)},  {"SPACE", " "},
    };
    for (const auto& [name, want] : cases) {
        std::string got;
        EXPECT_TRUE(KeyStringForName(name, got)) << name;
        EXPECT_EQ(got, want) << name;
    }
    std::string got;
    EXPECT_FALSE(KeyStringForName("F13", got));
    EXPECT_FALSE(KeyStringForName("ab", got));
}

TEST(ScriptLines, ParseIntoTimedEvents) {
    std::vector<ScriptEvent> ev;
    ASSERT_TRUE(ParseScriptLine("dclick 3 7", ev));
    ASSERT_EQ(ev.size(), 4u);
    const ScriptEvent::Kind kinds[] = {ScriptEvent::Press, ScriptEvent::Release,
                                       ScriptEvent::Press, ScriptEvent::Release};
    const double delays[] = {0, 0.1, 0.1, 0.1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ev[i].kind, kinds[i]);
        EXPECT_DOUBLE_EQ(ev[i].delay, delays[i]);
    }
    EXPECT_EQ(ev[0].row, 3);
    EXPECT_EQ(ev[0].col, 7);

    ev.clear();
    ASSERT_TRUE(ParseScriptLine("text a b", ev));  // blanks are typed too
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[1].text, " ");
    ev.clear();
    ASSERT_TRUE(ParseScriptLine("rclick 2 2", ev));
    EXPECT_EQ(ev[0].button, 2);
    ev.clear();
    ASSERT_TRUE(ParseScriptLine("   # a comment", ev));
    ASSERT_TRUE(ParseScriptLine("", ev));
    EXPECT_TRUE(ev.empty());

    for (const char* bad : {"click 3", "wheel 2", "wait -1", "key NOPE", "dump", "jump 1 1", "burst",
                            "burst text", "burst key NOPE", "burst click 1 1", "burst text a key", "typed",
                            "typed 30", "typed text a", "typed -1 text a", "typed 30 key NOPE", "down",
                            "down 0.5", "down key ENTER", "down -1 key ENTER", "down 0.5 text ab",
                            "down 0.5 key ENTER text j"})
        EXPECT_FALSE(ParseScriptLine(bad, ev)) << bad;
}

TEST(ScriptLines, ABurstIsOneEventOfKeysInOrder) {
    std::vector<ScriptEvent> ev;
    ASSERT_TRUE(ParseScriptLine("burst text pa5 KEY enter key SPACE Text \xC3\xA9 key F1", ev));
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Burst);
    EXPECT_EQ(ev[0].keys, (std::vector<std::string>{"p", "a", "5", Byte(13), " ", Byte(0x82), Ext(59)}));
    ev.clear();
    ASSERT_TRUE(ParseScriptLine("typed 2.5 text j key ENTER", ev));
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Typed);
    EXPECT_DOUBLE_EQ(ev[0].pace, 0.0025);
    EXPECT_EQ(ev[0].keys, (std::vector<std::string>{"j", Byte(13)}));
}

// Runs a script on the virtual clock with the reads given; the script is gone afterwards.
struct ScriptRun {
    std::string path = ::testing::TempDir() + "script-" + std::to_string(::getpid()) + ".txt";
    explicit ScriptRun(const std::string& lines) {
        std::ofstream(path) << lines;
        ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
        InitClock();
        ::setenv("QUAM_SCRIPT", path.c_str(), 1);
        InitScript();
    }
    ~ScriptRun() {
        ::unsetenv("QUAM_SCRIPT");
        InitScript();
        std::remove(path.c_str());
    }
};

// Keys of a burst are queued together and count as typed ahead: a discard drops the ones still
// unread; a later ordinary line is never thrown away and comes after the whole burst.
TEST(ScriptLines, ABurstIsTypedAheadAndOrdinaryLinesAreNot) {
    ScriptRun run("burst text abc key ENTER\nkey x\nburst text de\nkey y\nburst text " +
                  std::string(120, 'k') + "\nmove 3 3\n");
    std::vector<std::string> got;
    got.push_back(InKey());  // the burst arrives whole at this read
    got.push_back(InKey());
    DiscardKeys();           // drops "c" and Enter, never the ordinary "x"
    got.push_back(InKey());
    // Every key of a burst is read before the next line is delivered.
    for (int i = 0; i < 3; ++i) got.push_back(InKey());
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "x", "d", "e", "y"}));
    // A long burst read as a program's pass reads (the mouse, then a key): the next line waits
    // for its last key, however many reads that takes.
    for (int i = 0; i < 120; ++i) {
        ASSERT_FALSE(MouseInput()) << i;
        ASSERT_EQ(InKey(), "k") << i;
    }
    EXPECT_TRUE(MouseInput());
}

// A typed line's keys come one after another in virtual time, whether or not the program has
// read the ones before (here it reads only every 50 ms), and the lines after it wait for its
// last key; a wait after it counts from that key.
TEST(ScriptLines, ATypedLineGivesItsKeysAtTheirMoments) {
    ScriptRun run("typed 20 text abcd\nwait 0.23\nkey x\n");
    const double start = MonotonicSeconds();
    std::vector<std::pair<std::string, int>> got;  // key, ms after the start
    while (got.size() < 5 && MonotonicSeconds() < start + 2) {
        if (std::string k = InKey(); !k.empty())
            got.emplace_back(k, static_cast<int>(std::lround((MonotonicSeconds() - start) * 1000)));
        else
            AdvanceVirtual(0.04);  // with the read's own 10 ms
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"a", 0}, {"b", 50}, {"c", 50}, {"d", 100}, {"x", 300}}));
}

// A down line presses its key, gives the display's repeats of it while it is held (the first
// 660 ms after the press, then every 40 ms) and releases it; the lines after it wait for the
// release, and a wait counts from it. Each key is read within two reads (10 ms each) of its moment
// (the virtual clock's sums of steps may put a read just short of it).
TEST(ScriptLines, ADownLineGivesItsKeysRepeatsUntilItIsReleased) {
    ScriptRun run("down 0.9 key ENTER\nwait 0.1\nkey x\ndown 0.2 text j\ntext y\n");
    const std::vector<std::pair<std::string, int>> want = {
        {"\r", 0}, {"\r", 660}, {"\r", 700}, {"\r", 740}, {"\r", 780},
        {"\r", 820}, {"\r", 860}, {"x", 1000}, {"j", 1000}, {"y", 1200}};
    const double start = MonotonicSeconds();
    std::vector<std::pair<std::string, int>> got;  // key, ms after the start
    while (got.size() < want.size() + 1 && MonotonicSeconds() < start + 3)
        if (std::string k = InKey(); !k.empty())  // an empty read moves the clock 10 ms
            got.emplace_back(k, static_cast<int>(std::lround((MonotonicSeconds() - start) * 1000)));
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << i;
        EXPECT_GE(got[i].second, want[i].second) << i;
        EXPECT_LE(got[i].second, want[i].second + 20) << i;
    }
}

// A question no one expects takes a typed key as its answer only when it was pressed after a
// pause in which a person can have read the question: long enough after the question showed and
// after the key before it, one pressed before it opened too. The keys of a burst that runs on
// into it are dropped however long it lasts; a script's own line answers at once. What follows
// the answer is left for what comes after.
TEST(UnseenQuestion, ATypedKeyAnswersOnlyAfterAPauseToReadIt) {
    struct Press {
        double at;  // seconds from when the question showed
        const char* key;
        bool scripted = false;
    };
    struct Case {
        const char* what;
        std::vector<Press> before;  // queued before it opened
        std::vector<Press> after;   // queued once it is open
        std::string answer;         // "" none
        std::string rest;           // the keys left after the answer
    } cases[] = {
        {"an answer 0.2 s after the Enter", {{-0.05, "\r"}}, {{0.2, "j"}}, "j", ""},
        {"too soon after it showed, after a long pause", {{-1, "\r"}}, {{0.1, "j"}}, "", ""},
        {"a burst at 100 ms a key runs on into it", {{-0.2, "a"}, {-0.1, "\r"}},
         {{0, "j"}, {0.1, "n"}, {0.2, "h"}, {0.3, "\r"}, {0.4, "\r"}, {0.5, "j"}}, "", ""},
        {"the burst ends: a key after a pause answers", {{-0.1, "\r"}},
         {{0, "n"}, {0.1, "h"}, {0.3, "j"}, {0.31, "x"}}, "j", "x"},
        {"pressed before it opened, queued after", {{-2, "a"}}, {{-0.05, "j"}}, "", ""},
        {"a script's own line", {{-0.05, "\r"}}, {{0.01, "n"}, {0.02, "J", true}}, "J", ""},
    };
    ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
    InitClock();
    for (const Case& c : cases) {
        detail::ClearKeyQueue();
        const double shown = MonotonicSeconds() + 10;
        auto press = [&](const Press& p) {
            AdvanceVirtual(std::max(0.0, shown + p.at - MonotonicSeconds()));
            if (p.scripted) detail::PushScriptedKey(p.key);
            else PushKey(p.key, shown + p.at);
        };
        for (const Press& p : c.before) press(p);
        AdvanceVirtual(shown - MonotonicSeconds());
        DiscardKeysUnseen();
        EXPECT_FALSE(KeyWaiting());  // the wait's first read, which shows it where a window is
        for (const Press& p : c.after) press(p);
        EXPECT_EQ(InKey(), c.answer) << c.what;
        EndUnseenMoment();
        std::string rest;
        while (KeyWaiting()) rest += InKey();
        EXPECT_EQ(rest, c.rest) << c.what;
    }
}

// A held-up program meets the keys pressed meanwhile at once, long after. Where the window stamps
// its keys each is judged by when it was pressed: keys typed on into the question stay typed on,
// and a key pressed after a pause answers, however late it was met. Where it does not, keys met
// together count as typed ahead, the first too; a lone key counts as pressed when it was met.
TEST(UnseenQuestion, KeysMetAtOnceAreJudgedByWhenTheyWerePressed) {
    struct Look {
        double met;  // seconds from when the question showed
        std::vector<std::pair<double, const char*>> presses;
    };
    struct Case {
        const char* what;
        bool stamped;
        std::vector<Look> looks;  // the first opens the question
        std::string answer;       // "" none
        std::string rest;
    } cases[] = {
        {"typed on at 60 ms a key, met 0.3 s later", true,
         {{-0.03, {{-0.03, "\r"}}}, {0.27, {{0.03, "u"}, {0.09, "t"}, {0.15, "x"}}}}, "", ""},
        {"too soon after it showed, after a long pause, met late", true,
         {{-1, {{-1, "\r"}}}, {0.4, {{0.1, "j"}}}}, "", ""},
        {"an answer and the next call typed on, met together", true,
         {{-0.05, {{-0.05, "\r"}}}, {0.5, {{0.2, "n"}, {0.26, "d"}, {0.32, "l"}}}}, "n", "dl"},
        {"no stamps: several keys met together are typed ahead", false,
         {{-0.05, {{-0.05, "\r"}}}, {0.5, {{0.5, "n"}, {0.5, "d"}, {0.5, "l"}}}}, "", ""},
        {"no stamps: a lone key after a pause answers", false,
         {{-0.05, {{-0.05, "\r"}}}, {0.3, {{0.3, "j"}}}}, "j", ""},
    };
    ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
    InitClock();
    const double origin = MonotonicSeconds();
    for (const Case& c : cases) {
        detail::ClearKeyQueue();
        const double shown = MonotonicSeconds() + 10;
        for (size_t i = 0; i < c.looks.size(); ++i) {
            const Look& look = c.looks[i];
            AdvanceVirtual(std::max(0.0, shown + look.met - MonotonicSeconds()));
            std::vector<detail::MetKey> keys;
            for (const auto& [at, key] : look.presses) {
                detail::MetKey k{key, shown + look.met, std::nullopt};
                // The window system's clock, its count wrapping as the first question shows.
                const long long ms = std::llround((shown + at - origin) * 1000);
                if (c.stamped) k.pressStamp = static_cast<std::uint32_t>(0xFFFFD8F0u + ms);
                keys.push_back(k);
            }
            detail::QueueMetKeys(keys);
            if (i > 0) continue;
            AdvanceVirtual(shown - MonotonicSeconds());
            DiscardKeysUnseen();
            EXPECT_FALSE(KeyWaiting());
        }
        EXPECT_EQ(InKey(), c.answer) << c.what;
        EndUnseenMoment();
        std::string rest;
        while (KeyWaiting()) rest += InKey();
        EXPECT_EQ(rest, c.rest) << c.what;
    }
}

}  // namespace
