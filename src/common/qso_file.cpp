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
// records (one block of memory, 41 bytes a record; `withRoom`: with room to grow, which costs
// nothing until used). Records that are gone meanwhile read as zero bytes. A log too large to
// hold raises 7 before anything is held.
std::vector<QsoRecord> ReadAllRecords(const RecordFile& f, int64_t size, bool withRoom = false) {
    // Counted (and checked) before anything is held in memory.
    const int64_t count = platform::RecordCount(size, QsoRecordLength);
    platform::EnsureMemoryFor(count * QsoRecordLength);
    std::vector<QsoRecord> out;
    out.reserve(static_cast<size_t>(withRoom ? WithRoomToGrow(count) : count));
    out.resize(static_cast<size_t>(count));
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

// Ends a change begun under `lock` whatever happens: the count goes back to even and the mark
// holds the file as the change left it (also when it was put back after a failure). A failure to
// mark is no failure of the write: the odd count then makes every copy read the file whole.
class ChangeUnderWay {
public:
    // `leaves`: the file the change leaves in the log's place.
    ChangeUnderWay(platform::FileLock& lock, const FileIdentity& leaves, std::function<platform::FileStamp()> after)
        : lock_(lock), after_(std::move(after)) {
        lock_.BeginChange(leaves);
    }
    ~ChangeUnderWay() {
        try {
            lock_.EndChange(after_());
        } catch (const platform::RunError&) {
        }
    }
    ChangeUnderWay(const ChangeUnderWay&) = delete;
    ChangeUnderWay& operator=(const ChangeUnderWay&) = delete;

private:
    platform::FileLock& lock_;
    std::function<platform::FileStamp()> after_;
};

// Right before a write: the lock still holds and the file opened under it is still the one at
// its path (not replaced meanwhile by a writer that lost its lock, or by hand), so nothing is
// written into a file that is gone.
bool StillWritable(const platform::FileLock& lock, const RecordFile& f) {
    return lock.StillAtItsPath() && IdentityOfResolved(f.Path()).SameFile(f.Identity());
}

// Once a write is on disk it is done; a fresh look at the file afterwards that fails (the file
// replaced by something that cannot be opened) is met by the next read, not reported as a
// failure of the write.
void RefreshAfterWrite(QsoFile& file) {
    try {
        file.Refresh();
    } catch (const platform::RunError&) {
    }
}

// The records a file of `size` bytes the change mark names held. The mark lies in a file every
// writer of the log may write: a size no log can have counts as the most a count holds, never as
// a failure that would stop every store.
int32_t RecordsOfMarked(int64_t size) {
    if (size <= 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(size / QsoRecordLength, std::numeric_limits<int32_t>::max()));
}

// The suite's own writers alone changed the file since a copy at `from` was read: as one of them
// left it (ChangeMark::LeftByOwnWriter), and the copy read within the mark's own run (same
// series, at or after its count) or read the file the run began with, which then held at least
// the copy's records (the copy's own appends since its read included); or the run began with an
// operator's decision to go on in the file as it stood, which holds for every copy.
bool OnlyOwnChangesSince(const QsoFile::Position& from, const platform::ChangeMark& found,
                         const platform::FileStamp& now) {
    if (!found.LeftByOwnWriter(now)) return false;
    if (found.RunTakenAsItStood()) return true;
    if (from.series == found.series && from.changes >= found.ownSince) return true;
    return from.count >= 0 && found.ownFrom.file.SameFile(from.file.file) &&
           RecordsOfMarked(found.ownFrom.file.size) >= from.count;
}

// A log that held `known` records and now holds fewer, without one of the suite's own rewrites
// to account for it (emptied or cut short by hand, an empty log made in its place, another folder
// mounted there): never silently continued or taken for the log. Gone altogether it is 53, as for
// an append.
[[noreturn]] void ThrowShortened(const RecordFile& f, const platform::FileStamp& now, int32_t known) {
    if (now.file.size < 0) throw platform::FileError(platform::err::FileNotFound, f.Path(), "log gone: " + f.Path());
    throw ShortenedLog(f.Path(), known, platform::RecordCount(now.file.size, QsoRecordLength), now);
}

// The records a writer knows the log held where the file `now` holds fewer and the suite's own
// writers did not leave it so; 0 where nothing says it held more. Known from the caller's copy
// (`from`), from the file as the mark shows the suite's writers left it (`found`, before this
// writer settled it: a log cut short while no program held it), from a cut the mark still
// remembers (a log cut short, then changed by the suite's own writers, which vouch for what they
// leave only as far as what they read was vouched for), and, for a writer without a copy, from
// the records the file it held since the open had (`held`; an empty file only, since the suite's
// own rewrites shorten a log too, and only where the mark does not show one emptied it).
int32_t KnownRecords(const QsoFile::Position* from, const platform::ChangeMark& found,
                     const platform::FileStamp& now, int32_t held) {
    const int32_t count = platform::RecordCount(now.file.size, QsoRecordLength);
    int32_t known = RecordsOfMarked(found.cutFrom);
    if (from && from->count > count && !OnlyOwnChangesSince(*from, found, now)) known = std::max(known, from->count);
    if (found.series != 0 && !found.LeftByOwnWriter(now)) known = std::max(known, RecordsOfMarked(found.data.file.size));
    const bool emptiedByOwnRewrite =
        found.LeftByOwnWriter(now) && (found.ownSince < found.count || found.RunTakenAsItStood());
    if (held > 0 && count == 0 && !emptiedByOwnRewrite) known = std::max(known, held);
    return known > count ? known : 0;
}

// What a copy at `from` lacks of the open file f. `found` is the change mark as it stood before
// anything of f was looked at (under the lock: before the writer settled it), `mark` the one the
// copy stands at once it took the update in. The copy counts as fresh against the mark it was
// read with: while that mark is found as it was (series and count; never an odd count, a writer
// at work or killed midway) and the file is as the copy read it, nothing was written since. That
// the file is as read is known where the mark accounts for it, or, where the mark does not (no
// lock file yet, one of an older kind, a change by hand the next writer counts), where the file's
// stamp tells two changes in one second apart: a change time with nanoseconds (on whole-second
// file systems such as FAT a same-size change in the same second leaves the stamp as it was; a
// fine clock that happens to stand on 0 only costs one whole read). Beyond that appends alone
// are taken in: the copy's file grown only by writers that kept the mark (the mark's file is the
// file as it stands), and the copy's last record still there. Anything else reads the whole
// file, except a file with fewer records than the copy, which only the suite's own rewrites may
// leave (OnlyOwnChangesSince): otherwise it raises and the copy stays as it was.
QsoFile::Update ReadUpdate(const RecordFile& f, const QsoFile::Position& from, const platform::ChangeMark& found,
                           const platform::ChangeMark& mark) {
    QsoFile::Update u;
    const platform::FileStamp now = f.Stamp();
    const int32_t count = platform::RecordCount(now.file.size, QsoRecordLength);
    if (count < from.count && !OnlyOwnChangesSince(from, found, now)) ThrowShortened(f, now, from.count);
    const bool accounted = found.Usable() && now == found.data;
    const bool sameMark = from.count >= 0 && found.series == from.series && found.count == from.changes &&
                          found.count % 2 == 0;
    const bool asRead = now == from.file && (accounted || now.changedNanoseconds != 0);
    const bool appended = accounted && now.file.SameFile(from.file.file) && now.file.size > from.file.file.size;
    u.whole = !sameMark || !(asRead || appended) || count < from.count ||
              (from.count > 0 && f.Read(from.count) != from.last.Bytes());
    if (u.whole) {
        // The copy that takes these over grows in place.
        u.records = ReadAllRecords(f, now.file.size, true);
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
    u.to.file = now;
    u.to.count = (u.whole ? 0 : from.count) + static_cast<int32_t>(u.records.size());
    // With an odd count too: a copy read while one of the suite's rewrites was under way still
    // belongs to its series (its freshness needs an even count all the same).
    u.to.series = mark.series;
    u.to.changes = mark.count;
    u.to.last = !u.records.empty() ? u.records.back() : u.whole ? QsoRecord{} : from.last;
    return u;
}

}  // namespace

QsoFile::QsoFile(std::string_view path, Access access) { Open(path, access); }

void QsoFile::Open(std::string_view path, Access access) {
    path_ = std::string(path);
    access_ = access;
    lost_ = false;
    heldMost_ = 0;
    OpenHeld();
    NoteRecords();
}

void QsoFile::OpenHeld() {
    file_.Open(path_, QsoRecordLength,
               access_ == Access::ReadOnly ? RecordFile::Access::ReadOnly : RecordFile::Access::ReadWrite);
}

void QsoFile::Close() {
    file_.Close();
    lost_ = false;
    heldMost_ = 0;
}

void QsoFile::NoteRecords() {
    if (file_.IsOpen()) heldMost_ = std::max(heldMost_, file_.Count());
}

bool QsoFile::Refresh() {
    if (!file_.IsOpen() && !lost_) throw platform::RunError(platform::err::BadFileNumber);
    if (!lost_) {
        FileIdentity onDisk = IdentityOfResolved(file_.Path());
        if (onDisk.SameFile(file_.Identity())) return false;
        NoteRecords();
        // Deleted meanwhile: read what is there now (nothing), create nothing.
        if (onDisk.size < 0) {
            file_.Open(path_, QsoRecordLength, RecordFile::Access::ReadOnly);
            return true;
        }
    }
    // Replaced meanwhile, or what replaced it could not be opened last time: open what is there
    // now. Until that succeeds every read raises, each with the failure as it stands.
    lost_ = true;
    OpenHeld();
    lost_ = false;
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
    const platform::ChangeMark mark = platform::ChangeMarkOf(path_);
    Refresh();
    return ReadUpdate(file_, from, mark, mark);
}

int32_t QsoFile::AppendUnderLock(const Position* from, const platform::FileStamp* takeAsItStands,
                                 const std::function<std::optional<QsoRecord>(
                                     const RecordFile& f, const platform::FileLock& lock, bool taken)>& decide) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    // A log with records that is gone is not made anew (nor its lock file) where it was: the
    // operator puts it back, or starts a new log on purpose.
    NoteRecords();
    if (heldMost_ > 0 && platform::IdentityOfPath(path_).size < 0)
        throw platform::FileError(platform::err::FileNotFound, platform::ResolvePath(path_), "log gone: " + path_);
    int32_t number = 0;
    for (;;) {
        platform::FileLock lock(path_);
        RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
        f.LockWhole();
        if (!StillWritable(lock, f)) continue;  // replaced while this waited
        // A log shorter than known is the operator's to decide; once decided for exactly this
        // file, it is taken whole as it stands and the decision is recorded for every copy.
        const platform::FileStamp now = f.Stamp();
        const int32_t known = KnownRecords(from, lock.Found(), now, heldMost_);
        const bool taken = known > 0;
        if (!taken) {
            lock.Settle(now);
        } else if (takeAsItStands && *takeAsItStands == now) {
            lock.TakeAsItStands(now);
        } else {
            ThrowShortened(f, now, known);
        }
        std::optional<QsoRecord> record = decide(f, lock, taken);
        if (!record) break;
        if (!StillWritable(lock, f)) continue;
        NextRecordNumber(f.Count());  // room for one more number
        int64_t landed = 0;
        try {
            landed = f.Append(record->Bytes(), true);
        } catch (...) {
            // Cut back, but maybe seen meanwhile: copies read the file whole.
            try {
                lock.EndChange(f.Stamp());
            } catch (const platform::RunError&) {
            }
            throw;
        }
        number = static_cast<int32_t>(std::min<int64_t>(landed, std::numeric_limits<int32_t>::max()));
        try {
            lock.Appended(f.Stamp());
        } catch (const platform::RunError&) {
            // The mark no longer fits the file: copies read it whole, the next writer counts it.
        }
        break;
    }
    RefreshAfterWrite(*this);
    return number;
}

