// The text log program's two ends after a failure.
#pragma once

#include "textlog/state.h"

namespace textlog {

// Any failure: the message panel "Er is wat mis gegaan. Geen stick?", a key, the end. No
// output file is left half written: it is replaced only when complete.
[[noreturn]] void TextLogErrorScreen(TextLogState& s);
// zaadres.ini missing or short: the help line "Geen adres van zendamateur aanwezig", a key,
// the end; nothing is created in its place.
[[noreturn]] void NoStationAddressEnd(TextLogState& s);

}  // namespace textlog
