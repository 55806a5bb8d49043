// The QSO entry program's screen routines on the platform screen, with scripted input and the
// virtual clock: the key-or-click wait, the field editor's screen, the help line, the top-bar
// clock, the clock screen and the DX box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/help_line.h"
#include "common/clock_bar.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "qsoentry/call_field.h"
#include "qsoentry/cw_keyer.h"
#include "qsoentry/morse_sender.h"
#include "qsoentry/morse_settings.h"
#include "qsoentry/dx_info.h"
#include "qsoentry/input.h"
#include "qsoentry/screens.h"
#include "qsoentry/state.h"
#include "scratch_folder.h"

using namespace qsoentry;

namespace {

class EntryScreen : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        Clock("2026-02-14T12:00:00");
        common::ScreenContext& ctx = s_.ctx;
        ctx.MainFont = platform::BuiltinFont(16);
        ctx.SmallFont = ctx.ClockSecondsFont = platform::BuiltinFont(10);
        for (auto& f : ctx.ExtraFonts) f = platform::BuiltinFont(12);
        platform::SelectFont(ctx.MainFont);
        ctx.CellW = platform::FontCellWidth();
        ctx.CellH = platform::FontCellHeight();
        platform::InitScreen(ctx.CellW, ctx.CellH);
        platform::SetColour(7, 0);
        platform::ClearScreen();
    }
    void TearDown() override {
        ::unsetenv("QUAM_SCRIPT");
        platform::InitScript();
        ::unsetenv("QUAM_CLOCK");
        platform::InitClock();
        ScratchFolder::TearDown();
    }
    static void Clock(const char* local) {
        ::setenv("QUAM_CLOCK", local, 1);
        platform::InitClock();
    }
    void Script(const std::vector<std::string>& lines) {
        const std::string path = (dir_ / "script.txt").string();
        std::ofstream out(path, std::ios::trunc);
        for (const auto& l : lines) out << l << "\n";
        out.close();
        ::setenv("QUAM_SCRIPT", path.c_str(), 1);
        platform::InitScript();
    }
    static std::string Cells(int row, int from, int to) {
        return platform::GridRowText(row).substr(from - 1, to - from + 1);
    }

    EntryState s_;
};

}  // namespace

TEST_F(EntryScreen, KeyOrClickWaitUpperCasesAndTurnsARightClickIntoH) {
    struct Case {
        std::vector<std::string> script;
        std::string key, typed;
    } cases[] = {
        {{"key ALT+F1"}, platform::ExtKey(72), platform::ExtKey(104)},  // Alt+F1 reads as Up
        {{"text j"}, "J", "j"},
        {{"rclick 12 40", "text x"}, "H", "H"},
        {{"key ALT+F5"}, platform::ExtKey('L'), platform::ExtKey(108)},
    };
    for (const Case& c : cases) {
        Script(c.script);
        std::string word = "QSOOK";
        const common::KeyClickResult r = WaitKeyOrClickEntry(s_, word);
        EXPECT_EQ(word, c.key);
        EXPECT_EQ(r.typed, c.typed);
    }
    // A prepared menu behind "H": left without a choice ("H" typed in it), the wait goes on to
    // the next key.
    s_.MouseMenuCount = 3;
    Script({"text h", "text H", "text q"});
    std::string word;
    WaitKeyOrClickEntry(s_, word);
    EXPECT_EQ(word, "Q");
}

TEST_F(EntryScreen, FieldEditorShowsItsEndInColour11On0) {
    Script({"text ab1", "key ENTER"});
    platform::Locate(10, 20);
    double code = 1;
    std::string text;
    EditFieldEntry(s_, 8, code, 0, text, 14, 5);
    EXPECT_EQ(text, "AB1");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Cells(10, 20, 28), "AB1      ");
    EXPECT_EQ(platform::GridFore(10, 20), 11);
    EXPECT_EQ(platform::GridBack(10, 27), 0);

    // Typed ahead while a key is handled: the keys still waiting are dropped.
    Script({"key F5", "text x", "key ENTER"});
    platform::Locate(12, 20);
    text = "OLD";
    EditFieldEntry(s_, 8, code, 1, text, 14, 5);
    EXPECT_EQ(text, "OLDX");
}

