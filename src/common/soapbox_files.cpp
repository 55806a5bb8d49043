/*
 * Derives the two soapbox file names from a contest's data file name, writes both files from one
 * list of lines and reads each back. The state file puts three cursor and scroll numbers before
 * the count and the text; the lines file holds just the count and the text. Both readers cap the
 * count, but they differ when a file ends early: the state reader lets the error out, the lines
 * reader returns what it has.
 */
#include "common/soapbox_files.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr int IllegalFunctionCall = 5;

std::string Checked(std::string name) {
    if (!platform::IsSafePathName(name))
        throw platform::RunError(platform::err::BadFileName, "not a usable file name: " + name);
    return "Dataquam\\" + name;
}

// Cuts four characters whatever they are: PACC.DAT gives PACC, and a name of four characters or
// fewer gives an empty stem.
std::string StemOf(std::string_view dataFileName) {
    return std::string(dataFileName.substr(0, dataFileName.size() > 4 ? dataFileName.size() - 4 : 0));
}

std::string NumberLine(int n) { return platform::NumberText(n) + platform::LineEnd; }

}  // namespace

std::string SoapboxBaseName(std::string_view dataFileName) { return "Dataquam\\" + StemOf(dataFileName); }
std::string SoapboxStatePath(std::string_view dataFileName) { return Checked(StemOf(dataFileName) + ".SXT"); }
std::string SoapboxLinesPath(std::string_view dataFileName) { return Checked(StemOf(dataFileName) + ".ZSB"); }

int SoapboxLineCount(const std::vector<std::string>& text) {
    int last = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i].find_first_not_of(' ') != std::string::npos) last = static_cast<int>(i) + 1;
    return last + 2;
}

void WriteSoapboxFiles(std::string_view dataFileName, int cursorRow, int cursorColumn, int topLine,
                       const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& l : lines) {
        // Checked while the body is built, before the first write, so a refused line leaves both
        // files as they were.
        if (l.find_first_of("\r\n") != std::string::npos)
            throw platform::RunError(IllegalFunctionCall, "soapbox line holds a line break");
        body += l + platform::LineEnd;
    }
    int n = static_cast<int>(lines.size());
    platform::WriteSharedFile(SoapboxStatePath(dataFileName),
            NumberLine(cursorRow) + NumberLine(cursorColumn) + NumberLine(topLine) + NumberLine(n) + body);
    platform::WriteSharedFile(SoapboxLinesPath(dataFileName), NumberLine(n) + body);
}

void ReadSoapboxState(std::string_view path, SoapboxState& state) {
    platform::TextReader in(platform::ReadWholeFile(path, SoapboxFileMaxBytes));
    // Cleared only once the file has been loaded, so a missing file leaves the caller's state
    // untouched.
    state.lines.clear();
    state.cursorRow = platform::CInt(in.ReadNumber());
    state.cursorColumn = platform::CInt(in.ReadNumber());
    state.topLine = platform::CInt(in.ReadNumber());
    state.lineCount = std::min<int>(platform::CInt(in.ReadNumber()), SoapboxMaxLines);
    for (int i = 0; i < state.lineCount; ++i) state.lines.push_back(in.ReadLine());
}

SoapboxText ReadSoapboxLines(std::string_view path) {
    SoapboxText t;
    if (!platform::FileExists(path)) return t;
    platform::TextReader in(platform::ReadWholeFile(path, SoapboxFileMaxBytes));
    try {
        // A damaged count (1e10, -7) is cut to what the readers take.
        t.lineCount = static_cast<int>(platform::ClampedWhole(platform::Val(in.ReadField()), 0, SoapboxMaxLines,
                                                              platform::Rounding::TowardZero));
        for (int i = 0; i < t.lineCount; ++i) t.lines.push_back(in.ReadLine());
    } catch (const platform::RunError& e) {
        // An early end keeps the count already read: a file announcing 12 lines but holding 9
        // returns lineCount 12 with 9 entries, so loop over lines.size().
        if (e.number() != platform::err::InputPastEnd) throw;
    }
    return t;
}

}  // namespace common
