// Fixed-length record files for new code (the numbered handles use the same class).
// Records are numbered from 1; count = length / record length (a short tail ignored); a read
// past the end gives zero bytes; a write past the end extends the file (a gap reads as zeros).
// Integers inside records are little-endian.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Identity of a file on disk, to notice that it was replaced or changed meanwhile.
struct FileIdentity {
    uint64_t device = 0, inode = 0;
    int64_t size = -1;  // -1: no such file
    bool SameFile(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
    bool operator==(const FileIdentity&) const = default;
};
// Resolves the path; size -1 when there is no such file, other failures raise.
FileIdentity IdentityOfPath(std::string_view path);

// A file as it stands now, to see whether anyone changed it since: its identity, size and the
// time of its last change of any kind (the status change time, which every write moves on and
// no program can set back). Equal stamps: nothing was written in between.
struct FileStamp {
    FileIdentity file;
    int64_t changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const struct ::stat& st);

// Record counts are 32-bit everywhere: the number of whole records in `byteLength` bytes (a
// short tail ignored); a count above 2,147,483,647 raises 6 (overflow), never wraps. Every
// reader of a record file counts through this (RecordFile::Count, RecordCountOf in files.h).
int32_t RecordCount(int64_t byteLength, int recordLength);
// The count of the file at `path` from its length alone, without opening it: a missing file
// counts 0 and nothing is created; a file that cannot be looked at raises (75 ...).
int32_t RecordCountOfPath(std::string_view path, int recordLength);

class RecordFile {
public:
    enum class Access {
        // Creates a missing file empty, never shortens one. What is written is never written
        // through a symbolic link, nor into a file with other names (hard links): one in the
        // file's place raises 75 naming it. A file it creates in a folder that others may write
        // gets their write bits (ModeForNewFileIn, fileops.h) before it appears there
        // (CreateReadyFile).
        ReadWrite,
        ReadOnly,  // creates nothing; a missing file reads as empty
    };

    RecordFile() = default;
    RecordFile(std::string_view path, int recordLength, Access access = Access::ReadWrite);
    ~RecordFile();
    RecordFile(RecordFile&&) noexcept;
    RecordFile& operator=(RecordFile&&) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Errors: 53/76/75 as the system reports them.
    void Open(std::string_view path, int recordLength, Access access = Access::ReadWrite);
    void Close();
    bool IsOpen() const { return open_; }

    int RecordLength() const { return length_; }
    int32_t Count() const;      // whole records now on disk (RecordCount: above 2^31 - 1 -> 6)
    int64_t ByteLength() const;
    std::string Read(int64_t number) const;          // number < 1 -> 63
    // Records first .. first + count - 1 in one read; only the whole records that exist come
    // back, so the result may be shorter (empty past the end). first < 1 -> 63.
    std::string ReadBlock(int64_t first, int64_t count) const;
    // The same into `block`, whose storage is reused from one call to the next (a pass over a
    // large file then allocates once).
    void ReadBlock(int64_t first, int64_t count, std::string& block) const;
    void Write(int64_t number, std::string_view data);  // padded with zeros or cut to length
    // Writes `data` at the end of the file as it is at that moment (a short tail, what an append
    // killed midway left, is cut off first) and returns the number where it landed; with `flush`
    // it is on disk (fsync) before it returns. Whatever else writes the file meanwhile, it never
    // writes over a record. Whole or nothing: a short or failed write (a full disk) or flush cuts
    // the file back to where it began, then raises (61 ...).
    int64_t Append(std::string_view data, bool flush = false);
    void Flush();                                    // fsync
    // An exclusive lock on the whole file for this open file, waited for and held until it is
    // closed: writers that each hold a lock file of their own (one deleted or replaced while the
    // other worked) still take turns on the file itself.
    void LockWhole();
    FileIdentity Identity() const;                   // of the open descriptor
    FileStamp Stamp() const;                         // of the open descriptor
    const std::string& Path() const { return path_; }  // resolved

private:
    int fd_ = -1;
    bool open_ = false;
    bool readOnly_ = false;
    int length_ = 0;
    std::string path_;
};

// Little-endian integers inside a record (offsets are 0-based byte offsets).
int16_t GetI16(std::string_view record, size_t offset);
uint16_t GetU16(std::string_view record, size_t offset);
int32_t GetI32(std::string_view record, size_t offset);
void PutI16(std::string& record, size_t offset, int16_t value);
void PutI32(std::string& record, size_t offset, int32_t value);

}  // namespace platform
