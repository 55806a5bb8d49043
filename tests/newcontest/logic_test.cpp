// The field editor as keys in, (text, exit code) out; the form's checks; the new contest's
// base-name and date proposals; the font sizes of the set-up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/base_data_form.h"
#include "common/field_editor.h"
#include "common/screen_fonts.h"
#include "newcontest/new_contest.h"
#include "platform/files.h"

using common::FieldKeyRules;
using common::RunFieldKeys;

namespace {

// An extended key is two characters, a zero byte and then the code. The count constructor is
// needed because a string built from the plain literal would stop at the zero and be empty.
std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }
const std::string Enter = "\r", Esc = "\x1b", Tab = "\t", Bksp = "\b";
const std::string Up = Ext(72), Down = Ext(80), Left = Ext(75), Right = Ext(77), Home = Ext(71),
                  End = Ext(79), Ins = Ext(82), Del = Ext(83), F5 = Ext(63);

struct EditCase {
    const char* what;
    int length;
    std::string initial;
    int upper;
    std::vector<std::string> keys;
    std::string value;
    int exit;
};

}  // namespace

TEST(FieldEditor, KeySequencesGiveTextAndExitCode) {
    const FieldKeyRules rules = common::NewContestFieldVariant().keys;
    // The automatic capital needs the letter to be the very first key: z over ABC gives ZBC, but
    // Ins and then x gives xABC, and a refused quote also uses up the chance. In ABCD, two steps
    // right put the cursor on C, so backspace removes B and leaves ACD. Enter and Down exit with
    // 0, ESC with 1, Up with 2 and Tab with 9; the other exit keys here return their extended
    // code, such as 59 for F1.
    const EditCase cases[] = {
        {"enter at once trims", 6, "ABC", 0, {Enter}, "ABC", 0},
        {"long start value is cut", 3, "ABCDEF", 0, {Enter}, "ABC", 0},
        {"first letter always capital", 5, "", 0, {"a", "b", "c", Enter}, "Abc", 0},
        {"only the very first key", 5, "", 0, {End, "a", Enter}, "a", 0},
        {"upper flag", 6, "", 1, {"p", "a", "3", "-", "x", Enter}, "PA3-X", 0},
        {"overwrite stops behind last cell", 3, "", 1, {"a", "b", "c", "d", Enter}, "ABC", 0},
        {"insert into a full field ignored", 3, "ABC", 0, {Ins, Right, "x", Enter}, "ABC", 0},
        {"insert", 5, "ABC", 0, {Ins, "x", Enter}, "xABC", 0},
        {"overwrite from first cell", 10, "ABC", 0, {"z", Enter}, "ZBC", 0},
        {"backspace and left at first cell", 5, "ABC", 0, {Bksp, Left, Enter}, "ABC", 0},
        {"backspace in the middle", 5, "ABCD", 0, {Right, Right, Bksp, Enter}, "ACD", 0},
        {"delete", 5, "ABC", 0, {Del, Enter}, "BC", 0},
        {"delete behind the last cell", 3, "ABC", 0, {End, Del, Enter}, "ABC", 0},
        {"F5 empties and stays", 5, "ABC", 0, {F5, "x", Enter}, "x", 0},
        {"Alt+Y empties too", 5, "ABC", 0, {Ext(21), Enter}, "", 0},
        {"home then type", 5, "ABC", 0, {End, Home, "x", Enter}, "xBC", 0},
        {"Shift+F1 ignored", 5, "AB", 0, {Ext(84), Enter}, "AB", 0},
        {"Alt+X ignored here", 5, "AB", 0, {Ext(45), Enter}, "AB", 0},
        {"ESC keeps the edits", 5, "", 0, {"a", "b", Esc}, "Ab", 1},
        {"a quote cannot be typed", 5, "", 0, {"\"", "a", "\"", Enter}, "a", 0},
        {"down", 5, "X", 0, {Down}, "X", 0},
        {"up", 5, "X", 0, {Up}, "X", 2},
        {"tab", 5, "X", 0, {Tab}, "X", 9},
        {"shift+tab", 5, "X", 0, {Ext(15)}, "X", 15},
        {"F1", 5, "X", 0, {Ext(59)}, "X", 59},
        {"F4", 5, "X", 0, {Ext(62)}, "X", 62},
        {"F10", 5, "X", 0, {Ext(68)}, "X", 68},
        {"PgUp", 5, "X", 0, {Ext(73)}, "X", 73},
        {"PgDn", 5, "X", 0, {Ext(81)}, "X", 81},
        {"Ctrl+F1", 5, "X", 0, {Ext(94)}, "X", 94},
        {"F12", 5, "X", 0, {Ext(134)}, "X", 134},
    };
    for (const auto& c : cases) {
        const auto r = RunFieldKeys(c.length, c.initial, c.upper != 0, rules, c.keys);
        EXPECT_EQ(r.value, c.value) << c.what;
        EXPECT_EQ(r.exitCode, c.exit) << c.what;
    }
}

