// Which program files of the Updates folder to install. Only the suite's own programs take part:
// a regular file whose name, with a final ".exe" dropped and case ignored, is one of the
// seventeen program names, and whose name is safe to put into a path. Everything else in either
// folder (settings, sounds, logos, folders, a name that would lead elsewhere) is never counted,
// opened or copied. An update is selected when no installed program has its name, or when its
// stamp is more than 10 above the installed one's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/listing.h"

namespace updater {

// One program file of a listing.
struct ProgramFile {
    std::string listedName;  // as it stands in the folder ("quamstrt.exe")
    std::string program;     // the suite's own spelling ("QUAMSTRT")
    int64_t stamp = 0;       // UpdateStamp of its modification time
};

// The suite's spelling of a program name ("quambeg.EXE" -> "QUAMBEG"), "" for any other name.
std::string SuiteProgramName(std::string_view fileName);

// yyyymmddhhmm of a modification time, as a number.
int64_t UpdateStamp(const platform::DateTime& modified);

// The program files of a listing in listing order; when two name one program, the first counts.
std::vector<ProgramFile> ProgramFilesOf(const std::vector<platform::FolderEntry>& listing);

// The program files of a folder; a listing that fails counts as empty.
std::vector<ProgramFile> ListProgramFiles(std::string_view folder);

// The updates to install, in the order of the update list.
std::vector<ProgramFile> SelectUpdates(const std::vector<ProgramFile>& updates,
                                       const std::vector<ProgramFile>& installed);

}  // namespace updater
