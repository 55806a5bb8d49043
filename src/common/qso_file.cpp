#include "common/qso_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/atomic.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/locks.h"
#include "platform/memory.h"
#include "platform/paths.h"

namespace common {

using platform::FileIdentity;
using platform::RecordFile;

namespace {

// Identity of an already resolved path: one stat, no case matching (cheap enough per read).
FileIdentity IdentityOfResolved(const std::string& resolved) {
    FileIdentity id;
    if (auto st = platform::StatIfPresent(resolved)) {
        id.device = st->st_dev;
        id.inode = st->st_ino;
        id.size = st->st_size;
    }
    return id;
}

// The number the next record gets: one above the count, still within 32 bits.
int32_t NextRecordNumber(int32_t count) {
    if (count == std::numeric_limits<int32_t>::max()) throw platform::RunError(platform::err::Overflow);
    return count + 1;
}

// The first `size` bytes' whole records of the open file f, read in blocks straight into the
// records (one block of memory, 41 bytes a record). Records that are gone meanwhile read as zero
// bytes. A log too large to hold raises 7 before anything is held.
std::vector<QsoRecord> ReadAllRecords(const RecordFile& f, int64_t size) {
    // Counted (and checked) before anything is held in memory.
    const int64_t count = platform::RecordCount(size, QsoRecordLength);
    platform::EnsureMemoryFor(count * QsoRecordLength);
    std::vector<QsoRecord> out(static_cast<size_t>(count));
    char* bytes = reinterpret_cast<char*>(out.data());  // the records' own bytes (qso_record.h)
    std::string block;
    for (int64_t n = 1; n <= count;) {
        f.ReadBlock(n, std::min<int64_t>(QsoFile::kBlockRecords, count - n + 1), block);
        if (block.empty()) break;  // shortened meanwhile
        std::memcpy(bytes + (n - 1) * QsoRecordLength, block.data(), block.size());
        n += static_cast<int64_t>(block.size() / QsoRecordLength);
    }
    return out;
}

using Numbered = std::vector<std::pair<int32_t, QsoRecord>>;

// Writes the records at their numbers and flushes; when a write fails, every record it reached
// is put back as `olds` holds it (best effort: the disk may refuse this too), so the change can
// be stored again, and the failure is passed on.
void WriteOrPutBack(RecordFile& f, const Numbered& writes, const Numbered& olds) {
    size_t reached = 0;
    try {
        for (const auto& [number, record] : writes) {
            ++reached;
            f.Write(number, record.Bytes());
        }
        f.Flush();
    } catch (...) {
        for (size_t i = 0; i < olds.size() && i < reached; ++i) {
            try {
                f.Write(olds[i].first, olds[i].second.Bytes());
            } catch (const platform::RunError&) {
            }
        }
        throw;
    }
}

// Raises the change count of the locked file (platform/locks.h) as the lock is let go: after an
// in-place write or a rewrite (Always; raised at the start as well, which also gives the count
// its room on disk before anything is written), after an append only when it failed (a part of
// it may have been seen before it was taken back). Declared right after the lock.
class ChangeCounting {
public:
    enum When { Always, OnFailure };
    ChangeCounting(platform::FileLock& lock, When when)
        : lock_(lock), when_(when), exceptions_(std::uncaught_exceptions()) {
        if (when_ == Always) lock_.CountChange();
    }
    ~ChangeCounting() {
        if (when_ == Always || std::uncaught_exceptions() > exceptions_) {
            try {
                lock_.CountChange();
            } catch (const platform::RunError&) {
                // Its room was written at the start (Always); a failed append is shorter anyway.
            }
        }
    }
    ChangeCounting(const ChangeCounting&) = delete;
    ChangeCounting& operator=(const ChangeCounting&) = delete;

private:
    platform::FileLock& lock_;
    When when_;
    int exceptions_;
};

// What a copy at `from` lacks of the open file f, whose change count is `changes`.
QsoFile::Update ReadUpdate(const RecordFile& f, const QsoFile::Position& from, uint64_t changes) {
    QsoFile::Update u;
    const FileIdentity id = f.Identity();
    const int32_t count = platform::RecordCount(id.size, QsoRecordLength);
    u.whole = from.count < 0 || !id.SameFile(from.file) || changes == platform::kChangeCountUnknown ||
              changes != from.changes || count < from.count;
    if (u.whole) {
        u.records = ReadAllRecords(f, id.size);
    } else {
        std::string block;
        for (int32_t next = from.count + 1; next <= count;) {
            f.ReadBlock(next, std::min(QsoFile::kBlockRecords, count - next + 1), block);
            if (block.empty()) break;  // shortened meanwhile
            for (size_t at = 0; at < block.size(); at += QsoRecordLength)
                u.records.push_back(QsoRecord::FromBytes(std::string_view(block).substr(at, QsoRecordLength)));
            next += static_cast<int32_t>(block.size() / QsoRecordLength);
        }
    }
    u.to.file = id;
    u.to.count = (u.whole ? 0 : from.count) + static_cast<int32_t>(u.records.size());
    u.to.changes = changes;
    return u;
}

}  // namespace

QsoFile::QsoFile(std::string_view path, Access access) { Open(path, access); }

void QsoFile::Open(std::string_view path, Access access) {
    path_ = std::string(path);
    access_ = access;
    OpenHeld();
}

void QsoFile::OpenHeld() {
    file_.Open(path_, QsoRecordLength,
               access_ == Access::ReadOnly ? RecordFile::Access::ReadOnly : RecordFile::Access::ReadWrite);
}

void QsoFile::Close() { file_.Close(); }

bool QsoFile::Refresh() {
    if (!file_.IsOpen()) throw platform::RunError(platform::err::BadFileNumber);
    FileIdentity onDisk = IdentityOfResolved(file_.Path());
    FileIdentity held = file_.Identity();
    if (onDisk.SameFile(held)) return false;
    if (onDisk.size < 0) {
        // Deleted meanwhile: read what is there now (nothing), create nothing.
        file_.Open(path_, QsoRecordLength, RecordFile::Access::ReadOnly);
    } else {
        OpenHeld();
    }
    return true;
}

int32_t QsoFile::Count() {
    Refresh();
    return file_.Count();
}

QsoRecord QsoFile::Read(int32_t number) {
    Refresh();
    return QsoRecord::FromBytes(file_.Read(number));
}

QsoFile::Snapshot QsoFile::ReadForUpdate(int32_t number) {
    Refresh();
    Snapshot s;
    s.number = number;
    s.file = file_.Identity();
    s.record = QsoRecord::FromBytes(file_.Read(number));
    return s;
}

QsoFile::View QsoFile::ReadView() {
    Refresh();
    View v;
    v.file = file_.Identity();
    v.records = ReadAllRecords(file_, v.file.size);
    return v;
}

int32_t QsoFile::ReadBlocks(const std::function<void(std::string_view records)>& block) {
    Refresh();
    const int32_t count = file_.Count();
    // Beyond what a whole read may hold a log is damage, not a contest: refused the same way at
    // once rather than passed over for seconds on every screen that counts it.
    if (int64_t{count} * QsoRecordLength > platform::kMaxHeldBytes)
        throw platform::RunError(platform::err::OutOfMemory, "log too large: " + file_.Path());
    int32_t done = 0;
    std::string bytes;
    while (done < count) {
        file_.ReadBlock(done + 1, std::min(kBlockRecords, count - done), bytes);
        if (bytes.empty()) break;  // shortened meanwhile
        block(bytes);
        done += static_cast<int32_t>(bytes.size() / QsoRecordLength);
    }
    return done;
}

QsoFile::Update QsoFile::ReadSince(const Position& from) {
    const uint64_t changes = platform::ChangeCountOf(path_);
    Refresh();
    return ReadUpdate(file_, from, changes);
}

int32_t QsoFile::AppendSince(const Position& from,
                             const std::function<std::optional<QsoRecord>(const Update& since)>& decide) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    int32_t number = 0;
    {
        platform::FileLock lock(path_);
        ChangeCounting counted(lock, ChangeCounting::OnFailure);
        RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
        const Update since = ReadUpdate(f, from, lock.ChangeCount());
        if (std::optional<QsoRecord> record = decide(since)) {
            number = NextRecordNumber(f.Count());
            f.Append(record->Bytes(), true);
        }
    }
    Refresh();
    return number;
}

