// EditFieldSettings as keys in, (text, exit code) out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "settings/settings_field.h"
#include "settings/settings_rules.h"

namespace {

using platform::ExtKey;

// Feeds key sequences to the settings field editor and checks the resulting text and exit code.
// Most tests need no screen: SettingsFieldVariant supplies the key rules for a field kind, and
// RunFieldKeys or a FieldEditCore applies the keys under them. The last test calls
// EditFieldSettings itself, which needs a clock, script, font and screen set up first and takes
// its keys from the platform's queue. A Case row that names no kind is tested as a plain field.
struct Case {
    const char* name;
    int maxLength;
    std::string start;
    int upper;
    std::vector<std::string> keys;
    std::string text;
    int code;
    settings::SettingsField kind = settings::SettingsField::Plain;
};

const std::string ENTER = "\r", ESC = "\x1B", TAB = "\t", BKSP = "\b";
const std::string LEFT = ExtKey(75), RIGHT = ExtKey(77), END = ExtKey(79), INS = ExtKey(82),
                  DEL = ExtKey(83), F5 = ExtKey(63);

TEST(EditFieldSettings, KeySequences) {
    // The cursor starts on the first cell in overwrite mode, so Z turns ABC into ZBC. Behind the
    // text lies an end marker that the cursor can reach: there DEL does nothing and BKSP takes the
    // last character, so ABC becomes AB. BKSP elsewhere removes the character before the cursor:
    // two RIGHTs in ABCD stand on C, and B goes.
    const Case cases[] = {
        {"enter at once keeps the text", 10, "ABC", 1, {ENTER}, "ABC", 0},
        {"esc at once keeps the text", 10, "ABC", 1, {ESC}, "ABC", 1},
        {"first key overwrites the first cell", 10, "ABC", 1, {"Z", ENTER}, "ZBC", 0},
        {"insert then a letter", 10, "ABC", 1, {INS, "z", ENTER}, "ZABC", 0},
        {"first letter is a capital even without upper flag", 60, "", 0, {"d", "q", ENTER}, "Dq", 0},
        {"start text cut to the field", 2, "ABCD", 0, {ENTER}, "AB", 0},
        {"one cell field is full after one character", 1, "", 1, {"5", "6", ENTER}, "5", 0},
        {"insert into a full field beeps", 3, "ABC", 1, {INS, RIGHT, "X", ENTER}, "ABC", 0},
        {"left on the first cell is ignored", 5, "AB", 0, {LEFT, ENTER}, "AB", 0},
        {"shift F1 is ignored", 5, "AB", 0, {ExtKey(84), ENTER}, "AB", 0},
        {"ctrl F1 ends the field", 5, "AB", 0, {ExtKey(94)}, "AB", 94},
        {"F5 empties from the cursor and goes on", 5, "ABCD", 0, {RIGHT, F5, ENTER}, "A", 0},
        {"a character on the end marker beeps", 2, "AB", 0, {RIGHT, RIGHT, RIGHT, "x", ENTER}, "AB", 0},
        {"delete on the end marker, backspace there", 3, "ABC", 0,
         {RIGHT, RIGHT, RIGHT, DEL, BKSP, ENTER}, "AB", 0},
        {"end goes behind the text", 5, "AB", 0, {END, "c", ENTER}, "ABc", 0},
        {"backspace before C", 6, "ABCD", 0, {RIGHT, RIGHT, BKSP, ENTER}, "ACD", 0},
        {"lower case stored upper with the flag", 1, "", 1, {RIGHT, LEFT, "a", ENTER}, "A", 0},
        {"data folder refuses comma and quote", 60, "", 0,
         {"X", ":", ",", "\"", "\\", "A", ENTER}, "X:\\A", 0, settings::SettingsField::DataFolder},
        {"data folder keeps path characters", 60, "", 0,
         {"k", ":", "/", "a", "_", "b", "-", "c", ".", "d", " ", "e", ENTER}, "K:/a_b-c.d e", 0,
         settings::SettingsField::DataFolder},
    };
    settings::SettingsState st;
    for (const Case& c : cases) {
        // Looked up per case because the kind decides which characters are accepted.
        const auto v = settings::SettingsFieldVariant(st, c.kind);
        const auto r = common::RunFieldKeys(c.maxLength, c.start, c.upper == 1, v.keys, c.keys);
        EXPECT_EQ(r.value, c.text) << c.name;
        EXPECT_EQ(r.exitCode, c.code) << c.name;
    }
}

TEST(EditFieldSettings, DataFolderRefusesWhatCannotBeReadBack) {
    settings::SettingsState st;
    const auto v = settings::SettingsFieldVariant(st, settings::SettingsField::DataFolder);
    for (const std::string& k : {std::string(","), std::string("\""), std::string("\x01"),
                                 std::string("\x1A")}) {
        // A new core for each key, with "A" typed first, so a refused key can be seen to leave
        // existing text alone.
        common::FieldEditCore core(60, "", false, v.keys);
        core.HandleKey("A");
        // Refused is the result that beeps; Ignored, expected of the plain field below, is silent.
        EXPECT_EQ(core.HandleKey(k), common::FieldKeyResult::Refused) << int(k[0]);
        EXPECT_EQ(core.Value(), "A");
    }
    // The plain fields keep ignoring control codes without a beep.
    common::FieldEditCore plain(5, "", false, settings::SettingsFieldVariant(st).keys);
    plain.HandleKey("A");
    EXPECT_EQ(plain.HandleKey("\x01"), common::FieldKeyResult::Ignored);
}

// ENTER and code 80 both give 0, ESC gives 1, code 72 gives 2 and TAB gives 9; the other keys
// listed return their own extended code.
TEST(EditFieldSettings, ExitCodes) {
    const struct {
        std::string key;
        int code;
    } cases[] = {
        {ENTER, 0},       {ExtKey(80), 0},  {ESC, 1},          {ExtKey(72), 2},   {TAB, 9},
        {ExtKey(15), 15}, {ExtKey(45), 45}, {ExtKey(59), 59},  {ExtKey(62), 62},  {ExtKey(64), 64},
        {ExtKey(68), 68}, {ExtKey(73), 73}, {ExtKey(81), 81},  {ExtKey(104), 104}, {ExtKey(133), 133},
        {ExtKey(134), 134},
    };
    settings::SettingsState st;
    const auto v = settings::SettingsFieldVariant(st);
    for (const auto& c : cases) {
        // The "x" comes first so that the field is left after an edit, not untouched.
        const auto r = common::RunFieldKeys(5, "AB", true, v.keys, {"x", c.key});
        // The cast keeps codes above 127 readable in a failure message: 133 would print as -123
        // where char is signed.
        EXPECT_EQ(r.exitCode, c.code) << int(static_cast<unsigned char>(c.key.back()));
    }
    // F5 and the cursor keys edit; they never end the field.
    for (const std::string& k : {F5, LEFT, RIGHT, INS, DEL, END, ExtKey(71)})
        EXPECT_EQ(common::RunFieldKeys(5, "AB", true, v.keys, {"x", k}).exitCode, -1);
}

// The field on a screen: keys typed ahead while the field redraws all count.
TEST(EditFieldSettings, KeysTypedAheadAreKept) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("settings-field-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    // Has to follow the change of directory, so that the program folder is worked out anew from
    // there.
    platform::ResetProgramFolder();
    ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
    platform::InitClock();
    // Only a scripted ENTER follows: should typed-ahead keys be dropped, it ends the field.
    {
        // The inner block closes the stream, so the line is on disk before InitScript reads the
        // file.
        std::ofstream script(dir / "script.txt");
        script << "key ENTER\n";
    }
    ::setenv("QUAM_SCRIPT", (dir / "script.txt").c_str(), 1);
    platform::InitScript();

    settings::SettingsState st;
    st.ctx.MainFont = st.ctx.ClockSecondsFont = platform::BuiltinFont(16);
    // The font must be selected before its cell size is asked for, as the screen and the state's
    // CellW and CellH are both taken from it.
    platform::SelectFont(st.ctx.MainFont);
    platform::InitScreen(platform::FontCellWidth(), platform::FontCellHeight());
    st.ctx.CellW = platform::FontCellWidth();
    st.ctx.CellH = platform::FontCellHeight();

    // All six keys are queued before the field opens, and the last one is the ENTER that should
    // end it.
    for (const char* k : {"d", "a", "t", "a", "\\", "\r"}) platform::PushKey(k);
    platform::Locate(18, 8);
    // Starts at a value other than the expected 0, so the check below proves that the field set
    // it.
    int code = 4;
    std::string text;
    settings::EditFieldSettings(st, 60, code, 0, text, 14, 0, settings::SettingsField::DataFolder);
    // The first letter is raised to a capital, and the trailing backslash is still there: dropping
    // it belongs to the dialog's storing, not to the field.
    EXPECT_EQ(text, "Data\\");
    EXPECT_EQ(code, 0);

    ::unsetenv("QUAM_SCRIPT");
    // Run again with the variable gone, so that later tests in this process don't read this
    // script. The checks above are EXPECTs, which don't return, so this clean-up is reached even
    // when one fails.
    platform::InitScript();
    fs::current_path(old);
    platform::ResetProgramFolder();
}

}  // namespace
