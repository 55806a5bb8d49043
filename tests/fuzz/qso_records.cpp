// A contest's QSO file of 41-byte records, read as the output and result programs read it: the
// fields of each record, the score, the time order and the result with its zone tally.
#include "common/contest_order.h"
#include "common/prefix_index.h"
#include "common/qso_file.h"
#include "common/qso_record.h"
#include "common/results.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Dataquam/QUAM2601.QLG", data, size);
    fuzz::Quietly([] {
        common::QsoFile file("Dataquam\\QUAM2601.QLG", common::QsoFile::Access::ReadOnly);
        const common::QsoFile::View view = file.ReadView();
        common::QsoFields fields;
        std::string bytes;
        for (const common::QsoRecord& r : view.records) {
            common::CopyRecordToFields(r, fields);
            common::QsoTimeKey(r.Get(common::QsoField::Time), "1200");
            bytes += r.Bytes();
        }
        common::ScoreOf(view.records);
        common::TimeIndex(view.records, "1200");
        // The zones of each call through a small index whose zone fields come from the log too.
        std::vector<common::IndexFields> keys;
        for (const common::QsoRecord& r : view.records)
            if (keys.size() < 8) keys.push_back({r.Get(common::QsoField::Call).substr(0, 2), "", "", "EU", "",
                                                 r.Get(common::QsoField::Time), r.Get(common::QsoField::Date)});
        common::ResultTotals totals;
        common::ComputeResultMainMenu(bytes, totals);
        common::TallyZonesMainMenu(bytes, common::PrefixIndex(keys), totals);
    });
    return 0;
}
