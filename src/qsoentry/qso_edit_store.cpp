#include "qsoentry/qso_edit_store.h"

#include "platform/numtext.h"

namespace qsoentry {

EditStoreResult StoreEditedQso(common::QsoFile& file, const common::QsoFile::Snapshot& before,
                               common::QsoFields& fields, std::string_view workstationText,
                               common::QsoRecord& buffer, const MultiplierOnDisk& multiplierOf,
                               const common::MultiplierRule& rule) {
    EditStoreResult result;
    const bool band = platform::Val(fields[2]) != 0;
    buffer.SetMultiplier(0);
    auto multiplier = [&](std::vector<common::QsoRecord>& onDisk) {
        const auto index = static_cast<size_t>(before.number - 1);
        if (band) {
            result.multiplier = multiplierOf(onDisk);
            if (result.multiplier < 1)
                result.multiplier = 0;
            else
                onDisk[index].SetMultiplier(result.multiplier);
        }
        common::MendMultipliersAfterEdit(onDisk, index, before.record, rule);
    };
    try {
        result.written = common::WriteQsoRecord(file, before, fields, workstationText, buffer,
                                                multiplier) == common::QsoFile::WriteResult::Written;
    } catch (...) {
        buffer = before.record;  // nothing was written: the record stays as read
        throw;
    }
    if (!result.written) result.multiplier = 0;
    return result;
}

}  // namespace qsoentry
