// The soapbox editor's state: the text of at most 500 lines, the cursor inside a window of 19
// rows, the split of the cursor line around the cursor that every key works on, and the contest
// whose soapbox it is. One value lives for the whole run.
//
// Lines are numbered from 1. Reading a line past the buffer gives an empty text, so no key can
// read outside it; the editor itself keeps text and cursor on lines 1 to 498 (editor_model.h).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace soapbox {

inline constexpr int kMaxLines = 500;      // lines the files hold
inline constexpr int kLastTextLine = 498;  // text and cursor stay on lines 1..498
inline constexpr int kLineWidth = 64;      // columns shown of a line
inline constexpr int kWindowRows = 19;     // text rows of the editing screen
inline constexpr int kTabWidth = 5;
inline constexpr int kPageMargin = 4;
inline constexpr int kPageLines = 58 - kPageMargin;

struct EditorState {
    // Index 0 is never used. The vector may grow past 501 while a key is tried on a copy.
    std::vector<std::string> Lines = std::vector<std::string>(kMaxLines + 1);

    int CursorRow = 1;     // 1..19 in the window
    int CursorColumn = 1;  // from 1
    int TopLine = 1;       // the line on the window's first row
    int CurrentLine = 1;   // TopLine + CursorRow - 1
    int LineCount = 1;     // lines in use; at least one more than the cursor line after a key
    int InsertMode = 1;    // 1 insert, 0 overwrite; kept for the whole run

    std::string CursorLineText;    // TextBeforeCursor + TextFromCursor without trailing blanks
    std::string TextBeforeCursor;  // where a typed character is appended
    std::string TextFromCursor;
    std::string CursorLineShown;   // the cursor line padded or cut to 64 columns

    // The contest in work: its call, its QSO file name (the soapbox files are named after it)
    // and its title.
    std::string StationCall;
    std::string DataFileName;
    std::string ContestTitle;
    std::string CallsignLabel;  // " " + StationCall + " "
    std::string TodayText;

    // Total line access: a line outside the buffer reads as empty; writing one grows it.
    std::string Line(int n) const;
    std::string& LineRef(int n);
};

inline const std::array<std::string, 4> kMenuItems = {
    "        Naar werkscherm        ",
    "        Nieuw beginnen         ",
    "       Soapbox afdrukken       ",
    "     Terug naar hoofdmenu      ",
};

}  // namespace soapbox
