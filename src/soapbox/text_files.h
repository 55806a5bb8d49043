// The editor's side of the soapbox files: loading the state file into the editor, saving both
// files, making a missing state file, and the print file.
//
// A load keeps whatever it could read, brought inside the editor's limits (cursor row 1..19,
// column 1..64, top line 1..498, cursor line at most 498, N 0..500), and then raises the
// reader's error; a damaged file is never rewritten by loading. A save works on a copy of the
// state, so a failed save leaves text and cursor exactly as they were.
#pragma once

#include <string>

#include "soapbox/editor_state.h"

namespace soapbox {

// The state file of the contest: cursor, top line, LineCount and lines 1..N. Raises 53 for a
// missing file (nothing changed); any other reader error after applying what was read.
void LoadSoapboxText(EditorState& ed);

// Brings loaded numbers inside the editor's limits; LineCount = N, at least the cursor line.
void ClampLoadedState(EditorState& ed, int n);

// The start-up's answer to a missing state file: the cursor at the start of an empty text, and
// a state file of four " 1 " lines and one empty line. One that cannot be made is left unmade.
void CreateSoapboxStateFile(EditorState& ed);

// Writes both files from a copy of the state with its text's end found; on success the state
// takes the copy's numbers. "Dataquam" is made first when it is missing.
void WriteSoapboxText(EditorState& ed);

// "temp\Soaptext.prt": an empty line, the heading, a rule, lines 1..LineCount-1 behind 7
// blanks, a rule; lines end with CR LF.
std::string SoapboxPrintText(const EditorState& ed);

}  // namespace soapbox