TEST(FieldEditor, VariantRulesForClearingAndExtraExits) {
    FieldKeyRules fromCursor;
    // Clearing from the cursor keeps the text before it: in ABCD two steps right reach C, F5
    // leaves AB and x makes ABx.
    fromCursor.clear = common::FieldClearRule::FromCursor;
    // Code 45 is Alt+X, which the new-contest rules ignore; listed here, it ends the edit and
    // becomes the exit code.
    fromCursor.extraExitCodes = {45};
    EXPECT_EQ(RunFieldKeys(6, "ABCD", false, fromCursor, {Right, Right, F5, "x", Enter}).value,
              "ABx");
    EXPECT_EQ(RunFieldKeys(6, "AB", false, fromCursor, {Ext(45)}).exitCode, 45);
    // A character that does not fit is refused, so the member can beep.
    common::FieldEditCore core(1, "", false, fromCursor);
    // The field has one cell: 5 fills it, 6 no longer fits, and the refusal must leave the 5 in
    // place.
    EXPECT_EQ(core.HandleKey("5"), common::FieldKeyResult::Changed);
    EXPECT_EQ(core.HandleKey("6"), common::FieldKeyResult::Refused);
    EXPECT_EQ(core.Value(), "5");
}

// Six digits in the order day, month, year: 290224 passes because 2024 is a leap year, while
// 001219 fails on day 0 and 311319 on month 13.
TEST(FormChecks, ContestDate) {
    for (const char* ok : {"140226", "290224", "310126", "311226", "010100"})
        EXPECT_TRUE(common::ContestDateValid(ok)) << ok;
    // Real calendar dates only: the 31st of February and 29 February of 2025 do not exist.
    for (const char* bad : {"310219", "290225", "3102AB", "001219", "311319", "31021", "1 0219",
                            "", "1402266", "14-226"})
        EXPECT_FALSE(common::ContestDateValid(bad)) << bad;
}

// An empty start time is valid. Otherwise it takes exactly four digits, hours up to 23 and minutes
// up to 59, so 2359 passes while 2400 and 1260 fail.
TEST(FormChecks, StartTime) {
    for (const char* ok : {"", "0000", "1200", "2359", "0930"})
        EXPECT_TRUE(common::StartTimeValid(ok)) << ok;
    for (const char* bad : {"25AB", "2400", "1260", "930", "12000", " 930", "12:0"})
        EXPECT_FALSE(common::StartTimeValid(bad)) << bad;
}