int32_t QsoFile::AppendSince(const Position& from,
                             const std::function<std::optional<QsoRecord>(const Update& since)>& decide,
                             const platform::FileStamp* takeAsItStands) {
    return AppendUnderLock(&from, takeAsItStands, [&](const RecordFile& f, const platform::FileLock& lock, bool taken) {
        // A file taken as it stands is read whole.
        return decide(ReadUpdate(f, taken ? Position{} : from, lock.Found(), lock.Mark()));
    });
}

int32_t QsoFile::Append(const QsoRecord& record) {
    return AppendUnderLock(nullptr, nullptr,
                           [&](const RecordFile&, const platform::FileLock&, bool) { return record; });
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
    for (;;) {
        platform::FileLock lock(path_);
        FileIdentity now = platform::IdentityOfPath(path_);
        // A file that is gone is not re-created here.
        if (now.size < 0 || !now.SameFile(before.file)) break;
        RecordFile f(path_, QsoRecordLength, RecordFile::Access::ReadWrite);
        f.LockWhole();
        if (!StillWritable(lock, f)) continue;  // replaced while this waited
        if (!f.Identity().SameFile(before.file) || before.number < 1 || before.number > f.Count() ||
            f.Read(before.number) != before.record.Bytes())
            break;
        lock.Settle(f.Stamp());
        Numbered writes{{before.number, after}};
        Numbered olds{{before.number, before.record}};
        if (then) {
            // The records as they are once `after` is written, read before it is: a log too
            // large to hold (or a failing step) leaves the record as it was.
            std::vector<QsoRecord> onDisk = ReadAllRecords(f, f.ByteLength());
            const auto at = static_cast<size_t>(before.number - 1);
            if (onDisk.size() > at) onDisk[at] = after;
            const std::vector<QsoRecord> read = onDisk;
            then(onDisk);
            if (onDisk.size() > at) writes.front().second = onDisk[at];
            for (size_t i = 0; i < read.size() && i < onDisk.size(); ++i) {
                if (i == at || onDisk[i] == read[i]) continue;
                writes.emplace_back(static_cast<int32_t>(i + 1), onDisk[i]);
                olds.emplace_back(static_cast<int32_t>(i + 1), read[i]);
            }
        }
        if (!StillWritable(lock, f)) continue;
        {
            ChangeUnderWay change(lock, f.Identity(), [&] { return f.Stamp(); });
            WriteOrPutBack(f, writes, olds);
        }
        result = WriteResult::Written;
        break;
    }
    RefreshAfterWrite(*this);
    return result;
}

