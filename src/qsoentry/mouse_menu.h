// The help-and-mouse menu of the entry screens: a popup titled "Help en muismenu" that lists the
// keys of the screen in front, opened by "H" or a right click; a double click on a line acts as
// if its key had been typed.
//
// One master table (InitMouseMenuTable) holds every line the program can offer; each screen
// names its lines by item number before it waits (the picks), SetMouseMenuChoice copies them,
// and ShowMouseMenu shows them and hands back a key. A line whose text begins with a rule
// character separates groups and can never be chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/key_click_wait.h"
#include "common/screen_context.h"
#include "platform/font.h"

namespace qsoentry {

inline constexpr int kMouseMenuTableSize = 50;  // items 0 to 50
inline constexpr int kMouseMenuRuleItem = 40;

// Fills texts and keys (indices 0 to 50; unused items empty) with the master table.
void InitMouseMenuTable(std::vector<std::string>& texts, std::vector<std::string>& keys);

// Lines 1 to n of the current menu: the table's items named by picks 1 to n (indices 0 to 50,
// sized by the caller or here).
void SetMouseMenuChoice(int n, std::span<const int16_t> picks,
                        const std::vector<std::string>& texts,
                        const std::vector<std::string>& keys, std::vector<std::string>& shownTexts,
                        std::vector<std::string>& shownKeys);

// What the menu needs of the program around it.
struct MouseMenuIo {
    // Reads at most one mouse event into the pointer (the program's reader, which also keeps
    // its colour heart live); false when none was waiting.
    std::function<bool(common::KeyClickMouse&)> readMouse;
    // Waits until the right button, then the left one, is up.
    std::function<void()> rightClicked;
    std::function<void()> clocks;
    std::function<void(std::string_view)> helpLine;
    platform::FontHandle titleFont = 0;  // the title
    platform::FontHandle lineFont = 0;   // the lines
};

// Shows lines 1 to n and returns the key: the line's key after a double click on it, "H" when a
// mouse button closed the menu (a right click anywhere, a left press off the lines), or a key
// typed on the keyboard exactly as typed. The box spans rows 2 to n + 3, the lines rows 3 to
// n + 2. It does not restore the screen; keys still waiting afterwards are dropped.
std::string ShowMouseMenu(common::ScreenContext& ctx, const std::vector<std::string>& shownTexts,
                          const std::vector<std::string>& shownKeys, int n,
                          const MouseMenuIo& io);

// The screen page that holds the screen under the open menu.
inline constexpr int kMouseMenuPage = 31;

// done 0 and the key unchanged unless the key is "H": then the menu of lines 1 to n opens over
// a saved copy of the screen, which is put back; a chosen line's (or typed) key replaces "H"
// with done 1, a menu closed without a choice leaves "H" and done 0.
void OpenMouseMenuWith(common::ScreenContext& ctx, int& done, std::string& key,
                       const std::vector<std::string>& shownTexts,
                       const std::vector<std::string>& shownKeys, int n, const MouseMenuIo& io);

}  // namespace qsoentry