TEST_F(EntryScreen, HelpLineWithFiveMarkupColours) {
    struct Case {
        const char* text;
        int column;
        std::string shown;
        std::vector<std::pair<int, int>> colours;  // column, foreground
    } cases[] = {
        {"[ESC]Terug", 37, "ESCTerug", {{37, 3}, {40, 7}}},
        {"Doe keuze", 36, "Doe keuze", {{36, 7}}},
        {"~F6WST [PgUp]Band {Elke}", 32, "F6WST PgUpBand Elke", {{32, 8}, {38, 3}, {42, 7}, {47, 11}}},
        {"]~ab", 40, "ab", {{40, 8}}},      // both marks taken in the order of the tests
        {"~[ab", 40, "[ab", {{40, 8}}},     // the bracket comes too late and shows
    };
    for (const Case& c : cases) {
        common::ShowHelpLineEntry(s_.ctx, c.text);
        EXPECT_EQ(Cells(25, c.column, c.column + static_cast<int>(c.shown.size()) - 1), c.shown)
            << c.text;
        EXPECT_EQ(Cells(25, 1, c.column - 1), std::string(c.column - 1, ' ')) << c.text;
        for (auto [col, fg] : c.colours) EXPECT_EQ(platform::GridFore(25, col), fg) << c.text << col;
        EXPECT_EQ(platform::CursorRow(), 2);
        EXPECT_EQ(platform::CursorCol(), 1);
    }
}

TEST_F(EntryScreen, TopBarClockDrawsTheMinutesOnANewMinuteOrOverAScreenPutBack) {
    Clock("2026-02-14T00:30:15");
    s_.ctx.LastClockMinute = 0;
    common::ShowTopBarClockEntry(s_.ctx);
    EXPECT_EQ(Cells(1, 73, 77), "00:30");
    EXPECT_EQ(platform::BackColour(), 1);
    // The same text in other colours: a redraw of the minutes would paint them 23 on 1 again.
    platform::SetColour(7, 0);
    platform::Locate(1, 73);
    platform::Print("00:30");
    common::ShowTopBarClockEntry(s_.ctx);  // the same second: nothing
    EXPECT_EQ(platform::GridBack(1, 73), 0);
    platform::AdvanceVirtual(1.0);
    common::ShowTopBarClockEntry(s_.ctx);  // a new second in the same minute: seconds only
    EXPECT_EQ(platform::GridBack(1, 73), 0);
    EXPECT_EQ(platform::BackColour(), 0);

    // A box open across the minute: the clock draws the new minute over the screen, and the
    // screen saved under the box comes back with the old one; the very next call, still in the
    // same second, draws the time again.
    platform::SavePage(3);
    platform::AdvanceVirtual(50.0);
    common::ShowTopBarClockEntry(s_.ctx);
    EXPECT_EQ(Cells(1, 73, 77), "00:31");
    const unsigned renewals = s_.ctx.ClockScreenRenewals;
    platform::RestorePage(3);
    EXPECT_EQ(Cells(1, 73, 77), "00:30");
    common::ShowTopBarClockEntry(s_.ctx);
    EXPECT_EQ(Cells(1, 73, 77), "00:31");
    EXPECT_EQ(s_.ctx.ClockScreenRenewals, renewals + 1);
    common::ShowTopBarClockEntry(s_.ctx);  // drawn once: nothing more to renew
    EXPECT_EQ(s_.ctx.ClockScreenRenewals, renewals + 1);
}

TEST_F(EntryScreen, ClockScreenSetsOnlyARealTimeOfDay) {
    struct Case {
        std::vector<std::string> script;
        const char* time;  // hh:mm:ss afterwards
    } cases[] = {
        {{"text 0930", "key ENTER"}, "09:30:00"},
        {{"text 2561", "key ENTER"}, "12:00"},
        {{"key F5", "text 93", "key ENTER"}, "12:00"},
        {{"text 0930", "key ESC"}, "12:00"},
    };
    for (const Case& c : cases) {
        platform::SetClockOffset(0);
        Script(c.script);
        SetPcClock(s_);
        EXPECT_EQ(platform::TimeText().substr(0, std::string(c.time).size()), c.time)
            << c.script[0];
        EXPECT_EQ(s_.AnalogueClockOn, 0);
    }
    platform::SetClockOffset(0);
}