// The number comes from the digits at the start, so 1A gives 1 and A1 gives 0. A result of 0 does
// not tell an empty field from 00.
TEST(FormChecks, SectionValueAndClockModes) {
    EXPECT_EQ(common::LeadingNumber(""), 0);
    EXPECT_EQ(common::LeadingNumber("00"), 0);
    EXPECT_EQ(common::LeadingNumber("A1"), 0);
    EXPECT_EQ(common::LeadingNumber("01"), 1);
    EXPECT_EQ(common::LeadingNumber("1A"), 1);
    EXPECT_EQ(common::ClockModeName(0), "Systeemtijd (standaard)   ");
    EXPECT_EQ(common::ClockModeName(4).size(), 26u);
    EXPECT_EQ(common::ClockModeName(5), "");
}

TEST(FormChecks, DataFileNameSplit) {
    struct {
        const char* field;
        const char* file;
        const char* base;
    } cases[] = {
        {"D:\\OUD\\QUAM2401.QLG", "QUAM2401.QLG", "QUAM2401"},
        {"QUAM2401", "QUAM2401", "QUAM2401"},
        {"D\\X.QLG", "D\\X.QLG", "D\\X"},  // a "\" in second place is not looked at
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::FileNameOfDataFile(c.field), c.file) << c.field;
        EXPECT_EQ(common::BaseNameOfDataFile(c.field), c.base) << c.field;
    }
}

