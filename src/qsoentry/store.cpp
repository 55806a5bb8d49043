#include "qsoentry/store.h"

#include <optional>

#include "qsoentry/qso_fields.h"

namespace qsoentry {

StoreResult StoreQsoRecord(common::QsoFile& file, const MultiplierLists& lists, StoreRequest request,
                           const std::function<bool(int32_t earlierQso)>& secondBox) {
    const std::string raw(request.record.Bytes());
    const std::string call13 = raw.substr(0, 13);
    const std::string band = raw.substr(13, 1);
    const char mode = raw[38];
    MultiplierKeyParts key = SplitMultiplierKey(request.multiplierKey + "S");
    StoreResult result;
    for (;;) {
        int32_t earlier = 0;
        const int32_t number = file.AppendChecked(
            [&](const std::vector<common::QsoRecord>& onDisk) -> std::optional<common::QsoRecord> {
                if (!request.duplicateAccepted) {
                    const DuplicateSearch d = FindDuplicateIn(onDisk, call13, band, mode, nullptr);
                    if (d.found) {
                        earlier = d.number;
                        return std::nullopt;
                    }
                }
                MultiplierTables tables =
                    MakeMultiplierTables(lists.prefixes, lists.multipliers, onDisk);
                result.multiplier = LookupMultiplierIn(tables, key, mode);
                common::QsoRecord record = request.record;
                record.SetMultiplier(result.multiplier);
                return record;
            });
        if (number != 0) {
            result.stored = true;
            result.number = number;
            return result;
        }
        if (!secondBox(earlier)) return StoreResult{};
        request.duplicateAccepted = true;
    }
}

}  // namespace qsoentry
