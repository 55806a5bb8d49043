/*
 * Turns folder listings into lists of the suite's programs and picks the updates to install.
 * ListProgramFiles reads a folder and hands the listing to ProgramFilesOf, which keeps one entry
 * per program; SelectUpdates then compares two such lists by program name and stamp. Nothing is
 * copied here and no state is kept between calls.
 */
#include "updater/update_list.h"

#include "common/profiles.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace updater {

namespace {

// The launcher links no shared routines, so it has no profile of its own.
constexpr std::string_view kLauncher = "start";

}  // namespace

std::string SuiteProgramName(std::string_view fileName) {
    std::string_view name = fileName;
    // The size test leaves a bare ".exe" whole instead of reducing it to an empty name.
    if (name.size() > 4 && platform::EqualsNoCase(name.substr(name.size() - 4), ".exe"))
        name.remove_suffix(4);
    if (platform::EqualsNoCase(name, kLauncher)) return std::string(kLauncher);
    if (const common::ProgramProfile* p = common::FindProfile(name)) return std::string(p->name);
    return {};
}

int64_t UpdateStamp(const platform::DateTime& m) {
    // 30 April 2026 13:42 becomes 202604301342, too large for 32 bits, hence the cast before the
    // first multiplication. Later times give larger numbers, but differences are not minutes:
    // 13:59 to 14:00 is 41.
    return ((((static_cast<int64_t>(m.year) * 100 + m.month) * 100 + m.day) * 100 + m.hour) * 100) +
           m.minute;
}

std::vector<ProgramFile> ProgramFilesOf(const std::vector<platform::FolderEntry>& listing) {
    std::vector<ProgramFile> files;
    for (const platform::FolderEntry& e : listing) {
        // A Linux name may hold "\" or "..", which paths read as folders.
        if (!e.isFile || !platform::IsSafePathName(e.name)) continue;
        std::string program = SuiteProgramName(e.name);
        if (program.empty()) continue;
        bool seen = false;
        // Compares the suite's spelling, so "start" and "START.EXE" count as one program.
        for (const ProgramFile& f : files) seen = seen || f.program == program;
        if (!seen) files.push_back({e.name, std::move(program), UpdateStamp(e.modified)});
    }
    return files;
}

std::vector<ProgramFile> ListProgramFiles(std::string_view folder) {
    std::vector<platform::FolderEntry> listing;
    try {
        listing = platform::ListFolder(folder);
    } catch (const platform::RunError&) {
        // An empty installed list makes SelectUpdates pick every update; an empty update list
        // leaves it nothing to pick.
        return {};
    }
    return ProgramFilesOf(listing);
}

std::vector<ProgramFile> SelectUpdates(const std::vector<ProgramFile>& updates,
                                       const std::vector<ProgramFile>& installed) {
    std::vector<ProgramFile> selected;
    for (const ProgramFile& u : updates) {
        const ProgramFile* match = nullptr;
        for (const ProgramFile& i : installed)
            if (i.program == u.program) {
                match = &i;
                break;
            }
        // Strictly more than 10: against 202604301342, an update stamped 202604301352 stays out
        // and 202604301353 is selected.
        if (!match || u.stamp > match->stamp + 10) selected.push_back(u);
    }
    return selected;
}

}  // namespace updater
