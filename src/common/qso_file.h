// Access to a contest's QSO file, safe with several programs and workstations at once.
//
// - Every write happens under the exclusive lock on "<file>.lck" (platform/locks.h), reopening
//   the file by its path: an append takes its record number under the lock; a write of an
//   existing record goes ahead only when that record is unchanged since it was read for the user.
//   The writer also locks the file it opened itself, from before it decides until it is done, so
//   writers that took lock files of their own (one deleted or replaced while another worked)
//   still take turns. Right before it writes, a writer checks that its lock still holds and that
//   the file it opened is still the one at the path, and otherwise takes the lock anew and
//   decides again. An append lands at the end of the file as it is at that moment, whatever
//   happened to the lock file, and gets the number of where it landed: it never writes over a
//   record.
// - A QsoFile that holds the file open reopens it by its path whenever the file there was
//   replaced (device and inode changed), so it never reads from a replaced file.
// - A whole-file rewrite (compaction, duplicate removal, multiplier re-application) is written to
//   a fresh temporary file, flushed and renamed over the old one under the lock; it is refused
//   when the file changed since the caller took its view (a rewrite that relies only on the
//   first records goes ahead beside appends), and a failure leaves the old file.
// - Every writer keeps the change mark in the lock file (platform/locks.h), so a program that
//   keeps the log in memory takes in only what was appended (ReadSince, AppendSince) and reads the
//   whole log again whenever it changed in any other way: replaced, shortened, written in place,
//   written by hand or by a writer that died midway, or with a lock file made anew. Before it
//   takes in appends, a copy also compares its last record with the file's. A copy counts as
//   fresh against the mark it was read with, whatever that mark was: while the mark stands as
//   read and the file is as the copy read it, nothing is read again, not by the first store
//   after a start either (its writer may count a change of the mark that the copy already holds).
//   That the file is as read is taken from the mark where it accounts for the file, and from the
//   file's own stamp only where that tells two changes in one second apart (a change time with
//   nanoseconds: never on whole-second file systems such as FAT); otherwise the log is read whole.
// - A read-only open creates nothing: a missing file reads as empty.
// - Counts are 32-bit: a file of more records raises 6 before anything is read. A pass over a
//   log of any size goes through ReadBlocks (constant memory); ReadView and the other whole
//   reads hold the log as one block (41 bytes a record). A log that cannot be held
//   (platform/memory.h), or for a pass one beyond the most ever held, raises 7 before anything
//   is read.
// - A write that fails (a full disk, no rights, a lock file that cannot be opened) raises and
//   leaves the file as it was: an append is whole or cut back, a rewritten record is put back.
//   Once a write is on disk it is reported done: what fails after it (a fresh look at the file)
//   is met by the next read.
// - A log that held records is never silently continued in, nor taken for, a file that holds
//   fewer, unless the change mark records that only the suite's own writers changed it since (a
//   deletion or duplicate removal through Rewrite). A copy compares with what it read, a writer
//   also with the file as the mark shows the suite's writers left it (so the first store after a
//   start meets a log cut short while no program ran); a writer without a copy knows that the
//   file it held since the open had records, and continues an empty file only where the mark
//   shows the suite's own rewrite left it so. Gone (a share mounted again at the wrong place) it
//   raises 53; empty or cut short (by hand, an empty log made in its place) a ShortenedLog naming
//   the log and both counts, which is the operator's to decide: AppendSince with the file the
//   operator accepted goes on in it as it stands and records that in the mark, so no other
//   workstation asks again about it. ReadSince raises the same, so the copy stays as it was.
//   A writer vouches for what it writes only as far as what it read was vouched for: a log cut
//   short by hand stays unaccounted for after the suite's own writers changed it (a rewrite, a
//   write in place), so the store asks as it would have without them, naming the records the
//   suite knew, until the operator goes on in it, the log is as large again as before the cut, or
//   the suite makes it afresh (NoteNewLog).
// - A rewrite removes what rewrites of the same log killed midway left behind (platform/atomic.h).
// The lock is never held while waiting for the user.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/qso_record.h"
#include "platform/errors.h"
#include "platform/locks.h"
#include "platform/recordfile.h"

namespace common {

// A log found with fewer records than the suite knew it held, without one of the suite's own
// rewrites to account for it (err::LogShortened, naming the log).
class ShortenedLog : public platform::FileError {
public:
    ShortenedLog(std::string path, int32_t known, int32_t now, const platform::FileStamp& file);
    int32_t Known() const { return known_; }  // the records the suite knew the log held
    int32_t Now() const { return now_; }      // the records it holds now
    // The file as found: what AppendSince's `takeAsItStands` names once the operator accepted it.
    const platform::FileStamp& File() const { return file_; }

private:
    int32_t known_, now_;
    platform::FileStamp file_;
};

class QsoFile {
public:
    enum class Access {
        ReadWrite,  // creates a missing file empty (never shortens one)
        ReadOnly,   // creates nothing; a missing file reads as empty
    };