// The proposal is one above the highest number in use: 2507 and 2512 give 13, and the gap between
// them is not filled. What counts is a .qlg name of that year with a two-digit number, in either
// letter case. After 99 the number wraps to 00.
TEST(NewContestProposal, BaseNameFromTheDataFolder) {
    struct {
        std::vector<std::string> names;
        int year;
        const char* expected;
    } cases[] = {
        {{}, 2025, "QUAM2501"},
        {{"quam2507.qlg", "quam2512.qlg", "quam2507.inf"}, 2025, "QUAM2513"},
        {{"quam2412.qlg"}, 2025, "QUAM2501"},
        {{"quam25.qlg", "quam2520.inf", "serv2509.qlg"}, 2025, "QUAM2501"},
        {{"quam2599.qlg"}, 2025, "QUAM2500"},
        {{"QUAM2603.QLG", "quam26x7.qlg"}, 2026, "QUAM2604"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(newcontest::ProposeBaseName(c.names, c.year), c.expected) << c.expected;
}

// The month decides the year: April still proposes this February, May the next one. February 2025
// starts on a Saturday, so its second Saturday is the 8th; February 2026 starts on a Sunday, which
// gives the 14th. The call also fills text with the readable date.
TEST(NewContestProposal, SecondSaturdayOfFebruary) {
    common::ScreenContext ctx(common::Program::QUAMSTRT);
    std::string text;
    EXPECT_EQ(newcontest::ProposedContestDate(ctx, 2025, 4, text), "080225");
    EXPECT_EQ(text.substr(0, 14), "Za 08 Feb 2025");
    EXPECT_EQ(newcontest::ProposedContestDate(ctx, 2025, 5, text), "140226");
    EXPECT_EQ(text.substr(0, 14), "Za 14 Feb 2026");
}

TEST(ScreenFonts, SizesFollowTheBaseSize) {
    EXPECT_DOUBLE_EQ(common::SmallFontSize(16), 12);
    EXPECT_DOUBLE_EQ(common::SmallFontSize(20), 15);
    // Three quarters of the base fits 16, 20 and 40 but would give 29.625 here. The size does not
    // simply rise with the base: 39.5 yields more than 40.
    EXPECT_DOUBLE_EQ(common::SmallFontSize(39.5), 30.5);
    EXPECT_DOUBLE_EQ(common::SmallFontSize(40), 30);
    EXPECT_NEAR(common::MediumFontSize(16), 9.28, 1e-9);
    EXPECT_NEAR(common::MediumFontSize(26), 16.08, 1e-9);
    // The new-contest table at base 16: FontLarge 21.33, FontMono 14, FontTiny 8, clock 9.
    const auto table = common::NewContestFonts().table;
    auto size = [&](int slot) {
        for (const auto& f : table)
            if (f.slot == slot) return common::FontSizeOf(f.size, 16);
        // A slot absent from the table gives a negative size, so the comparison that asked for it
        // fails.
        return -1.0;
    };
    EXPECT_NEAR(size(common::SlotExtra0 + common::kExtraFontLarge), 21.3333, 1e-3);
    EXPECT_DOUBLE_EQ(size(common::SlotExtra0 + common::kExtraFontMono), 14);
    EXPECT_DOUBLE_EQ(size(common::SlotSmall), 8);
    EXPECT_DOUBLE_EQ(size(common::SlotClockSeconds), 9);
    EXPECT_DOUBLE_EQ(size(common::SlotTitle), 20);
}

TEST(FormChecks, BaseNameRules) {
    // An empty answer accepts the name; otherwise it is the message to show. The second argument
    // is the current contest's name, which may not be reused.
    EXPECT_EQ(common::BaseNameProblem("QUAM2601", "QUAM2512", "Geenmap"), "");
    EXPECT_EQ(common::BaseNameProblem("QUAM2512", "QUAM2512", "Geenmap"),
              "Voor nieuwe contest een [andere filenaam] dan de huidige gebruiken!");
    // With position 0, rfind looks at the start of the message alone, making this a prefix test.
    for (const char* unsafe : {"A/B", "A\\B", "..X", "C:X", "A*B", "A?B", "A<B", "A|B"})
        EXPECT_EQ(common::BaseNameProblem(unsafe, "", "Geenmap").rfind("Filenaam [", 0), 0u)
            << unsafe;
}

namespace {

// A scratch program folder as the working folder.
class NewContestSave : public ::testing::Test {
protected:
    // The save uses relative paths, so the test moves into a folder of its own and first notes the
    // old one for TearDown.
    void SetUp() override {
        char tmpl[] = "/tmp/quam-newcontest-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        std::filesystem::create_directory("Inifiles");
        std::filesystem::create_directory("Dataquam");
    }
    // The order matters: close the files, step out of the scratch folder, then delete it, so the
    // process does not stay in a removed folder.
    void TearDown() override {
        platform::CloseAllFiles();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    // A missing file also reads as an empty string, so existence is checked separately where it
    // matters.
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_, old_;
};

}  // namespace

TEST_F(NewContestSave, NeverTakesTheFilesOfAnotherContest) {
    newcontest::NewContestState s;
    s.dataFolderKnown = true;
    s.form.DataFolder = "Dataquam";
    s.form.StationCall = "PA3ABC";
    s.form.BaseName = "QUAM2602";
    // Another workstation started logging under the name after field 4 accepted it.
    std::ofstream("Dataquam/quam2602.qlg", std::ios::binary) << std::string(82, 'q');
    // The lower-case file on disk must block the upper-case base name, even where the file system
    // tells the two apart. The refusal has to come before anything is written.
    EXPECT_EQ(newcontest::SaveContestFiles(s), "Bestand [QUAM2602] bestaat al. Kies een andere naam.");
    EXPECT_EQ(Get("Dataquam/quam2602.qlg"), std::string(82, 'q'));
    EXPECT_FALSE(std::filesystem::exists("Inifiles/Werkfile.ini"));
    EXPECT_FALSE(std::filesystem::exists("Dataquam/QUAM2602.INF"));

    s.form.BaseName = "QUAM2603";
    EXPECT_EQ(newcontest::SaveContestFiles(s), "");
    EXPECT_EQ(Get("Inifiles/Werkfile.ini"), Get("Dataquam/QUAM2603.INF"));
    // The first four fields take 29 characters; the second is empty because this form leaves it
    // unset.
    EXPECT_EQ(Get("Inifiles/Werkfile.ini").substr(0, 29), "\"PA3ABC\",\"\",\"QUAM2603.QLG\",0,");
    // Asserted rather than expected, since file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists("Dataquam/QUAM2603.QLG"));
    EXPECT_EQ(std::filesystem::file_size("Dataquam/QUAM2603.QLG"), 0u);
}
