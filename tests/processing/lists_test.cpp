// The lists without a screen: page moves of the browser, keys of the entries, the bars of the
// choosers and the multiplier chooser's window.
#include <gtest/gtest.h>

#include "common/record_text.h"
#include "platform/keys.h"
#include "processing/action_menu.h"
#include "processing/browser.h"
#include "processing/lists.h"
#include "processing/lookups.h"
#include "processing/multiplier_chooser.h"
#include "processing/selection_menus.h"

using namespace processing;

namespace {

// Keys are passed as strings, so a table can mix cursor and function keys with plain characters
// such as "5" or "\r".
std::string Ext(int code) { return platform::ExtKey(code); }
const std::string kDown = Ext(platform::key::Down);
const std::string kUp = Ext(platform::key::Up);

}  // namespace

// A position is the first and last entry on the page, counted from 1, and the cursor row, counted
// from 0. The page holds 18 rows, or the whole list if that is shorter, and it never runs past
// either end.
TEST(BrowsePaging, KeysMoveThePageAndTheCursor) {
    struct Case {
        const char* what;
        int32_t count;
        // The expected digit jumps fit (digit - 1) * count / 9 + 1 in whole numbers: 5 of 100
        // gives 45. For 9 of 20 that is 18, pulled back to 3 so that the page still ends on 20.
        BrowsePosition from;
        std::string key;
        // PgUp goes 14 entries back, from 30 to 16, while PgDn goes 18 on, as far as the end
        // allows: from 23 of 50 it stops at 33. End puts the cursor on row 14, or on the last row
        // of a shorter list. Keys without a move of their own act as Down.
        BrowsePosition to;
    } cases[] = {
        {"digit 5 of 100", 100, {1, 18, 0}, "5", {45, 62, 0}},
        {"digit 9 of 20", 20, {1, 18, 0}, "9", {3, 20, 0}},
        {"digit 1", 100, {45, 62, 3}, "1", {1, 18, 3}},
        {"PgUp from 30", 100, {30, 47, 2}, Ext(platform::key::PgUp), {16, 33, 2}},
        {"PgUp near the top", 100, {5, 22, 2}, Ext(platform::key::PgUp), {1, 18, 2}},
        {"PgDn at 40 of 50", 50, {23, 40, 0}, Ext(platform::key::PgDn), {33, 50, 0}},
        {"PgDn short list", 5, {1, 5, 2}, Ext(platform::key::PgDn), {1, 5, 2}},
        {"End", 100, {1, 18, 0}, Ext(platform::key::End), {1, 18, 14}},
        {"End short list", 6, {1, 6, 0}, Ext(platform::key::End), {1, 6, 5}},
        {"Home", 100, {1, 18, 9}, Ext(platform::key::Home), {1, 18, 0}},
        {"+ short list", 5, {1, 5, 0}, "+", {1, 5, 0}},
        {"+", 50, {1, 18, 0}, "+", {2, 19, 0}},
        {"+ at the end", 50, {33, 50, 0}, "+", {33, 50, 0}},
        {"- at the top", 50, {1, 18, 0}, "-", {1, 18, 0}},
        {"Up on the first row scrolls", 50, {10, 27, 0}, kUp, {9, 26, 0}},
        {"Up at the top", 50, {1, 18, 0}, kUp, {1, 18, 0}},
        {"Down on the last row scrolls", 50, {10, 27, 17}, kDown, {11, 28, 17}},
        {"Down at the end", 50, {33, 50, 17}, kDown, {33, 50, 17}},
        {"Down short list stays on the last", 3, {1, 3, 2}, kDown, {1, 3, 2}},
        {"a letter is Down", 50, {1, 18, 4}, "X", {1, 18, 5}},
    };
    for (const Case& c : cases) {
        BrowsePosition p = c.from;
        // Changes `p` in place, so the comparison after it covers page and cursor together.
        ApplyBrowseMove(p, c.count, c.key);
        EXPECT_EQ(p, c.to) << c.what << ": " << p.top << "-" << p.last << " row " << p.cursorRow;
    }
}

