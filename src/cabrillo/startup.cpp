#include "cabrillo/startup.h"

#include "common/cell_text.h"
#include "common/code_list.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/multiplier_lists.h"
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
constexpr int kSubscriptOutOfRange = 9;

void SetStartPalette() {
    struct Entry {
        int entry, r, g, b;
    };
    static const Entry kPalette[] = {{1, 0, 0, 50},      {6, 100, 200, 200}, {17, 80, 80, 150},
                                     {23, 180, 140, 90}, {24, 40, 0, 90},    {26, 30, 30, 30},
                                     {28, 100, 200, 250}, {35, 200, 250, 200}, {40, 30, 30, 80}};
    for (const Entry& e : kPalette) platform::SetPalette(e.entry, e.r, e.g, e.b);
}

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

std::string FileNameCall(std::string_view call) {
    std::string out(call);
    for (char& c : out) {
        const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!keep) c = '_';
    }
    return out;
}

std::string LogName(const CabrilloState& s) { return s.fileNameCall.substr(0, 8); }

void FirstStart(CabrilloState&) {
    platform::HideWindow();
    platform::ShowMousePointer(true);
    platform::BlockClose();  // the close button does not end the program
    platform::ShowWindow();
}

int16_t ReadVersionFlag() {
    try {
        if (!platform::FileExists(kVersionFlagFile)) return 0;
        platform::TextReader in(platform::ReadWholeFile(kVersionFlagFile));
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
    common::SetupScreenFonts(s.ctx);
    SetStartPalette();

    s.programFolder = platform::CurrentFolder();
    try {  // a preset file that cannot be read leaves the colour as it is
        common::ApplyColourSchemeFile(s.ctx, common::colour_files::Cabrillo);
    } catch (const platform::RunError&) {
    }
    platform::SetWindowTitle("QUAM programma Q3TRLX Cabrillofile verzenden. 2020.27.01");

    // Settings and contest: what cannot be read stays empty and the start-up goes on.
    try {
        const std::optional<std::string> folder = common::ReadDataFolderSetting();
        if (!folder) throw platform::RunError(platform::err::FileNotFound);
        s.dataFolder = common::DataFolderPrefix(*folder);
        common::ReadContestBaseData(common::WorkFile, s.log.contest);
    } catch (const platform::RunError&) {
    }
    platform::CloseAllFiles();
    const common::ContestBaseData& c = s.log.contest;

    s.handler = Handler::BaseData;
    const std::string soapboxPath = common::SoapboxLinesPath(c.DataFileName);
    s.fileNameCall = FileNameCall(c.StationCall);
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
    common::ReadMultiplierList(list);
    if (list.count > kMaxMultipliers)
        throw platform::RunError(kSubscriptOutOfRange, "more multipliers than the list holds");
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

void DrawTopBar(CabrilloState& s) {
    common::ShowHelpLine(s.ctx, "QUAM - Verwerk programma");
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    platform::PrintLine(std::string(80, ' '));
    platform::Locate(1, 2);
    platform::Print(s.dateText);
    platform::SetColour(2);
    common::PrintCentred(s.ctx, 1, "QUAM Cabrillo log verzenden");
}

}  // namespace cabrillo
