/*
 * Searches a log held in memory and turns the result into an index file for the QSO list.
 * MenuSearchHits and QuickSearchHits collect pairs of sort key and record number; WriteSearchIndex
 * sorts them, writes them and leaves the file open. SearchIndexRecordNumber reads from that open
 * file, so it depends on WriteSearchIndex having run first.
 */
#include "qsoentry/qso_search.h"

#include <cmath>

#include "common/help_line.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

// The searches read fixed places in the record: the call in bytes 0 to 12, the band code in 13,
// the time in 14 to 17 and the mode letter in 38. These helpers return views into the record, not
// copies.
std::string_view CallOf(const common::QsoRecord& q) {
    return std::string_view(q.Bytes()).substr(0, 13);
}
std::string_view TimeOf(const common::QsoRecord& q) {
    return std::string_view(q.Bytes()).substr(14, 4);
}
char BandCodeOf(const common::QsoRecord& q) { return q.Bytes()[13]; }

// The first `length` characters of `field` equal `text` (an empty text matches everything).
bool BeginsWith(std::string_view field, size_t length, std::string_view text) {
    // `length` has to be the length of `text`. A text longer than the field cannot match, since
    // substr stops at the field's end.
    return field.substr(0, length) == text;
}

bool Contains(std::string_view field, std::string_view text) {
    return field.find(text) != std::string_view::npos;
}

void Add(std::vector<common::SortRecord>& hits, std::string_view key, size_t index) {
    // Vector positions count from 0 and record numbers from 1.
    hits.push_back({common::SortKey(key), static_cast<int32_t>(index + 1)});
}

bool IsBandText(std::string_view text) {
    for (const char* band : {"160", "80", "40", "20", "15", "10"})
        if (text == band) return true;
    return false;
}

}  // namespace

std::string TimeSortKey(std::string_view time, double startTimeValue) {
    double value = platform::Val(time);
    // With a start time of 2000, "2130" stays 2130 while "0015" becomes 2515, above any time
    // before midnight.
    if (value < startTimeValue) value += 2500;
    // A time field holds four characters; anything that is no time still gets a key.
    std::string digits = std::to_string(platform::ClampedWhole(value, -1000000000, 1000000000));
    // Zeros in front make text order agree with number order, so 930 becomes "0930" and sorts
    // before "1015".
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits.substr(digits.size() - 4);
}

std::vector<common::SortRecord> MenuSearchHits(const std::vector<common::QsoRecord>& qsos,
                                               int16_t kind, std::string_view text,
                                               std::string_view modeFilter,
                                               double startTimeValue) {
    std::vector<common::SortRecord> hits;
    const size_t length = text.size();
    for (size_t i = 0; i < qsos.size(); ++i) {
        const common::QsoRecord& q = qsos[i];
        const std::string_view call = CallOf(q);
        switch (kind) {
            case SearchKindCallPart:
                if (Contains(call, text)) Add(hits, call, i);
                break;
            case SearchKindMultipliers:
                if (q.Multiplier() != 0) Add(hits, call, i);
                break;
            case SearchKindBand: {
                // The break leaves the switch, not the loop: a QSO in another mode is passed over
                // and the search goes on.
                if (!modeFilter.empty() && std::string_view(&q.Bytes()[38], 1) != modeFilter) break;
                const char code = BandCodeOf(q);
                const bool taken = text == "A" ||
                                   (text == "O" && platform::Val(std::string(1, code)) == 0) ||
                                   std::string_view(&code, 1) == text;
                if (taken) Add(hits, call, i);
                break;
            }
            case SearchKindTime:
                // The time first; a QSO whose time does not match is still listed, by its call,
                // when its call begins with the typed digits.
                if (BeginsWith(TimeOf(q), length, text))
                    Add(hits, TimeSortKey(TimeOf(q), startTimeValue), i);
                else if (BeginsWith(call, length, text))
                    Add(hits, call, i);
                break;
            // Takes the prefix search and every kind without a case of its own.
            default:
                if (BeginsWith(call, length, text)) Add(hits, call, i);
                break;
        }
    }
    return hits;
}

QuickSearch PlanQuickSearch(std::string_view callInput, int16_t searchMode) {
    QuickSearch q;
    q.text = std::string(callInput);
    q.searchMode = callInput == "MULTI" ? kSearchMultipliers : searchMode;
    // Measured before a band text is replaced by its code, so "80" keeps length 2 whatever the
    // code.
    q.length = callInput.size();
    if (IsBandText(callInput)) {
        q.band = true;
        q.bandText = q.text;
        q.text = common::BandCodeOf(callInput);
    }
    return q;
}

std::vector<common::SortRecord> QuickSearchHits(const std::vector<common::QsoRecord>& qsos,
                                                const QuickSearch& search) {
    std::vector<common::SortRecord> hits;
    for (size_t i = 0; i < qsos.size(); ++i) {
        const common::QsoRecord& q = qsos[i];
        const std::string_view call = CallOf(q);
        const char code = BandCodeOf(q);
        // The tests are separate ifs, not a chain. A band typed in contained mode lists a QSO
        // twice when it is on that band and its call also contains the band code.
        if (search.searchMode == kSearchContained && Contains(call, search.text)) Add(hits, call, i);
        if (search.band && std::string_view(&code, 1) == search.text) Add(hits, call, i);
        // A band text switches the prefix test off, as `text` then holds a band code and no longer
        // the start of a call.
        if (!search.band && search.searchMode == kSearchPrefix &&
            BeginsWith(call, search.length, search.text))
            Add(hits, call, i);
        if (search.searchMode == kSearchMultipliers && q.Multiplier() != 0) Add(hits, call, i);
    }
    return hits;
}

std::string SortedSearchIndex(std::vector<common::SortRecord>& hits) {
    // A Shell sort does not keep equal keys in their incoming order, so another sort routine could
    // list QSOs with the same call in a different order.
    common::ShellSortRecords(hits);
    std::string bytes;
    bytes.reserve(hits.size() * common::SortRecordLength);
    // Records are joined without separators, so each must be exactly SortRecordLength long for
    // entry n to start at (n - 1) * SortRecordLength.
    for (const common::SortRecord& r : hits) bytes += common::EncodeSortRecord(r);
    return bytes;
}

void WriteSearchIndex(EntryState& s, std::vector<common::SortRecord>& hits) {
    common::ShowHelpLineEntry(s.ctx, "Moment geduld. [Sorteren");
    const std::string bytes = SortedSearchIndex(hits);
    // An earlier search leaves this file number open; it has to be closed before the file is
    // rewritten and the number used again.
    if (platform::IsHandleOpen(common::SortFileNumber)) platform::CloseFile(common::SortFileNumber);
    platform::WriteWholeFile(s.SearchIndexPath, bytes);
    platform::OpenFile(common::SortFileNumber, s.SearchIndexPath, platform::FileMode::Random,
                       common::SortRecordLength);
}

int32_t SearchIndexRecordNumber(int32_t entry) {
    return common::DecodeSortRecord(platform::GetRecord(common::SortFileNumber, entry)).recordNumber;
}

}  // namespace qsoentry
