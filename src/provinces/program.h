// The province list editor's step loop.
#pragma once

#include "provinces/state.h"

namespace provinces {

// Runs the editor until it starts the main menu. Failures end in the run time's report.
void RunProvinceEditor(ProvinceEditorState& s);

}  // namespace provinces
