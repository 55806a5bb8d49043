// Rules on the QSO field list: the display forms of a QSO just read, the QSO time from the
// clock, the duplicate search, and the date of QSOs logged after midnight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/qso_record.h"
#include "platform/clock.h"

namespace qsoentry {

struct EntryState;

// Element 7 the time as HH.MM, 8 the date as DD.MM.YY, 9 the band text of element 0 padded to
// three ("10 " .. "160"), three blanks for any code but the six band codes.
void FormatQsoFields(common::QsoFields& fields);

// Element 3 HHMM and element 6 DDMMYY of a moment. QSO times are UTC.
void SetQsoClockTimeFrom(const platform::DateTime& utc, common::QsoFields& fields);
// The same from the system's UTC clock.
void SetQsoClockTime(EntryState& s);

// The first record (from 1) with the call padded or cut to 13, the band code of element 2 and
// the mode letter; 0 when none. `last` receives the last record looked at.
struct DuplicateSearch {
    int32_t found = 0;   // 1 when a match was found
    int32_t number = 0;  // its record number, or the count + 1
};
DuplicateSearch FindDuplicateIn(const std::vector<common::QsoRecord>& records,
                                std::string_view call13, std::string_view bandCode,
                                char modeLetter, const common::QsoRecord** last);
// On the program's QSO file: pads `call` to 13 characters in place, sets element 7 to the band
// code of element 2, compares with the first letter of CurrentModeText; QsoRecordBuffer keeps the
// last record read.
void FindDuplicateQso(EntryState& s, std::string& call, int16_t& found, int32_t& number);

// The date QSOs before the start time get: the day after ContestDate ("280226" -> "010326",
// "311226" -> "010127"); a ContestDate that is no date gets its day number + 1 with month and year
// kept ("310626" -> "320626").
std::string SecondContestDateOf(std::string_view contestDate);

}  // namespace qsoentry
