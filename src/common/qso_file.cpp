#include "common/qso_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

#include "platform/atomic.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/locks.h"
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

// The first `size` bytes' whole records of the open file f. Read in large blocks through a
// second handle on the same file (checked to be the same one), record by record otherwise.
std::vector<QsoRecord> ReadAllRecords(const RecordFile& f, int64_t size) {
    constexpr int kBlockRecords = 1024;
    // Counted (and checked) before anything is held in memory.
    const int64_t count = platform::RecordCount(size, QsoRecordLength);
    std::vector<QsoRecord> out;
    out.reserve(static_cast<size_t>(count));
    RecordFile blocks;
    if (count > 0) {
        try {
            blocks.Open(f.Path(), QsoRecordLength * kBlockRecords, RecordFile::Access::ReadOnly);
            if (!blocks.Identity().SameFile(f.Identity())) blocks.Close();
        } catch (const platform::RunError&) {
            blocks.Close();
        }
    }
    for (int64_t n = 1; n <= count;) {
        if (blocks.IsOpen()) {
            std::string block = blocks.Read((n - 1) / kBlockRecords + 1);
            for (int i = 0; i < kBlockRecords && n <= count; ++i, ++n)
                out.push_back(QsoRecord::FromBytes(std::string_view(block).substr(i * QsoRecordLength, QsoRecordLength)));
        } else {
            out.push_back(QsoRecord::FromBytes(f.Read(n)));
            ++n;
        }
    }
    return out;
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

int32_t QsoFile::Append(const QsoRecord& record) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    int32_t number;
    {
        platform::FileLock lock(path_);
        RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
        number = NextRecordNumber(f.Count());
        f.Append(record.Bytes(), true);
    }
    Refresh();
    return number;
}

int32_t QsoFile::AppendChecked(
    const std::function<std::optional<QsoRecord>(const std::vector<QsoRecord>& onDisk)>& decide) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    int32_t number = 0;
    {
        platform::FileLock lock(path_);
        RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
        const std::vector<QsoRecord> onDisk = ReadAllRecords(f, f.ByteLength());
        if (std::optional<QsoRecord> record = decide(onDisk)) {
            number = NextRecordNumber(f.Count());
            f.Append(record->Bytes(), true);
        }
    }
    Refresh();
    return number;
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
        FileIdentity now = platform::IdentityOfPath(path_);
        // A file that is gone is not re-created here.
        if (now.size >= 0 && now.SameFile(before.file)) {
            RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
            if (f.Identity().SameFile(before.file) && before.number >= 1 &&
                before.number <= f.Count() && f.Read(before.number) == before.record.Bytes()) {
                try {
                    f.Write(before.number, after.Bytes());
                    if (then) {
                        const std::vector<QsoRecord> written = ReadAllRecords(f, f.ByteLength());
                        std::vector<QsoRecord> onDisk = written;
                        then(onDisk);
                        for (size_t i = 0; i < written.size() && i < onDisk.size(); ++i)
                            if (!(onDisk[i] == written[i])) f.Write(static_cast<int32_t>(i + 1), onDisk[i].Bytes());
                    }
                    f.Flush();
                } catch (...) {
                    // A failed write leaves the record as it was read, so the edit can be
                    // stored again (best effort: the disk may refuse this too).
                    try {
                        f.Write(before.number, before.record.Bytes());
                    } catch (const platform::RunError&) {
                    }
                    throw;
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
    std::string bytes;
    bytes.reserve(records.size() * QsoRecordLength);
    for (const QsoRecord& r : records) bytes += r.Bytes();
    replacement.Append(bytes);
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
