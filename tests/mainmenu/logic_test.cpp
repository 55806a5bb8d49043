// The main menu's texts, the contest listing and the contest list's window and deletion rule.
#include <gtest/gtest.h>

#include "common/morse.h"
#include "mainmenu/contest_list_model.h"
#include "mainmenu/contest_texts.h"

using namespace mainmenu;
using common::MorseLine;

TEST(Morse, LineOfACall) {
    // Kept as a string of its own because a hex escape takes in any hex digits that follow it;
    // joining with + keeps the byte apart from the text after it.
    const std::string dot = "\xFA";
    struct Case {
        std::string call, line;
    } cases[] = {
        {"E", dot},
        {"PA3X", dot + "--" + dot + " " + dot + "- " + dot + dot + dot + "-- -" + dot + dot + "-"},
        {"A/B", dot + "- -" + dot + dot + "-" + dot + " -" + dot + dot + dot},
        {"", ""},
        {"Ae", dot + "-"},  // a lower-case letter has no pattern; trailing blanks go
    };
    for (const Case& c : cases) EXPECT_EQ(MorseLine(c.call), c.line) << c.call;
}

// Positions count from 1. In "ABC.X" the dot stands at position 4, so the name stays as it is; in
// "A.B" it stands at 2, is passed over, and the extension is added after it.
TEST(ContestTexts, QsoFileNameGetsExtensionOnlyWithoutDotFromPosition4) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"QUAM2601", "QUAM2601.QLG"}, {"QUAM2601.QLG", "QUAM2601.QLG"},
                 {"ABC.X", "ABC.X"},            {"A.B", "A.B.QLG"},
                 {".AB", ".AB.QLG"},            {"", ".QLG"}};
    for (const Case& c : cases) EXPECT_EQ(QsoFileName(c.in), c.out) << c.in;
}

// The two forms split the centuries at different years, so they can't share one rule. The list
// form turns between 80 (2080) and 81 (1981), while the contest form still reads 90 as 2090 and
// reads 99 as 1999. The contest form also ends in a blank, which the list form lacks.
TEST(ContestTexts, CenturyOfTheTwoDateForms) {
    EXPECT_EQ(ContestDateText("140220"), "14.02.2020 ");
    EXPECT_EQ(ContestDateText("140299"), "14.02.1999 ");
    EXPECT_EQ(ContestDateText("140290"), "14.02.2090 ");
    EXPECT_EQ(ListDateText("140281"), "14.02.1981");
    EXPECT_EQ(ListDateText("140280"), "14.02.2080");
    EXPECT_EQ(ListDateText("140205"), "14.02.2005");
}

// The weekend is counted by its Saturday. February 2026 starts on a Sunday, so its Saturdays are
// the 7th and the 14th and the banner names 14 and 15. In 2030 the first Saturday is the 2nd,
// which makes the 9th the second one. The saturday field holds the same day as ddmmyy.
TEST(ContestTexts, BannerNamesTheSecondWeekendOfTheComingFebruary) {
    common::ScreenContext ctx{common::Program::QUAMBEG};
    struct Case {
        const char* today;  // mm-dd-yyyy
        const char* banner;
        const char* saturday;
    } cases[] = {
        {"05-01-2020", "13 en 14 februari 2021", "130221"},  // from April on: next year
        {"01-10-2026", "14 en 15 februari 2026", "140226"},
        {"03-31-2026", "14 en 15 februari 2026", "140226"},
        {"04-01-2026", "13 en 14 februari 2027", "130227"},
        {"12-31-2029", "09 en 10 februari 2030", "090230"},  // the Saturday on the 9th
    };
    for (const Case& c : cases) {
        ContestWeekend w = ComputeContestWeekend(ctx, c.today);
        EXPECT_EQ(w.banner, c.banner) << c.today;
        EXPECT_EQ(w.saturday, c.saturday) << c.today;
    }
}

// The expected lines fit one rule: the name plus three blanks, cut at 12 characters. "TEST.INF"
// becomes 11 long, "AB12345.INF" keeps one blank of its three, and the long name loses its
// extension. Only an upper-case .INF at the end qualifies.
TEST(Listing, WhichEntriesQualifyAndTheirLines) {
    struct Case {
        const char* name;
        bool qualifies;
        const char* line;
    } cases[] = {
        {"QUAM1901.INF", true, "QUAM1901.INF"},
        {"TEST.INF", true, "TEST.INF   "},
        {"A.INF", true, "A.INF   "},
        {"AB12345.INF", true, "AB12345.INF "},
        {"MYCONTEST2019.INF", true, "MYCONTEST201"},
        {"quam1903.inf", false, ""},
        {".INF", false, ""},
        {"A,B.INF", false, ""},
        {"QUAM1901.QLG", false, ""},
        {"X.INF.BAK", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListingQualifies(c.name), c.qualifies) << c.name;
        // The empty line of a name that doesn't qualify is just a filler in the table and isn't
        // compared.
        if (c.qualifies) {
            EXPECT_EQ(ListingLine(c.name), c.line) << c.name;
        }
    }
}

