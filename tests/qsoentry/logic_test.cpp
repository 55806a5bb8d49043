// The QSO entry program's rules without a screen: the field editor's keys, the QSO field rules
// and clock time, the band-list paging, the DX look-ups, the multiplier tables, the Morse
// settings file, the error handlers and the font sizes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "common/field_editor.h"
#include "common/prefix_index.h"
#include "common/record_text.h"
#include "common/screen_fonts.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "qsoentry/band_list.h"
#include "qsoentry/clocks.h"
#include "qsoentry/fonts.h"
#include "qsoentry/morse_settings.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/program.h"
#include "qsoentry/qso_fields.h"
#include "qsoentry/screens.h"
#include "scratch_folder.h"

using namespace qsoentry;

namespace {

// An extended key arrives as two characters, a zero character and then its scan code. The zero has
// to come from the (count, character) constructor, because a literal starting with \0 would end
// there and give an empty string. Codes above 127, such as Ext(138), become a char whose byte is
// unchanged.
std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }
const std::string Enter = "\r", Esc = "\x1b";

// Makes a log record with just the fields that the searches, lists and tables below look at; time,
// exchange and date stay as a new record has them. Leaving the multiplier out stores number 0,
// which the multiplier tables pass over.
common::QsoRecord Qso(const std::string& call, char band, char mode, int16_t multiplier = 0) {
    common::QsoRecord r;
    r.Set(common::QsoField::Call, call);
    r.Set(common::QsoField::Band, std::string(1, band));
    r.Set(common::QsoField::Mode, std::string(1, mode));
    r.SetMultiplier(multiplier);
    return r;
}

// Gives the test that writes the settings file its own suite name on top of the scratch folder;
// the tests that only compute use plain TEST.
class EntryFolder : public ScratchFolder {};

}  // namespace

// Each row is one visit to a field: the starting text, the keys pressed and what the caller gets
// back. Enter gives exit code 0, Esc 1 and Up 2, while Down and the function keys that end the
// field return their own scan code. Trailing blanks are gone from the value in each case.
TEST(EntryFieldEditor, KeysGiveTextAndExitCode) {
    std::string clipboard;
    common::FieldKeyRules rules = common::EntryFieldKeyRules();
    // A local string stands in for the clipboard. Both lambdas capture it by reference, so text
    // assigned to it later, row by row, is what the paste key reads.
    rules.readClipboard = [&clipboard] { return clipboard; };
    rules.writeClipboard = [&clipboard](const std::string& t) { clipboard = t; };
    // Ext(75), used without a name in the table, is the Left key. In "AB  CD" End puts the cursor
    // after the D, two steps left bring it onto the C, and F5 then clears from there to the end,
    // which leaves "AB".
    const std::string Ins = Ext(82), End = Ext(79), F5 = Ext(63), Right = Ext(77), Home = Ext(71);
    struct Case {
        const char* what;
        int length;
        std::string initial;
        bool cursorAtEnd;
        std::string clip;
        std::vector<std::string> keys;
        std::string value;
        int exit;
    } cases[] = {
        {"typed call", 8, "", false, "", {"a", "b", "1", "/", "p", Enter}, "AB1/P", 0},
        {"characters the field does not take", 8, "", false, "", {"a", "-", ".", ",", "b", Enter}, "AB", 0},
        {"full field in insert mode", 4, "1234", false, "", {Ins, "9", Enter}, "1234", 0},
        {"overwrite on the 2", 4, "1234", false, "", {Right, "9", Enter}, "1934", 0},
        {"cursor after the text", 6, "AB", true, "", {"c", Enter}, "ABC", 0},
        {"End, then F5 on the C", 6, "AB  CD", false, "", {End, Ext(75), Ext(75), F5, Enter}, "AB", 0},
        {"End goes after the D", 6, "AB  CD", false, "", {End, "e", Enter}, "AB  CD", 0},
        {"paste upper-cases and drops", 8, "XYZ", false, "ab1-p", {"\x16", Enter}, "AB1P", 0},
        {"paste of a line", 8, "", false, "AB1\r\n", {"\x16", "z", Enter}, "ZB1", 0},
        {"paste cut to the field", 3, "", true, "PA3ABC", {"\x16", Enter}, "PA3", 0},
        {"empty clipboard empties", 5, "AB", false, "", {"\x16", Enter}, "", 0},
        {"time with a colon", 4, "", false, "", {"1", "2", ":", "3", "0", Enter}, "1230", 0},
        {"ESC keeps the edits", 5, "", false, "", {"a", Esc}, "A", 1},
        {"Up", 5, "X", false, "", {Ext(72)}, "X", 2},
        {"Down", 5, "X", false, "", {Ext(80)}, "X", 80},
        {"[W] of the QSO panel", 5, "X", false, "", {Ext(6)}, "X", 6},
        {"Shift+Tab", 5, "X", false, "", {Ext(15)}, "X", 15},
        {"Alt+X", 5, "X", false, "", {Ext(45)}, "X", 45},
        {"F4", 5, "X", false, "", {Ext(62)}, "X", 62},
        {"F6", 5, "X", false, "", {Ext(64)}, "X", 64},
        {"F5 does not end", 5, "X", false, "", {F5, Enter}, "", 0},
        {"Ctrl+F12", 5, "X", false, "", {Ext(138)}, "X", 138},
        {"Shift+F11", 5, "X", false, "", {Ext(135)}, "X", 135},
        {"Home then type", 5, "ABC", true, "", {Home, "z", Enter}, "ZBC", 0},
    };
    for (const Case& c : cases) {
        // Set anew for each row, so that no row pastes what an earlier one left. A paste replaces
        // the whole field and keeps the cursor at its place: after "AB1" is pasted at the start,
        // "z" overwrites the A and gives "ZB1".
        clipboard = c.clip;
        const auto r = common::RunFieldKeys(c.length, c.initial, true, rules, c.keys, c.cursorAtEnd);
        EXPECT_EQ(r.value, c.value) << c.what;
        EXPECT_EQ(r.exitCode, c.exit) << c.what;
    }
    // Emptied first, so that the text found afterwards can only come from the copy key. The copy
    // drops the two trailing blanks of the field.
    clipboard.clear();
    common::RunFieldKeys(8, "PA3ABC  ", true, rules, {"\x03", Enter});
    EXPECT_EQ(clipboard, "PA3ABC");
}

