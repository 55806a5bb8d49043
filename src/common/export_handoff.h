// `ExportHandoff`, "temp\Intern.int": two plain lines, the path of the file to copy and the
// program to start after the export. Written by the programs that hand a file to the export
// program; read by the export program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

inline constexpr const char* ExportHandoffFile = "temp\\Intern.int";
// Two lines, a path and a program name; a larger file is damaged and is not read.
inline constexpr int64_t ExportHandoffMaxBytes = 64 << 10;

struct ExportHandoff {
    std::string sourcePath;
    std::string returnProgram;
};

// Replaces the file with the two lines. Values go unquoted, so one holding a comma, a double
// quote or a line break would be read back as something else: RunError 64, nothing written.
void WriteExportHandoff(std::string_view sourcePath, std::string_view returnProgram,
                        std::string_view path = ExportHandoffFile);
// Reads the two fields (field rules: a comma cuts a value). Returns how many were read; a
// missing file raises 53, a file that ends early 62 after what was read.
int ReadExportHandoff(ExportHandoff& handoff, std::string_view path = ExportHandoffFile);

// The extension the copy gets, from the last four characters of the source path in capitals:
// ".CBR" ".cbr", ".CSV" ".csv", ".QLG" ".qlg", ".ETK" ".etk", ".LOG" ".cbr", else ".txt".
std::string ExportTargetExtension(std::string_view sourcePath);
// The proposed name for ".QLG" and ".LOG" sources: the path without its first
// length(dataFolderPrefix) characters and its last four; "" for every other extension.
std::string ProposedExportName(std::string_view sourcePath, std::string_view dataFolderPrefix);

}  // namespace common
