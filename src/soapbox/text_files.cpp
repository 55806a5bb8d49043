/*
 * Moves the editor's text and cursor between memory and the contest's soapbox files, which are
 * found through DataFileName. Loading passes what was read through ClampLoadedState before the
 * editor uses it; saving looks for the end of the text first and then hands numbers and lines to
 * the shared writer. The print text is only built here, and the caller writes it. Read and save
 * errors leave as RunError for the step loop's handler.
 */
#include "soapbox/text_files.h"

#include <algorithm>
#include <vector>

#include "common/soapbox_files.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/textfile.h"
#include "soapbox/editor_model.h"

namespace soapbox {

namespace {

constexpr const char* kSoapboxFolder = "Dataquam";

void MakeSoapboxFolder() {
    if (!platform::FolderExists(kSoapboxFolder)) platform::MakeFolder(kSoapboxFolder);
}

}  // namespace

void ClampLoadedState(EditorState& ed, int n) {
    ed.CursorRow = std::clamp(ed.CursorRow, 1, kWindowRows);
    ed.CursorColumn = std::clamp(ed.CursorColumn, 1, kLineWidth);
    ed.TopLine = std::clamp(ed.TopLine, 1, kLastTextLine);
    if (ed.TopLine + ed.CursorRow - 1 > kLastTextLine) ed.CursorRow = kLastTextLine - ed.TopLine + 1;
    // The cursor line must be part of the text, or no key would be stored.
    ed.LineCount = std::max(std::clamp(n, 0, kMaxLines), ed.TopLine + ed.CursorRow - 1);
    ed.CurrentLine = ed.TopLine + ed.CursorRow - 1;
}

void LoadSoapboxText(EditorState& ed) {
    common::SoapboxState st;
    // Starting from the editor's own values means a number the reader never reached stays as it
    // was.
    st.cursorRow = ed.CursorRow;
    st.cursorColumn = ed.CursorColumn;
    st.topLine = ed.TopLine;
    st.lineCount = ed.LineCount;
    int error = 0;
    try {
        common::ReadSoapboxState(common::SoapboxStatePath(ed.DataFileName), st);
    } catch (const platform::RunError& e) {
        // Thrown on before the editor is touched; other errors wait until the lines that were read
        // are in place.
        if (e.number() == platform::err::FileNotFound) throw;
        error = e.number();
    }
    ed.CursorRow = st.cursorRow;
    ed.CursorColumn = st.cursorColumn;
    ed.TopLine = st.topLine;
    // Lines past those read keep what the buffer holds.
    for (size_t i = 0; i < st.lines.size(); ++i) ed.LineRef(static_cast<int>(i) + 1) = st.lines[i];
    ClampLoadedState(ed, st.lineCount);
    if (error) throw platform::RunError(error, "the soapbox state file cannot be read to its end");
}

void CreateSoapboxStateFile(EditorState& ed) {
    ed.CursorRow = ed.CursorColumn = ed.TopLine = ed.LineCount = 1;
    ed.CurrentLine = 1;
    std::string body;
    for (int i = 0; i < 4; ++i) body += platform::NumberText(1) + platform::LineEnd;
    body += ed.Line(1) + platform::LineEnd;
    try {
        MakeSoapboxFolder();
        platform::WriteSharedFile(common::SoapboxStatePath(ed.DataFileName), body);
    } catch (const platform::RunError&) {
        // Not made: the text simply starts empty; the editing screen will report the file.
    }
}

void WriteSoapboxText(EditorState& ed) {
    EditorState t = ed;
    FindLastTextLine(t);
    // The buffer can be longer than the 500 lines the files hold.
    const int n = std::min(t.LineCount, kMaxLines);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) lines.push_back(t.Line(i));
    MakeSoapboxFolder();
    common::WriteSoapboxFiles(t.DataFileName, t.CursorRow, t.CursorColumn, t.TopLine, lines);
    // Comes last, after everything that can fail on disk.
    ed = std::move(t);
}

std::string SoapboxPrintText(const EditorState& ed) {
    const std::string margin(7, ' ');
    const std::string rule = margin + std::string(64, '-') + platform::LineEnd;
    std::string out = platform::LineEnd;
    out += margin + "SOAPBOX tekst " + ed.ContestTitle + " van" + ed.CallsignLabel + platform::LineEnd;
    out += rule;
    // The last counted line is left out; a count of 1 prints nothing between the rules.
    for (int i = 1; i <= ed.LineCount - 1; ++i) out += margin + ed.Line(i) + platform::LineEnd;
    out += rule;
    return out;
}

}  // namespace soapbox