// Fields 0, 3 and 6 hold the band code, the time and the date as stored; the formatting fills 9, 7
// and 8 with their display forms. The band text is three characters wide, also for a code without
// a band.
TEST(EntryQsoFields, DisplayForms) {
    common::QsoFields f;
    f[3] = "0905";
    f[6] = "130220";
    struct Case {
        const char* code;
        const char* band;
    } cases[] = {{"1", "10 "}, {"2", "20 "}, {"4", "40 "}, {"5", "15 "}, {"6", "160"},
                 {"8", "80 "}, {"3", "   "}, {" ", "   "}, {"", "   "}, {"X", "   "}};
    for (const Case& c : cases) {
        f[0] = c.code;
        // A leftover value shows that an unknown or empty code really overwrites the band text
        // with blanks instead of leaving the previous one.
        f[9] = "old";
        FormatQsoFields(f);
        EXPECT_EQ(f[9], c.band) << c.code;
    }
    // Checked after ten formatting passes over the same fields, so formatting must leave the
    // stored time and date as they were.
    EXPECT_EQ(f[7], "09.05");
    EXPECT_EQ(f[8], "13.02.20");
}

// The rows set a local time and expect UTC, one hour earlier in winter and two in summer, so they
// hold for a Central European time zone. Just after local midnight the date goes back as well:
// 00:15 on 1 March 2020 becomes 23:15 on 29 February. Seconds are cut off, not rounded: 10:07:59
// gives 0907.
TEST(EntryQsoFields, ClockTimeIsUtcOnTheVirtualClock) {
    struct Case {
        const char* local;
        const char* time;
        const char* date;
    } cases[] = {{"2026-02-14T10:07:59", "0907", "140226"},
                 {"2020-03-01T00:15:00", "2315", "290220"},
                 {"2026-06-20T10:07:00", "0807", "200626"},
                 {"2021-01-01T00:15:00", "2315", "311220"}};
    for (const Case& c : cases) {
        ::setenv("QUAM_CLOCK", c.local, 1);
        // The clock has to be started again after each change of the variable; setting the
        // variable alone is not relied on to move a running clock.
        platform::InitClock();
        common::QsoFields f;
        SetQsoClockTimeFrom(platform::UtcNow(), f);
        EXPECT_EQ(f[3], c.time) << c.local;
        EXPECT_EQ(f[6], c.date) << c.local;
    }
    // The clock panel runs on UTC where the contest does (ClockMode not 0); the top bar stays local.
    ::setenv("QUAM_CLOCK", "2026-02-14T00:30:00", 1);
    platform::InitClock();
    // The same instant in both modes: with mode 1 the panel shows 23:30 of the evening before,
    // with mode 0 the local 00:30.
    EXPECT_EQ(ClockPanelTextOf(1, platform::LocalNow(), platform::UtcNow()), "23:30");
    EXPECT_EQ(ClockPanelTextOf(0, platform::LocalNow(), platform::UtcNow()), "00:30");
    ::setenv("QUAM_CLOCK", "2026-06-20T00:30:00", 1);
    platform::InitClock();
    EXPECT_EQ(ClockPanelTextOf(1, platform::LocalNow(), platform::UtcNow()), "22:30");
    ::unsetenv("QUAM_CLOCK");
    // With the variable removed, this puts the clock back to normal, so that later tests in the
    // same process do not run on the last time set here.
    platform::InitClock();
}