int32_t QsoFile::Append(const QsoRecord& record) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    int32_t number;
    {
        platform::FileLock lock(path_);
        ChangeCounting counted(lock, ChangeCounting::OnFailure);
        RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
        number = NextRecordNumber(f.Count());
        f.Append(record.Bytes(), true);
    }
    Refresh();
    return number;
}

int32_t QsoFile::AppendChecked(
    const std::function<std::optional<QsoRecord>(const std::vector<QsoRecord>& onDisk)>& decide) {
    // From no copy at all: the update is the whole log.
    return AppendSince({}, [&](const Update& since) { return decide(since.records); });
}

QsoFile::WriteResult QsoFile::WriteIfUnchanged(const Snapshot& before, const QsoRecord& after) {
    return WriteIfUnchanged(before, after, {});
}

QsoFile::WriteResult QsoFile::WriteIfUnchanged(const Snapshot& before, const QsoRecord& after,
                                               const RecordStep& then) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    WriteResult result = WriteResult::ChangedMeanwhile;
    {
        platform::FileLock lock(path_);
        ChangeCounting counted(lock, ChangeCounting::Always);
        FileIdentity now = platform::IdentityOfPath(path_);
        // A file that is gone is not re-created here.
        if (now.size >= 0 && now.SameFile(before.file)) {
            RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
            if (f.Identity().SameFile(before.file) && before.number >= 1 &&
                before.number <= f.Count() && f.Read(before.number) == before.record.Bytes()) {
                if (!then) {
                    WriteOrPutBack(f, {{before.number, after}}, {{before.number, before.record}});
                } else {
                    // The records as they are once `after` is written, read before it is: a log
                    // too large to hold (or a failing step) leaves the record as it was.
                    std::vector<QsoRecord> onDisk = ReadAllRecords(f, f.ByteLength());
                    const auto at = static_cast<size_t>(before.number - 1);
                    if (onDisk.size() > at) onDisk[at] = after;
                    const std::vector<QsoRecord> read = onDisk;
                    then(onDisk);
                    Numbered writes{{before.number, onDisk.size() > at ? onDisk[at] : after}};
                    Numbered olds{{before.number, before.record}};
                    for (size_t i = 0; i < read.size() && i < onDisk.size(); ++i) {
                        if (i == at || onDisk[i] == read[i]) continue;
                        writes.emplace_back(static_cast<int32_t>(i + 1), onDisk[i]);
                        olds.emplace_back(static_cast<int32_t>(i + 1), read[i]);
                    }
                    WriteOrPutBack(f, writes, olds);
                }
                result = WriteResult::Written;
            }
        }
    }
    Refresh();
    return result;
}

