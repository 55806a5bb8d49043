// The entry program's copy of its QSO file in memory, with what every QSO looks up in it: the
// duplicate index, the worked multipliers, the band lists and the mini result's counts. It is
// brought up to date from the records appended since it was last read (other workstations' QSOs
// included; under the lock when a QSO is stored) and read whole again only when the file changed
// in another way: replaced, shortened by one of the suite's own rewrites or written in place
// (QsoFile::ReadSince). A log emptied or cut short in any other way is not taken over: the copy
// stays and the store says what is wrong. So a store and the next entry screen cost the same on
// a log of any size.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/qso_file.h"
#include "common/qso_record.h"
#include "qsoentry/mini_result.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/qso_fields.h"

namespace qsoentry {

struct EntryState;

class LogTables {
public:
    const common::QsoFile::Position& Where() const { return where_; }
    // Takes in an update read for Where(). A failure midway leaves the copy empty (read whole
    // next time). A whole log is taken over rather than copied, so the program holds it once.
    void Take(const common::QsoFile::Update& update);
    void Take(common::QsoFile::Update&& update);
    // The record this program appended as `number` right after taking in an update: the copy's
    // next record when the numbers agree, otherwise the copy is dropped.
    void TakeAppended(const common::QsoRecord& record, int32_t number);
    void Forget();  // the next update reads the whole log

    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    const std::vector<common::QsoRecord>& Records() const { return records_; }
    // As FindDuplicateIn on the whole log: the first record with that call (13 characters),
    // band code and mode letter.
    DuplicateSearch FindDuplicate(std::string_view call13, std::string_view bandCode,
                                  char modeLetter) const;
    // As BandListOf on the whole log.
    const std::vector<int32_t>& BandList(std::string_view bandCode, char modeLetter) const;
    const WorkedMarks& Worked() const { return worked_; }
    // Changes whenever the copy is dropped or read whole: while it stays the same, the copy has
    // only grown at its end, and so has every band list.
    uint64_t Generation() const { return generation_; }
    const MiniResult& Mini() const { return mini_; }

private:
    void Add(const common::QsoRecord& record);
    void Index(int32_t number);  // the look-ups of record `number`, already in records_
    void Clear();

    common::QsoFile::Position where_;
    uint64_t generation_ = 0;
    std::vector<common::QsoRecord> records_;
    std::unordered_map<std::string, int32_t> firstOf_;  // call 13 + band code + mode letter
    std::unordered_map<uint16_t, std::vector<int32_t>> bandLists_;  // band code << 8 | mode
    WorkedMarks worked_;
    MiniResult mini_;
};

// The program's log tables (EntryState::Log) brought up to date from its open QSO file, or,
// before that is open, from a read-only look at QsoFilePath.
const LogTables& UpToDateLog(EntryState& s);

}  // namespace qsoentry
