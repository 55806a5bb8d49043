// Everything the province list editor keeps while it runs.
#pragma once

#include <string>
#include <vector>

#include "common/code_list.h"
#include "common/screen_context.h"
#include "provinces/list_model.h"

namespace provinces {

// Where the step loop goes next: the start-up's restart, redraw and frame points, the list.
enum class Step {
    Start,    // once per run: window and font
    Restart,  // working state reset, palette and colour preset
    Redraw,   // the top bar
    Frame,    // body, list frame, the list from record 1
    List,     // the list drawn, the key wait and its handling
    End,      // the main menu starts
};

inline constexpr const char* kProvinceFile = "Inifiles\\Regiolst.ini";

// The screen pages the editor keeps copies in.
inline constexpr int kPageList = 1;   // the list behind an action
inline constexpr int kPagePanel = 2;  // the list behind the add and change panel
inline constexpr int kPageFilled = 3; // the filled panel behind its confirmation

struct ProvinceEditorState {
    common::ScreenContext ctx{common::Program::REGIOLST};
    std::vector<common::CodeListRecord> list;  // as read at the last list drawing
    ListPosition pos;
    std::string code, text;  // the record in hand
    bool editNew = false;
    std::string dateText;
};

}  // namespace provinces
