#include "platform/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace platform {

FileIdentity IdentityOfPath(std::string_view path) {
    FileIdentity id;
    if (auto st = StatIfPresent(ResolvePath(path))) {
        id.device = st->st_dev;
        id.inode = st->st_ino;
        id.size = st->st_size;
    }
    return id;
}

FileStamp StampOf(const struct ::stat& st) {
    FileStamp s;
    s.file.device = st.st_dev;
    s.file.inode = st.st_ino;
    s.file.size = st.st_size;
    s.changedSeconds = st.st_ctim.tv_sec;
    s.changedNanoseconds = st.st_ctim.tv_nsec;
    return s;
}

namespace {

// Opens a record file for writing: never through a symbolic link, only a regular file, and
// never one with other names (another user's hard link to a file of the one who writes).
// The file is opened before it is made, so a file another user made in a shared folder opens
// where an open that may create it would be refused (a sticky folder protects others' files
// from creating opens); only a file this call made itself gets the folder's write bits, before
// it appears at its path.
int OpenForWriting(const std::string& path) {
    for (;;) {
        int fd = OpenRegularFile(path, O_RDWR | O_NOFOLLOW);
        if (fd >= 0 || !IsNoSuchEntry(errno)) return fd;
        fd = CreateReadyFile(path, O_RDWR, 0666, [&](int made) { ShareNewFileIn(made, FolderOf(path)); });
        if (fd >= 0 || errno != EEXIST) return fd;  // EEXIST: made by another meanwhile, open that one
    }
}

}  // namespace

RecordFile::RecordFile(std::string_view path, int recordLength, Access access) {
    Open(path, recordLength, access);
}

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& o) noexcept { *this = std::move(o); }

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
    if (this != &o) {
        Close();
        fd_ = o.fd_;
        open_ = o.open_;
        readOnly_ = o.readOnly_;
        length_ = o.length_;
        path_ = std::move(o.path_);
        o.fd_ = -1;
        o.open_ = false;
    }
    return *this;
}

void RecordFile::Open(std::string_view path, int recordLength, Access access) {
    Close();
    if (recordLength < 1) throw RunError(err::BadRecordNumber, "record length below 1");
    path_ = ResolvePath(path);
    length_ = recordLength;
    readOnly_ = access == Access::ReadOnly;
    // A folder, pipe or device in the file's place raises 75, without waiting on it.
    int fd = readOnly_ ? OpenRegularFile(path_, O_RDONLY) : OpenForWriting(path_);
    if (fd < 0) {
        int e = errno;
        // A read-only open creates nothing: a missing file (or folder) reads as empty.
        if (!(readOnly_ && IsNoSuchEntry(e))) ThrowForErrno(e, path_);
    }
    fd_ = fd;
    open_ = true;
}

void RecordFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    open_ = false;
}

int64_t RecordFile::ByteLength() const {
    if (fd_ < 0) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) ThrowForErrno(errno, path_);
    return st.st_size;
}

int32_t RecordCount(int64_t byteLength, int recordLength) {
    if (recordLength < 1 || byteLength < 1) return 0;
    const int64_t count = byteLength / recordLength;
    if (count > std::numeric_limits<int32_t>::max())
        throw RunError(err::Overflow, "more records than a count holds: " + std::to_string(count));
    return static_cast<int32_t>(count);
}

int32_t RecordCountOfPath(std::string_view path, int recordLength) {
    auto st = StatIfPresent(ResolvePath(path));
    return st ? RecordCount(st->st_size, recordLength) : 0;
}

int32_t RecordFile::Count() const { return RecordCount(ByteLength(), length_); }

