// Numbered file handles, as the programs use them. Paths go through ResolvePath (paths.h).
// Errors: 52 for a handle that is not open (or out of 1..255), 55 for opening a handle that is
// already open, 53 for input of a missing file, 76 for a missing folder, 54 for an operation the
// open mode does not allow, 62 for input past the end, 63 for a record number below 1.
// Every descriptor is opened close-on-exec, so a started program inherits none. Only regular files
// are opened (75 for a pipe, folder or device, without waiting), and output and append never
// write through a symbolic link (75).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"

namespace platform {

enum class FileMode {
    Input,           // sequential text, read; missing file -> 53
    Output,          // sequential text, created or emptied
    Append,          // sequential text, created or appended to
    Random,          // fixed-length records, read and write; a missing file is created empty
    RandomReadOnly,  // fixed-length records, read only; creates nothing, a missing file reads
                     // as empty
};

void OpenFile(int handle, std::string_view path, FileMode mode, int recordLength = 128);
void CloseFile(int handle);
void CloseAllFiles();
bool IsHandleOpen(int handle);
int FreeHandle();  // the lowest handle not in use

// Length in bytes of the open file (the current length on disk for record files).
int64_t FileLengthOf(int handle);
// Input: nothing more to read. Random: the last record read lay past the last whole record.
bool EndOfFile(int handle);

// Sequential input.
std::string InputField(int handle);
double InputNumber(int handle);
std::string LineInput(int handle);
std::string InputChars(int handle, size_t count);

// Sequential output. PrintText writes no line end; PrintTextLine ends the line with CR LF.
void PrintText(int handle, std::string_view text);
void PrintTextLine(int handle, std::string_view text);
void WriteCommaLine(int handle, const std::vector<CommaItem>& items);

// Records of the handle's record length, numbered from 1. A read past the end gives zero bytes
// (a short tail is read as what is there, padded with zeros); a write past the end extends the
// file. Number below 1 -> 63. GetRecord without a number reads the record after the last one.
std::string GetRecord(int handle, int64_t number);
std::string GetNextRecord(int handle);
void PutRecord(int handle, int64_t number, std::string_view data);  // padded/cut to length
// Count of whole records (length / record length, a short tail ignored); above 2^31 - 1 -> 6.
int32_t RecordCountOf(int handle);

}  // namespace platform
