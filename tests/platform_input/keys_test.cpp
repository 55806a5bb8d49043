// The key table (SDL keys to key strings), script key names, and the script's lines.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/clock.h"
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
                            "burst text", "burst key NOPE", "burst click 1 1", "burst text a key"})
        EXPECT_FALSE(ParseScriptLine(bad, ev)) << bad;
}

TEST(ScriptLines, ABurstIsOneEventOfKeysInOrder) {
    std::vector<ScriptEvent> ev;
    ASSERT_TRUE(ParseScriptLine("burst text pa5 KEY enter key SPACE Text \xC3\xA9 key F1", ev));
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Burst);
    EXPECT_EQ(ev[0].keys, (std::vector<std::string>{"p", "a", "5", Byte(13), " ", Byte(0x82), Ext(59)}));
}

// Keys of a burst are queued together and count as typed ahead: a discard drops the ones still
// unread; a later ordinary line is never thrown away and comes after the whole burst.
TEST(ScriptLines, ABurstIsTypedAheadAndOrdinaryLinesAreNot) {
    const std::string path = ::testing::TempDir() + "burst-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(path);
        out << "burst text abc key ENTER\nkey x\nburst text de\nkey y\n";
        out << "burst text " << std::string(120, 'k') << "\nmove 3 3\n";
    }
    ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
    InitClock();
    ::setenv("QUAM_SCRIPT", path.c_str(), 1);
    InitScript();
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
    ::unsetenv("QUAM_SCRIPT");
    InitScript();
    std::remove(path.c_str());
}

}  // namespace
