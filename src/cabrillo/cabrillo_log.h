// The Cabrillo log as text: the time order of the QSOs, the 81-column "QSO: " line and the
// headers of the 2.0 and 3.0 forms. Nothing here touches a file or the screen, so the whole
// log can be built and checked from values alone.
//
// Everything written is plain ASCII: outside readers take CP437 letters for others, so header
// values, soapbox lines and QSO fields are folded (FoldToAscii) before they are padded or cut.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/base_data.h"
#include "common/category_table.h"
#include "common/qso_record.h"

namespace cabrillo {

// What the start-up read for the log.
struct LogSource {
    common::ContestBaseData contest;
    std::string categoryText;  // the Categ.ini text, 64 characters as stored
    std::string clubName;      // "" without a section, else the Afdeling.ini text (64)
    common::AddressLines address;
    std::vector<std::string> soapbox;  // the soapbox lines as read
    int soapboxCount = 0;              // N of the soapbox file; lines 1 .. N - 2 are the text
    std::optional<int64_t> claimedScore;  // none when the count could not run
};

// The "QSO: " line of one QSO (81 columns, no line end). The contest date must be a real
// date (ParseDdmmyy); a QSO after midnight is dated the calendar day after it.
std::string CabrilloQsoLine(const common::QsoRecord& qso, const common::ContestBaseData& contest);

// The 2.0 category text split before "ROOKIE" (else "NOVICE-TECH"): the category part with the
// blank before the word, and the overlay from the word to the end.
struct CategorySplit {
    std::string category;
    std::optional<std::string> overlay;
};
CategorySplit SplitCategoryText(std::string_view text);

std::vector<std::string> Cabrillo2Header(const LogSource& source);
std::vector<std::string> Cabrillo3Header(const LogSource& source,
                                         const common::CategoryRecord& category);

// The whole file: header, one line per QSO in the given order, "END-OF-LOG:", CR LF after
// every line. `order` holds QSO record numbers (from 1) into `records`.
std::string CabrilloLogText(const std::vector<std::string>& header,
                            const std::vector<common::QsoRecord>& records,
                            const std::vector<int32_t>& order,
                            const common::ContestBaseData& contest);

}  // namespace cabrillo
