// The soapbox editor's model: keys in, text, cursor and line count out, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soapbox/editor_model.h"

using namespace soapbox;
using Lines = std::vector<std::string>;

namespace {

// An extended key reaches the model as two characters, a zero and then the key's scan code. The
// zero is built with a count because a string made from a plain literal would stop at it and come
// out empty.
const std::string kLeft = std::string(1, '\0') + char(75);
const std::string kRight = std::string(1, '\0') + char(77);
const std::string kUp = std::string(1, '\0') + char(72);
const std::string kDown = std::string(1, '\0') + char(80);
const std::string kEnd = std::string(1, '\0') + char(79);
const std::string kPgUp = std::string(1, '\0') + char(73);
const std::string kPgDn = std::string(1, '\0') + char(81);
const std::string kDel = std::string(1, '\0') + char(83);
const std::string kIns = std::string(1, '\0') + char(82);
const std::string kWordLeft = std::string(1, '\0') + char(115);
const std::string kWordRight = std::string(1, '\0') + char(116);
const std::string kBackTab = std::string(1, '\0') + char(15);
// The second character of this key is 32, the code of a blank. The model has to look at the zero
// before it, or Alt+D would type a blank into the text.
const std::string kAltD = std::string(1, '\0') + char(32);
const std::string kF2 = std::string(1, '\0') + char(60);
const std::string kF3 = std::string(1, '\0') + char(61);
const std::string kF4 = std::string(1, '\0') + char(62);
const std::string kF5 = std::string(1, '\0') + char(63);
// These keys arrive as one control character without a leading zero, so only their code, below 32,
// sets them apart from typed text.
const std::string kBksp(1, '\b');
const std::string kEnter(1, '\r');
const std::string kCtrlX(1, '\x18');
const std::string kCtrlY(1, '\x19');

// A loaded text with the cursor on a line and column, as the editing screen enters it.
EditorState Text(const Lines& lines, int line = 1, int column = 1, int top = 1) {
    EditorState s;
    for (size_t i = 0; i < lines.size(); ++i) s.Lines[i + 1] = lines[i];
    s.TopLine = top;
    s.CursorRow = line - top + 1;
    s.CursorColumn = column;
    // This call sets LineCount from the text, but it also pulls a cursor that stands too far down
    // back to row 1. The row is therefore set again after it, for the tests that start below the
    // text.
    FindLastTextLine(s);
    s.CursorRow = line - top + 1;  // as loaded, not pulled back
    Repaints r;
    EnterKeyLoop(s, r);
    return s;
}

// Every key gets a fresh repaint list that is then thrown away, as is the key's result. Tests that
// look at repaints or at the action call TryKey themselves.
void Press(EditorState& s, const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
        Repaints r;
        TryKey(s, k, r);
    }
}

void Type(EditorState& s, const std::string& text) {
    // Each character goes in as a key of its own, so a long text wraps on the way just as it does
    // under a typist's hands.
    for (char c : text) Press(s, {std::string(1, c)});
}

// Some keys store a line filled with blanks up to 64 characters, others leave it short. Cutting
// the blanks off the end lets one expected text serve for both, and a line of blanks alone becomes
// "".
std::string Trimmed(const std::string& s) {
    size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? "" : s.substr(0, e + 1);
}

// Both ends are included and count from 1, so (s, 1, 3) gives three lines.
Lines TextOf(const EditorState& s, int from, int to) {
    Lines out;
    for (int n = from; n <= to; ++n) out.push_back(Trimmed(s.Line(n)));
    return out;
}

std::string Word(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// The keys are pressed before the typed text. The insert mode comes last because it has a default:
// a case that names no mode runs in insert mode, and a closing 0 selects overwriting.
struct Case {
    const char* name;
    Lines text;
    int line, column;
    std::vector<std::string> keys;
    std::string typed;     // typed after the keys
    Lines expected;        // lines 1.. (trailing blanks ignored)
    int endLine, endColumn;
    int insertMode = 1;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EditorState s = Text(c.text, c.line, c.column);
        s.InsertMode = c.insertMode;
        Press(s, c.keys);
        Type(s, c.typed);
        // Only as many lines are compared as the case lists. A case that must show a line has been
        // emptied therefore ends with "", since a line left off the list is not looked at.
        EXPECT_EQ(TextOf(s, 1, static_cast<int>(c.expected.size())), c.expected) << c.name;
        EXPECT_EQ(s.CurrentLine, c.endLine) << c.name;
        EXPECT_EQ(s.CursorColumn, c.endColumn) << c.name;
    }
}

}  // namespace

