// Storing one QSO, safe with several workstations on one QSO file: one hold of the file's lock
// covers bringing the log tables up to date with the records now on disk (those appended since,
// or the whole log after any other change), the duplicate search on them (unless a duplicate was
// accepted), the multiplier look-up that marks it worked and the append. The lock is never held
// while the user answers: a duplicate found under the lock is put to the caller's question after
// the lock is let go, and the store starts over. So is a log found shorter than known without
// one of the suite's own rewrites to account for it (common::ShortenedLog): the operator decides
// whether to go on in it as it stands. A store that cannot be written raises (a RunError) with the
// log as it was: the QSO can be stored again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/qso_file.h"
#include "common/qso_record.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/multiplier_tables.h"

namespace qsoentry {

struct StoreRequest {
    common::QsoRecord record;   // every field but the multiplier
    std::string multiplierKey;  // MultiplierKeyOf(call, band), without the final "S"
    bool duplicateAccepted = false;
};

struct StoreResult {
    bool stored = false;
    bool keptForShortenedLog = false;  // not stored: the operator did not go on in a shortened log
    int32_t number = 0;      // the record number it got
    int16_t multiplier = 0;  // the multiplier number it carries
};

// secondBox: the question "Toch doorgaan?" for an earlier QSO (its record number) found under
// the lock; true stores the QSO all the same, false stores nothing.
// shortenedBox: the question whether to go on in a shortened log; true takes the log as it
// stands (read whole; asked again if it changed once more meanwhile) and stores, false stores
// nothing. Without one, the ShortenedLog is raised.
// The tables end holding the stored QSO as well.
using ShortenedLogQuestion = std::function<bool(const common::ShortenedLog& found)>;
StoreResult StoreQsoRecord(common::QsoFile& file, LogTables& log, const MultiplierLists& lists,
                           StoreRequest request,
                           const std::function<bool(int32_t earlierQso)>& secondBox,
                           const ShortenedLogQuestion& shortenedBox = {});
// The same with tables of its own (the whole log read under the lock).
StoreResult StoreQsoRecord(common::QsoFile& file, const MultiplierLists& lists, StoreRequest request,
                           const std::function<bool(int32_t earlierQso)>& secondBox,
                           const ShortenedLogQuestion& shortenedBox = {});

}  // namespace qsoentry