// A time before the start gets 2500 added, so the night sorts after the first day; one at or after
// the start stays as it is. Blanks count as 0000 and give 2500.
TEST(ListKeys, TimeKeyAndHalfHours) {
    EXPECT_EQ(TimeKey("1430", "1200"), "1430");
    EXPECT_EQ(TimeKey("1130", "1200"), "3630");
    EXPECT_EQ(TimeKey("0015", "1200"), "2515");
    EXPECT_EQ(TimeKey("2359", "1200"), "2359");
    EXPECT_EQ(TimeKey("2500", "1200"), "2500");
    EXPECT_EQ(TimeKey("    ", "1200"), "2500");
    // The slots run from 1 to 48, two to an hour: 0100 gives 3. Slot 0 stands for a time that is
    // none, such as hour 24, minute 75, a blank or zero bytes. The string is built with its length
    // of 4, since the zero bytes would otherwise end it at once.
    for (auto [time, slot] : std::initializer_list<std::pair<const char*, int>>{
             {"0000", 1}, {"0029", 1}, {"0030", 2}, {"0100", 3}, {"2359", 48}, {"2400", 0}, {"2500", 0}, {"1275", 0},
             {"12 5", 0}, {"\0\0\0\0", 0}})
        EXPECT_EQ(HalfHourSlot(std::string(time, 4)), slot) << time;
}

// The selection bars count from 1 and the action menu's item from 0, and both wrap. Up steps back
// and a key without a meaning of its own steps on, like Down.
TEST(Choosers, BarsWrapAtBothEnds) {
    EXPECT_EQ(MenuBarStep(1, kUp, 10), 10);
    EXPECT_EQ(MenuBarStep(10, kDown, 10), 1);
    EXPECT_EQ(MenuBarStep(10, "X", 10), 1);
    EXPECT_EQ(MenuBarStep(5, kUp, 10), 4);
    EXPECT_EQ(MenuBarStep(1, kUp, 4), 4);
    EXPECT_EQ(MenuBarStep(4, kDown, 4), 1);

    // ActionMenuKey returns the action, or -1 when the menu stays open, and moves `item` itself. 0
    // means leaving without an action, so Enter on the first item returns 10 instead.
    int item = 0;
    EXPECT_EQ(ActionMenuKey(item, "\r"), 10);
    EXPECT_EQ(ActionMenuKey(item, kUp), -1);
    EXPECT_EQ(item, 8);
    EXPECT_EQ(ActionMenuKey(item, "\r"), 8);
    EXPECT_EQ(ActionMenuKey(item, "M"), -1);  // not a menu key: the bar moves on
    EXPECT_EQ(item, 0);
    EXPECT_EQ(ActionMenuKey(item, "\x1B"), 0);
    EXPECT_EQ(ActionMenuKey(item, " "), 0);
    EXPECT_EQ(ActionMenuKey(item, Ext(platform::key::F7)), 2);
    EXPECT_EQ(ActionMenuKey(item, "Q"), 4);

    // The arguments are the item, the clock mode and the sort order. Item 7 changes its text with
    // clock mode 3, item 10 shows the current order, and blanks fill the texts to one width.
    EXPECT_EQ(SelectionItemText(7, 2, 1), "  Zones + Provincie      ");
    EXPECT_EQ(SelectionItemText(7, 3, 1), "  Volgnummer RSTS        ");
    EXPECT_EQ(SelectionItemText(10, 0, 1), "  Sorteren op Call       ");
    EXPECT_EQ(SelectionItemText(10, 0, 3), "  Sorteren op Volgorde   ");

    // The full cycle starts at 160. Tests that step through a band chooser with Down count on this
    // order.
    std::string bands;
    for (int i = 1; i <= 8; ++i) bands += BandCycleText(i) + " ";
    EXPECT_EQ(bands, "160 80 40 20 15 10 Ong All ");
}

namespace {

// Position and number are the same here, and all names begin with N, so a search for another
// letter finds just what a test puts in.
std::vector<common::MultiplierEntry> Names(int count) {
    std::vector<common::MultiplierEntry> list;
    for (int i = 1; i <= count; ++i) list.push_back({"N" + std::to_string(i), static_cast<int16_t>(i)});
    return list;
}

}  // namespace

