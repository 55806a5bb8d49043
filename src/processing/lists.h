// Building the current list (temp\Datsort1): one entry per QSO taken, with its key, the counters
// of the time graph, the sort and the one write of the file.
#pragma once

#include <string>
#include <string_view>

#include "common/qso_record.h"
#include "processing/state.h"

namespace processing {

// The numeric value of the band code: its digit, 0 for "0", a blank or any other character.
int BandValue(const common::QsoRecord& q);

// The time read as a number, as a 16-bit whole number (0 when it holds none).
int TimeValue(std::string_view timeField);

// The time key: the time plus 2500 when it lies before the start time, as 4 digits (its last four).
// With start time "1200": "1430" stays "1430", "1130" gives "3630", "0015" gives "2515".
std::string TimeKey(std::string_view timeField, std::string_view startTime);

// The half-hour of the day a time falls in: 1 for 00:00-00:29 .. 48 for 23:30-23:59; 0 for a time
// that is no time of the day.
int HalfHourSlot(std::string_view timeField);

// The multiplier key of kinds 4 and 5 in call order: the name of the QSO's multiplier cut to 5
// characters without leading blanks; empty when it has none or no entry carries its number.
std::string MultiplierKey(const ProcessingState& s, const common::QsoRecord& q);

// A new, empty list on the file the records were read from.
void BeginList(ProcessingState& s, const platform::FileIdentity& file);
// AddToSelection: one entry for QSO `number` with the key of the selection in force (call, time
// key, multiplier key), and the counters.
void AddToSelection(ProcessingState& s, const common::QsoRecord& q, int32_t number);
// An entry with a key of its own (serial number, workstation, zone, province): no counters.
void AddEntry(ProcessingState& s, std::string_view key, int32_t number);
// The list finished: sorted by key when sortSwitch is set (the order SortIndexFile gives, equal
// keys included), temp\Datsort1 written whole, listCount its number of entries.
void FinishList(ProcessingState& s);

}  // namespace processing