    // One record as read for the user, with the file it came from.
    struct Snapshot {
        int32_t number = 0;
        QsoRecord record;
        platform::FileIdentity file;
    };

    // All whole records and the file (size included) they were read from.
    struct View {
        platform::FileIdentity file;
        std::vector<QsoRecord> records;
    };

    enum class WriteResult { Written, ChangedMeanwhile };

    // How far a copy of the log kept in memory reaches: the file as it was read (identity, size
    // and last change), its whole records, the change mark it was read at (series and count; with
    // a series of 0 the copy holds only while that mark stays as read and the file's stamp, fine
    // enough to tell two changes in one second apart, too; an odd count never holds) and its last
    // record. count -1: nothing read.
    struct Position {
        platform::FileStamp file;
        int32_t count = -1;
        uint64_t series = 0, changes = 0;
        QsoRecord last;
    };
    // What a copy at some position lacks: the records appended since (numbered from the old
    // count + 1), or, when the log changed in any other way (see above) or nothing was read yet,
    // the whole log (`whole`). `to` is where the copy stands once it took them in.
    struct Update {
        bool whole = false;
        std::vector<QsoRecord> records;
        Position to;
    };

    QsoFile() = default;
    explicit QsoFile(std::string_view path, Access access = Access::ReadWrite);

    // OpenQsoFile: path as the programs write it (data folder, "\", file name).
    void Open(std::string_view path, Access access = Access::ReadWrite);
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Path() const { return path_; }

    // Reopens by path when the file there is no longer the one held. True when it reopened.
    bool Refresh();
    // The file held now (device, inode, current size); record numbers belong to it.
    platform::FileIdentity Identity() const { return file_.Identity(); }

    // Whole records (a short tail is not counted). Refreshes first.
    int32_t Count();
    // Record n (1-based; zero bytes past the end). Refreshes first.
    QsoRecord Read(int32_t number);
    Snapshot ReadForUpdate(int32_t number);
    // The whole log in memory: for programs that sort or print it (a real log is well under a
    // megabyte; one too large to hold raises 7 before it is read). Refreshes first.
    View ReadView();
    // One pass over the log without holding it: `block` gets the raw bytes of consecutive whole
    // records (at most kBlockRecords, about 64 KB, at a time), in file order. Refreshes first; the
    // count is the one at the start of the pass. Returns how many records were handed over.
    static constexpr int32_t kBlockRecords = 65536 / QsoRecordLength;
    int32_t ReadBlocks(const std::function<void(std::string_view records)>& block);
    // What a copy at `from` lacks, without the lock (the count is read first, so a change made
    // while this reads is seen next time). Refreshes first. A file with fewer records than the
    // copy that the suite's own writers did not leave so raises (53 gone, else LogShortened).
    Update ReadSince(const Position& from);

    // Appends under the lock; returns the number the record got (the count under the lock + 1,
    // which may be above the caller's count + 1 when another workstation stored one meanwhile).
    int32_t Append(const QsoRecord& record);
    // One append decided under the lock: `decide` gets every whole record now on disk (read
    // in one go under the same lock hold) and gives the record to append, or none. Returns the
    // number the record got, 0 when nothing was appended. Never call it while holding the lock.
    int32_t AppendChecked(
        const std::function<std::optional<QsoRecord>(const std::vector<QsoRecord>& onDisk)>& decide);
    // The same decided on a copy kept in memory: `decide` gets what the copy at `from` lacks,
    // read under the same lock hold (so it sees every QSO of other workstations), and gives the
    // record to append, or none. Once the copy took in the update, the appended record is its
    // record `to.count + 1` when the number returned is that (anything else: read it anew).
    // When the lock was lost before the write (its file deleted or replaced), `decide` is asked
    // again, under the new lock, with what the copy at `from` lacks then. The same holds for the
    // `then` step of WriteIfUnchanged.
    // A log shorter than known raises ShortenedLog, unless it is still exactly the file the
    // operator accepted (`takeAsItStands`, a ShortenedLog's File()): then that is recorded in the
    // change mark and `decide` gets the whole log as it stands.
    int32_t AppendSince(const Position& from,
                        const std::function<std::optional<QsoRecord>(const Update& since)>& decide,
                        const platform::FileStamp* takeAsItStands = nullptr);
    // Writes `after` over the record of `before` only when the file is the same one and the
    // record still holds exactly what `before` read; otherwise writes nothing.
    WriteResult WriteIfUnchanged(const Snapshot& before, const QsoRecord& after);
    // The same with a second step inside the one lock hold: `then` gets every whole record on
    // disk as it is with `after` written (one read, made before anything is written, `after` in
    // its place) and may change any of them (the edited one again, or another QSO the change
    // concerns); `after` and each record it changed are written at their numbers. Records it
    // adds or drops are not written. Not called when the guard writes nothing; when the read or
    // `then` fails, nothing is written. Never call it while holding the lock.
    using RecordStep = std::function<void(std::vector<QsoRecord>& onDisk)>;
    WriteResult WriteIfUnchanged(const Snapshot& before, const QsoRecord& after,
                                 const RecordStep& then);

