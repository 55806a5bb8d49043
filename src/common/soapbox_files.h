// The soapbox text of a contest, always in the folder "Dataquam" (whatever the data folder is):
// `SoapboxStateFile` (".SXT": cursor row, cursor column, top line, N, then N lines), kept by the
// soapbox editor, and `SoapboxLinesFile` (".ZSB": N, then N lines), read by the output programs.
// N is the number of the last line holding more than blanks, plus 2. Numbers are number lines
// (" 5 "), text lines are written unchanged; lines end with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The editor keeps up to 500 lines; readers take no more.
inline constexpr int SoapboxMaxLines = 500;
// The editor's lines are 64 columns wide; a file beyond 1 KB a line (and the numbers before
// them) is damaged and is not read.
inline constexpr int64_t SoapboxFileMaxBytes = (SoapboxMaxLines + 4) * 1024;

// "Dataquam\" + the data file name without its last four characters (nothing of a name of
// four characters or fewer). The resulting file names must be safe in a path: RunError 64.
std::string SoapboxBaseName(std::string_view dataFileName);
std::string SoapboxStatePath(std::string_view dataFileName);  // base + ".SXT"
std::string SoapboxLinesPath(std::string_view dataFileName);  // base + ".ZSB"

// N for a text: the number of the last line holding more than blanks, plus 2.
int SoapboxLineCount(const std::vector<std::string>& text);

struct SoapboxState {
    int cursorRow = 1;
    int cursorColumn = 1;
    int topLine = 1;
    int lineCount = 0;               // N as read (above 500 read as 500)
    std::vector<std::string> lines;  // the lines read, at most lineCount
};

// Writes both files, the state file first, each replaced as a whole: `lines` are the N lines to
// write (N = lines.size()). A line holding CR or LF cannot be read back as one line: RunError 5.
void WriteSoapboxFiles(std::string_view dataFileName, int cursorRow, int cursorColumn, int topLine,
                       const std::vector<std::string>& lines);

// Reads a state file; fills `state` as it goes: 53 for a missing file, 62 after what was read
// when the file ends early.
void ReadSoapboxState(std::string_view path, SoapboxState& state);

// Reads a lines file as the output programs do: N by the field rules, then min(N, 500) lines,
// so everything the editor saved reaches the logs. A missing or empty file (or folder) gives
// N = 0 (no soapbox) and creates nothing; a file that ends early gives the lines read.
// The text proper is lines 1 .. N - 2 (the editor saves two blank lines after it).
struct SoapboxText {
    int lineCount = 0;  // N as read, at most SoapboxMaxLines
    std::vector<std::string> lines;
};
SoapboxText ReadSoapboxLines(std::string_view path);

}  // namespace common