// Del and Backspace can reach past the text of one line. Three times Right from column 3 of "abc"
// gives column 6 and pads the line to five characters, so Del then puts "def" behind two blanks.
// Backspace at the start of "two words" leaves the cursor in column 12: ten characters of "first
// line", one blank, then the joined text.
TEST(SoapboxEditingKeys, TableOfEdits) {
    // Sixty characters leave too little room for a join: with a blank and the word "two" the line
    // would have 64, one more than the 63 it may keep.
    const std::string line60 = Word('x', 60);
    // F3 and F4 reckon with a width of 63: "abc" gets (63 - 3) / 2 = 30 blanks when centred and 63
    // - 3 = 60 when moved to the right. In the case of character 31 the expected text is written
    // as two literals, because a b straight after \x01 would be read as another hex digit.
    RunCases({
        {"insert a letter", {"xyz"}, 1, 3, {}, "a", {"xyaz"}, 1, 4},
        {"overwrite a letter", {"xyz"}, 1, 3, {}, "a", {"xya"}, 1, 4, 0},
        {"character 127 and codes above are typed", {"ab"}, 1, 3, {}, "\x7f\x82", {"ab\x7f\x82"}, 1, 5},
        {"character 31 inserts code 1", {"ab"}, 1, 2, {std::string(1, '\x1f')}, "", {"a\x01" "b"}, 1, 3},
        {"Alt+D inserts nothing", {"ab"}, 1, 2, {kAltD}, "", {"ab"}, 1, 2},
        {"Enter splits in insert mode", {"abcdef", "z"}, 1, 4, {kEnter}, "", {"abc", "def", "z"}, 2, 1},
        {"Enter moves on in overwrite mode", {"abcdef", "z"}, 1, 4, {kEnter}, "", {"abcdef", "z"}, 2, 1, 0},
        {"Backspace deletes left", {"abcd"}, 1, 3, {kBksp}, "", {"acd"}, 1, 2},
        {"Backspace joins the first word behind the line above",
         {"first line", "two words"}, 2, 1, {kBksp}, "", {"first line two words", ""}, 1, 12},
        {"Backspace does not join a word that would not fit",
         {line60, "two words"}, 2, 1, {kBksp}, "", {line60, "two words"}, 2, 1},
        {"Backspace below one character joins without a blank", {"a", "bc"}, 2, 1, {kBksp}, "", {"abc", ""}, 1, 2},
        {"Backspace below an empty line moves the line up", {"", "bc", "d"}, 2, 1, {kBksp}, "", {"bc", "d"}, 1, 1},
        {"Del deletes under the cursor", {"abcd"}, 1, 2, {kDel}, "", {"acd"}, 1, 2},
        {"Del after a padded move joins the next line at the cursor",
         {"abc", "def"}, 1, 3, {kRight, kRight, kRight, kDel}, "", {"abc  def", ""}, 1, 6},
        {"Ctrl+X removes the cursor line", {"a", "bb", "cc", "d"}, 2, 2, {kCtrlX}, "", {"a", "cc", "d", ""}, 2, 2},
        {"Ctrl+Y cuts from the cursor", {"abcdefgh"}, 1, 5, {kCtrlY}, "", {"abcd"}, 1, 5},
        {"F5 cuts like Ctrl+Y", {"abcdefgh"}, 1, 2, {kF5}, "", {"a"}, 1, 2},
        {"F3 centres", {"abc"}, 1, 1, {kF3}, "", {Word(' ', 30) + "abc"}, 1, 1},
        {"F3 on an empty line does nothing", {"", "x"}, 1, 1, {kF3}, "", {"", "x"}, 1, 1},
        {"F4 ends the text in column 63", {"abc"}, 1, 2, {kF4}, "", {Word(' ', 60) + "abc"}, 1, 2},
        {"F2 closes the gap at the cursor", {"ab   c"}, 1, 3, {kF2}, "", {"abc"}, 1, 3},
        {"F2 at the end of the text changes nothing", {"ab"}, 1, 3, {kRight, kF2}, "", {"ab"}, 1, 4},
    });
}