// A duplicate needs the same call, band and mode. The number is the record found, counted from 1,
// or the number the next QSO would get: 6 for a log of five. Records 1 and 4 are equal, and the
// first one is reported.
TEST(EntryQsoFields, DuplicateSearch) {
    const std::vector<common::QsoRecord> log = {Qso("PA1AA", '2', 'S'), Qso("PA1AA", '2', 'C'),
                                                Qso("PA1AA", '4', 'S'), Qso("PA1AA", '2', 'S'),
                                                Qso("PA1ABCDEFGHIJ", '2', 'S')};
    struct Case {
        const char* call;
        const char* band;
        char mode;
        int found, number;
    } cases[] = {{"PA1AA", "2", 'S', 1, 1},          {"PA1AA", "2", 'C', 1, 2},
                 {"PA1AA", "4", 'C', 0, 6},          {"PA1AB", "2", 'S', 0, 6},
                 {"PA1ABCDEFGHIJK", "2", 'S', 1, 5}};
    for (const Case& c : cases) {
        // Calls are compared at the record's width of 13. "PA1ABCDEFGHIJK" has 14 characters,
        // loses its K and therefore matches record 5.
        const std::string call13 = common::PadText(c.call, 13);
        const common::QsoRecord* last = nullptr;
        const DuplicateSearch d = FindDuplicateIn(log, call13, c.band, c.mode, &last);
        EXPECT_EQ(d.found, c.found) << c.call << c.band << c.mode;
        EXPECT_EQ(d.number, c.number) << c.call << c.band << c.mode;
    }
    // An empty log still gives a usable number, 1 for the first QSO.
    const DuplicateSearch empty = FindDuplicateIn({}, common::PadText("PA1AA", 13), "2", 'S', nullptr);
    EXPECT_EQ(empty.found, 0);
    EXPECT_EQ(empty.number, 1);
}

// Dates are day, month and year in two digits each. The day after 28 February 2026 is 1 March, as
// 2026 is no leap year, and 31 December carries into both month and year.
TEST(EntryQsoFields, SecondContestDate) {
    EXPECT_EQ(SecondContestDateOf("280226"), "010326");
    EXPECT_EQ(SecondContestDateOf("311226"), "010127");
    EXPECT_EQ(SecondContestDateOf("150326"), "160326");
    EXPECT_EQ(SecondContestDateOf("310626"), "320626");  // no date: the day number goes on
}

