// The new contest's files: the start-up reads, the base-name proposal and the save.
#include <algorithm>

#include "common/base_data.h"
#include "common/base_data_program.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/settings_files.h"
#include "common/write_failure.h"
#include "newcontest/new_contest.h"
#include "platform/atomic.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/listing.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace newcontest {

namespace {
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}
}  // namespace

std::string ProposeBaseName(const std::vector<std::string>& names, int year) {
    const std::string prefix = "QUAM" + common::TwoDigitText(year % 100);
    int highest = 0;
    for (const std::string& raw : names) {
        const std::string name = Lower(raw);
        // Only QSO files whose base name has exactly 8 characters count.
        if (name.size() < 12 || name.substr(9, 3) != "qlg") continue;
        const std::string base = name.substr(0, 8);
        if (platform::UpperCase(base.substr(0, 6)) != prefix) continue;
        highest = std::max(highest, common::LeadingNumber(base.substr(6, 2)));
    }
    return prefix + common::TwoDigitText((highest + 1) % 100);
}

std::string NextDataFileName(const std::string& dataFolder, int year) {
    std::vector<std::string> names;
    for (const auto& e : platform::ListFolder(dataFolder))
        if (!e.isFolder) names.push_back(e.name);
    return ProposeBaseName(names, year);
}

std::string ProposedContestDate(common::ScreenContext& ctx, int year, int month,
                                std::string& dateText) {
    if (month > 4) ++year;
    const std::string yy = common::TwoDigitText(year % 100);
    const int day = common::ContestSaturday(ctx, year % 100);
    if (day == 0) {
        dateText.clear();
        return "";
    }
    dateText = "02-" + common::TwoDigitText(day) + "-20" + yy;
    float dayOfYear = 0;
    common::FormatDutchDateWeek(ctx, dateText, dayOfYear);
    return common::TwoDigitText(day) + "02" + yy;
}

bool ReadStartupFiles(NewContestState& s) {
    auto& f = s.form;
    if (!common::ReadStationAddress(f)) return false;
    // The contest in work only tells which base name the new contest must not take.
    common::ContestBaseData current;
    try {
        common::ReadContestBaseData(common::WorkFile, current, 9);
    } catch (const platform::RunError&) {
        // Missing or short: what was read stays, no message.
    }
    platform::CloseAllFiles();
    f.PreviousBaseName = common::BaseNameOfDataFile(current.DataFileName);

    const auto folder = common::ReadDataFolderSetting();
    if (!folder) return false;
    f.DataFolder = *folder;
    s.dataFolderKnown = true;
    f.StationCall.clear();
    f.ProvinceCode.clear();
    common::ShowHelpLine(s.ctx, " [Moment geduld]. ");
    platform::Locate(3, 78);
    try {
        f.ProposedBaseName = NextDataFileName(f.DataFolder, platform::LocalNow().year);
    } catch (const platform::FileError& e) {
        // A drive table that cannot be read is no missing contest: it is named.
        if (e.number() != platform::err::FileNotFound && e.number() != platform::err::PathNotFound)
            s.unreadable = common::UnreadableFileText(e.number(), e.path());
        return false;
    } catch (const platform::RunError&) {
        return false;
    }
    f.ShownBaseName = f.ProposedBaseName;
    f.CategoryCode.clear();
    f.ContestTitle.clear();
    f.OperatorCalls.clear();
    f.OperatorCallsMore.clear();
    f.StartTime = "1200";
    f.ClockModeText = "0";
    return true;
}

std::string SaveContestFiles(NewContestState& s) {
    const auto& f = s.form;
    if (!s.dataFolderKnown || !platform::FolderExists(f.DataFolder))
        return "Datamap [" + f.DataFolder + "] bestaat niet. Niets opgeslagen.";
    // Never the files of another contest: the name may have been taken since it was accepted.
    if (const std::string taken = common::BaseNameProblem(f.BaseName, f.PreviousBaseName,
                                                          f.DataFolder);
        !taken.empty())
        return taken;
    return common::WriteContestFiles(f, common::ContestBaseDataOf(f, f.BaseName + ".QLG"),
                                     f.BaseName, true);
}

}  // namespace newcontest
