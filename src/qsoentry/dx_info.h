// What the prefix index knows about a call: country, antenna bearing, continent and zones. The
// index is read once per start-up; every look-up ends, with empty results when nothing applies.
#pragma once

#include <string_view>

namespace qsoentry {

struct EntryState;

// The DX box on the entry screen (from the default entry "0" when no key applies; an empty box
// when not even that one is there). A call that begins with "/" or "?" shows nothing.
void ShowDxInfo(EntryState& s, std::string_view call);

// DxLookupCall into DxInfoFields (1 country, 2 bearing, 3 continent, 5 CQ zone, 6 ITU zone),
// without the default entry; empty fields when no key applies. A call that begins with "/" or
// "?" leaves them as they were.
void LookupDxInfoEntry(EntryState& s);

}  // namespace qsoentry