// A page holds 35 lines. Command 0 shows the end of the list, 1 goes a page back, 2 a page on and
// 4 keeps the page. With 120 records the end is 86-120; three pages back would start at -19, so
// the window is held at 1-35, still a full page. With 36 records a page on from 1-35 stops at
// 2-36.
TEST(EntryBandList, Paging) {
    struct Case {
        int32_t count;
        std::vector<int> commands;
        std::vector<std::pair<int32_t, int32_t>> shown;
    } cases[] = {
        {0, {0, 1, 2}, {{0, 0}, {0, 0}, {0, 0}}},
        {36, {0, 1, 1, 2}, {{2, 36}, {1, 35}, {1, 35}, {2, 36}}},
        {120, {0, 1, 1, 1, 2, 4}, {{86, 120}, {51, 85}, {16, 50}, {1, 35}, {36, 70}, {36, 70}}},
    };
    for (const Case& c : cases) {
        // The page position is the only thing that carries over from one command to the next, so
        // it must live outside the inner loop and start at 0 for each list.
        int32_t top = 0;
        for (size_t i = 0; i < c.commands.size(); ++i) {
            const BandListWindow w = PageBandList(top, c.count, c.commands[i]);
            EXPECT_EQ(std::make_pair(w.first, w.last), c.shown[i]) << c.count << " step " << i;
        }
    }
    // The list shrank under a kept page: the display stays within it.
    int32_t top = 120;
    BandListWindow w = PageBandList(top, 10, 4);
    EXPECT_EQ(std::make_pair(w.first, w.last), std::make_pair(1, 10));
    EXPECT_EQ(BandListCountLine(PageBandList(top, 0, 0), 0), " 0-0. Totaal 0       ");

    const std::vector<common::QsoRecord> log = {Qso("A", '2', 'S'), Qso("B", '2', 'C'),
                                                Qso("C", '6', 'S'), Qso("D", '2', 'S')};
    // The list holds record numbers counted from 1, not indexes: records 1 and 4 are 20 m SSB,
    // record 2 is CW and record 3 is on 160 m.
    EXPECT_EQ(BandListOf(log, BandListCode("20"), 'S'), (std::vector<int32_t>{1, 4}));
    // A trailing blank in the band text makes no difference to the code found.
    EXPECT_EQ(BandListOf(log, BandListCode("160 "), 'S'), (std::vector<int32_t>{3}));
    EXPECT_TRUE(BandListOf(log, BandListCode("30"), 'S').empty());
}

// The longest matching prefix wins: G4ABC takes "G4" over "G", and G3ABC falls back to "G". A key
// ending in & stands for one whole call. The entry with key "0" answers for calls nothing else
// matches, but only when the caller asks for it.
TEST(EntryDxInfo, LookUpsWithAndWithoutTheDefaultEntry) {
    // Builds one index record, with the key and the country padded to their widths of 13 and 35.
    auto record = [](const char* key, const char* country) {
        common::IndexFields f;
        f[0] = common::PadText(key, 13);
        f[1] = common::PadText(country, 35);
        f[2] = "123";
        f[3] = "EU ";
        f[5] = "14";
        f[6] = "27";
        return f;
    };
    const common::PrefixIndex withDefault({record("G", "England"), record("G4", "England G4"),
                                           record("G4XYZ&", "Special"), record("DL", "Germany"),
                                           record("0", "Unknown")});
    // Holds the same call both as a plain key and as an exact one, and here the plain entry is the
    // one returned. Without a "0" entry, asking for the default gives no entry at all.
    const common::PrefixIndex noDefault({record("G", "England"), record("G4ABC", "Plain"),
                                         record("G4ABC&", "Exact")});
    struct Case {
        const common::PrefixIndex* index;
        const char* call;
        common::DefaultEntry use;
        const char* country;  // "" none
    } cases[] = {
        {&withDefault, "G4XYZ", common::DefaultEntry::Use, "Special"},
        {&withDefault, "G4ABC", common::DefaultEntry::Use, "England G4"},
        {&withDefault, "G3ABC", common::DefaultEntry::Use, "England"},
        {&withDefault, "DL1ABC/P", common::DefaultEntry::Use, "Germany"},
        {&withDefault, "JA1AA", common::DefaultEntry::Use, "Unknown"},
        {&withDefault, "JA1AA", common::DefaultEntry::Skip, ""},
        {&noDefault, "G4ABC", common::DefaultEntry::Use, "Plain"},
        {&noDefault, "JA1AA", common::DefaultEntry::Use, ""},
    };
    for (const Case& c : cases) {
        const common::PrefixEntry* e = common::LookupCallEntry(*c.index, c.call, c.use);
        // No entry comes back as a null pointer, which is turned into the empty country of the
        // table before comparing.
        EXPECT_EQ(e ? e->Country() : std::string(), c.country) << c.call;
    }
}

