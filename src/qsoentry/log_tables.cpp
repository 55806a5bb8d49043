#include "qsoentry/log_tables.h"

#include <string>
#include <utility>

#include "platform/errors.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

std::string DuplicateKey(std::string_view call13, char band, char mode) {
    std::string key(call13);
    key += band;
    key += mode;
    return key;
}

uint16_t BandListKey(char band, char mode) {
    return static_cast<uint16_t>(static_cast<unsigned char>(band) << 8 | static_cast<unsigned char>(mode));
}

size_t RoomFor(size_t records) { return static_cast<size_t>(common::WithRoomToGrow(static_cast<int64_t>(records))); }

}  // namespace

void LogTables::Clear() {
    ++generation_;
    records_.clear();
    firstOf_.clear();
    bandLists_.clear();
    worked_ = {};
    mini_ = {};
    where_ = {};
}

void LogTables::Forget() { Clear(); }

void LogTables::Add(const common::QsoRecord& record) {
    records_.push_back(record);
    Index(static_cast<int32_t>(records_.size()));
}

void LogTables::Index(int32_t number) {
    const common::QsoRecord& record = records_[static_cast<size_t>(number - 1)];
    const std::string_view raw = record.Bytes();
    firstOf_.try_emplace(DuplicateKey(raw.substr(0, 13), raw[13], raw[38]), number);
    bandLists_[BandListKey(raw[13], raw[38])].push_back(number);
    worked_.Add(record);
    mini_.Add(record);
}

void LogTables::Take(const common::QsoFile::Update& update) {
    try {
        if (update.whole) {
            Clear();
            records_.reserve(RoomFor(update.records.size()));
        }
        for (const common::QsoRecord& r : update.records) Add(r);
        where_ = update.to;
    } catch (...) {
        Clear();
        throw;
    }
}

void LogTables::Take(common::QsoFile::Update&& update) {
    if (!update.whole) return Take(std::as_const(update));
    try {
        Clear();
        records_ = std::move(update.records);
        if (records_.capacity() < RoomFor(records_.size())) records_.reserve(RoomFor(records_.size()));
        for (size_t n = 1; n <= records_.size(); ++n) Index(static_cast<int32_t>(n));
        where_ = update.to;
    } catch (...) {
        Clear();
        throw;
    }
}

void LogTables::TakeAppended(const common::QsoRecord& record, int32_t number) {
    if (where_.count < 0 || number != where_.count + 1) {
        Clear();
        return;
    }
    try {
        Add(record);
        where_.count = number;
        where_.last = record;
    } catch (...) {
        Clear();
        throw;
    }
}

DuplicateSearch LogTables::FindDuplicate(std::string_view call13, std::string_view bandCode,
                                         char modeLetter) const {
    DuplicateSearch d;
    d.number = Count() + 1;
    if (call13.size() != 13) return d;  // no record's call compares equal
    const char band = bandCode.empty() ? '\0' : bandCode[0];
    const auto it = firstOf_.find(DuplicateKey(call13, band, modeLetter));
    if (it != firstOf_.end()) {
        d.found = 1;
        d.number = it->second;
    }
    return d;
}

const std::vector<int32_t>& LogTables::BandList(std::string_view bandCode, char modeLetter) const {
    static const std::vector<int32_t> kNone;
    if (bandCode.size() != 1) return kNone;
    const auto it = bandLists_.find(BandListKey(bandCode[0], modeLetter));
    return it == bandLists_.end() ? kNone : it->second;
}

const LogTables& UpToDateLog(EntryState& s) {
    try {
        if (s.QsoFile.IsOpen()) {
            s.Log.Take(s.QsoFile.ReadSince(s.Log.Where()));
        } else {
            common::QsoFile log(s.QsoFilePath, common::QsoFile::Access::ReadOnly);
            s.Log.Take(log.ReadSince(s.Log.Where()));
        }
    } catch (const platform::RunError&) {
        // A log that cannot be read now (a share gone, another user's chmod) leaves the copy as
        // it was, once there is one: what is looked up while a QSO is typed goes on with it, and
        // the store, which reads the log again under its lock, says what is wrong and keeps the
        // QSO. Without a copy (the start) the failure is the program's.
        if (s.Log.Where().count < 0) throw;
    }
    return s.Log;
}

}  // namespace qsoentry
