#include "processing/qso_deletion.h"

namespace processing {

namespace {
struct RecordChanged {};
}  // namespace

common::QsoFile::WriteResult DeleteQsoRecord(common::QsoFile& file,
                                             const common::QsoFile::Snapshot& chosen,
                                             const common::MultiplierRule& rule) {
    try {
        return file.Rewrite(chosen.file, [&](std::vector<common::QsoRecord>& records) {
            const auto n = static_cast<size_t>(chosen.number);
            if (chosen.number < 1 || n > records.size() || !(records[n - 1] == chosen.record))
                throw RecordChanged{};  // leaves the old file untouched
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(n - 1));
            common::MendMultipliersAfterRemoval(records, chosen.record, rule);
        });
    } catch (const RecordChanged&) {
        return common::QsoFile::WriteResult::ChangedMeanwhile;
    }
}

}  // namespace processing