TEST(MultiplierChooser, WindowAndKeys) {
    // Positions count from 1: PA is entry 3, DL entry 12 and DU entry 40. With two names on D, a
    // search must stop at the first.
    auto list = Names(45);
    list[2].name = "PA";
    list[11].name = "DL";
    list[39].name = "DU";

    // The start on the call's first letter, the window raised to 1.
    EXPECT_EQ(ChooserStart(list, "PA3XYZ"), (ChooserWindow{3, 1, 10}));
    // No entry begins with "9", so the bar starts on the first one.
    EXPECT_EQ(ChooserStart(list, "9A1AA"), (ChooserWindow{1, 1, 10}));

    struct Case {
        const char* what;
        // 45 selects the prepared list with PA, DL and DU; other counts get a fresh list from
        // Names.
        int count;
        ChooserWindow from;
        std::string key;
        // The window holds ten entries. A letter search puts five above the bar, so entry 12 gives
        // 7 to 16; for entry 3 that would start at -2 and is raised to 1. Down on the last entry
        // goes back one, whereas F1 after the last window starts again at the top.
        ChooserWindow to;
        ChooserOutcome outcome;
    } cases[] = {
        {"letter d", 45, {1, 1, 10}, "D", {12, 7, 16}, ChooserOutcome::Stay},
        {"digit 0 searches nothing", 45, {4, 1, 10}, "0", {4, 1, 10}, ChooserOutcome::Stay},
        {"Down past the window", 30, {20, 11, 20}, kDown, {21, 12, 21}, ChooserOutcome::Stay},
        {"Down to the last", 20, {19, 11, 20}, kDown, {20, 11, 20}, ChooserOutcome::Stay},
        {"Down bounces at the end", 20, {20, 11, 20}, kDown, {19, 10, 19}, ChooserOutcome::Stay},
        {"Up at the first", 30, {1, 1, 10}, kUp, {1, 1, 10}, ChooserOutcome::Stay},
        {"Up past the window", 30, {11, 11, 20}, kUp, {10, 10, 19}, ChooserOutcome::Stay},
        {"F1 next window, bar on its first row", 30, {3, 1, 10}, Ext(platform::key::F1), {11, 11, 20}, ChooserOutcome::Stay},
        {"F1 after the last window", 30, {25, 21, 30}, Ext(platform::key::F1), {1, 1, 10}, ChooserOutcome::Stay},
        {"ENTER", 30, {17, 11, 20}, "\r", {17, 11, 20}, ChooserOutcome::Choose},
        {"F7", 30, {17, 11, 20}, Ext(platform::key::F7), {17, 11, 20}, ChooserOutcome::Remove},
        {"ESC", 30, {17, 11, 20}, "\x1B", {17, 11, 20}, ChooserOutcome::Leave},
        {"ENTER on an empty list", 0, {1, 1, 0}, "\r", {1, 1, 0}, ChooserOutcome::Leave},
    };
    for (const Case& c : cases) {
        auto names = c.count == 45 ? list : Names(c.count);
        ChooserWindow w = c.from;
        // The key changes `w` in place and the outcome tells the caller what to do, so both are
        // checked.
        EXPECT_EQ(ChooserKey(w, names, c.key), c.outcome) << c.what;
        EXPECT_EQ(w, c.to) << c.what << ": bar " << w.cursor << " window " << w.top << "-" << w.bottom;
    }
    // An entry numbered 0 is never stored.
    list[16].number = 0;
    // The bar is on entry 17, which is list[16] with its number now 0, so Enter leaves instead of
    // choosing.
    ChooserWindow w{17, 11, 20};
    EXPECT_EQ(ChooserKey(w, list, "\r"), ChooserOutcome::Leave);
}

// --- Look-ups ------------------------------------------------------------------------------------

namespace {

// Fills the fields that the look-ups under test do not check with fixed values, so a case states
// just key, country, continent and zones.
common::IndexFields Index(const std::string& key, const std::string& country, const std::string& continent,
                          const std::string& cq, const std::string& itu) {
    return {key, country, "123", continent, "  ", cq, itu};
}

}  // namespace

TEST(Lookups, CountryByExactCallOrLongestPrefix) {
    ProcessingState s;
    // A key ending in "&" holds for that exact call and wins over a prefix. Otherwise the longest
    // prefix counts: K1ABC finds K1A before K, and PY1AB falls back to P.
    s.prefixIndex = common::PrefixIndex({Index("PA", "Nederland", "EU ", "14", "27"), Index("PA3XYZ&", "Bijzonder", "EU ", "14", "27"),
                                         Index("P", "P-land", "SA ", "09", "12"), Index("K1A", "Kaa", "NA ", "05", "08"),
                                         Index("K", "USA", "NA ", "04", "07")});
    struct Case {
        const char* call;
        const char* country;
    } cases[] = {
        {"PA3XYZ", "Bijzonder"}, {"PA3ABC", "Nederland"}, {"PY1AB", "P-land"}, {"K1ABC", "Kaa"},
        {" PA3ABC", ""}, {"pa3abc", ""}, {"", ""}, {"XX1A", ""},
    };
    for (const Case& c : cases) {
        LookupCountry(s, c.call);
        EXPECT_EQ(common::TrimTrailingBlanks(s.countryInfo[1]), c.country) << c.call;
        // An empty expected country means not found, and then no record may be kept either. A
        // leading blank or small letters are enough to miss.
        EXPECT_EQ(s.infoRecord.has_value(), *c.country != 0) << c.call;
    }
    // Found, then not found: nothing of the first call stays.
    LookupCountry(s, "PA3ABC");
    EXPECT_EQ(s.countryInfo[4], "14");
    LookupCountry(s, "XX1A");
    EXPECT_EQ(s.countryInfo[4], "");
    EXPECT_EQ(s.countryInfo[3], "");
}

