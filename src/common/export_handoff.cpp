/*
 * Passes a source path and a return program between programs as two lines of text, and derives the
 * extension and proposed name of the export copy from the source path. Both name functions compare
 * the last four characters in capitals, so the case of the extension plays no part.
 */
#include "common/export_handoff.h"

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

namespace common {

namespace {
bool ReadsBackWhole(std::string_view v) { return v.find_first_of(",\"\r\n") == std::string_view::npos; }

std::string LastFourUpper(std::string_view s) {
    return platform::UpperCase(s.size() >= 4 ? s.substr(s.size() - 4) : s);
}
}  // namespace

void WriteExportHandoff(std::string_view sourcePath, std::string_view returnProgram, std::string_view path) {
    // Both values are tested before the file is touched, so a refused value leaves an earlier
    // hand-off intact.
    if (!ReadsBackWhole(sourcePath) || !ReadsBackWhole(returnProgram))
        throw platform::RunError(platform::err::BadFileName, "hand-off value holds a comma, quote or line break");
    platform::WriteWholeFile(path, std::string(sourcePath) + platform::LineEnd + std::string(returnProgram) +
                                       platform::LineEnd);
}

int ReadExportHandoff(ExportHandoff& handoff, std::string_view path) {
    platform::TextReader in(platform::ReadWholeFile(path, ExportHandoffMaxBytes));
    handoff.sourcePath = in.ReadField();
    handoff.returnProgram = in.ReadField();
    return 2;
}

std::string ExportTargetExtension(std::string_view sourcePath) {
    std::string last = LastFourUpper(sourcePath);
    if (last == ".CBR") return ".cbr";
    if (last == ".CSV") return ".csv";
    if (last == ".QLG") return ".qlg";
    if (last == ".ETK") return ".etk";
    if (last == ".LOG") return ".cbr";
    return ".txt";
}

std::string ProposedExportName(std::string_view sourcePath, std::string_view dataFolderPrefix) {
    std::string last = LastFourUpper(sourcePath);
    if (last != ".QLG" && last != ".LOG") return "";
    size_t skip = dataFolderPrefix.size();
    // Keeps the length below from going under zero. The prefix counts by length only: with a
    // prefix of 5 characters, "data\PA.QLG" gives "PA".
    if (sourcePath.size() < skip + 4) return "";
    return std::string(sourcePath.substr(skip, sourcePath.size() - skip - 4));
}

}  // namespace common
