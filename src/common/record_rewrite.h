// Writes to the list editors' record files that other programs read at any moment: a record
// changed in place, one appended after the last whole record, and a record deleted by writing
// the others to a new file that is renamed over the old one, so readers always find a whole
// list and never a missing one. Record numbers outside the file are refused before anything is
// written (63).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The whole records of a record file's bytes without record `record`, each byte as it is and in
// order; a short tail is dropped. A number outside 1 .. count leaves every whole record.
std::string WholeRecordsWithout(std::string_view bytes, int recordLength, int32_t record);

// A list rewritten whole holds at most 32767 records (the prefix index's limit; the province list
// a dozen): a larger file is damaged and is not read (72, nothing written).
inline constexpr int32_t RewriteMaxRecords = 32767;

// Deletes record 1 .. count of the file; deleting the only one leaves a file of 0 bytes.
void DeleteRecordByRewrite(std::string_view path, int recordLength, int32_t record);

// Writes record 1 .. count in place (the file must hold it).
void ReplaceRecord(std::string_view path, int recordLength, int32_t record, std::string_view data);

// Appends after the last whole record (over an incomplete tail); a missing file is created.
// Returns the new record's number.
int32_t AppendRecord(std::string_view path, int recordLength, std::string_view data);

}  // namespace common