TEST(Lookups, ZoneColumnFromTheFirstFourCharacters) {
    ProcessingState s;
    // The exact-call key has a continent and zones of its own, so using it by mistake would give
    // AF, 33 or 37.
    s.prefixIndex = common::PrefixIndex({Index("PA3XYZ&", "Bijzonder", "AF ", "33", "37"), Index("PA3", "Drie", "EU ", "14", "27"),
                                         Index("K1A", "Kaa", "NA ", "05", "08"), Index("K", "USA", "NA ", "04", "07")});
    auto record = [](const std::string& call) {
        common::QsoRecord q;
        q.Set(common::QsoField::Call, call);
        return q;
    };
    struct Case {
        const char* call;
        // 0 asks for the continent, 1 for the CQ zone and 2 for the ITU zone.
        int zoneKind;
        const char* zone;
    } cases[] = {
        {"PA3XYZ", 1, "14"},  // the exact-call key plays no part
        {"PA3XYZ", 0, "EU"},
        {"PA3XYZ", 2, "27"},
        {"K1A", 1, "05"},  // "K1A " first, then "K1A"
        {"K2AB", 1, "04"},
        {"DL1AB", 1, "  "},
    };
    for (const Case& c : cases) {
        s.zoneKind = c.zoneKind;
        EXPECT_EQ(LookupZoneOfCall(s, record(c.call)), c.zone) << c.call << " " << c.zoneKind;
    }
    // A miss after a hit must clear the state, or the info of PA3XYZ would remain for DL1AB.
    LookupZoneOfCall(s, record("PA3XYZ"));
    LookupZoneOfCall(s, record("DL1AB"));
    EXPECT_FALSE(s.infoRecord.has_value());
    EXPECT_EQ(common::TrimTrailingBlanks(s.countryInfo[1]), "");

    // The zone selection looks at five characters and keys the matched prefix.
    std::string matched;
    s.zoneKind = 1;
    // The same record gives the same zone, but this function also hands back the matched prefix.
    // On a miss both are empty, unlike the two blanks of LookupZoneOfCall.
    EXPECT_EQ(SelectionZoneOfCall(s, record("PA3XYZ"), matched), "14");
    EXPECT_EQ(matched, "PA3");
    EXPECT_EQ(SelectionZoneOfCall(s, record("DL1AB"), matched), "");
    EXPECT_EQ(matched, "");
}

TEST(Lookups, ManyKeysWithOneFirstCharacter) {
    // More than 320 keys begin with "R": every look-up still answers.
    std::vector<common::IndexFields> index;
    // Makes R10000 to R13099, none of which fits R9ABC. The one fitting key is added last, so a
    // search that gave up after part of the "R" keys would miss it.
    for (int i = 0; i < 3100; ++i) index.push_back(Index("R" + std::to_string(10000 + i), "Rusland", "EU ", "16", "29"));
    index.push_back(Index("R9", "Azie", "AS ", "17", "30"));
    ProcessingState s;
    s.prefixIndex = common::PrefixIndex(std::move(index));
    common::QsoRecord q;
    q.Set(common::QsoField::Call, "R9ABC");
    s.zoneKind = 1;
    EXPECT_EQ(LookupZoneOfCall(s, q), "17");
    std::string matched;
    EXPECT_EQ(SelectionZoneOfCall(s, q, matched), "17");
    LookupCountry(s, "R9ABC");
    EXPECT_EQ(s.countryInfo[1], "Azie");
}

// The column is three characters wide and blank when no entry has the number, so 0, 9 and 1000
// look the same.
TEST(Lookups, MultiplierColumn) {
    ProcessingState s;
    s.multipliers = {{"PA", 1}, {"DLONG", 2}, {"X", 2}, {"Z", 3}};
    auto column = [&](int16_t number) {
        common::QsoRecord q;
        q.SetMultiplier(number);
        return MultiplierColumn(s, q);
    };
    EXPECT_EQ(column(0), "   ");
    EXPECT_EQ(column(1), "PA ");
    EXPECT_EQ(column(2), "X  ");  // of several entries with one number, the last
    EXPECT_EQ(column(9), "   ");  // no entry carries it
    EXPECT_EQ(column(1000), "   ");
}