TEST(SoapboxEditingKeys, BlankPastColumn64StartsTheNextLine) {
    EditorState s = Text({Word('a', 63), "next"}, 1, 64);
    Type(s, " ");
    EXPECT_EQ(TextOf(s, 1, 2), (Lines{Word('a', 63), "next"}));
    EXPECT_EQ(s.CurrentLine, 2);
    EXPECT_EQ(s.CursorColumn, 1);
    Type(s, "x");
    EXPECT_EQ(s.Line(2), "xnext");
}

TEST(SoapboxEditingKeys, LineCountFollowsTheCursorDown) {
    Lines ten(10, "t");
    EditorState s = Text(ten, 10, 1);
    for (int i = 0; i < 20; ++i) Press(s, {kDown});
    EXPECT_EQ(s.CurrentLine, 30);
    EXPECT_EQ(s.LineCount, 31);
    EXPECT_EQ(s.TopLine, 12);
    EXPECT_EQ(s.CursorRow, 19);
}

TEST(SoapboxEditingKeys, InsKeyTogglesTheModeAndItsLabel) {
    EditorState s = Text({"ab"});
    Repaints r;
    TryKey(s, kIns, r);
    EXPECT_EQ(s.InsertMode, 0);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].kind, Repaint::Kind::ModeLabel);
    EXPECT_EQ(r[0].text, " ovr ");
    // Repaints are added to the end of the list, so without clearing it r[0] would still be the
    // label from the first press.
    r.clear();
    TryKey(s, kIns, r);
    EXPECT_EQ(r[0].text, " ins ");
}

// The extended codes are 59 for F1, 66 for F8 and 68 for F10, and character 16 is Ctrl+P. Esc
// shares its action with F10, and Tab shares one with F1.
TEST(SoapboxEditingKeys, KeysThatLeaveTheLoop) {
    struct {
        std::string key;
        KeyAction action;
    } cases[] = {
        {std::string(1, '\x1b'), KeyAction::SaveDialog},
        {std::string(1, '\0') + char(68), KeyAction::SaveDialog},
        {std::string(1, '\0') + char(59), KeyAction::Help},
        {std::string(1, '\t'), KeyAction::Help},
        {std::string(1, '\0') + char(66), KeyAction::LeaveWithoutSaving},
        {std::string(1, '\x10'), KeyAction::SaveAndPrint},
    };
    for (const auto& c : cases) {
        EditorState s = Text({"abc"}, 1, 2);
        Repaints r;
        EXPECT_EQ(TryKey(s, c.key, r).action, c.action);
        if (c.action == KeyAction::SaveDialog) {
            // Before the save dialog the cursor line must be in its stored form of 64 characters,
            // so the comparison is with Shown and not with the plain text.
            EXPECT_EQ(s.Line(1), Shown("abc"));
        }
    }
}

// Going left and going right over words stop at different places. In "one two three" Ctrl+Left
// from column 14 stops at the blanks in columns 8 and 4 and then at 1, while Ctrl+Right stops at
// the first letter of a word, column 5. Shift+Tab goes from 12 to 10, 5 and 1. Left into column 64
// doesn't pad the line above, unlike Right past the text, so a letter typed there lands directly
// behind "abc".
TEST(SoapboxCursorKeys, TableOfMoves) {
    const Lines ten(10, "line");
    RunCases({
        {"Left from column 1 goes to column 64 of the line above", {"abc", "def", "g"}, 2, 1, {kLeft}, "", {"abc"}, 1, 64},
        {"a letter there is appended to the line as stored", {"abc", "def", "g"}, 2, 1, {kLeft}, "x", {"abcx", "def"}, 1, 65},
        {"Left on line 1 column 1 does nothing", {"abc"}, 1, 1, {kLeft}, "", {"abc"}, 1, 1},
        {"Right after column 63 goes to the next line", ten, 3, 63, {kRight}, "", ten, 4, 1},
        // The last line is the one after the text (LineCount - 1).
        {"Right on the last line stays in column 63", {"abc"}, 2, 63, {kRight}, "", {"abc", ""}, 2, 63},
        {"Right past the text pads with blanks", {"ab"}, 1, 2, {kRight, kRight, kRight}, "x", {"ab  x"}, 1, 6},
        {"Ctrl+Right to the next word", {"one two three"}, 1, 1, {kWordRight}, "", {"one two three"}, 1, 5},
        {"Ctrl+Right from the last word ends after the text", {"one two three"}, 1, 9, {kWordRight}, "", {"one two three"}, 1, 14},
        {"Ctrl+Left to the blank after the word before", {"one two three"}, 1, 1, {kEnd, kWordLeft}, "", {"one two three"}, 1, 8},
        {"Ctrl+Left twice", {"one two three"}, 1, 1, {kEnd, kWordLeft, kWordLeft}, "", {"one two three"}, 1, 4},
        {"Ctrl+Left three times", {"one two three"}, 1, 1, {kEnd, kWordLeft, kWordLeft, kWordLeft}, "", {"one two three"}, 1, 1},
        {"Ctrl+Left with only blanks before goes to the end of the line above", {"ab  ", "cd"}, 2, 1, {kWordLeft}, "", {"ab", "cd"}, 1, 3},
        {"Shift+Tab from 12", {"x"}, 1, 12, {kBackTab}, "", {"x"}, 1, 10},
        {"Shift+Tab twice", {"x"}, 1, 12, {kBackTab, kBackTab}, "", {"x"}, 1, 5},
        {"Shift+Tab three times", {"x"}, 1, 12, {kBackTab, kBackTab, kBackTab}, "", {"x"}, 1, 1},
        {"Shift+Tab from 3", {"x"}, 1, 3, {kBackTab}, "", {"x"}, 1, 1},
        {"Up from line 1 does nothing", {"ab"}, 1, 2, {kUp}, "", {"ab"}, 1, 2},
    });
}

