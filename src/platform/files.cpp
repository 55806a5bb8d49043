/*
 * Keeps a process-wide table of numbered handles, each holding one open file in one of three
 * forms: input text read whole at open, output through a descriptor, or records through a
 * RecordFile. OpenFile fills a slot, and the mode stored there decides which later calls are
 * allowed. The text and record functions fetch their handle through GetMode, which raises on a
 * mismatch before any data moves. CloseFile or CloseAllFiles empties the slots again, after which
 * the numbers can be reused.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/paths.h"
#include "platform/recordfile.h"

namespace platform {

namespace {

// The table has one slot more than this, so a handle is its own index and slot 0 stays empty.
constexpr int MaxHandle = 255;

// Only the member that belongs to the mode is in use; the others keep their defaults. An fd of -1
// tells CloseFile and FileLengthOf that there is no descriptor.
struct Handle {
    FileMode mode{};
    std::string path;
    TextReader reader;        // Input
    int fd = -1;              // Output, Append
    RecordFile records;       // Random, RandomReadOnly
    // Starting at 0 makes the first GetNextRecord read record 1.
    int64_t lastRecord = 0;   // the record GET/PUT used last
    bool lastPastEnd = false;
};

std::array<std::unique_ptr<Handle>, MaxHandle + 1>& Table() {
    static std::array<std::unique_ptr<Handle>, MaxHandle + 1> table;
    return table;
}

// The range is tested before the table is indexed. The reference holds only until the handle is
// closed.
Handle& Get(int handle) {
    if (handle < 1 || handle > MaxHandle || !Table()[handle]) throw RunError(err::BadFileNumber);
    return *Table()[handle];
}

bool IsRandom(FileMode m) { return m == FileMode::Random || m == FileMode::RandomReadOnly; }

// wantOutput counts only when wantRandom is false. With wantRandom both random modes pass, so
// PutRecord has to turn away RandomReadOnly itself.
Handle& GetMode(int handle, bool wantRandom, bool wantOutput) {
    Handle& h = Get(handle);
    bool random = IsRandom(h.mode);
    bool output = h.mode == FileMode::Output || h.mode == FileMode::Append;
    if (wantRandom != random || (!wantRandom && wantOutput != output)) throw RunError(err::BadFileMode);
    return h;
}

// One write may take fewer bytes than asked: if 4 of 10 are taken, the next turn offers the
// remaining 6 from offset 4. After an error the bytes already taken stay in the file.
void WriteAll(Handle& h, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(h.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowForErrno(errno, h.path);
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

// The handle is built aside and enters the table last, so an open that raises leaves the number
// free.
void OpenFile(int handle, std::string_view path, FileMode mode, int recordLength) {
    if (handle < 1 || handle > MaxHandle) throw RunError(err::BadFileNumber);
    if (Table()[handle]) throw RunError(err::FileAlreadyOpen);
    auto h = std::make_unique<Handle>();
    h->mode = mode;
    h->path = ResolvePath(path);
    switch (mode) {
    case FileMode::Input:
        // Sequential input is of settings and small tables: the default bound holds them.
        h->reader = TextReader(ReadWholeFile(h->path, DefaultReadBound));
        break;
    case FileMode::Output:
    case FileMode::Append: {
        // Written in place, so never through a symbolic link nor into a file with other names
        // (75 naming the file), and truncated only once that is known.
        int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | (mode == FileMode::Output ? O_TRUNC : O_APPEND);
        h->fd = OpenRegularFile(h->path, flags);
        if (h->fd < 0) ThrowForErrno(errno, h->path);
        break;
    }
    case FileMode::Random:
    case FileMode::RandomReadOnly:
        // recordLength matters only here; the sequential modes ignore it.
        h->records.Open(h->path, recordLength,
                        mode == FileMode::Random ? RecordFile::Access::ReadWrite : RecordFile::Access::ReadOnly);
        break;
    }
    Table()[handle] = std::move(h);
}

void CloseFile(int handle) {
    Handle& h = Get(handle);
    // Handle has no destructor that closes fd, so this must come before the reset.
    if (h.fd >= 0) ::close(h.fd);
    Table()[handle].reset();
}

void CloseAllFiles() {
    for (int i = 1; i <= MaxHandle; ++i)
        if (Table()[i]) CloseFile(i);
}

bool IsHandleOpen(int handle) {
    return handle >= 1 && handle <= MaxHandle && Table()[handle] != nullptr;
}

// Reserves nothing: two calls without an OpenFile between them return the same number.
int FreeHandle() {
    for (int i = 1; i <= MaxHandle; ++i)
        if (!Table()[i]) return i;
    throw RunError(67, "too many files");
}

// Input keeps no descriptor, so its length is that of whatever is at the path now, not of the text
// read at open.
int64_t FileLengthOf(int handle) {
    Handle& h = Get(handle);
    if (IsRandom(h.mode)) return h.records.ByteLength();
    struct stat st {};
    if (h.fd >= 0) {
        if (::fstat(h.fd, &st) != 0) ThrowForErrno(errno, h.path);
        return st.st_size;
    }
    auto now = StatIfPresent(h.path);  // an input file removed since it was read: 0
    return now ? now->st_size : 0;
}

bool EndOfFile(int handle) {
    Handle& h = Get(handle);
    if (h.mode == FileMode::Input) return h.reader.AtEnd();
    if (IsRandom(h.mode)) return h.lastPastEnd;
    throw RunError(err::BadFileMode);
}

std::string InputField(int handle) { return GetMode(handle, false, false).reader.ReadField(); }
double InputNumber(int handle) { return GetMode(handle, false, false).reader.ReadNumber(); }
std::string LineInput(int handle) { return GetMode(handle, false, false).reader.ReadLine(); }
std::string InputChars(int handle, size_t count) {
    return GetMode(handle, false, false).reader.ReadChars(count);
}

void PrintText(int handle, std::string_view text) { WriteAll(GetMode(handle, false, true), text); }

void PrintTextLine(int handle, std::string_view text) {
    Handle& h = GetMode(handle, false, true);
    std::string line(text);
    // Text and line end are joined first, so they go out in one write when the system takes it
    // whole.
    line += LineEnd;
    WriteAll(h, line);
}

void WriteCommaLine(int handle, const std::vector<CommaItem>& items) {
    PrintTextLine(handle, CommaLine(items));
}

std::string GetRecord(int handle, int64_t number) {
    Handle& h = GetMode(handle, true, false);
    std::string rec = h.records.Read(number);
    h.lastRecord = number;
    // With 10 whole records, reading record 10 gives false and record 11 true. A short tail after
    // record 10 also counts as past the end, though its bytes are returned.
    h.lastPastEnd = number > h.records.Count();
    return rec;
}

// Follows writes as well as reads: after PutRecord on record 5 this reads record 6.
std::string GetNextRecord(int handle) { return GetRecord(handle, Get(handle).lastRecord + 1); }

void PutRecord(int handle, int64_t number, std::string_view data) {
    Handle& h = GetMode(handle, true, false);
    if (h.mode == FileMode::RandomReadOnly) throw RunError(err::BadFileMode);
    h.records.Write(number, data);
    h.lastRecord = number;
    h.lastPastEnd = false;
}

int32_t RecordCountOf(int handle) { return GetMode(handle, true, false).records.Count(); }

}  // namespace platform
