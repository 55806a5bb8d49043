// EditFieldSettings: the settings program's member of the field-editor family. The field starts
// at the text cursor in overwrite mode; F5 empties it from the cursor on.
#pragma once

#include <string>
#include <string_view>

#include "common/field_editor.h"
#include "settings/settings_state.h"

namespace settings {

// `refused`: characters this field never takes (they beep like a full field).
common::FieldEditorVariant SettingsFieldVariant(SettingsState& st, std::string_view refused = {});

// code: in, the hot-spot mode (3: back arrow on row 24; 4: back and confirm arrows on row 21);
// out, the exit code (0 confirmed). text: in, the start text; out, the field's text.
void EditFieldSettings(SettingsState& st, int maxLength, int& code, int upper, std::string& text,
                       int fg, int bg, std::string_view refused = {});

}  // namespace settings
