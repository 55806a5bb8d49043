// The exports of the current QSO list, built as bytes: the paged text listing (handed to the
// viewer as temp\_QUAMprt or saved as a ".txt" file), the full CSV file and the label file.
// Lines end in CR LF; CSV and label fields are separated by ";" without quotes (no field editor
// of the suite accepts ";", so no field can hold one).
//
// The rows come from a source called once per list entry, in entry order, so the caller decides
// how the QSOs are read. Every file is replaced whole (WriteExportFile): a failure part-way
// leaves the old file as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/qso_record.h"

namespace processing {

// What one list entry contributes to an export.
struct ExportRow {
    common::QsoRecord record;
    // The zone of the call in the current zone kind, at the index's width (continent 3
    // characters, CQ or ITU zone 2); two blanks when the index has none.
    std::string zone = "  ";
    // The three-character multiplier column of the QSO.
    std::string multiplierColumn = "   ";
};
// The row of list entry n, from 1 to the list's count.
using ExportRowSource = std::function<ExportRow(int32_t entry)>;

// The 25-character band strips by band value 0-9 (values 3, 7 and 9 have none).
using BandStrips = std::array<std::string, 10>;

// The numeric value of a band code: its digit, 0 for a blank or any other character.
int BandValueOf(char bandCode);
// "10 ", "20 ", "40 ", "80 ", "160", "15 " for the six band codes, else three blanks.
std::string BandTextOf(char bandCode);

// --- The paged listing ------------------------------------------------------------------

inline constexpr int kListingPageRows = 50;

struct ListingHeading {
    std::string stationCall;
    std::string caption;  // the selection's caption; "QSO: " goes before it when sorted
    int sortSwitch = 1;
};

// One listing row without its line end: three blanks, time, call, reports, date, band strip,
// mode, the zone's first two characters, the multiplier column and the workstation.
std::string ListingRowText(const ExportRow& row, const BandStrips& strips);

// The whole listing: an empty line, then per page of 50 entries the header, rules and column
// heads, the rows and a rule, pages after the first opened by a form-feed line; last the count
// of QSOs with a multiplier number other than 0, when there is one.
std::string ListingFileText(const ListingHeading& heading, int32_t listCount,
                            const ExportRowSource& rowAt, const BandStrips& strips);

// --- The full CSV and the label file ----------------------------------------------------

// The CSV line of list entry n: n, time, call, reports, date, band, mode, zone, multiplier,
// workstation.
std::string FullCsvLine(int32_t entry, const ExportRow& row);
std::string FullCsvFileText(int32_t listCount, const ExportRowSource& rowAt);

// The label date of a stored DDMMYY date: English month abbreviation, ".", day, century, year
// ("061019" -> "Oct.06.2019", "311299" -> "Dec.31.1999"). Month 0 gives "123"; a month above 12
// or below 0 (a damaged date) no month text.
std::string LabelDateText(std::string_view ddmmyy);
// The label row: call, date, time, band, sent report, mode.
std::string LabelRowText(const common::QsoRecord& record);
std::string LabelFileText(int32_t listCount, const ExportRowSource& rowAt);

// --- Saving ---------------------------------------------------------------------------------

// A typed save name is taken only when it is not empty and each character is a digit, a
// capital or one of ":;<>?@" (codes 48 to 90) but not "=". The field editor lets only digits
// and capitals through of these, so the name can never leave the Files folder.
bool SaveNameAccepted(std::string_view name);

// MarkIfFileExists: the overwrite questions ask only when a file of that name is there.
bool ExportFileExists(std::string_view path);

// Replaces the file at `path` as a whole (temporary file, flush, rename).
void WriteExportFile(std::string_view path, std::string_view bytes);

}  // namespace processing