// Both tables are strings of fixed-width records that other code addresses by offset, so the test
// checks positions and not just contents. A prefix entry takes 10 bytes, the first 8 for the
// prefix, and a multiplier record takes 22.
TEST(EntryMultiplierTables, ListsAndLogMakeBothTables) {
    common::MultiplierPrefixList prefixes;
    prefixes.entries = {{"PA", 5}, {"DLABCDEFGH", 7}};
    common::MultiplierList multipliers;
    multipliers.entries = {{"Nederland", 2}, {"Speciaal", 1000}};
    // Covers the records that must leave no mark: band code 3 has no band, multiplier 0 means
    // none, and 1000 gets no record. If 1000 made one, the table would be far longer than three
    // records.
    const std::vector<common::QsoRecord> log = {
        Qso("PA1", '2', 'S', 2), Qso("PA2", '2', 'C', 2), Qso("X", '3', 'S', 2),
        Qso("ON", '1', 'S', 1000), Qso("DL", '6', 'C', 3), Qso("Y", '1', 'S', 0)};
    const MultiplierTables t = MakeMultiplierTables(prefixes, multipliers, log);
    EXPECT_EQ(t.prefixes.size(), 20u);
    EXPECT_EQ(t.prefixes.substr(10, 8), "DLABCDEF");
    // Record 2 from the list, marked on 20 m SSB and CW; record 3 only from the log (a gap
    // otherwise), marked on 160 m CW; record 1 a gap; 1000 nowhere.
    ASSERT_EQ(t.worked.size(), 3u * 22);
    EXPECT_EQ(t.worked.substr(0, 22), std::string(22, '\0'));
    EXPECT_EQ(t.worked.substr(22, 6), "Nederl");
    // The flags start at byte 8 of the record. The stars at positions 2 and 8 are bytes 10 and 16,
    // 20 m in SSB and in CW. Unset flags are blanks here, whereas a record made only from the log
    // has zero bytes around its star.
    EXPECT_EQ(t.worked.substr(22 + 8, 12), "  *     *   ");
    std::string third(22, '\0');
    third[19] = '*';
    EXPECT_EQ(t.worked.substr(44, 22), third);
    EXPECT_EQ(WorkedFlagOffset('5', 'C'), 15);
    // A band without a flag gives -1, so the offset has to be tested before it is used as an
    // index.
    EXPECT_EQ(WorkedFlagOffset(' ', 'C'), -1);

    // A 0 in the multiplier list is an error, unlike a 0 in the log. The catch looks at the error
    // number, because callers tell errors apart by it.
    multipliers.entries = {{"Nul", 0}};
    try {
        MakeMultiplierTables(prefixes, multipliers, {});
        FAIL() << "a multiplier numbered 0 has no record";
    } catch (const platform::RunError& e) {
        EXPECT_EQ(e.number(), platform::err::BadRecordNumber);
    }
}

