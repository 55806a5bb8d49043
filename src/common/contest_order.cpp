#include "common/contest_order.h"

#include <cmath>

#include "common/help_line.h"
#include "platform/numtext.h"

namespace common {

int WholeValue(std::string_view text) {
    return static_cast<int>(platform::ClampedWhole(platform::Val(text), -1000000000, 1000000000));
}

bool AfterMidnight(std::string_view time, std::string_view startTime) {
    return WholeValue(startTime) > WholeValue(time);
}

std::string QsoTimeKey(std::string_view time, std::string_view startTime) {
    int t = WholeValue(time);
    if (AfterMidnight(time, startTime)) t += 2500;
    const std::string digits = "0000" + std::to_string(t < 0 ? -t : t);
    return digits.substr(digits.size() - 4);
}

std::vector<SortRecord> TimeIndex(const std::vector<QsoRecord>& records, std::string_view startTime) {
    std::vector<SortRecord> index;
    for (size_t i = 0; i < records.size(); ++i) {
        const QsoRecord& q = records[i];
        if (!q.IsValid()) continue;  // a QSO without one of the six bands is not a QSO of the log
        index.push_back({SortKey(QsoTimeKey(q.Get(QsoField::Time), startTime)),
                         static_cast<int32_t>(i + 1)});
    }
    return index;
}

std::vector<int32_t> ContestDayOrder(ScreenContext& ctx, const std::vector<QsoRecord>& records,
                                     std::string_view startTime) {
    std::vector<SortRecord> index = TimeIndex(records, startTime);
    std::vector<int32_t> order;
    if (index.empty()) return order;
    // The index file's sort done in memory: the same gaps and exchanges, so QSOs of one minute
    // keep the order they always had, without a file access per record.
    ShowHelpLine(ctx, "Moment geduld. [Sorteren");
    ShellSortRecords(index);
    order.reserve(index.size());
    for (const SortRecord& r : index) order.push_back(r.recordNumber);
    return order;
}

}  // namespace common