    // Rewrites the whole file: `change` gets the records now on disk (read under the lock, so
    // writes by others since the caller's view are kept) and may edit, drop or add records.
    // Refused (nothing written) when the file is not the one of `expected` or its size differs
    // (another workstation appended or replaced it). An exception from `change` or from the
    // writing leaves the old file as it was and is passed on.
    WriteResult Rewrite(const platform::FileIdentity& expected,
                        const std::function<void(std::vector<QsoRecord>&)>& change);
    // The same for a caller that relies on nothing but the first records of the file as it read
    // them (`upTo`, read from the file of `expected`): it also goes ahead when the file only grew
    // since, to whole records (QSOs other workstations appended, which `change` gets after
    // those), as long as those first records are still exactly as read. Refused, as above, when
    // the file was replaced or shortened or one of those records changed.
    WriteResult Rewrite(const platform::FileIdentity& expected, const std::vector<QsoRecord>& upTo,
                        const std::function<void(std::vector<QsoRecord>&)>& change);

private:
    void OpenHeld();
    // One append under the lock, as `decide` (given the file and the lock, its mark settled, and
    // whether the file was taken as it stands) wants it; `from`: the caller's copy, if any.
    int32_t AppendUnderLock(const Position* from, const platform::FileStamp* takeAsItStands,
                            const std::function<std::optional<QsoRecord>(const platform::RecordFile& f,
                                                                         const platform::FileLock& lock,
                                                                         bool taken)>& decide);
    // Remembers how many records the file held has, before it is let go or written.
    void NoteRecords();
    std::string path_;
    Access access_ = Access::ReadWrite;
    platform::RecordFile file_;
    bool lost_ = false;  // the file at the path could not be opened when it was replaced
    int32_t heldMost_ = 0;  // the most records a file held since the open had
};

// The suite made the log at `path` afresh (a new contest): recorded in the change mark, so that
// a program that reads it from now on asks nothing about the records a log of that name held
// before, nor about a cut of that log; a copy of that older log is still asked about. Best
// effort: where the mark cannot be written, the first store asks instead.
void NoteNewLog(std::string_view path);

// The records a copy of the log kept in memory is held with room for: the contest goes on, and a
// store must not move a copy of 50,000 records.
inline int64_t WithRoomToGrow(int64_t records) { return records + records / 2 + 1024; }

// The same rewrite for a program that holds no QsoFile.
QsoFile::WriteResult RewriteQsoFile(std::string_view path, const platform::FileIdentity& expected,
                                    const std::function<void(std::vector<QsoRecord>&)>& change);

// The QSO entry program's routines on its field list and its one record buffer.
// OpenQsoFile opens (or reopens) the program's QSO file.
void OpenQsoFile(QsoFile& file, std::string_view path,
                 QsoFile::Access access = QsoFile::Access::ReadWrite);
// Reads record n into the buffer and copies its fields (CopyRecordToFields).
void ReadQsoRecord(QsoFile& file, int32_t number, QsoRecord& buffer, QsoFields& fields);
// Stores a new QSO from the fields (FillRecordFromFields; the multiplier bytes as the caller set
// them in the buffer) as the next record; returns its number.
int32_t WriteQsoRecord(QsoFile& file, QsoFields& fields, std::string_view workstationText,
                       QsoRecord& buffer);
// Rewrites an existing QSO read for the user as `before`: written only when unchanged since.
// `then` as for QsoFile::WriteIfUnchanged; the buffer ends holding what was written last.
QsoFile::WriteResult WriteQsoRecord(QsoFile& file, const QsoFile::Snapshot& before,
                                    QsoFields& fields, std::string_view workstationText,
                                    QsoRecord& buffer, const QsoFile::RecordStep& then = {},
                                    FifteenRule fifteen = FifteenRule::NumericValue);

}  // namespace common
