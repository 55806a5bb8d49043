// The mouse buttons behind the entry program's field editor, per hot-spot context (the field
// being edited): the key labels and symbols of the screen behind it give the key they name or a
// command word that ends the field, and over the call field the band list follows the pointer.
// Checked in table order on the field editor's spot engine; the first that fires wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/field_editor.h"

namespace qsoentry {

struct EntryState;

std::vector<common::FieldSpot> EntryFieldSpots(EntryState& s, int context);

// The band list under the pointer (call field): the entry pointed at lit, a press opens or
// closes its QSO panel, whose " [W] " gives exit code 6, and the wheel pages the list.
std::optional<std::string> BandListPointer(EntryState& s);

// The band-list entry under a pointer at list-font cell (row, column), 0 for none.
int32_t BandListEntryAt(int32_t firstEntry, int row, int column);

}  // namespace qsoentry
