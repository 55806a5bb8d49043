// The first page of the complete text log: station data, the result per band with the claimed
// score, the contest manager, the participant and the soapbox text, closed by a form feed.
// Pure text: the caller reads the files and writes the lines (each ended by CR LF).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/base_data.h"
#include "common/qso_record.h"

namespace textlog {

// QSOs and multiplier QSOs per band code (index = the code's digit, any other character 0) and
// the claimed score of the suite's rule. Counts are 32-bit.
struct BandCounts {
    std::array<int32_t, 10> qsos{};
    std::array<int32_t, 10> multipliers{};
    common::QsoScore score;
};
BandCounts CountQsosAndMultipliers(const std::vector<common::QsoRecord>& records);

// The score with its leading blank, all digits (" 0", " 248", " 12000000").
std::string PointsText(int64_t product);

// "               " + label + QSO count item, padded so that the multiplier item starts in
// column 30; a QSO count of six digits or more pushes it right behind.
std::string BandRow(std::string_view label, int32_t qsos, int32_t multipliers);

// Items 1 to 37: up to the rule under the participant's title. qsoFileLength is the length of
// the QSO file in bytes as read for the counts.
std::string SummarySheetHead(const common::ContestBaseData& contest, const common::AddressLines& manager,
                             int64_t qsoFileLength, const BandCounts& counts);

// Items 38 to 47: the participant's address (lines 1, 3, 4), the soapbox text, the form feed.
std::string SummarySheetTail(const common::AddressLines& station, const std::vector<std::string>& soapbox);

}  // namespace textlog
