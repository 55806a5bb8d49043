// One QSO at a time: the record buffer and the field list of the state, and the moves between
// them and the QSO file.
//
// Fields as this program uses them: 0 band code, 1 call, 2 band text given by the user, 3 time,
// 4 received, 5 sent (its 6th character the mark "q"), 6 date, 7 time "HH.MM" after the format
// or the band code after BandCodeOfProcessing, 9 band text "10 " .. "160" made from the code,
// 10 mode letter, 11 multiplier number as text, 21 workstation as read.
#pragma once

#include "common/qso_file.h"
#include "processing/state.h"

namespace processing {

// The multiplier number as text: a blank before 0 and above, a minus sign below.
std::string MultiplierText(int16_t number);

// Record `number` into the buffer and the fields 0, 1, 3, 4, 5, 6, 10, 11 and 21 (the others
// keep their values).
void ReadQsoRecordProcessing(ProcessingState& s, int32_t number);
// The buffer and fields of a record already in hand (the same copy, no file access).
void TakeQsoRecord(ProcessingState& s, const common::QsoRecord& record);
// Field 7 = the time as "HH.MM", field 9 = the band text, bandNumber = the band digit (0 for a
// blank or any character that is no digit).
void FormatQsoFieldsProcessing(ProcessingState& s);

// Stores the fields (1, 2 as band code, 3, 4, 5, 6, 10; the workstation from workstationText;
// the multiplier as the buffer holds it) over the record read as `before`, under the lock and
// only when that record is unchanged since; otherwise nothing is written. `then` as for
// QsoFile::WriteIfUnchanged, in the same lock hold.
common::QsoFile::WriteResult WriteQsoRecordProcessing(ProcessingState& s,
                                                      const common::QsoFile::Snapshot& before,
                                                      const common::QsoFile::RecordStep& then = {});

}  // namespace processing
