// Internal: the scripted driver's side for the input layer.
#pragma once

namespace platform::detail {
}

namespace platform {

// A read took something (resets the dry-run count).
void ScriptInputFound();
// Virtual time at which the next script event is due (a large value when none is left).
double ScriptNextDue();
bool ScriptExhausted();
// Delivers events that are due now even while keys or clicks are still queued (pauses).
void ScriptFeedDue();
// Counts idle virtual time spent in a key-ended pause with the script exhausted; ends the
// program (status 3) after 10 s.
void ScriptIdleFor(double seconds);
// The status a dry run ends with (3; the error report's key wait sets 2, so a run that ends in
// the report says so whether or not the script holds a key for it).
void SetDryRunStatus(int status);
// Where the script stands, for a chained start: the index of the first event not yet taken.
int ScriptPosition();

}  // namespace platform
