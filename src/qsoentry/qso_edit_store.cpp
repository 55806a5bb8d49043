/*
 * Rewrites an edited record through WriteQsoRecord, with a callback that mends the multipliers,
 * and reports whether it was written.
 */
#include "qsoentry/qso_edit_store.h"

namespace qsoentry {

EditStoreResult StoreEditedQso(common::QsoFile& file, const common::QsoFile::Snapshot& before,
                               common::QsoFields& fields, std::string_view workstationText,
                               common::QsoRecord& buffer, const common::MultiplierRule& rule) {
    EditStoreResult result;
    // A duplicate search may have left another QSO in the buffer, so the multiplier number is
    // taken from the record as read.
    buffer.SetMultiplier(before.record.Multiplier());
    auto mend = [&](std::vector<common::QsoRecord>& onDisk) {
        // Record numbers count from 1: number 1 is index 0.
        const auto index = static_cast<size_t>(before.number - 1);
        common::MendMultipliersAfterEdit(onDisk, index, before.record, rule);
        result.multiplier = onDisk[index].Multiplier();
    };
    try {
        result.written = common::WriteQsoRecord(file, before, fields, workstationText, buffer,
                                                mend) == common::QsoFile::WriteResult::Written;
    } catch (...) {
        buffer = before.record;  // nothing was written: the record stays as read
        throw;
    }
    if (!result.written) result.multiplier = 0;
    return result;
}

}  // namespace qsoentry
