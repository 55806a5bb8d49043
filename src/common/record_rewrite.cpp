/*
 * Changes single records of a file of fixed-length records. Deletion reads the whole file, takes
 * one record out of the bytes and writes the rest back, while replacing and appending work through
 * a RecordFile opened on the path. Deletion and replacement first check the record number against
 * the current count; appending takes no number.
 */
#include "common/record_rewrite.h"

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/recordfile.h"

namespace common {

namespace {

void RefuseOutside(int32_t record, int32_t count) {
    if (record < 1 || record > count)
        throw platform::RunError(platform::err::BadRecordNumber, "no such record");
}

}  // namespace

std::string WholeRecordsWithout(std::string_view bytes, int recordLength, int32_t record) {
    const size_t length = static_cast<size_t>(recordLength);
    const int32_t count = platform::RecordCount(static_cast<int64_t>(bytes.size()), recordLength);
    std::string out(bytes.substr(0, static_cast<size_t>(count) * length));
    // Records count from 1: with length 41, record 3 starts at byte 82.
    if (record >= 1 && record <= count) out.erase(static_cast<size_t>(record - 1) * length, length);
    return out;
}

void DeleteRecordByRewrite(std::string_view path, int recordLength, int32_t record) {
    // The most records, and a short tail after them (which is no record).
    const int64_t bound = static_cast<int64_t>(RewriteMaxRecords + 1) * recordLength - 1;
    // A missing file reads as empty, so its count is 0 and the next line refuses every number
    // before anything is written.
    const std::string bytes = platform::ReadWholeFileIfPresent(path, bound).value_or("");
    RefuseOutside(record, platform::RecordCount(static_cast<int64_t>(bytes.size()), recordLength));
    platform::WriteWholeFile(path, WholeRecordsWithout(bytes, recordLength, record));
}

void ReplaceRecord(std::string_view path, int recordLength, int32_t record, std::string_view data) {
    RefuseOutside(record, platform::RecordCountOfPath(path, recordLength));
    platform::RecordFile f(path, recordLength);
    f.Write(record, data);
}

int32_t AppendRecord(std::string_view path, int recordLength, std::string_view data) {
    platform::RecordFile f(path, recordLength);
    return static_cast<int32_t>(f.Append(data));
}

}  // namespace common
