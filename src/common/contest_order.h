// The order of a contest day: QSOs from the contest's start time up to 23:59, then those made
// after midnight (their time lies before the start time, so their sort key is the time plus
// 2500). The output programs list and write the QSOs of the contest in work in this order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/qso_record.h"
#include "common/screen_context.h"
#include "common/sort_file.h"

namespace common {

// The numeric value of a text (its leading number), taken to the nearest whole number.
int WholeValue(std::string_view text);

// True when the QSO was made after midnight (its time is before the start time).
bool AfterMidnight(std::string_view time, std::string_view startTime);
// The 4-digit sort key of a QSO time: "0030" with start "1200" gives "2530".
std::string QsoTimeKey(std::string_view time, std::string_view startTime);

// One index record per QSO with a valid band code, in file order (numbers from 1).
std::vector<SortRecord> TimeIndex(const std::vector<QsoRecord>& records, std::string_view startTime);

// The record numbers (from 1) of the valid QSOs in the order of the contest day. QSOs of one
// minute come in the order the index sort has always left them. Shows the sort notice on the
// help line when there is anything to sort.
std::vector<int32_t> ContestDayOrder(ScreenContext& ctx, const std::vector<QsoRecord>& records,
                                     std::string_view startTime);

}  // namespace common