namespace {
off_t ByteLengthOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

// Reads up to buf.size() bytes at offset; returns how many were there before the end.
size_t ReadAt(int fd, std::string& buf, off_t offset, const std::string& path) {
    size_t got = 0;
    while (got < buf.size()) {
        ssize_t n = ::pread(fd, buf.data() + got, buf.size() - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowForErrno(errno, path);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}
}  // namespace

std::string RecordFile::Read(int64_t number) const {
    if (!open_) throw RunError(err::BadFileNumber);
    if (number < 1) throw RunError(err::BadRecordNumber);
    std::string rec(static_cast<size_t>(length_), '\0');
    if (fd_ < 0) return rec;
    ReadAt(fd_, rec, static_cast<off_t>(number - 1) * length_, path_);  // past the end: zeros
    return rec;
}

std::string RecordFile::ReadBlock(int64_t first, int64_t count) const {
    std::string block;
    ReadBlock(first, count, block);
    return block;
}

void RecordFile::ReadBlock(int64_t first, int64_t count, std::string& block) const {
    if (!open_) throw RunError(err::BadFileNumber);
    if (first < 1) throw RunError(err::BadRecordNumber);
    block.clear();
    const int64_t there = Count() - (first - 1);
    if (fd_ < 0 || count < 1 || there < 1) return;
    block.resize(static_cast<size_t>(std::min(count, there) * length_));
    size_t got = ReadAt(fd_, block, static_cast<off_t>(first - 1) * length_, path_);
    block.resize(got - got % static_cast<size_t>(length_));  // shortened meanwhile: whole records
}

void RecordFile::Write(int64_t number, std::string_view data) {
    if (!open_) throw RunError(err::BadFileNumber);
    if (readOnly_) throw RunError(err::BadFileMode, "read-only: " + path_);
    if (number < 1) throw RunError(err::BadRecordNumber);
    std::string rec(data.substr(0, static_cast<size_t>(length_)));
    rec.resize(static_cast<size_t>(length_), '\0');
    off_t offset = static_cast<off_t>(number - 1) * length_;
    size_t put = 0;
    while (put < rec.size()) {
        ssize_t n = ::pwrite(fd_, rec.data() + put, rec.size() - put, offset + static_cast<off_t>(put));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowForErrno(errno, path_);
        }
        put += static_cast<size_t>(n);
    }
}

int64_t RecordFile::Append(std::string_view data, bool flush) {
    if (!open_) throw RunError(err::BadFileNumber);
    if (readOnly_) throw RunError(err::BadFileMode, "read-only: " + path_);
    std::string rec(data.substr(0, static_cast<size_t>(length_)));
    rec.resize(static_cast<size_t>(length_), '\0');
    // A short tail is no record (what an append killed midway left behind): the record goes in
    // its place. It is put back when the append fails, so a failure leaves the file as it was.
    const int64_t oldLength = ByteLength();
    std::string tail(static_cast<size_t>(oldLength % length_), '\0');
    const off_t tailAt = static_cast<off_t>(oldLength) - static_cast<off_t>(tail.size());
    if (!tail.empty()) {
        ReadAt(fd_, tail, tailAt, path_);
        if (::ftruncate(fd_, tailAt) != 0) ThrowForErrno(errno, path_);
    }
    auto putTailBack = [&] {
        if (!tail.empty() && ByteLengthOf(fd_) == tailAt) (void)!::pwrite(fd_, tail.data(), tail.size(), tailAt);
    };
    // The write itself goes to the end as the file is when it is made (O_APPEND), so it lands
    // after whatever any other writer put there, and its number follows from where it landed.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_APPEND) != 0) ThrowForErrno(errno, path_);
    ssize_t n;
    do n = ::write(fd_, rec.data(), rec.size());
    while (n < 0 && errno == EINTR);
    const int writeError = errno;
    const off_t end = n > 0 ? ::lseek(fd_, 0, SEEK_CUR) : -1;
    (void)::fcntl(fd_, F_SETFL, flags);
    const off_t at = end - (n > 0 ? n : 0);
    // Cutting back never needs room; only what this write put there goes.
    auto cutBack = [&] {
        if (n > 0 && end >= 0) (void)!::ftruncate(fd_, at);
    };
    if (n != static_cast<ssize_t>(rec.size()) || end < 0) {
        cutBack();
        putTailBack();
        if (n < 0) ThrowForErrno(writeError, path_);
        throw FileError(err::DiskFull, path_, "short write: " + path_);
    }
    if (at % length_ != 0) {
        // Something wrote a part of a record here while this one was written: no number is right.
        cutBack();
        throw FileError(err::PathFileAccess, path_, "a record out of place: " + path_);
    }
    if (flush) {
        try {
            Flush();
        } catch (const RunError&) {
            cutBack();
            putTailBack();
            throw;
        }
    }
    return at / length_ + 1;
}

void RecordFile::Flush() {
    if (fd_ >= 0 && !readOnly_ && ::fsync(fd_) != 0 && errno != EINVAL) ThrowForErrno(errno, path_);
}

void RecordFile::LockWhole() {
    if (fd_ < 0) throw RunError(err::BadFileNumber);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd_, F_OFD_SETLKW, &fl) != 0)
        if (errno != EINTR) ThrowForErrno(errno, path_);
}

FileStamp RecordFile::Stamp() const {
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) return StampOf(st);
    return {};
}

FileIdentity RecordFile::Identity() const {
    FileIdentity id;
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) {
        id.device = st.st_dev;
        id.inode = st.st_ino;
        id.size = st.st_size;
    }
    return id;
}

namespace {
uint32_t Bytes(std::string_view r, size_t offset, size_t n) {
    if (offset + n > r.size()) throw RunError(err::BadRecordNumber, "field beyond the record");
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(r[offset + i])) << (8 * i);
    return v;
}
void PutBytes(std::string& r, size_t offset, size_t n, uint32_t v) {
    if (offset + n > r.size()) throw RunError(err::BadRecordNumber, "field beyond the record");
    for (size_t i = 0; i < n; ++i) r[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

int16_t GetI16(std::string_view r, size_t offset) { return static_cast<int16_t>(Bytes(r, offset, 2)); }
uint16_t GetU16(std::string_view r, size_t offset) { return static_cast<uint16_t>(Bytes(r, offset, 2)); }
int32_t GetI32(std::string_view r, size_t offset) { return static_cast<int32_t>(Bytes(r, offset, 4)); }
void PutI16(std::string& r, size_t offset, int16_t v) { PutBytes(r, offset, 2, static_cast<uint16_t>(v)); }
void PutI32(std::string& r, size_t offset, int32_t v) { PutBytes(r, offset, 4, static_cast<uint32_t>(v)); }

}  // namespace platform
