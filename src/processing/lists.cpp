/*
 * Builds the current QSO list in memory and writes it to the sort file in one go. The order of
 * calls is BeginList, then AddToSelection or AddEntry for each QSO taken, then FinishList, which
 * sorts and writes. All of them work on s.list and keep s.listCount equal to its number of
 * entries. AddToSelection also chooses the sort key and updates the counters in s.counts.
 */
#include "processing/lists.h"

#include <algorithm>
#include <cctype>

#include "common/sort_file.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "processing/lookups.h"

namespace processing {

// The band code is read straight from byte 13 of the record. The result is always 0 to 9, and
// AddToSelection relies on that when it indexes the band counters.
int BandValue(const common::QsoRecord& q) {
    const char code = q.Bytes()[13];
    return code >= '0' && code <= '9' ? code - '0' : 0;
}

int TimeValue(std::string_view timeField) {
    // A 16-bit whole number: a damaged field never raises.
    return static_cast<int>(platform::ClampedWhole(platform::Val(timeField), -32768, 32767));
}

std::string TimeKey(std::string_view timeField, std::string_view startTime) {
    int t = TimeValue(timeField);
    // Times before the start belong to the next day. The shift of 2500 puts even "0000" above
    // "2359", so QSOs after midnight sort behind those of the evening.
    if (t < TimeValue(startTime)) t += 2500;
    // The keys are compared as text, so leading zeros are needed to make text order match number
    // order: 930 becomes "0930".
    const std::string digits = "0000" + std::to_string(t);
    return digits.substr(digits.size() - 4);
}

int HalfHourSlot(std::string_view timeField) {
    if (timeField.size() < 4) return 0;
    for (size_t i = 0; i < 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(timeField[i]))) return 0;
    const int hours = (timeField[0] - '0') * 10 + (timeField[1] - '0');
    const int minutes = (timeField[2] - '0') * 10 + (timeField[3] - '0');
    if (hours > 23 || minutes > 59) return 0;
    // The final 1 keeps 0 free to mean "no valid time": "1430" gives 14 * 2 + 1 + 1 = 30.
    return hours * 2 + (minutes >= 30 ? 1 : 0) + 1;
}

std::string MultiplierKey(const ProcessingState& s, const common::QsoRecord& q) {
    if (!q.IsMultiplierQso()) return std::string();
    std::string name = MultiplierNameOf(s, q.Multiplier());
    // The name is cut to five characters before leading blanks go, so "  ABCDE" gives "ABC", not
    // "ABCDE". Short names keep their trailing padding in the key.
    name.resize(5, ' ');
    const size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first);
}

// Only the list is reset here; the totals in s.counts stay as they are.
void BeginList(ProcessingState& s, const platform::FileIdentity& file) {
    s.list.entries.clear();
    s.list.file = file;
    s.listCount = 0;
}

void AddEntry(ProcessingState& s, std::string_view key, int32_t number) {
    s.list.entries.push_back({common::SortKey(key), number});
    s.listCount = static_cast<int32_t>(s.list.entries.size());
}

void AddToSelection(ProcessingState& s, const common::QsoRecord& q, int32_t number) {
    const int band = BandValue(q);
    ++s.counts.bandQsos[static_cast<size_t>(band)];
    if (s.graphFlag == 1) {
        const int slot = HalfHourSlot(q.Get(common::QsoField::Time));
        // Slot 0 marks an unusable time, which is left out of the graph though the QSO still
        // counts for its band.
        if (slot > 0) ++s.counts.halfHours[static_cast<size_t>(slot)];
    }
    if (q.IsMultiplierQso()) {
        ++s.counts.bandMultipliers[static_cast<size_t>(band)];
        ++s.counts.multiplierTotal;
    }
    std::string key;
    // The multiplier key is tested first, so it wins over the time key when both conditions hold.
    if ((s.selectionKind == 4 || s.selectionKind == 5) && s.selectionOrder == 1)
        key = MultiplierKey(s, q);
    else if (s.timeKeyFlag != 0)
        key = TimeKey(q.Get(common::QsoField::Time), s.contest.StartTime);
    else
        key = q.Get(common::QsoField::Call);
    AddEntry(s, key, number);
}

void FinishList(ProcessingState& s) {
    // Without the sort switch the entries stay in the order they were added.
    if (s.sortSwitch != 0) common::ShellSortRecords(s.list.entries);
    std::string bytes;
    bytes.reserve(s.list.entries.size() * common::SortRecordLength);
    for (const common::SortRecord& r : s.list.entries) bytes += common::EncodeSortRecord(r);
    // The sort file may still be open from an earlier list, so its handle is closed before the
    // file is replaced.
    if (platform::IsHandleOpen(common::SortFileNumber)) platform::CloseFile(common::SortFileNumber);
    platform::WriteWholeFile(kSortFileName, bytes);
    s.listCount = static_cast<int32_t>(s.list.entries.size());
}

}  // namespace processing
