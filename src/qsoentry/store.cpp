/*
 * Appends one QSO in a retry loop: the callback given to AppendSince refreshes the tables, looks
 * for a duplicate and builds the final record, or returns none to call the append off. Both
 * questions are asked outside that callback, and a yes changes only the duplicate flag or the
 * accepted file stamp before the next pass. The shorter overload runs the same loop on tables that
 * last for one call.
 */
#include "qsoentry/store.h"

#include <optional>

#include "qsoentry/qso_fields.h"

namespace qsoentry {

StoreResult StoreQsoRecord(common::QsoFile& file, LogTables& log, const MultiplierLists& lists,
                           StoreRequest request,
                           const std::function<bool(int32_t earlierQso)>& secondBox,
                           const ShortenedLogQuestion& shortenedBox) {
    // The search keys are cut from the record's own bytes, 0 to 12, 13 and 38, so it must hold at
    // least 39 bytes.
    const std::string raw(request.record.Bytes());
    const std::string call13 = raw.substr(0, 13);
    const std::string band = raw.substr(13, 1);
    const char mode = raw[38];
    MultiplierKeyParts key = SplitMultiplierKey(request.multiplierKey + "S");
    StoreResult result;
    std::optional<platform::FileStamp> accepted;  // the shortened log the operator went on in
    for (;;) {
        int32_t earlier = 0;
        common::QsoRecord record;
        int32_t number = 0;
        try {
            number = file.AppendSince(
                log.Where(),
                [&](const common::QsoFile::Update& since) -> std::optional<common::QsoRecord> {
                    // Must come first: the duplicate search and log.Worked() below would otherwise
                    // miss QSOs appended since the last pass.
                    log.Take(since);
                    if (!request.duplicateAccepted) {
                        const DuplicateSearch d = log.FindDuplicate(call13, band, mode);
                        if (d.found) {
                            earlier = d.number;
                            return std::nullopt;
                        }
                    }
                    MultiplierTables tables =
                        MultiplierTablesOf(lists.prefixes, lists.multipliers, log.Worked());
                    result.multiplier = LookupMultiplierIn(tables, key, mode);
                    record = request.record;
                    record.SetMultiplier(result.multiplier);
                    return record;
                },
                accepted ? &*accepted : nullptr);
        } catch (const common::ShortenedLog& found) {
            if (!shortenedBox) throw;
            if (!shortenedBox(found)) return StoreResult{.keptForShortenedLog = true};
            accepted = found.File();
            continue;
        }
        // Number 0 means the callback returned no record, so earlier holds the duplicate's number.
        if (number != 0) {
            log.TakeAppended(record, number);
            result.stored = true;
            result.number = number;
            return result;
        }
        if (!secondBox(earlier)) return StoreResult{};
        // Stays set for all later passes, so the operator is asked about a duplicate at most once
        // per store.
        request.duplicateAccepted = true;
    }
}

StoreResult StoreQsoRecord(common::QsoFile& file, const MultiplierLists& lists, StoreRequest request,
                           const std::function<bool(int32_t earlierQso)>& secondBox,
                           const ShortenedLogQuestion& shortenedBox) {
    LogTables log;
    return StoreQsoRecord(file, log, lists, std::move(request), secondBox, shortenedBox);
}

}  // namespace qsoentry
