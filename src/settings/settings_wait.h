// WaitKeyOrClickSettings: the settings program's member of the key-or-click wait family.
// Mode "BEGIN" (settings screen) and "INFO" (Extra panel) have hot spots; any other mode word
// leaves only the keyboard.
#pragma once

#include <string>

#include "common/key_click_wait.h"
#include "settings/settings_state.h"

namespace settings {

common::KeyClickVariant SettingsKeyClickVariant(SettingsState& st, const std::string& mode);

// On entry `key` holds the mode word, on return the key string (upper-cased when typed).
void WaitKeyOrClickSettings(SettingsState& st, std::string& key);

}  // namespace settings
