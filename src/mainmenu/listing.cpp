#include "mainmenu/listing.h"

#include "common/base_data.h"
#include "mainmenu/contest_list_model.h"
#include "platform/atomic.h"
#include "platform/errors.h"
#include "platform/listing.h"
#include "platform/textfile.h"

namespace mainmenu {

void ListDataFolder(const MainMenuState& s) {
    std::string folder = s.dataFolder.substr(0, s.dataFolder.empty() ? 0 : s.dataFolder.size() - 1);
    std::string lines;
    try {
        for (const platform::FolderEntry& e : platform::ListFolder(folder))
            if (ListingQualifies(e.name) && e.size <= common::BaseDataFileMaxBytes)
                lines += ListingLine(e.name) + platform::LineEnd;
    } catch (const platform::RunError& e) {
        // A missing data folder lists nothing; one that is there but cannot be read is no
        // empty folder, and goes to the error report.
        if (e.number() != platform::err::PathNotFound) throw;
    }
    try {
        platform::AtomicReplace out(kContestListFile);
        out.Append(lines);
        out.Commit();
    } catch (const platform::RunError&) {
        // No error leaves the listing; the contest list copes with a missing file.
    }
}

}  // namespace mainmenu
