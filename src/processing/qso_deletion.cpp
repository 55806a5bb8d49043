/*
 * Deletes one QSO in two calls: ReadForDeletion keeps the file state and the records up to the
 * chosen one, and DeleteQsoRecord hands both to Rewrite for comparison before the record is
 * erased.
 */
#include "processing/qso_deletion.h"

namespace processing {

DeletionChoice ReadForDeletion(common::QsoFile& file, int32_t number) {
    common::QsoFile::View log = file.ReadView();
    DeletionChoice chosen{log.file, {}};
    // A number outside 1 to the record count leaves upTo empty, which DeleteQsoRecord answers with
    // ChangedMeanwhile.
    if (number >= 1 && static_cast<size_t>(number) <= log.records.size()) {
        log.records.resize(static_cast<size_t>(number));
        chosen.upTo = std::move(log.records);
    }
    return chosen;
}

common::QsoFile::WriteResult DeleteQsoRecord(common::QsoFile& file, const DeletionChoice& chosen,
                                             const common::MultiplierRule& rule) {
    if (chosen.upTo.empty()) return common::QsoFile::WriteResult::ChangedMeanwhile;
    // The rewrite goes ahead only while the records up to the chosen one are as read.
    return file.Rewrite(chosen.file, chosen.upTo, [&](std::vector<common::QsoRecord>& records) {
        records.erase(records.begin() + (chosen.Number() - 1));
        // The removed record comes from the chosen copy, as the erase has already taken it out of
        // records.
        common::MendMultipliersAfterRemoval(records, chosen.upTo.back(), rule);
    });
}

}  // namespace processing