TEST(SoapboxCursorKeys, UpStoresTheLine64WideDownAsItIs) {
    EditorState s = Text({"a", "b", "c"}, 2, 1);
    Press(s, {kUp});
    // The line is read directly and not through TextOf, which would trim away the very blanks this
    // test is about.
    EXPECT_EQ(s.Line(2), Shown("b"));
    EXPECT_EQ(s.CurrentLine, 1);
    Press(s, {kDown});
    EXPECT_EQ(s.Line(1), "a");
}

TEST(SoapboxCursorKeys, UpAndDownRepaintTheRowTheyLeave) {
    EditorState s = Text({"a", "b", "c"}, 2, 1);
    Repaints r;
    TryKey(s, kDown, r);
    ASSERT_FALSE(r.empty());
    // The order matters: the row that loses the cursor is redrawn first without its highlight, and
    // the status line comes last, after the cursor has its new place.
    EXPECT_EQ(r.front().kind, Repaint::Kind::PlainRow);
    EXPECT_EQ(r.front().row, 2);
    EXPECT_EQ(r.back().kind, Repaint::Kind::Status);
    bool highlighted = false;
    // The last repaint of the cursor line decides the outcome, because a later one would be drawn
    // over an earlier one. It has to be window row 3 with the text at its full width.
    for (const Repaint& p : r)
        if (p.kind == Repaint::Kind::CursorLine) highlighted = p.row == 3 && p.text == Shown("c");
    EXPECT_TRUE(highlighted);
}

TEST(SoapboxCursorKeys, PageKeys) {
    Lines hundred(100, "t");
    EditorState s = Text(hundred, 1, 1);
    ASSERT_EQ(s.LineCount, 102);
    Press(s, {kPgDn});
    EXPECT_EQ(s.CursorRow, 19);
    EXPECT_EQ(s.CurrentLine, 19);
    Press(s, {kPgDn});
    EXPECT_EQ(s.TopLine, 22);
    EXPECT_EQ(s.CurrentLine, 40);
    for (int i = 0; i < 6; ++i) Press(s, {kPgDn});
    EXPECT_EQ(s.TopLine, 81);

    // Page Up first moves the cursor to the window's first row, then pages.
    EditorState u = Text(hundred, 37, 1, 31);
    Press(u, {kPgUp});
    EXPECT_EQ(u.TopLine, 31);
    EXPECT_EQ(u.CursorRow, 1);
    Press(u, {kPgUp});
    EXPECT_EQ(u.TopLine, 10);
    Press(u, {kPgUp});
    EXPECT_EQ(u.TopLine, 1);

    EditorState five = Text(Lines(5, "t"), 1, 1);
    Press(five, {kPgDn});
    EXPECT_EQ(five.CurrentLine, 6);
}