namespace {

// The file at the path as a rewrite finds it against the caller's view: the same file at the
// same size, or, for a caller that relies only on the first records (`upTo`), grown since to
// whole records (a short tail would be cut off with whatever a writer is still putting there).
bool AsViewed(const FileIdentity& now, const FileIdentity& expected, const std::vector<QsoRecord>* upTo) {
    if (now == expected) return true;
    return upTo && now.SameFile(expected) && now.size > expected.size && now.size % QsoRecordLength == 0;
}

// RewriteQsoFile; with `upTo`, the rewrite of a caller that relies only on those first records.
QsoFile::WriteResult RewriteUnderLock(std::string_view path, const FileIdentity& expected,
                                      const std::vector<QsoRecord>* upTo,
                                      const std::function<void(std::vector<QsoRecord>&)>& change) {
    platform::FileLock lock(path);
    FileIdentity now = platform::IdentityOfPath(path);
    if (!AsViewed(now, expected, upTo)) return QsoFile::WriteResult::ChangedMeanwhile;

    std::vector<QsoRecord> records;
    platform::FileStamp before;
    // Opened as for writing: what stands there through a link is neither read into the new log
    // nor written. Held, with its lock, until the new log has taken its place.
    RecordFile current;
    if (now.size >= 0) {
        current.Open(path, QsoRecordLength, RecordFile::Access::ReadWrite);
        current.LockWhole();
        before = current.Stamp();
        if (!(before.file == now) || !lock.StillAtItsPath()) return QsoFile::WriteResult::ChangedMeanwhile;
        records = ReadAllRecords(current, now.size);
    }
    if (upTo && (records.size() < upTo->size() || !std::equal(upTo->begin(), upTo->end(), records.begin())))
        return QsoFile::WriteResult::ChangedMeanwhile;
    // Under both locks no other rewrite of this log is under way: any copy of one is a leftover
    // of a rewrite that was killed midway.
    platform::RemoveLeftoverReplacements(path);
    lock.Settle(before);
    change(records);

    platform::AtomicReplace replacement(path);
    replacement.Append(BytesOf(records));
    // On disk before the last look, so that nothing but the rename comes after it.
    replacement.Flush();
    // Writers that ignore the lock cannot be kept out; at least never rename over their work,
    // also not over a record written in place (the same file and size, a later change time).
    // A lock lost meanwhile (its file deleted or replaced) may let another writer in: refused
    // as a change meanwhile, which the caller already tells the user about.
    const auto stampNow = [&] {
        const auto st = platform::StatIfPresent(platform::ResolvePath(path));
        return st ? platform::StampOf(*st) : platform::FileStamp{};
    };
    if (!(stampNow() == before) || !lock.StillAtItsPath()) return QsoFile::WriteResult::ChangedMeanwhile;
    ChangeUnderWay underWay(lock, replacement.Made(), stampNow);
    replacement.Commit();
    return QsoFile::WriteResult::Written;
}

}  // namespace

