/*
 * Builds up the program's state in stages that the step loop calls one by one. StartupRead comes
 * first, because it replaces the whole state and fills in the data folder and contest that the
 * later stages use. The stages set the failure phase before the work it belongs to.
 */
#include "adif/startup.h"

#include "adif/error_screens.h"
#include "common/dutch_date.h"
#include "common/multiplier_lists.h"
#include "common/output_screens.h"
#include "common/output_startup.h"
#include "common/record_text.h"
#include "common/sort_file.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace adif {

namespace {
constexpr int kMaxMultipliers = 700;
}  // namespace

void FirstStart(AdifState&) { common::ClaimWindowOutput(); }

void StartupRead(AdifState& s) {
    // This also sets the phase to None, so a failure before the set-up phase below gets the
    // general error screen.
    s = AdifState{};
    platform::CloseAllFiles();
    common::SetupOutputScreen(s.ctx, "QUAM programma Q3TRLX ADIF file maken. 2020.27.01");
    s.programFolder = platform::CurrentFolder();
    common::ReadContestInWork(s.dataFolder, s.contest);
    // Called directly, as an empty setting raises no failure. It does not return, so the code
    // below can count on both names being filled.
    if (s.dataFolder.empty() || s.contest.DataFileName.empty()) NoBaseDataScreenAdif(s);

    s.phase = Phase::SetUp;
    s.fileNameCall = common::FileNameCall(s.contest.StationCall);
    s.callLabel = " " + s.contest.StationCall + " ";
    common::ResetSortFile(s.ctx, kIndexFile);
}

void CheckMultiplierList(AdifState& s) {
    s.phase = Phase::MultiplierList;
    common::MultiplierList list;  // read through only to see that it is there and whole
    common::ReadMultiplierList(list, kMaxMultipliers);
}

void OpenQsoFileAndHeading(AdifState& s) {
    s.qsoFile.Open(common::ContestFilePath(s.dataFolder, s.contest.DataFileName),
                   common::QsoFile::Access::ReadOnly);
    common::FormatDutchDate(s.ctx, s.dateText);
    common::DrawOutputTopBar(s.ctx, s.dateText, "ADIF logfile maken");
}

void ResetIndexFile(AdifState& s) { common::ResetSortFile(s.ctx, kIndexFile); }

}  // namespace adif