// A name whose extension was cut off in the listing is dropped, because nothing marks it as an
// info file any more. Reading is looser than listing: "x.inf" is taken here although a lower-case
// name doesn't qualify above.
TEST(ContestList, NamesFromTheListingFile) {
    EXPECT_EQ(ContestNamesFromListing("QUAM1901.INF\r\nTEST.INF   \r\nMYCONTEST201\r\nx.inf   \r\n"),
              (std::vector<std::string>{"QUAM1901", "TEST", "x"}));
    std::string many;
    // One name more than the list holds: C0 to C149 are the 150 kept, and C150 falls off the end.
    for (int i = 0; i < 151; ++i) many += "C" + std::to_string(i) + ".INF\r\n";
    auto names = ContestNamesFromListing(many);
    ASSERT_EQ(names.size(), 150u);
    EXPECT_EQ(names.back(), "C149");
    EXPECT_TRUE(ContestNamesFromListing("").empty());
}

TEST(ContestList, WindowMovesAndScrollMark) {
    auto window = [](int count) {
        ListWindow w;
        w.count = count;
        w.Normalise();
        return w;
    };
    ListWindow six = window(6);
    EXPECT_EQ(six.ScrollMark(), ' ');
    // The top is a stop for Previous, but in this short list Next wraps from the last entry to the
    // first.
    six.Previous();
    EXPECT_EQ(six.selected, 1);
    for (int i = 0; i < 5; ++i) six.Next();
    EXPECT_EQ(six.selected, 6);
    six.Next();
    EXPECT_EQ(six.selected, 1);

    ListWindow seven = window(7);
    EXPECT_EQ(seven.ScrollMark(), 25);
    // From seven entries on the end is a stop too: six steps reach entry 7 and the other two
    // change nothing.
    for (int i = 0; i < 8; ++i) seven.Next();
    EXPECT_EQ(seven.selected, 7);
    EXPECT_EQ(seven.top, 1);

    ListWindow twelve = window(12);
    for (int i = 0; i < 11; ++i) twelve.Next();
    EXPECT_EQ(twelve.selected, 12);
    EXPECT_EQ(twelve.top, 6);
    EXPECT_EQ(twelve.bottom, 12);
    EXPECT_EQ(twelve.ScrollMark(), 24);
    // Two steps back select entry 10, still inside the window 6 to 12, so the window stays and so
    // does its mark.
    twelve.Previous();
    twelve.Previous();
    EXPECT_EQ(twelve.ScrollMark(), 24);
    // Going from 10 to 4 passes the top at 6 and pulls the window along. Entries now lie hidden
    // both above and below, which mark 18 shows.
    for (int i = 0; i < 6; ++i) twelve.Previous();
    EXPECT_EQ(twelve.selected, 4);
    EXPECT_EQ(twelve.top, 4);
    EXPECT_EQ(twelve.ScrollMark(), 18);
}

// The whole base must match, not a common beginning; otherwise QUAM23 and QUAM2301 would be taken
// for each other, in either direction.
TEST(ContestList, ContestInWorkComparesTheBaseWithoutCase) {
    EXPECT_TRUE(IsContestInWork("quam23", "QUAM23.QLG"));
    EXPECT_FALSE(IsContestInWork("QUAM2301", "QUAM23.QLG"));
    EXPECT_FALSE(IsContestInWork("QUAM23", "QUAM2301.QLG"));
}

TEST(ContestList, FilesToDeleteAreExactlyTheContestsOwn) {
    const std::vector<std::string> folder = {"QUAM23.QLG", "QUAM23.INF", "quam23.zsb",
                                             "QUAM2301.INF", "QUAM2301.QLG", "QUAM23.X.Y",
                                             "QUAM23", "XQUAM23.QLG", "QUAM23.SXT",
                                             "QUAM23.QLG.lck"};
    // The match is on base plus a single extension, in any case, so QUAM23.X.Y and QUAM23.QLG.lck
    // stay. Files keep the folder's order except that the info file moves from second place to
    // last.
    EXPECT_EQ(ContestFilesToDelete("QUAM23", folder),
              (std::vector<std::string>{"QUAM23.QLG", "quam23.zsb", "QUAM23.SXT", "QUAM23.INF"}));
    // Two spellings of the info file: both go, after the rest.
    EXPECT_EQ(ContestFilesToDelete("QUAM23", {"quam23.inf", "QUAM23.INF", "QUAM23.QLG"}),
              (std::vector<std::string>{"QUAM23.QLG", "quam23.inf", "QUAM23.INF"}));
    // A contest name with a wildcard or made of dots deletes nothing, even when the folder holds a
    // file spelled exactly that way.
    EXPECT_EQ(ContestFilesToDelete("Q*", {"Q*.INF", "QUAM23.INF"}), std::vector<std::string>{});
    EXPECT_EQ(ContestFilesToDelete("..", {"...INF"}), std::vector<std::string>{});
    EXPECT_EQ(ContestFilesToDelete("Q?AM23", folder), std::vector<std::string>{});
}