TEST(SoapboxWordWrap, TableOfBreaks) {
    const std::string words = Word('a', 50) + " " + Word('b', 12);  // 63 characters
    RunCases({
        {"the 64th character moves the last word down", {words, "next"}, 1, 64, {}, "c",
         {Word('a', 50), Word('b', 12) + "c next"}, 2, 14},
        {"typing inside a full line moves only the last word", {words, "next"}, 1, 10, {}, "x",
         {Word('a', 9) + "x" + Word('a', 41), Word('b', 12) + " next"}, 1, 11},
        // Mended: a line without a blank keeps 63 characters and hands the rest on whole.
        {"a line without a blank passes its 64th character on", {Word('a', 63), "next"}, 1, 64, {}, "b",
         {Word('a', 63), "b next"}, 2, 2},
        {"a blank only in column 1 is no break", {" " + Word('a', 62), "n"}, 1, 64, {}, "b",
         {" " + Word('a', 62), "b n"}, 2, 2},
        {"a 70-character word ends as 63 and 7", {}, 1, 1, {}, Word('w', 70),
         {Word('w', 63), Word('w', 7)}, 2, 8},
    });
}

TEST(SoapboxWordWrap, FollowingLinesReflow) {
    const std::string full = Word('a', 50) + " " + Word('b', 12);
    // The pushed word makes line 2 longer than 64: broken at its last blank in columns 5..64.
    EditorState s = Text({full, Word('c', 40) + " " + Word('d', 20), "e"}, 1, 64);
    Type(s, "x");
    EXPECT_EQ(TextOf(s, 1, 3), (Lines{Word('a', 50), Word('b', 12) + "x " + Word('c', 40), Word('d', 20) + " e"}));

    // Without a blank in columns 5..64 the following line keeps 63 and passes column 64 on
    // (mended: nothing is dropped).
    EditorState t = Text({Word('a', 60) + " bb", Word('c', 63), "e"}, 1, 64);
    Type(t, "x");
    EXPECT_EQ(TextOf(t, 1, 3), (Lines{Word('a', 60), "bbx " + Word('c', 59), "cccc e"}));

    // A blank in column 5 is a normal break: the line keeps four characters.
    EditorState u = Text({Word('a', 59) + " bbb", Word('d', 63), ""}, 1, 64);
    Type(u, "x");
    EXPECT_EQ(TextOf(u, 2, 3), (Lines{"bbbx", Word('d', 63)}));
    EXPECT_EQ(u.CurrentLine, 2);
    EXPECT_EQ(u.CursorColumn, 5);

    // A following line of exactly 64 is left alone (the cursor stays on its line).
    EditorState v = Text({full, Word('c', 51), ""}, 1, 10);
    Type(v, "x");
    EXPECT_EQ(TextOf(v, 2, 3), (Lines{Word('b', 12) + " " + Word('c', 51), ""}));
}

TEST(SoapboxWordWrap, ReflowStopsAfter50Lines) {
    const std::string full = Word('a', 50) + " " + Word('b', 12);
    Lines text{full};
    for (int i = 0; i < 60; ++i) text.push_back(Word('c', 30) + " " + Word('d', 33));  // 64 each
    EditorState s = Text(text, 1, 64);
    Type(s, "x");
    // Every following line grows by the word pushed into it; the 51st is not broken any more.
    EXPECT_LE(Trimmed(s.Line(51)).size(), 64u);
    EXPECT_GT(Trimmed(s.Line(52)).size(), 64u);
    EXPECT_EQ(Trimmed(s.Line(53)).size(), 64u);
}

TEST(SoapboxWordWrap, LineCountGrowsOnlyWhenTheCursorStoodAtTheEnd) {
    const std::string full = Word('a', 50) + " " + Word('b', 12);
    EditorState atEnd = Text({full}, 1, 64);
    const int before = atEnd.LineCount;
    Type(atEnd, "x");
    EXPECT_EQ(atEnd.LineCount, before + 1);

    EditorState inside = Text({full}, 1, 10);
    Type(inside, "x");
    EXPECT_EQ(inside.LineCount, before);
}

TEST(SoapboxWordWrap, ScrollAndOpenLineAtTheirEdges) {
    EditorState s;
    Repaints r;
    s.CursorRow = 0;
    s.TopLine = 1;
    ScrollCursorIntoView(s, r);
    EXPECT_EQ(s.TopLine, 1);
    EXPECT_EQ(s.CursorRow, 1);
    s.CursorRow = 20;
    s.TopLine = 500;
    ScrollCursorIntoView(s, r);
    EXPECT_EQ(s.TopLine, 500);
    EXPECT_EQ(s.CursorRow, 19);
    EXPECT_EQ(r.size(), 2u);  // redrawn both times

    EditorState o;
    o.Lines[3] = "keep";
    o.CursorRow = 5;
    o.LineCount = 3;
    OpenLineBelowCursor(o, r);
    EXPECT_EQ(o.LineCount, 4);
    EXPECT_EQ(o.Line(3), "keep");
    EXPECT_EQ(o.Line(4), "");
}

