// The entry program's built-in manual: five pages (function keys, work modes and band segments,
// mouse symbols, quick search and change, CW keying) in a ring; any key turns the page, ESC
// leaves from any page. The caller saves the screen before and puts it back after.
#pragma once

namespace qsoentry {

struct EntryState;

void EntryHelpPages(EntryState& s);

// The key wait every page ends in; HelpLeaveFlag 1 after ESC.
void HelpPageKeyWait(EntryState& s);

}  // namespace qsoentry
