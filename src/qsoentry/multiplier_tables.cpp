#include "qsoentry/multiplier_tables.h"

#include "common/qso_file.h"
#include "common/record_text.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/recordfile.h"
#include "qsoentry/state.h"

namespace qsoentry {

int WorkedFlagOffset(char bandCode, char modeLetter) {
    static constexpr char kBandOrder[] = {'1', '5', '2', '4', '8', '6'};  // 10 15 20 40 80 160 m
    int group;
    if (modeLetter == 'S')
        group = 8;
    else if (modeLetter == 'C')
        group = 14;
    else
        return -1;
    for (int i = 0; i < 6; ++i)
        if (kBandOrder[i] == bandCode) return group + i;
    return -1;
}

MultiplierTables MakeMultiplierTables(const common::MultiplierPrefixList& prefixes,
                                      const common::MultiplierList& multipliers,
                                      const std::vector<common::QsoRecord>& qsos) {
    MultiplierTables t;
    for (const common::MultiplierPrefixEntry& e : prefixes.entries) {
        std::string record = common::PadText(e.prefix, 8) + std::string(2, '\0');
        platform::PutI16(record, 8, e.number);
        t.prefixes += record;
    }

    auto recordAt = [&t](int number) -> std::string& {
        if (number < 1) throw platform::RunError(platform::err::BadRecordNumber);
        const size_t end = static_cast<size_t>(number) * kWorkedRecordLength;
        if (t.worked.size() < end) t.worked.resize(end, '\0');
        return t.worked;
    };
    for (const common::MultiplierEntry& e : multipliers.entries) {
        if (e.number == common::SpecialMultiplier) continue;
        std::string record = common::PadText(e.name, 6) + std::string(2, '\0') +
                             std::string(12, ' ') + std::string(2, '\0');
        platform::PutI16(record, 6, e.number);
        recordAt(e.number).replace((e.number - 1) * kWorkedRecordLength, kWorkedRecordLength,
                                   record);
    }
    for (const common::QsoRecord& q : qsos) {
        const int16_t m = q.Multiplier();
        if (m <= 0 || m == common::SpecialMultiplier) continue;
        std::string& worked = recordAt(m);
        const std::string& raw = q.Bytes();
        const int flag = WorkedFlagOffset(raw[13], raw[38]);
        if (flag >= 0) worked[(m - 1) * kWorkedRecordLength + flag] = '*';
    }
    return t;
}

void BuildMultiplierTables(EntryState& s) {
    common::MultiplierPrefixList prefixes;
    common::ReadMultiplierPrefixList(prefixes);
    common::MultiplierList multipliers;
    common::ReadMultiplierList(multipliers);
    common::QsoFile log(s.QsoFilePath, common::QsoFile::Access::ReadOnly);
    const std::vector<common::QsoRecord> qsos = log.ReadView().records;
    const MultiplierTables t = MakeMultiplierTables(prefixes, multipliers, qsos);
    platform::WriteWholeFile(kPrefixTableFile, t.prefixes);
    platform::WriteWholeFile(kWorkedTableFile, t.worked);
    if (!qsos.empty()) s.QsoRecordBuffer = qsos.back();
}

}  // namespace qsoentry