QsoFile::WriteResult QsoFile::Rewrite(const FileIdentity& expected,
                                      const std::function<void(std::vector<QsoRecord>&)>& change) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    WriteResult r = RewriteUnderLock(path_, expected, nullptr, change);
    RefreshAfterWrite(*this);
    return r;
}

QsoFile::WriteResult QsoFile::Rewrite(const FileIdentity& expected, const std::vector<QsoRecord>& upTo,
                                      const std::function<void(std::vector<QsoRecord>&)>& change) {
    if (access_ == Access::ReadOnly) throw platform::RunError(platform::err::BadFileMode);
    WriteResult r = RewriteUnderLock(path_, expected, &upTo, change);
    RefreshAfterWrite(*this);
    return r;
}

QsoFile::WriteResult RewriteQsoFile(std::string_view path, const FileIdentity& expected,
                                    const std::function<void(std::vector<QsoRecord>&)>& change) {
    return RewriteUnderLock(path, expected, nullptr, change);
}

ShortenedLog::ShortenedLog(std::string path, int32_t known, int32_t now, const platform::FileStamp& file)
    : platform::FileError(platform::err::LogShortened, path, "log shorter than known: " + path),
      known_(known),
      now_(now),
      file_(file) {}

void NoteNewLog(std::string_view path) {
    try {
        platform::FileLock lock(path);
        const auto st = platform::StatIfPresent(platform::ResolvePath(path));
        // A store from a copy read since asks nothing, one from a copy of the log deleted before
        // (another workstation still at work on it) is asked about.
        if (st && S_ISREG(st->st_mode)) lock.MadeAfresh(platform::StampOf(*st));
    } catch (const platform::RunError&) {
    }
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
