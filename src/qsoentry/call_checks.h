// The checks of a call accepted in the call field: its characters and digit, its country and
// multiplier, and the first duplicate check.
#pragma once

#include <string_view>

#include "qsoentry/state.h"

namespace qsoentry {

// Position (from 1) of the last character that is neither "A" to "Z", "/" nor a digit, 0 when
// none; and whether no digit stands at position 2 or later.
struct CallSyntax {
    int badCharacterPosition = 0;
    bool lacksDigit = false;
    bool Passes() const { return badCharacterPosition == 0 && !lacksDigit; }
};
CallSyntax CheckCallSyntax(std::string_view call);
// The error box of a call that fails the check, until a key; the screen under it is kept in
// `page` meanwhile.
void ShowCallSyntaxError(EntryState& s, const std::string& call, const CallSyntax& syntax,
                         int page);

Step CallChecks(EntryState& s);

}  // namespace qsoentry
