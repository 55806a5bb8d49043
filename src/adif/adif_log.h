// The ADIF file as text: a header line ending in "<eoh>", an empty line, one record line per QSO
// in the order of the contest day and "END-OF-LOG:". Nothing here touches a file or the screen.
//
// A record holds eight items in a fixed order, each "<tag:length>value", then "<eor>". ADIF
// strings are ASCII: every value is folded (FoldToAscii) before its length is counted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/base_data.h"
#include "common/qso_record.h"

namespace adif {

inline constexpr const char* kHeaderLine =
    "This data was created by QUAM Program Q3TRLX conforming ADIF standard specifications.<eoh>";

// "160m", "80m", "40m", "20m", "15m", "10m" for the six band codes; "" for any other.
std::string BandText(char bandCode);

// One item: the tag, the value's length in decimal, ">" and the value.
std::string AdifItem(std::string_view tag, std::string_view value);

// qso_date of a QSO: the contest date (DDMMYY of 2000 + YY), or the calendar day after it for a
// QSO made before the start time, as YYYYMMDD. The contest date must be a real date.
std::string QsoDate(std::string_view time, const common::ContestBaseData& contest);

// The record line of one QSO, without its line end.
std::string AdifRecordLine(const common::QsoRecord& qso, const common::ContestBaseData& contest);

// The whole file: empty (0 bytes) when `order` names no QSO, else header, empty line, one line
// per QSO in the given order and "END-OF-LOG:", CR LF after every line. `order` holds QSO record
// numbers (from 1) into `records`.
std::string AdifFileText(const std::vector<common::QsoRecord>& records,
                         const std::vector<int32_t>& order, const common::ContestBaseData& contest);

}  // namespace adif
