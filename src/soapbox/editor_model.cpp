/*
 * Turns key strings and presses in the text area into changes of text, cursor and window, and
 * queues the paints instead of drawing. Most key routines do not edit the stored line: they set
 * TextBeforeCursor and TextFromCursor, the two halves of the cursor line, and AfterKeyUpdate
 * joins, stores and wraps them. Routines that change CursorRow rely on ScrollCursorIntoView or
 * AfterKeyUpdate to bring CurrentLine back to TopLine + CursorRow - 1. Attempt wraps every key and
 * press, and decides whether the result replaces the state.
 */
#include "soapbox/editor_model.h"

#include <algorithm>

#include "platform/numtext.h"

namespace soapbox {

// Line numbers are indexes into Lines, and a number outside it reads as an empty line. The result
// is a copy, so it stays valid when LineRef makes Lines grow.
std::string EditorState::Line(int n) const {
    if (n < 0 || n >= static_cast<int>(Lines.size())) return {};
    return Lines[static_cast<size_t>(n)];
}

// Writing past the end adds empty lines up to n. The reference holds only until Lines is resized
// again.
std::string& EditorState::LineRef(int n) {
    static std::string scratch;
    if (n < 0) {  // no key writes above line 1; keep such a write harmless
        scratch.clear();
        return scratch;
    }
    if (n >= static_cast<int>(Lines.size())) Lines.resize(static_cast<size_t>(n) + 1);
    return Lines[static_cast<size_t>(n)];
}

namespace {

// String steps by 1-based positions; a position past the end gives an empty text.
std::string Left(const std::string& s, int n) {
    if (n <= 0) return {};
    return s.substr(0, std::min<size_t>(static_cast<size_t>(n), s.size()));
}
std::string From(const std::string& s, int pos) {
    if (pos < 1) pos = 1;
    if (static_cast<size_t>(pos) > s.size()) return {};
    return s.substr(static_cast<size_t>(pos) - 1);
}
std::string Right(const std::string& s, int n) {
    if (n <= 0) return {};
    return s.size() <= static_cast<size_t>(n) ? s : s.substr(s.size() - static_cast<size_t>(n));
}
std::string TrimRight(const std::string& s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}
std::string TrimLeft(const std::string& s) {
    size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
}
// The character at a position; '\0' outside the text (never a blank).
char At(const std::string& s, int pos) {
    if (pos < 1 || static_cast<size_t>(pos) > s.size()) return '\0';
    return s[static_cast<size_t>(pos) - 1];
}
bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
int Len(const std::string& s) { return static_cast<int>(s.size()); }
std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// The cursor line split at the cursor column after padding the line with blanks.
void PaddedSplit(EditorState& s, const std::string& line, int padding) {
    const std::string padded = line + Blanks(padding);
    s.TextBeforeCursor = Left(padded, s.CursorColumn - 1);
    s.TextFromCursor = From(padded, s.CursorColumn);
}
// Here the front half can be shorter than CursorColumn - 1, when the line ends before the cursor.
void UnpaddedSplit(EditorState& s, const std::string& line) {
    s.TextBeforeCursor = Left(line, s.CursorColumn - 1);
    s.TextFromCursor = From(line, s.CursorColumn);
}

void Paint(Repaints& out, Repaint::Kind kind, int row = 0, std::string text = {}) {
    Repaint r;
    r.kind = kind;
    r.row = row;
    r.text = std::move(text);
    out.push_back(std::move(r));
}

void RedrawText(const EditorState& s, Repaints& out) {
    Repaint r;
    r.kind = Repaint::Kind::Text;
    r.rows = WindowRows(s);
    out.push_back(std::move(r));
}

// Takes the highlight off the row being left, so it has to run before CursorRow changes.
void PaintPlainCursorRow(const EditorState& s, Repaints& out) {
    Paint(out, Repaint::Kind::PlainRow, s.CursorRow, s.CursorLineShown);
}

// Breaks the cursor line when it is longer than 63 characters. True when it broke it: the
// update then starts over for the cursor line as the break left it.
//
// The break is at the last blank in columns 2..64, which is dropped. A line without one keeps
// its first 63 characters and hands the rest on whole, as a word would go.
bool WrapCurrentLine(EditorState& s, Repaints& out) {
    const std::string line = s.CursorLineText;
    if (Len(TrimRight(line)) <= 63) return false;

    int b = 1;
    for (int c = 64; c >= 2; --c)
        if (At(line, c) == ' ') {
            b = c;
            break;
        }
    // With the last blank at column 60, columns 1 to 59 stay, the text from 61 moves on, and a
    // cursor at column 65 lands on column 5 of the next line. Without a blank, 63 characters stay
    // and the same cursor lands on column 2.
    const int keep = b > 1 ? b - 1 : 63;   // characters that stay
    const int moveFrom = b > 1 ? b + 1 : 64;
    const int shift = b > 1 ? b : 63;      // columns a cursor right of the break moves left

    const std::string moved = TrimRight(From(line, moveFrom));
    const int cl = s.CurrentLine;
    s.LineRef(cl) = Left(line, keep);
    // The moved part goes in front of the next line's text, which may make that line too long in
    // turn.
    s.LineRef(cl + 1) = moved + " " + TrimRight(s.Line(cl + 1));
    // Only blanks from the cursor on means that it stands past the last character, so it is sure
    // to move down below.
    if (AllBlank(From(line, s.CursorColumn))) ++s.LineCount;

    // Following lines that grew past 64 pass their last word (or their rest) on, 50 at most.
    for (int j = 1; j <= 50; ++j) {
        const int n = cl + j;
        const std::string cur = s.Line(n);
        // The first line that fits ends the chain. A line of 70 characters with its last usable
        // blank at column 62 keeps 61 characters and passes 8 on.
        if (Len(TrimRight(cur)) <= 64) break;
        int k = 0;
        for (int c = 64; c >= 5; --c)
            if (At(cur, c) == ' ') {
                k = c;
                break;
            }
        const std::string head = TrimRight(Left(cur, k ? k - 1 : 63));
        const std::string tail = TrimRight(From(cur, k ? k + 1 : 64));
        s.LineRef(n) = head;
        s.LineRef(n + 1) = tail + " " + TrimRight(s.Line(n + 1));
    }
    RedrawText(s, out);

    // A cursor in the moved part follows it down, perhaps below the window; AfterKeyUpdate scrolls
    // once its loop is done. Otherwise the cursor stays in the shortened line, which is split
    // anew.
    if (s.CursorColumn > shift) {
        ++s.CursorRow;
        ++s.CurrentLine;
        s.CursorColumn -= shift;
        s.TextBeforeCursor = Left(moved, s.CursorColumn - 1);
        s.TextFromCursor = From(s.Line(s.CurrentLine), s.CursorColumn);
    } else {
        UnpaddedSplit(s, s.Line(s.CurrentLine));
    }
    return true;
}

// The cursor goes to column 1 of the next line (Right, Ctrl+Right at a line end).
void ToNextLineStart(EditorState& s, Repaints& out) {
    ++s.CursorRow;
    ScrollCursorIntoView(s, out);
    RedrawText(s, out);
    s.TextBeforeCursor.clear();
    s.TextFromCursor = TrimRight(s.Line(s.CurrentLine));
    s.CursorColumn = 1;
}

bool OnLastLine(const EditorState& s) { return s.CurrentLine > s.LineCount - 2; }

// --- The keys -----------------------------------------------------------------------------
// Each returns false for "no update": nothing is stored or painted.

bool Type(EditorState& s, char typed, Repaints& out) {
    ++s.CursorColumn;
    // The place follows the length of the front half. With "ab" before the cursor in "abcd",
    // typing x gives "abxcd" when inserting and "abxd" when overwriting, where the character at p
    // is skipped.
    const int p = Len(s.TextBeforeCursor) + 1;
    s.TextFromCursor = From(s.CursorLineText, s.InsertMode ? p : p + 1);
    s.TextBeforeCursor += typed;
    if (s.CursorColumn > 64 && typed == ' ') {
        // A blank past the line's end starts the next line; it is not stored.
        ToNextLineStart(s, out);
    }
    return true;
}

bool Left_(EditorState& s, Repaints& out) {
    if (s.CursorColumn == 1 && AllBlank(s.TextBeforeCursor)) {
        if (s.CurrentLine < 2) return false;
        --s.CursorRow;
        // CursorRow may become 0 here; the scroll brings it back to 1 and moves the window up.
        ScrollCursorIntoView(s, out);
        RedrawText(s, out);
        s.TextFromCursor.clear();
        s.TextBeforeCursor = s.Line(s.CurrentLine);
        s.CursorColumn = 64;
        return true;
    }
    s.CursorColumn = std::max(1, s.CursorColumn - 1);
    s.TextBeforeCursor = Left(s.TextBeforeCursor, s.CursorColumn - 1);
    s.TextFromCursor = From(s.CursorLineText, s.CursorColumn);
    return true;
}

bool Right_(EditorState& s, Repaints& out) {
    ++s.CursorColumn;
    if (s.CursorColumn > 63) {
        if (OnLastLine(s)) {
            // The state is kept even when no update follows, so the column raised above has to be
            // put right before leaving.
            s.CursorColumn = 63;
            return false;
        }
        ToNextLineStart(s, out);
        return true;
    }
    PaddedSplit(s, s.CursorLineText, 64);
    return true;
}

bool Up(EditorState& s, Repaints& out) {
    if (s.CurrentLine == 1) return false;
    s.LineRef(s.CurrentLine) = Shown(s.CursorLineText);
    PaintPlainCursorRow(s, out);
    --s.CursorRow;
    ScrollCursorIntoView(s, out);
    // The padding keeps the cursor column when the line reached is shorter.
    PaddedSplit(s, s.Line(s.CurrentLine), 67);
    return true;
}

// There is no stop at the end of the text: AfterKeyUpdate raises LineCount as the cursor goes
// down, and WithinLines sets the limit.
bool Down(EditorState& s, Repaints& out) {
    s.LineRef(s.CurrentLine) = s.CursorLineText;
    PaintPlainCursorRow(s, out);
    ++s.CursorRow;
    ScrollCursorIntoView(s, out);
    PaddedSplit(s, s.Line(s.CurrentLine), 67);
    return true;
}

bool Home(EditorState& s) {
    s.TextBeforeCursor.clear();
    s.TextFromCursor = s.CursorLineText;
    s.CursorColumn = 1;
    return true;
}

bool End(EditorState& s) {
    s.TextBeforeCursor = TrimRight(s.CursorLineText);
    s.TextFromCursor = From(s.CursorLineText, Len(s.TextBeforeCursor) + 1);
    s.CursorColumn = Len(s.TextBeforeCursor) + 1;
    return true;
}

// Looks for a blank that follows a letter and stops on it. In "one two three" a cursor at column 9
// goes to 8, then to 4, then to 1. With only blanks before it, the cursor goes to the end of the
// line above.
bool WordLeft(EditorState& s, Repaints& out) {
    const std::string& before = s.TextBeforeCursor;
    int j = Len(before) < 2 ? Len(before) : 1;
    for (int c = Len(before); c >= 2; --c)
        if (At(before, c) == ' ' && At(before, c - 1) != ' ') {
            j = c;
            break;
        }
    if (AllBlank(before)) {
        if (s.CurrentLine < 2) return false;
        --s.CursorRow;
        ScrollCursorIntoView(s, out);
        RedrawText(s, out);
        s.TextFromCursor.clear();
        s.TextBeforeCursor = TrimRight(s.Line(s.CurrentLine));
        s.CursorColumn = Len(s.TextBeforeCursor) + 1;
        return true;
    }
    if (j < 2) j = 1;
    s.CursorColumn = j;
    UnpaddedSplit(s, s.CursorLineText);
    return true;
}

// Stops on the first character after a gap: in "one two" column 1 leads to 5. When no further word
// follows, the cursor goes just past the text, and from there to the next line.
bool WordRight(EditorState& s, Repaints& out) {
    ++s.CursorColumn;
    const std::string& text = s.CursorLineText;
    int j = s.CursorColumn > 63 ? s.CursorColumn : 64;
    for (int c = s.CursorColumn; c <= 63; ++c)
        if (At(text, c) == ' ' && At(text, c + 1) != ' ') {
            j = c;
            break;
        }
    const int textEnd = Len(TrimRight(text));
    if (s.CursorColumn > textEnd) {
        if (OnLastLine(s)) return false;
        ToNextLineStart(s, out);
        return true;
    }
    if (j > 63) j = textEnd;
    const std::string& line = s.Line(s.CurrentLine);
    s.TextBeforeCursor = Left(line, j);
    s.TextFromCursor = From(line, j + 1);
    s.CursorColumn = j + 1;
    return true;
}

// Goes to the largest multiple of kTabWidth below the cursor column, or to column 1. For a width
// of 8, column 17 would lead to 16 and column 5 to 1.
bool BackTab(EditorState& s) {
    s.CursorColumn = ((s.CursorColumn - 1) / kTabWidth) * kTabWidth;
    if (s.CursorColumn < 1) s.CursorColumn = 1;
    UnpaddedSplit(s, s.Line(s.CurrentLine));
    return true;
}

void PageStep(EditorState& s, Repaints& out) {
    s.CurrentLine = s.TopLine + s.CursorRow - 1;
    RedrawText(s, out);
    UnpaddedSplit(s, s.Line(s.CurrentLine));
}

// The first press only brings the cursor to the top row; the window moves when it is already
// there, for example from TopLine 30 to 9.
bool PageUp(EditorState& s, Repaints& out) {
    if (s.CursorRow == 1) s.TopLine = std::max(1, s.TopLine - 21);
    s.CursorRow = 1;
    PageStep(s, out);
    return true;
}

bool PageDown(EditorState& s, Repaints& out) {
    FindLastTextLine(s);
    if (s.CursorRow == kWindowRows) {
        s.TopLine += 21;
        if (s.TopLine > s.LineCount - 21) s.TopLine = s.LineCount - 21;
        if (s.TopLine < 1) s.TopLine = 1;
    }
    s.CursorRow = kWindowRows;
    if (s.CursorRow + s.TopLine > s.LineCount - 1) s.CursorRow = s.LineCount - s.TopLine;
    PageStep(s, out);
    return true;
}

bool Backspace(EditorState& s, Repaints& out) {
    --s.CursorColumn;
    if (s.CursorColumn >= 1) {
        s.TextBeforeCursor = Left(s.TextBeforeCursor, Len(s.TextBeforeCursor) - 1);
        s.TextFromCursor = From(s.CursorLineText, s.CursorColumn + 1);
        return true;
    }
    // Column 1: join the cursor line to the line above when its first word fits there.
    s.CursorColumn = 1;
    if (s.CursorRow == 1) return false;
    const std::string& cursorLine = s.Line(s.CurrentLine);
    const size_t blank = cursorLine.find(' ');
    const int w = blank == std::string::npos ? 0 : static_cast<int>(blank) + 1;
    if (Len(TrimRight(s.Line(s.CurrentLine - 1))) + w > 63) return false;
    // RemoveLineBelowCursor counts from CursorRow, so the row is lowered first to make the old
    // cursor line the one removed. CurrentLine still has its old value, hence the - 1 below.
    --s.CursorRow;
    s.TextFromCursor = s.CursorLineText;
    s.TextBeforeCursor = TrimRight(s.Line(s.CurrentLine - 1));
    if (Len(s.TextBeforeCursor) >= 2 && Len(s.TextBeforeCursor) <= 62) s.TextBeforeCursor += ' ';
    s.CursorColumn = Len(s.TextBeforeCursor) + 1;
    RemoveLineBelowCursor(s, out);
    return true;
}

bool Delete(EditorState& s, Repaints& out) {
    s.TextFromCursor = From(s.CursorLineText, s.CursorColumn + 1);
    if (s.CursorColumn <= Len(TrimRight(s.Line(s.CurrentLine)))) return true;
    // At or after the end of the text: the next line joins at the cursor.
    s.TextFromCursor = TrimRight(s.Line(s.CurrentLine + 1));
    s.CursorColumn = Len(s.TextBeforeCursor) + 1;
    RemoveLineBelowCursor(s, out);
    return true;
}

// The next line's text becomes the two halves, and its old place is closed up. AfterKeyUpdate then
// stores the halves over the line being deleted.
bool DeleteLine(EditorState& s, Repaints& out) {
    const std::string next = s.Line(s.CurrentLine + 1);
    UnpaddedSplit(s, next);
    RemoveLineBelowCursor(s, out);
    return true;
}

// Drops the blanks from the cursor to the next word: in "ab    cd" with the cursor at column 3 the
// rear half becomes "cd", which leaves "abcd".
bool CloseGap(EditorState& s) {
    int j = s.CursorColumn;
    while (j <= 64 && At(s.CursorLineText, j) == ' ') ++j;
    if (j <= 63) s.TextFromCursor = From(s.Line(s.CurrentLine), j);
    return true;
}

bool Centre(EditorState& s) {
    const std::string& line = s.Line(s.CurrentLine);
    const int g = Len(TrimLeft(TrimRight(line)));
    if (g == 0) return false;
    // A text of 13 characters gets (63 - 13) / 2 = 25 blanks and starts at column 26. The split
    // below is needed because AfterKeyUpdate stores the halves, not this line.
    s.LineRef(s.CurrentLine) = Blanks((63 - g) / 2) + TrimLeft(line);
    UnpaddedSplit(s, s.Line(s.CurrentLine));
    return true;
}

bool AlignRight(EditorState& s) {
    // The cursor line is never longer than 63 here: the wrap has broken it.
    s.LineRef(s.CurrentLine) = Right(Blanks(63) + TrimRight(s.Line(s.CurrentLine)), 63);
    UnpaddedSplit(s, s.Line(s.CurrentLine));
    return true;
}

bool EnterInsert(EditorState& s, Repaints& out) {
    s.LineRef(s.CurrentLine) = Left(s.CursorLineText, s.CursorColumn - 1);
    s.TextFromCursor = TrimRight(From(s.CursorLineText, s.CursorColumn));
    s.TextBeforeCursor.clear();
    // Must run before CursorRow is raised, as it opens the line under that row. The opened line
    // still holds its old text until AfterKeyUpdate stores the halves there.
    OpenLineBelowCursor(s, out);
    ++s.CursorRow;
    s.CursorColumn = 1;
    return true;
}

bool EnterOverwrite(EditorState& s, Repaints& out) {
    s.LineRef(s.CurrentLine) = s.CursorLineText;
    ++s.CursorRow;
    ScrollCursorIntoView(s, out);
    s.TextFromCursor = s.Line(s.CurrentLine);
    RedrawText(s, out);
    s.TextBeforeCursor.clear();
    s.CursorColumn = 1;
    return true;
}

// One key without the line limit. Returns the action and whether the update follows.
KeyAction Dispatch(EditorState& s, const std::string& key, Repaints& out, bool& update) {
    update = false;
    if (key.empty()) return KeyAction::Edited;
    const int first = static_cast<unsigned char>(key[0]);
    const int ext = key.size() == 2 ? static_cast<unsigned char>(key[1]) : 0;
    const bool extended = first == 0;

    if (first > 31) {
        update = Type(s, key[0], out);
    } else if ((extended && ext == 68) || first == 27) {
        s.LineRef(s.CurrentLine) = Shown(s.CursorLineText);
        return KeyAction::SaveDialog;
    } else if (first == 31) {
        // The byte is inserted in either mode: nothing of the old line is skipped.
        s.TextFromCursor = From(s.CursorLineText, Len(s.TextBeforeCursor) + 1);
        s.TextBeforeCursor += '\x01';
        ++s.CursorColumn;
        update = true;
    } else if (ext == 15) {
        update = BackTab(s);
    } else if (first == 24) {
        update = DeleteLine(s, out);
    } else if (ext == 75) {
        update = Left_(s, out);
    } else if (ext == 77) {
        update = Right_(s, out);
    } else if (ext == 115) {
        update = WordLeft(s, out);
    } else if (ext == 116) {
        update = WordRight(s, out);
    } else if (ext == 82) {
        s.InsertMode = 1 - s.InsertMode;
        Paint(out, Repaint::Kind::ModeLabel, 0, s.InsertMode ? " ins " : " ovr ");
        update = true;
    } else if (ext == 71) {
        update = Home(s);
    } else if (ext == 79) {
        update = End(s);
    } else if (key.size() == 1 && first == 8) {
        update = Backspace(s, out);
    } else if (ext == 83) {
        update = Delete(s, out);
    } else if (ext == 81) {
        update = PageDown(s, out);
    } else if (ext == 73) {
        update = PageUp(s, out);
    } else if (ext == 72) {
        update = Up(s, out);
    } else if (ext == 80) {
        update = Down(s, out);
    } else if (first == 25 || ext == 63) {
        // AfterKeyUpdate trims this blank away, so everything from the cursor to the line end is
        // cleared.
        s.TextFromCursor = " ";
        update = true;
    } else if (ext == 59 || first == 9) {
        return KeyAction::Help;
    } else if (ext == 60) {
        update = CloseGap(s);
    } else if (ext == 61) {
        update = Centre(s);
    } else if (ext == 62) {
        update = AlignRight(s);
    } else if (ext == 66) {
        return KeyAction::LeaveWithoutSaving;
    } else if (first == 16) {
        return KeyAction::SaveAndPrint;
    } else if (ext > 15 && ext <= 50) {
        update = true;  // Alt with a letter: nothing is inserted
    } else if (key.size() == 1 && first == 13) {
        update = s.InsertMode ? EnterInsert(s, out) : EnterOverwrite(s, out);
    }
    return KeyAction::Edited;
}

// Whether a tried state keeps text and cursor where the files can hold them. Text that was
// already below line 498 (a file written elsewhere) may stay, but may not move further down.
bool WithinLines(const EditorState& before, const EditorState& after) {
    const int lastBefore = LastTextLine(before);
    const int lastAfter = LastTextLine(after);
    if (lastAfter > kMaxLines) return false;
    if (lastAfter > kLastTextLine && lastAfter > lastBefore) return false;
    return after.TopLine + after.CursorRow - 1 <= kLastTextLine;
}

// Keeps an accepted state inside the buffer: only blank lines lie past line 500.
void Settle(EditorState& s) {
    if (s.LineCount > kMaxLines) s.LineCount = kMaxLines;
    if (static_cast<int>(s.Lines.size()) > kMaxLines + 1) s.Lines.resize(kMaxLines + 1);
}

}  // namespace

std::string Shown(const std::string& line) { return Left(line + Blanks(kLineWidth), kLineWidth); }

std::vector<std::string> WindowRows(const EditorState& s) {
    std::vector<std::string> rows;
    rows.reserve(kWindowRows);
    for (int r = 1; r <= kWindowRows; ++r) rows.push_back(Shown(s.Line(s.TopLine + r - 1)));
    return rows;
}

int LastTextLine(const EditorState& s) {
    for (int n = static_cast<int>(s.Lines.size()) - 1; n >= 1; --n)
        if (!AllBlank(s.Lines[static_cast<size_t>(n)])) return n;
    return 0;
}

void FindLastTextLine(EditorState& s) {
    s.LineCount = LastTextLine(s) + 2;
    if (s.CursorRow + s.TopLine > s.LineCount) {
        s.CursorRow = s.LineCount - s.TopLine;
        if (s.CursorRow <= 0) s.CursorRow = 1;
    }
    if (s.TopLine > s.LineCount) {
        s.TopLine = s.LineCount - 5;
        if (s.TopLine <= 0) s.TopLine = 1;
    }
}

// Moves the window by one line at most, which suits callers that step CursorRow by one.
// CurrentLine is set in every case, so read the new line only after this call.
void ScrollCursorIntoView(EditorState& s, Repaints& out) {
    if (s.CursorRow <= 0) {
        if (s.TopLine > 1) --s.TopLine;
        RedrawText(s, out);
        s.CursorRow = 1;
    }
    if (s.CursorRow > kWindowRows) {
        if (s.TopLine < kMaxLines) ++s.TopLine;
        RedrawText(s, out);
        s.CursorRow = kWindowRows;
    }
    s.CurrentLine = s.TopLine + s.CursorRow - 1;
}

void OpenLineBelowCursor(EditorState& s, Repaints& out) {
    for (int m = s.LineCount; m >= s.TopLine + s.CursorRow; --m) s.LineRef(m + 1) = s.Line(m);
    ++s.LineCount;
    RedrawText(s, out);
}

void RemoveLineBelowCursor(EditorState& s, Repaints& out) {
    // Runs from the top down, the reverse of opening a line. The last place is then cleared so
    // that its text does not stay behind twice.
    for (int i = s.TopLine + s.CursorRow; i <= s.LineCount; ++i) s.LineRef(i) = s.Line(i + 1);
    s.LineRef(s.LineCount + 1).clear();
    --s.LineCount;
    RedrawText(s, out);
}

void AfterKeyUpdate(EditorState& s, Repaints& out) {
    for (;;) {
        Paint(out, Repaint::Kind::HelpLine);
        s.CurrentLine = s.TopLine + s.CursorRow - 1;
        // Without room for the cursor line nothing is stored, so a caller that jumps down has to
        // raise LineCount first.
        if (s.CurrentLine > s.LineCount) return;
        s.CursorLineText = s.TextBeforeCursor + TrimRight(s.TextFromCursor);
        s.LineRef(s.CurrentLine) = s.CursorLineText;
        s.CursorLineShown = Shown(s.Line(s.CurrentLine));
        // After a break the halves belong to the line the cursor is on now, which may be too long
        // itself, so store and test are repeated.
        if (!WrapCurrentLine(s, out)) break;
    }
    // Comes after the loop because a wrap may have moved the cursor below the window. The
    // highlight follows, as a Text paint would cover it.
    ScrollCursorIntoView(s, out);
    Paint(out, Repaint::Kind::CursorLine, s.CursorRow, s.CursorLineShown);
    if (s.LineCount < s.TopLine + s.CursorRow) s.LineCount = s.TopLine + s.CursorRow;
    Paint(out, Repaint::Kind::Status, 0, StatusText(s));
}

// Takes the halves from the stored text, so leftovers of an earlier edit cannot be written back.
// It works on the state itself, without the trial of Attempt.
void EnterKeyLoop(EditorState& s, Repaints& out) {
    s.CursorLineText = s.Line(s.TopLine + s.CursorRow - 1);
    UnpaddedSplit(s, s.CursorLineText);
    AfterKeyUpdate(s, out);
}

namespace {

// Runs an input on a copy of the state; the copy and its paints are taken only when text and
// cursor stay where the files can hold them.
template <class Input>
bool Attempt(EditorState& s, Repaints& out, Input&& input) {
    EditorState trial = s;
    Repaints paints;
    input(trial, paints);
    if (!WithinLines(s, trial)) return false;
    Settle(trial);
    s = std::move(trial);
    out.insert(out.end(), paints.begin(), paints.end());
    return true;
}

}  // namespace

KeyResult TryKey(EditorState& s, const std::string& key, Repaints& out) {
    KeyResult result;
    const bool taken = Attempt(s, out, [&](EditorState& t, Repaints& paints) {
        bool update = false;
        result.action = Dispatch(t, key, paints, update);
        if (update) AfterKeyUpdate(t, paints);
    });
    // Dispatch has already set the action for the trial, so it is replaced here: a refused key
    // must not start anything.
    if (!taken) result = KeyResult{KeyAction::Edited, true};
    return result;
}

bool TryPressTextArea(EditorState& s, int screenRow, int screenColumn, Repaints& out) {
    return Attempt(s, out, [&](EditorState& t, Repaints& paints) {
        t.CursorColumn = screenColumn - 7;
        t.LineRef(t.CurrentLine) = t.CursorLineText;
        PaintPlainCursorRow(t, paints);
        t.CursorRow = screenRow - 3;
        // A press well below the text would otherwise meet the LineCount test in AfterKeyUpdate
        // and store nothing.
        if (t.TopLine + t.CursorRow > t.LineCount) t.LineCount = t.TopLine + t.CursorRow;
        ScrollCursorIntoView(t, paints);
        PaddedSplit(t, t.Line(t.CurrentLine), 67);
        AfterKeyUpdate(t, paints);
    });
}

int StatusLineNumber(int currentLine) {
    return currentLine - (currentLine / (kPageLines + 1)) * kPageLines;
}

std::string StatusText(const EditorState& s) {
    return platform::NumberText(StatusLineNumber(s.CurrentLine)) +
           platform::NumberText(s.CursorColumn);
}

}  // namespace soapbox
