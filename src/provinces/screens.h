// The province list editor's screens.
#pragma once

#include <string>
#include <string_view>

#include "provinces/state.h"

namespace provinces {

// --- list.cpp ---
void StartUp(ProvinceEditorState& s);
void Restart(ProvinceEditorState& s);
void DrawTopBar(ProvinceEditorState& s);
void DrawFrame(ProvinceEditorState& s);
// Draws the list, waits for a key and handles it.
Step ListKey(ProvinceEditorState& s);

// --- action_menu.cpp ---
// "W", "V", "A", "N" or "XX" (back).
std::string ChooseProvinceAction(ProvinceEditorState& s);

// --- key_help.cpp ---
void ShowProvinceKeyHelp(ProvinceEditorState& s);

// --- panels.cpp ---
// Adds (s.editNew) or changes the current record; the caller restores the list afterwards.
void AddChangePanel(ProvinceEditorState& s);
// Asks and deletes the current record; the step the list goes on with.
Step DeletePanel(ProvinceEditorState& s);

// --- helpers (list.cpp) ---
void PrintAt(int row, int col, int fg, int bg, std::string_view text);
std::string Rule(int length);

}  // namespace provinces
