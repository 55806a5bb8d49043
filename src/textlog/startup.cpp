/*
 * Rebuilds the whole program state from the files on disk. The order matters: the reset comes
 * first, and the contest is read before the soapbox and QSO file because both paths come from its
 * DataFileName.
 */
#include "textlog/startup.h"

#include <algorithm>

#include "common/dutch_date.h"
#include "common/output_screens.h"
#include "common/output_startup.h"
#include "common/soapbox_files.h"
#include "common/sort_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace textlog {

void StartupRead(TextLogState& s) {
    // Also puts the phase back to General and page breaks back on.
    s = TextLogState{};
    platform::CloseAllFiles();
    common::SetupOutputScreen(s.ctx, "QUAM programma Q3TRLX Compleet logfile maken. 2020.27.01");
    s.programFolder = platform::CurrentFolder();
    common::ReadContestInWork(s.dataFolder, s.contest);
    if (s.dataFolder.empty()) throw platform::RunError(platform::err::FileNotFound);

    common::ReadAddressFile("Inifiles\\cmadres.ini", s.manager);
    common::ReadMultiplierList(s.multipliers, kMultiplierTable);
    common::ResetSortFile(s.ctx, kSortFile);

    // Whatever the editor saved (up to its 500 lines); a missing file or folder is no text and
    // is not created.
    const common::SoapboxText box = common::ReadSoapboxLines(common::SoapboxLinesPath(s.contest.DataFileName));
    // A line count of 5 gives 3 text lines; 0 or 1 would go negative and is raised to 0. The
    // smaller of this and the lines present is taken, so the copy stays inside the list.
    const size_t text = static_cast<size_t>(std::max(0, box.lineCount - 2));
    s.soapbox.assign(box.lines.begin(), box.lines.begin() + static_cast<std::ptrdiff_t>(std::min(text, box.lines.size())));

    s.qsoFile.Open(common::ContestFilePath(s.dataFolder, s.contest.DataFileName), common::QsoFile::Access::ReadOnly);
    common::FormatDutchDate(s.ctx, s.dateText);
    common::DrawOutputTopBar(s.ctx, s.dateText, "QUAM contest geheel afdrukken");
}

}  // namespace textlog
