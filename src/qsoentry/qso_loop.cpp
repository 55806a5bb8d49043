/*
 * Waits for a single key or click and then ends the program.
 */
#include "qsoentry/qso_loop.h"

#include "platform/process.h"
#include "qsoentry/input.h"

namespace qsoentry {

Step QsoLoopHead(EntryState& s) {
    s.KeyWaitWord.clear();
    WaitKeyOrClickEntry(s, s.KeyWaitWord);
    platform::EndAtOnce();
}

}  // namespace qsoentry
