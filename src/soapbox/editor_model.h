// The soapbox editor without a screen: a key (or a press in the text area) goes in, the text,
// the cursor, TopLine and LineCount change, and the paints the screen owes come out in order.
//
// Every input is tried on a copy of the state. When it would put text or the cursor below line
// 498 it is refused: the state stays as it was and nothing is painted. So LineCount and the N of
// the files never pass 500, and no key reads or writes a line the files cannot hold.
//
// After a key the cursor line is stored, wrapped when it grew past 63 characters (the rest of a
// word-less line moves on whole: only a blank is ever dropped at a break), the window follows
// the cursor and LineCount stays one above the cursor line.
#pragma once

#include <string>
#include <vector>

#include "soapbox/editor_state.h"

namespace soapbox {

// One paint the screen owes, taken from the state at the moment it was asked for.
struct Repaint {
    enum class Kind {
        Text,        // the 19 text rows, plain (rows: 64 columns each)
        PlainRow,    // one window row without highlight (row, text)
        CursorLine,  // the cursor row highlighted (row, text)
        Status,      // line and column on the frame below the text (text)
        ModeLabel,   // " ins " or " ovr " (text)
        HelpLine,    // the editing screen's help line
    };
    Kind kind = Kind::Text;
    int row = 0;
    std::string text;
    std::vector<std::string> rows;
};
using Repaints = std::vector<Repaint>;

// What a key leaves to the program besides the edit.
enum class KeyAction {
    Edited,              // done (also a key that does nothing)
    SaveDialog,          // ESC, F10: the cursor line is stored 64 wide first
    Help,                // F1, TAB
    LeaveWithoutSaving,  // F8
    SaveAndPrint,        // Ctrl+P
};

struct KeyResult {
    KeyAction action = KeyAction::Edited;
    bool refused = false;  // it would have gone below line 498: nothing changed
};

// The editing screen's help line after every key.
inline constexpr const char* kEditorHelpLine =
        "[TAB]Info [F8]Terug zonder gegevensopslag [ESC]Gereed";

// A key string of the input wait (one byte, or a zero byte and a code).
KeyResult TryKey(EditorState& s, const std::string& key, Repaints& out);

// A press of the left button at a screen cell of the text area (rows 4..22, columns 8..71):
// the cursor goes there, a short line is padded up to it. False when refused.
bool TryPressTextArea(EditorState& s, int screenRow, int screenColumn, Repaints& out);

// Entering the key loop: the cursor line taken from the text, then the update.
void EnterKeyLoop(EditorState& s, Repaints& out);

// LineCount = last line holding more than blanks + 2; the cursor is pulled back inside it.
void FindLastTextLine(EditorState& s);
// The number of the last line holding more than blanks (0 for an empty text).
int LastTextLine(const EditorState& s);

// The routines the keys are made of, for the tables of their own cases.
void ScrollCursorIntoView(EditorState& s, Repaints& out);
void OpenLineBelowCursor(EditorState& s, Repaints& out);
void RemoveLineBelowCursor(EditorState& s, Repaints& out);
void AfterKeyUpdate(EditorState& s, Repaints& out);

// The line part of the status: lines 1..54 as themselves, then counted again per page.
int StatusLineNumber(int currentLine);
std::string StatusText(const EditorState& s);

// The line as the screen shows it: padded with blanks or cut to 64 columns.
std::string Shown(const std::string& line);

// The text rows of the window as RedrawText paints them.
std::vector<std::string> WindowRows(const EditorState& s);

}  // namespace soapbox
