// The prefix index editor's step loop.
#pragma once

#include "prefixindex/state.h"

namespace prefixindex {

// Runs the editor until it starts the main menu. Failures end in the run time's report.
void RunIndexEditor(IndexEditorState& s);

}  // namespace prefixindex