TEST(SoapboxText, FindLastTextLine) {
    struct {
        Lines text;
        int top, row;
        int lineCount, endTop, endRow;
    } cases[] = {
        {{}, 1, 3, 2, 1, 1},
        {Lines(30, "x"), 40, 5, 32, 27, 1},
        {{"x", "   "}, 1, 1, 3, 1, 1},     // blanks only count as blank
        {{"x", " y"}, 1, 1, 4, 1, 1},      // a leading blank does not
    };
    for (const auto& c : cases) {
        EditorState s;
        for (size_t i = 0; i < c.text.size(); ++i) s.Lines[i + 1] = c.text[i];
        s.TopLine = c.top;
        s.CursorRow = c.row;
        FindLastTextLine(s);
        EXPECT_EQ(s.LineCount, c.lineCount);
        EXPECT_EQ(s.TopLine, c.endTop);
        EXPECT_EQ(s.CursorRow, c.endRow);
    }
}

TEST(SoapboxText, StatusLineNumberCountsPerPage) {
    const int lines[] = {1, 55, 60, 109, 110};
    const int shown[] = {1, 1, 6, 55, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StatusLineNumber(lines[i]), shown[i]) << lines[i];
    EditorState s = Text({"abcd"}, 1, 5);
    EXPECT_EQ(StatusText(s), " 1  5 ");
}

TEST(SoapboxText, PressInTheTextArea) {
    EditorState s = Text({"ab", "cd"}, 1, 1);
    Repaints r;
    // Row 10 of the screen is window row 7: line 7, below the text.
    ASSERT_TRUE(TryPressTextArea(s, 10, 20, r));
    EXPECT_EQ(s.CurrentLine, 7);
    EXPECT_EQ(s.CursorColumn, 13);
    EXPECT_EQ(s.LineCount, 8);
    // Right of a short line: the line is padded up to the cursor.
    ASSERT_TRUE(TryPressTextArea(s, 4, 12, r));
    Type(s, "x");
    EXPECT_EQ(s.Line(1), "ab  x");
}

// Text and cursor stay on lines 1..498, so the files never hold more than 500 lines.
TEST(SoapboxText, NothingGoesBelowLine498) {
    const Lines full(498, "text");
    const std::string last63 = Word('a', 63);
    struct {
        const char* name;
        std::vector<std::string> keys;
        std::string typed;
        std::string lastLine;
    } cases[] = {
        {"Down", {kDown}, "", "text"},
        {"Enter", {kEnter}, "", "text"},
        {"Enter in the middle of the text", {kPgUp, kPgUp, kEnter}, "", "text"},
        {"a 64th character", {}, "b", last63},
        {"a blank in column 64", {}, " ", last63},
        {"Right at the line end", {kRight}, "", last63},
    };
    for (const auto& c : cases) {
        Lines text = full;
        text.back() = c.lastLine;
        const int column = static_cast<int>(c.lastLine.size()) + 1;
        EditorState s = Text(text, 498, column, 480);
        const EditorState before = s;
        for (const std::string& k : c.keys) {
            Repaints r;
            TryKey(s, k, r);
        }
        for (char ch : c.typed) {
            Repaints r;
            const KeyResult k = TryKey(s, std::string(1, ch), r);
            // A refused character must leave no trace, so the result says so and nothing is
            // redrawn. For the keys in the table only the text and the cursor's limits are
            // checked, since Page Up does move the cursor.
            EXPECT_TRUE(k.refused) << c.name;
            EXPECT_TRUE(r.empty()) << c.name;
        }
        EXPECT_EQ(s.Lines, before.Lines) << c.name;
        EXPECT_EQ(s.CurrentLine <= 498, true) << c.name;
        EXPECT_LE(s.LineCount, 500) << c.name;
    }
    // Still editable inside the limit; the count stays at 500 at most.
    EditorState s = Text(full, 498, 5, 480);
    Type(s, "!");
    EXPECT_EQ(s.Line(498), "text!");
    FindLastTextLine(s);
    EXPECT_EQ(s.LineCount, 500);
}
