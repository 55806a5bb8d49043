// EditFieldSettings: the settings program's member of the field-editor family. The field starts
// at the text cursor in overwrite mode; F5 empties it from the cursor on.
#pragma once

#include <string>
#include <string_view>

#include "common/field_editor.h"
#include "settings/settings_state.h"

namespace settings {

enum class SettingsField {
    Plain,
    // The data folder: a comma would cut the setting when it is read back, a quote would start
    // a quoted field; those and control codes beep like a full field.
    DataFolder,
};

common::FieldEditorVariant SettingsFieldVariant(SettingsState& st,
                                                SettingsField kind = SettingsField::Plain);

// code: in, the hot-spot mode (3: back arrow on row 24; 4: back and confirm arrows on row 21);
// out, the exit code (0 confirmed). text: in, the start text; out, the field's text.
void EditFieldSettings(SettingsState& st, int maxLength, int& code, int upper, std::string& text,
                       int fg, int bg, SettingsField kind = SettingsField::Plain);

}  // namespace settings
