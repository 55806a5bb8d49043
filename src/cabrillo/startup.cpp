#include "cabrillo/startup.h"

#include "common/cell_text.h"
#include "common/code_list.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/multiplier_lists.h"
#include "common/output_startup.h"
#include "common/output_screens.h"
#include "common/record_text.h"
#include "common/screen_fonts.h"
#include "common/settings_files.h"
#include "common/soapbox_files.h"
#include "common/sort_file.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/window.h"

namespace cabrillo {

namespace {

constexpr int kMaxMultipliers = 700;

// The first two characters of a code without its leading blanks ("" for none).
std::string CodeKey(std::string_view code) {
    std::string key(code.substr(0, 2));
    key.erase(0, key.find_first_not_of(' ') == std::string::npos ? key.size()
                                                                 : key.find_first_not_of(' '));
    return key;
}

// The text of a whole code in a code list; 64 blanks for an empty key or no match.
std::string CodeListText(std::string_view list, const std::string& key) {
    const std::string blanks(64, ' ');
    if (key.empty()) return blanks;
    return common::FindCodeText(list, key).value_or(blanks);
}

std::string QsoFilePath(const CabrilloState& s) {
    return common::ContestFilePath(s.dataFolder, s.log.contest.DataFileName);
}

}  // namespace

std::string LogName(const CabrilloState& s) { return s.fileNameCall.substr(0, 8); }

void FirstStart(CabrilloState&) { common::ClaimWindowOutput(); }

int16_t ReadVersionFlag() {
    try {
        if (!platform::FileExists(kVersionFlagFile)) return 0;
        platform::TextReader in(platform::ReadWholeFile(kVersionFlagFile, kVersionFlagFileMaxBytes));
        if (in.AtEnd()) return 0;
        return platform::CInt(in.ReadNumber());
    } catch (const platform::RunError&) {
        return 0;  // an unreadable flag selects the default form
    }
}

void StartupRead(CabrilloState& s) {
    // Every value back to empty (the caller has reset the run time on a fresh start).
    s = CabrilloState{};
    platform::CloseAllFiles();
    common::SetupOutputScreen(s.ctx, "QUAM programma Q3TRLX Cabrillofile verzenden. 2020.27.01");
    s.programFolder = platform::CurrentFolder();
    // Settings and contest: what cannot be read stays empty and the start-up goes on.
    common::ReadContestInWork(s.dataFolder, s.log.contest);
    const common::ContestBaseData& c = s.log.contest;

    s.handler = Handler::BaseData;
    const std::string soapboxPath = common::SoapboxLinesPath(c.DataFileName);
    s.fileNameCall = common::FileNameCall(c.StationCall);
    s.paddedCall = " " + c.StationCall + " ";
    common::ResetSortFile(s.ctx, kIndexFile);
    // Reading creates nothing: no file (or no Dataquam) is no soapbox.
    common::SoapboxText soapbox = common::ReadSoapboxLines(soapboxPath);
    s.log.soapboxCount = soapbox.lineCount;
    s.log.soapbox = std::move(soapbox.lines);

    s.handler = Handler::General;
    s.versionFlag = ReadVersionFlag();
    s.log.categoryText = CodeListText("Inifiles\\Categ.ini", CodeKey(c.CategoryCode));
    if (!c.SectionCode.empty())
        s.log.clubName = CodeListText("Inifiles\\Afdeling.ini", CodeKey(c.SectionCode));
    common::ReadAddressFile(common::StationAddressFile, s.log.address);
    s.links = common::ReadLinks();
}

void LoadMultiplierList(CabrilloState& s) {
    s.handler = Handler::MultiplierList;
    common::MultiplierList list;
    common::ReadMultiplierList(list, kMaxMultipliers);
}

void CountClaimedScore(CabrilloState& s) {
    common::QsoFile file(QsoFilePath(s), common::QsoFile::Access::ReadOnly);
    s.log.claimedScore = common::ScoreOf(file.ReadView().records).points();
}

void OpenQsoFileAndTopBar(CabrilloState& s) {
    s.qsoFile.Open(QsoFilePath(s), common::QsoFile::Access::ReadOnly);
    common::FormatDutchDate(s.ctx, s.dateText);
    DrawTopBar(s);
}

void DrawTopBar(CabrilloState& s) { common::DrawOutputTopBar(s.ctx, s.dateText, "QUAM Cabrillo log verzenden"); }

}  // namespace cabrillo
