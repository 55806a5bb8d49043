// The QSO listings that follow the summary sheet: all QSOs ("Totaal"), each band from 160 m
// down to 10 m, and the multiplier QSOs, each a paged 78-column table. Pure text: the caller
// hands in one read of the QSO file, so every section of one log lists the same QSOs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/qso_record.h"

namespace textlog {

// The five-character name of a multiplier number: the last list entry with that number gives
// it (padded or cut to five); 0 and numbers without an entry give five blanks.
class MultiplierNames {
public:
    explicit MultiplierNames(const common::MultiplierList& list);
    std::string Of(int16_t number) const;

private:
    std::unordered_map<int16_t, std::string> names_;
};

// The 75 characters of one QSO line (the listing puts three blanks before it): time, call,
// received, sent, date, the band grid, the mode and the multiplier name; 50 characters when the
// band code's value has no grid (3, 7, 9).
std::string FormatListingLine(const common::QsoRecord& qso, const MultiplierNames& names);

// Sections 0 (all), 1 to 6 (160, 80, 40, 20, 15, 10 m) and 7 (multipliers).
inline constexpr int kSectionCount = 8;
std::string SectionName(int section);

// The record numbers (from 1) of a section's QSOs in listing order: by contest-day time (a time
// before the start time counts from 2500 on), the multiplier section by name; equal keys as the
// index sort leaves them.
std::vector<int32_t> SectionOrder(int section, const std::vector<common::QsoRecord>& records,
                                  std::string_view startTime, const MultiplierNames& names);

struct ListingLayout {
    std::string stationCall;
    bool pageBreaks = true;  // pages of 50 QSO lines; otherwise one page a section
};

// One section's pages, footer and closing form-feed line; nothing for an empty order.
std::string SectionText(const std::string& name, const std::vector<int32_t>& order,
                        const std::vector<common::QsoRecord>& records, const MultiplierNames& names,
                        const ListingLayout& layout);

// All eight sections in order, empty ones left out.
std::string LogSectionsText(const std::vector<common::QsoRecord>& records, std::string_view startTime,
                            const MultiplierNames& names, const ListingLayout& layout);

}  // namespace textlog