TEST_F(EntryScreen, DxBoxFromTheIndexOrEmpty) {
    ShowDxInfo(s_, "PA3ABC");  // no index: an empty box
    EXPECT_EQ(Cells(12, 57, 74), "\xDA" + std::string(16, '\xC4') + "\xBF");
    EXPECT_EQ(Cells(13, 58, 73), std::string(16, ' '));
    EXPECT_EQ(s_.DxInfoTexts[1], "");

    common::IndexFields f;
    f[0] = "0";
    f[1] = "Onbekend land met een lange naam";
    f[2] = "-";
    f[3] = "EU";
    f[5] = "14";
    f[6] = "27";
    s_.PrefixIndex = common::PrefixIndex({f});
    ShowDxInfo(s_, "PA3ABC   ");
    EXPECT_EQ(Cells(12, 59, 76), "Onbekend land met ");
    EXPECT_EQ(Cells(13, 59, 64), "PA3ABC");
    // No bearing line for "-"; the zone line (row 14.8) starts in grid row 14.
    EXPECT_EQ(Cells(14, 59, 75), "Zone   : EU 14 27");
    EXPECT_EQ(s_.DxInfoTexts[1], "Onbekend land met een lange naam");

    s_.DxLookupCall = "PA3ABC";
    s_.DxInfoFields[1] = "old";
    LookupDxInfoEntry(s_);  // without the default entry: nothing applies
    EXPECT_EQ(s_.DxInfoFields[1], "");
    s_.DxLookupCall = "/PA3ABC";
    s_.DxInfoFields[1] = "kept";
    LookupDxInfoEntry(s_);
    EXPECT_EQ(s_.DxInfoFields[1], "kept");
}

TEST_F(EntryScreen, BandAndModeWordsOfTheCallField) {
    s_.QsoFile.Open("Dataquam\\TEST.QLG");
    struct Case {
        const char* word;
        Step next;
        int16_t bandIndex;
        const char* mode;
    } cases[] = {{"BND#7", Step::ShowEntryInfo, 5, "SSB"},
                 {"BND#3", Step::SetBandFromIndex, 3, "SSB"},
                 {"MOD#PH", Step::ShowEntryInfo, 5, "SSB"},
                 {"MOD#CW", Step::RedrawEntryScreen, 5, "CW"}};
    for (const Case& c : cases) {
        s_.BandIndex = 5;
        s_.CurrentModeText = "SSB";
        s_.QsoFields[2] = "20";
        s_.CallInput = c.word;
        s_.LastKey = 0;
        EXPECT_EQ(DispatchCallField(s_), c.next) << c.word;
        EXPECT_EQ(s_.BandIndex, c.bandIndex) << c.word;
        EXPECT_EQ(s_.CurrentModeText, c.mode) << c.word;
    }
}

TEST_F(EntryScreen, MorseSenderStoresSpeedAndToneAndSendsAtTheLimits) {
    s_.StationCall = "PA9TST";
    std::vector<std::string> played;
    std::string sendBox;  // row 16 of the send box while it sends
    s_.MorsePlayer = [&](std::string_view notes) {
        played.emplace_back(notes);
        sendBox = platform::GridRowText(16);
    };
    // 40 WPM: stored as asked, the speed box shows its limit 35, the sending limit is 33.
    Script({"key x"});
    SendMorse(s_, "WPM 40");
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(ReadMorseSettings()[5], " 244");
    EXPECT_EQ(MorseSpeed(s_.MorseTempo), 35);
    SendMorse(s_, "E");
    ASSERT_EQ(played, (std::vector<std::string>{"MFT209P12", "L30N50P36P35"}));
    EXPECT_NE(sendBox.find(" 33 WPM. Toon: 50 "), std::string::npos) << sendBox;

    // A new tone is stored and sent on the station call ("P" first).
    played.clear();
    SendMorse(s_, "toon 60");
    EXPECT_EQ(ReadMorseSettings()[6], "N60");
    ASSERT_EQ(played.size(), 7u);
    EXPECT_EQ(played[1], "L30N60P36L9N60P48L9N60P48L30N60P36P35");
}
