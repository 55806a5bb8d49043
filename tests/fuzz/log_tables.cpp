// The entry program's log tables of a QSO file: taken in whole, and the same log taken in as the
// program takes it while the contest runs (first what was there, then appends in steps of every
// size, its own stores one at a time). Both must answer every look-up alike: records, duplicate
// look-ups, band lists, worked multipliers and the mini result. The input's first byte gives the
// number of steps (of 16 at most) that follow it, each a step size (0: one store of the program's
// own); the rest is the log's 41-byte records.
#include <cstdlib>
#include <set>

#include "common/qso_record.h"
#include "fuzz_support.h"
#include "qsoentry/log_tables.h"

namespace {

using qsoentry::LogTables;

common::QsoFile::Update Part(const std::vector<common::QsoRecord>& log, size_t from, size_t to, bool whole) {
    common::QsoFile::Update u;
    u.whole = whole;
    u.records.assign(log.begin() + static_cast<std::ptrdiff_t>(from), log.begin() + static_cast<std::ptrdiff_t>(to));
    u.to.count = static_cast<int32_t>(to);
    return u;
}

void Same(bool alike) {
    if (!alike) std::abort();
}

void Compare(const LogTables& a, const LogTables& b) {
    Same(a.Count() == b.Count() && a.Records() == b.Records());
    std::set<std::pair<char, char>> bandModes;
    for (const common::QsoRecord& r : a.Records()) {
        const std::string_view raw = r.Bytes();
        const auto x = a.FindDuplicate(raw.substr(0, 13), raw.substr(13, 1), raw[38]);
        const auto y = b.FindDuplicate(raw.substr(0, 13), raw.substr(13, 1), raw[38]);
        Same(x.found == y.found && x.number == y.number);
        bandModes.insert({raw[13], raw[38]});
    }
    for (const auto& [band, mode] : bandModes)
        Same(a.BandList(std::string(1, band), mode) == b.BandList(std::string(1, band), mode));
    Same(a.Worked().byNumber == b.Worked().byNumber);
    // The groups numbers set by hand stand for, which a copy decides only for its new QSOs.
    static const common::MultiplierPrefixList list = [] {
        common::MultiplierPrefixList l;
        l.entries = {{"PA1ABC", 7}, {"PA", 1}, {"DL", 3}, {"ON", 2}, {"G", 4}, {"OK", 14}};
        return l;
    }();
    static const common::MultiplierRule rule(list);
    Same(a.Worked().StoodForByHand(list, rule) == b.Worked().StoodForByHand(list, rule));
    Same(a.Mini().counts == b.Mini().counts && a.Mini().records == b.Mini().records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t steps = std::min<size_t>(data[0] % 16, size - 1);
    const uint8_t* step = data + 1;
    std::vector<common::QsoRecord> log;
    for (size_t at = 1 + steps; at + common::QsoRecordLength <= size; at += common::QsoRecordLength)
        log.push_back(common::QsoRecord::FromBytes(
            std::string_view(reinterpret_cast<const char*>(data + at), common::QsoRecordLength)));
    fuzz::Quietly([&] {
        LogTables whole;
        whole.Take(Part(log, 0, log.size(), true));

        LogTables grown;
        size_t done = steps > 0 ? std::min<size_t>(step[0] % 8, log.size()) : log.size();
        grown.Take(Part(log, 0, done, true));  // what was there at the first read
        for (size_t s = 1; done < log.size(); ++s) {
            const size_t n = steps > 0 ? step[s % steps] % 8 : 1;
            if (n == 0) {
                grown.TakeAppended(log[done], static_cast<int32_t>(done + 1));
                ++done;
            } else {
                const size_t to = std::min(done + n, log.size());
                grown.Take(Part(log, done, to, false));
                done = to;
            }
            Compare(grown, [&] {
                LogTables sofar;
                sofar.Take(Part(log, 0, done, true));
                return sofar;
            }());
        }
        Compare(grown, whole);
    });
    return 0;
}
