// The name field of the save dialog, a member of the common field-editor family: 8 cells, the
// cursor behind the proposed name, F6 cuts at the cursor, signs no file name may hold beep,
// "/" and "\" are not taken; back arrows on rows 2 and 21, the colour heart, Enter on row 14.
#pragma once

#include <string>

#include "common/field_editor.h"

namespace cabrillo {

common::FieldEditorVariant CabrilloNameFieldVariant();
// The field at the text cursor in colours 14 on 0. exitCode: 0 for Enter (the name, without
// trailing blanks, in `name`), else the code of the key that ended it.
void EditFieldCabrillo(common::ScreenContext& ctx, int& exitCode, std::string& name);

}  // namespace cabrillo
