// The export program without a screen: its file-name field as keys in, (text, exit code) out,
// and its rules for drives, return programs, names and the target path.
#include <gtest/gtest.h>

#include "common/field_editor.h"
#include "export/rules.h"

using common::RunFieldKeys;

namespace {

// An extended key is two bytes, a zero and then its code. The zero is built by count because a
// string made from the literal "\0" would be empty.
std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }
const std::string Enter = "\r", Esc = "\x1b", Tab = "\t", Bksp = "\b";
const std::string Left = Ext(75), Right = Ext(77), End = Ext(79), Ins = Ext(82), Del = Ext(83),
                  F6 = Ext(64);

}  // namespace

// The field is eight cells wide. Enter ends with 0, ESC with 1, Up with 2, and TAB and Down both
// with 9; the other ending keys return their own code, such as 73 for PgUp. F6 edits and does not
// end the field. A refused key changes nothing and the run goes on to the next one.
TEST(ExportField, KeySequencesGiveTextAndExitCode) {
    const common::FieldKeyRules rules = common::ExportFieldVariant().keys;
    // Each case gives the start text, the start mode and the keys, then the text and exit code
    // expected. In "inner blanks stay", End puts the cursor behind AB, two steps right skip two
    // cells, and c lands in the fifth: "AB  C".
    const struct {
        const char* what;
        std::string start;
        int startMode;
        std::vector<std::string> keys;
        std::string text;
        int exit;
    } cases[] = {
        {"empty field, Enter at once", "", 0, {Enter}, "", 0},
        {"trailing blanks dropped, cursor on the first cell", "ABC  ", 0, {"X", Enter}, "XBC", 0},
        {"a long start text is cut to the field", "ABCDEFGHIJ", 0, {Enter}, "ABCDEFGH", 0},
        {"letters become capitals", "", 0, {"a", "b", Enter}, "AB", 0},
        {"start mode 3: only the first key", "", 3, {"a", "b", Enter}, "Ab", 0},
        {"other start modes: cursor behind the text", "AB", 1, {"c", Enter}, "ABC", 0},
        {"punctuation refused", "", 0, {"/", ".", "-", ":", "_", "*", "?", "\\", "\"", Enter}, "", 0},
        {"| and DEL refused, the rest from 123 up typed", "", 0,
         {" ", "1", "{", "|", "~", "\x7f", "\x80", "\xff", Enter}, " 1{~\x80\xff", 0},
        {"control codes ignored", "", 0, {"\x01", "\x1a", "a", Enter}, "A", 0},
        {"inner blanks stay", "AB", 0, {End, Right, Right, "c", Enter}, "AB  C", 0},
        {"insert into a full field refused", "ABCDEFGH", 0, {Ins, "x", Enter}, "ABCDEFGH", 0},
        {"overwrite up to the field's end", "", 0,
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", Enter}, "ABCDEFGH", 0},
        {"insert moves the rest right", "ABC", 0, {Ins, "x", Enter}, "XABC", 0},
        {"nothing at the first cell; Shift+F1, Alt+A ignored", "AB", 0,
         {Left, Bksp, Ext(84), Ext(30), Enter}, "AB", 0},
        {"Del on the first cell", "ABC", 0, {Del, Enter}, "BC", 0},
        {"End and Backspace", "ABC", 0, {End, Bksp, Enter}, "AB", 0},
        {"F6 blanks from the cursor", "ABC", 0, {Right, F6, Enter}, "A", 0},
        {"Alt+Y blanks from the cursor", "ABC", 0, {Right, Right, Ext(21), Enter}, "AB", 0},
        {"ESC keeps the edits", "ABC", 0, {"x", Esc}, "XBC", 1},
        {"Up", "A", 0, {Ext(72)}, "A", 2},
        {"TAB", "A", 0, {Tab}, "A", 9},
        {"Down", "A", 0, {Ext(80)}, "A", 9},
        {"PgUp", "A", 0, {Ext(73)}, "A", 73},
        {"PgDn", "A", 0, {Ext(81)}, "A", 81},
        {"Shift+TAB", "A", 0, {Ext(15)}, "A", 15},
        {"Alt+X", "A", 0, {Ext(45)}, "A", 45},
        {"F1", "A", 0, {Ext(59)}, "A", 59},
        {"F5 ends, F6 does not", "AB", 0, {Right, F6, Ext(63)}, "A", 63},
        {"F10", "A", 0, {Ext(68)}, "A", 68},
        {"Ctrl+Left", "A", 0, {Ext(115)}, "A", 115},
        {"F11", "A", 0, {Ext(133)}, "A", 133},
        {"F12", "A", 0, {Ext(134)}, "A", 134},
    };
    for (const auto& c : cases) {
        // The start mode is split into two switches. Mode 0 sets capitals for every letter with
        // the cursor on the first cell, mode 3 turns the capitals off except for the first key,
        // and any other mode keeps them and puts the cursor behind the text. So "AB" with c gives
        // "ABC" in mode 1, but would give "CB" in mode 0.
        const auto r = RunFieldKeys(8, c.start, c.startMode != 3, rules, c.keys,
                                    c.startMode != 0 && c.startMode != 3);
        // The text is checked for every exit code, since leaving with ESC also returns the edited
        // text.
        EXPECT_EQ(r.value, c.text) << c.what;
        EXPECT_EQ(r.exitCode, c.exit) << c.what;
    }
}

TEST(ExportRules, OfferedDrivesDropBAndStopAtThirteen) {
    std::vector<platform::Drive> present;
    // B is dropped before the limit is applied: 15 letters less B leave 14, and the first 13 run
    // from A to N, so only O falls off. Counting B against the limit would already stop at M.
    for (char c : std::string("ABCDEFGHIJKLMNO")) present.push_back({c, "/x"});  // 15, B among them
    const std::vector<char> offered = exportfile::OfferedDrives(present);
    EXPECT_EQ(std::string(offered.begin(), offered.end()), "ACDEFGHIJKLMN");
    EXPECT_TRUE(exportfile::OfferedDrives({{'B', "/x"}}).empty());
}

TEST(ExportRules, OnlyTheProgramsThatHandFilesOverAreStartedAgain) {
    // Capitals do not matter and a trailing .exe is accepted.
    for (const char* name : {"QUAMINPT", "Quaminpt", "QUAMADIF", "QUAMTLOG.exe", "quamtlog.EXE"})
        EXPECT_TRUE(exportfile::IsReturnProgram(name)) << name;
    // An empty name, a path, another extension or a program outside the accepted set is refused,
    // even when the path ends in an accepted name.
    for (const char* name : {"", "..\\x", "Quamupd1", "QUAMBEG", "temp\\QUAMINPT", "QUAMINPT.bat"})
        EXPECT_FALSE(exportfile::IsReturnProgram(name)) << name;
}

TEST(ExportRules, UsableNamesAndTheTargetPath) {
    // Blanks, also a leading one, braces, the tilde and bytes from 128 up may be part of a name.
    // Dots, slashes, colons, the bar and control codes may not, so a name cannot bring its own
    // folder, drive or extension.
    for (const char* name : {"QUAM2601", "log1", " A", "PA9 TST", "{x}~", "\x80\xe9"})
        EXPECT_TRUE(exportfile::IsUsableName(name)) << name;
    // "taquam\X": the proposal of line 1 "Dataquam\X.QLG" under data folder "D".
    for (const char* name : {"", "taquam\\X", "a.b", "x|y", "..", "a/b", "K:", "\x7f", "a\tb"})
        EXPECT_FALSE(exportfile::IsUsableName(name)) << name;
    // The separator is added only when the drive does not already end in one, so both spellings
    // give the same path.
    EXPECT_EQ(exportfile::TargetPath("E:", "LOG1", ".txt"), "E:\\LOG1.txt");
    EXPECT_EQ(exportfile::TargetPath("E:\\", "LOG1", ".txt"), "E:\\LOG1.txt");
    // A typed byte from 128 up goes onto the medium as UTF-8: 0x82 is é in code page 437.
    EXPECT_EQ(exportfile::TargetPath("E:", "CAF\x82", ".csv"), "E:\\CAF\xc3\xa9.csv");
}