QsoFile::WriteResult QsoFile::Rewrite(const FileIdentity& expected,
                                      const std::function<void(std::vector<QsoRecord>&)>& change) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    WriteResult r = RewriteQsoFile(path_, expected, change);
    Refresh();
    return r;
}

QsoFile::WriteResult RewriteQsoFile(std::string_view path, const FileIdentity& expected,
                                    const std::function<void(std::vector<QsoRecord>&)>& change) {
    platform::FileLock lock(path);
    ChangeCounting counted(lock, ChangeCounting::Always);
    // Under the lock no other rewrite of this log is under way: any copy of one is a leftover of
    // a rewrite that was killed midway.
    platform::RemoveLeftoverReplacements(path);
    FileIdentity now = platform::IdentityOfPath(path);
    if (!(now == expected)) return QsoFile::WriteResult::ChangedMeanwhile;

    std::vector<QsoRecord> records;
    if (now.size >= 0) {
        RecordFile current(path, QsoRecordLength, RecordFile::Access::ReadOnly);
        if (!(current.Identity() == now)) return QsoFile::WriteResult::ChangedMeanwhile;
        records = ReadAllRecords(current, now.size);
    }
    change(records);

    platform::AtomicReplace replacement(path);
    replacement.Append(BytesOf(records));
    // Writers that ignore the lock cannot be kept out; at least never rename over their work.
    if (!(platform::IdentityOfPath(path) == now)) return QsoFile::WriteResult::ChangedMeanwhile;
    replacement.Commit();
    return QsoFile::WriteResult::Written;
}

void OpenQsoFile(QsoFile& file, std::string_view path, QsoFile::Access access) { file.Open(path, access); }

void ReadQsoRecord(QsoFile& file, int32_t number, QsoRecord& buffer, QsoFields& fields) {
    buffer = file.Read(number);
    CopyRecordToFields(buffer, fields);
}

int32_t WriteQsoRecord(QsoFile& file, QsoFields& fields, std::string_view workstationText,
                       QsoRecord& buffer) {
    FillRecordFromFields(fields, workstationText, buffer);
    return file.Append(buffer);
}

QsoFile::WriteResult WriteQsoRecord(QsoFile& file, const QsoFile::Snapshot& before,
                                    QsoFields& fields, std::string_view workstationText,
                                    QsoRecord& buffer, const QsoFile::RecordStep& then,
                                    FifteenRule fifteen) {
    FillRecordFromFields(fields, workstationText, buffer, fifteen);
    if (!then) return file.WriteIfUnchanged(before, buffer);
    std::optional<QsoRecord> last;
    const QsoFile::WriteResult r =
        file.WriteIfUnchanged(before, buffer, [&](std::vector<QsoRecord>& onDisk) {
            then(onDisk);
            last = onDisk[static_cast<size_t>(before.number - 1)];
        });
    if (last) buffer = *last;
    return r;
}

}  // namespace common