// The file is a row of 52-byte records without separators, numbered from 1. The program names it
// with a backslash, while the checks on disk use the path with a slash.
TEST_F(EntryFolder, MorseSettingsRecords) {
    const std::string file = "Inifiles\\Morsequa.ini";
    auto texts = ReadMorseSettings(file);  // creates the file empty
    EXPECT_TRUE(std::filesystem::exists("Inifiles/Morsequa.ini"));
    for (const std::string& t : texts) EXPECT_EQ(t, "");

    const std::string long52(52, 'Q');
    // 55 characters go in and 52 are kept; the overflow must not run into record 2.
    WriteMorseRecord(1, long52 + "cut", file);
    WriteMorseRecord(3, "CQ TEST   ", file);  // record 2 never written
    texts = ReadMorseSettings(file);
    EXPECT_EQ(texts[0], long52);
    EXPECT_EQ(texts[1], "");  // zero bytes read as blanks
    EXPECT_EQ(texts[2], "CQ TEST");

    // Reads the raw bytes, since the reader drops trailing blanks and would hide how a record is
    // padded.
    auto bytes = [] {
        std::ifstream in("Inifiles/Morsequa.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string three = bytes();
    // Writing far past the end has to stretch the file to 9 × 52 = 468 bytes and leave the earlier
    // records byte for byte the same. Record 9 starts at 8 × 52 = 416.
    WriteMorseRecord(9, " 1", file);
    const std::string nine = bytes();
    ASSERT_EQ(nine.size(), 9u * 52);
    EXPECT_EQ(nine.substr(0, three.size()), three);
    EXPECT_EQ(nine.substr(8 * 52), " 1" + std::string(50, ' '));
    // Only trailing blanks go; the leading blank belongs to the value.
    EXPECT_EQ(ReadMorseSettings(file)[8], " 1");
}

// The handler set in the state decides which step follows an error. Without one there is no next
// step, four handlers go on to a step of their own, and the others end at the error screen.
TEST(EntryProgram, HandlersDecideWhereAnErrorGoes) {
    struct Case {
        Handler handler;
        std::optional<Step> next;
    } cases[] = {
        {Handler::None, std::nullopt},
        {Handler::KeepBodyColour, Step::ReloadAfterEdit},
        {Handler::KeepPanelColour, Step::ReadBaseData},
        {Handler::BaseDataRead, Step::SecondStartGuard},
        {Handler::Tables, Step::EntryErrorScreen},
        {Handler::Guard, Step::ProgramInUseScreen},
        {Handler::Files, Step::EntryErrorScreen},
        {Handler::Program, Step::EntryErrorScreen},
        {Handler::DxLookup, Step::EntryErrorScreen},
        {Handler::ExportHandoff, Step::EntryErrorScreen},
    };
    for (const Case& c : cases) {
        EntryState s;
        s.handler = c.handler;
        EXPECT_EQ(StepAfterError(s, 53), c.next) << static_cast<int>(c.handler);
        // The error number is checked only where the error screen comes next.
        if (c.next == Step::EntryErrorScreen) {
            EXPECT_EQ(s.ErrorNumber, 53);
        }
    }
}

TEST(EntryScreens, ClockTextsAndErrorTexts) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"0930", true}, {"2359", true}, {"0000", true}, {"2561", false},
                 {"2400", false}, {"93", false},  {"9:30", false}, {" 930", false}};
    // A valid time has exactly four digits, so a missing digit, a colon or a leading blank fails,
    // as does hour 24. Validity is the return value alone: "0000" is valid although both of its
    // numbers are zero.
    for (const Case& c : cases) {
        int h = -1, m = -1;
        EXPECT_EQ(ParseClockTime(c.text, h, m), c.valid) << c.text;
    }
}

TEST(EntryFonts, SizesOfTheHandles) {
    const common::FontSetupVariant v = EntryFonts();
    // Finds the size a slot gets for a given base size. A slot missing from the table gives -1, so
    // the comparison fails with a readable value.
    auto size = [&v](int slot, double base) {
        for (const common::FontLoad& f : v.table)
            if (f.slot == slot) return common::FontSizeOf(f.size, base);
        return -1.0;
    };
    const int extra = common::SlotExtra0;
    // Sizes with a fraction are compared within a tolerance, as 9.28 has no exact binary form; the
    // whole sizes are compared exactly. Bold is checked again at base 26, which catches a size
    // that does not follow the base.
    EXPECT_NEAR(size(extra + FontBold, 16), 9.28, 1e-9);
    EXPECT_EQ(size(extra + FontMonoSmall, 16), 14);     // small + 2
    EXPECT_EQ(size(common::SlotClockSeconds, 16), 9);   // FontMonoTiny: small - 3
    EXPECT_EQ(size(extra + FontItalicSmall, 16), 12);
    EXPECT_EQ(size(extra + FontCalibriLarge, 16), 48);
    EXPECT_NEAR(size(extra + FontScreenPlus, 16), 16 + 16 / 3.0, 1e-9);
    EXPECT_EQ(size(extra + FontDejaSmall, 26), 20);
    EXPECT_NEAR(size(extra + FontBold, 26), 16.08, 1e-9);
    // Catches a font added to or dropped from the table without a check here.
    EXPECT_EQ(v.table.size(), 13u);
}
