// Sort and index files of SortRecords in "temp": a program writes one record per QSO (key and
// QSO record number) into file number 8, SortIndexFile puts them in key order, the program reads
// them back. Each program keeps its own file (Datsort1, Datsort3, Datcabrl.tmp, QUAMlog.tmp, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen_context.h"

namespace common {

inline constexpr int SortFileNumber = 8;
inline constexpr int SortRecordLength = 16;
inline constexpr std::size_t SortKeyLength = 12;

// 12-byte key (blank-padded by the writer) and the 32-bit little-endian QSO record number.
struct SortRecord {
    std::string key;          // exactly 12 bytes once encoded
    int32_t recordNumber = 0;
};
// Key padded with blanks or cut to 12 bytes.
std::string SortKey(std::string_view text);
std::string EncodeSortRecord(const SortRecord& record);
SortRecord DecodeSortRecord(std::string_view bytes);  // 16 bytes (shorter: zero-padded)

// Closes file 8, creates the named file empty and leaves it open as file 8 with 16-byte records.
void ResetSortFile(ScreenContext& ctx, std::string_view name);

// Sorts records 1 to n of file 8 by key (bytes as unsigned values) and closes file 8. The
// diminishing gaps 2^k - 1 (2^k the smallest power of two above n) halved each pass, a record
// moving past another only when its key is strictly greater: equal keys end in the order this
// sequence gives them, as the programs have always seen it. Some programs first show
// "Moment geduld. [Sorteren" on the help line.
void SortIndexFile(ScreenContext& ctx, float n);

// The same sort on records in memory (what SortIndexFile does after reading the file).
void ShellSortRecords(std::vector<SortRecord>& records);
// The gaps used for n records, largest first.
std::vector<int64_t> SortGaps(int64_t n);

}  // namespace common
