// The base-data change program's files: the reads at start, the save and the printout.
#include "basedata/base_data_edit.h"
#include "common/base_data.h"
#include "common/settings_files.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace basedata {

bool ReadStartupFiles(BaseDataState& s) {
    auto& f = s.form;
    f.SectionCode.clear();
    if (platform::FileExists(common::StationAddressFile) &&
        platform::FileLength(common::StationAddressFile) > 0) {
        common::AddressLines lines;
        try {
            common::ReadAddressFile(common::StationAddressFile, lines);
        } catch (const platform::RunError&) {
            return false;
        }
        for (int i = 0; i < 4; ++i) f.AddressLines[5 + i] = lines[i];
        f.SectionCode = f.AddressLines[6];
    }
    common::ContestBaseData d;
    d.SectionCode = f.SectionCode;
    try {
        common::ReadContestBaseData(common::WorkFile, d);
    } catch (const platform::RunError&) {
        // Missing or short: the fields read so far stay.
    }
    platform::CloseAllFiles();
    f.StationCall = d.StationCall;
    f.ProvinceCode = d.ProvinceCode;
    s.DataFileName = d.DataFileName;
    f.ClockMode = d.ClockMode;
    f.ClockModeText = std::to_string(d.ClockMode);
    f.CategoryCode = d.CategoryCode;
    f.SectionCode = d.SectionCode;
    f.ContestTitle = d.ContestTitle;
    f.ContestDate = d.ContestDate;
    f.StartTime = d.StartTime;
    f.OperatorCalls = d.OperatorCalls;
    f.OperatorCallsMore = d.OperatorCallsMore;
    s.FileName = common::FileNameOfDataFile(s.DataFileName);
    s.BaseName = common::BaseNameOfDataFile(s.DataFileName);

    const auto folder = common::ReadDataFolderSetting();
    if (!folder) return false;
    f.DataFolder = *folder;
    return true;
}

void ReadManagerAddressBaseData(BaseDataState& s) {
    common::AddressLines lines;
    try {
        common::ReadAddressFile(common::ContestManagerAddressFile, lines);
    } catch (const platform::RunError&) {
        // Missing or short: the lines not read stay empty.
    }
    platform::CloseAllFiles();
    for (int i = 0; i < 4; ++i) s.form.AddressLines[1 + i] = lines[i];
}

std::string SaveBaseDataFiles(BaseDataState& s) {
    const auto& f = s.form;
    if (s.DataFileName.empty()) return "Geen contest in bewerking: niets opgeslagen.";
    if (!platform::IsSafePathName(s.BaseName))
        return "Filenaam [" + s.BaseName + "] is niet bruikbaar: niets opgeslagen.";
    common::ContestBaseData d;
    d.StationCall = f.StationCall;
    d.ProvinceCode = f.ProvinceCode;
    d.DataFileName = s.FileName;
    d.ClockMode = f.ClockMode;
    d.CategoryCode = f.CategoryCode;
    d.SectionCode = f.SectionCode;
    d.ContestTitle = f.ContestTitle;
    d.ContestDate = f.ContestDate;
    d.StartTime = f.StartTime;
    d.OperatorCalls = f.OperatorCalls;
    d.OperatorCallsMore = f.OperatorCallsMore;
    const common::AddressLines station{f.AddressLines[5], f.AddressLines[6], f.AddressLines[7],
                                       f.AddressLines[8]};
    const common::AddressLines manager{f.AddressLines[1], f.AddressLines[2], f.AddressLines[3],
                                       f.AddressLines[4]};
    try {
        common::ContestBaseDataLine(d);  // refuses a value the comma line cannot hold
        // The contest's own copy first: a missing data folder then leaves everything as it was.
        common::WriteContestBaseData(common::ContestInfoFilePath(f.DataFolder, s.BaseName), d);
        common::WriteAddressFile(common::StationAddressFile, station);
        common::WriteAddressFile(common::ContestManagerAddressFile, manager);
        common::WriteContestBaseData(common::WorkFile, d);
    } catch (const platform::RunError& e) {
        platform::CloseAllFiles();
        return "Opslaan mislukt (fout " + std::to_string(e.number()) + "). Controleer de [datamap].";
    }
    return "";
}

std::string BaseDataPrintout(const BaseDataState& s, const std::string& date,
                             const std::string& time) {
    const auto& f = s.form;
    const std::string five(5, ' '), eight(8, ' '), twelve(12, ' ');
    const std::string lines[25] = {
        "",
        "",
        "             Basisgegevens van " + f.ContestTitle,
        "",
        five + "  Stationscall: " + f.StationCall,
        five + "     Categorie: " + f.CategoryCode,
        five + "Prov.afkorting: " + f.ProvinceCode,
        five + "      Filenaam: " + s.BaseName,
        five + "    Schermklok: " + f.ClockModeText,
        five + "Afd.klassement: " + f.SectionCode,
        five + "    Informatie: " + f.ContestTitle,
        five + "  Contestdatum: " + f.ContestDate,
        five + "  Aanvangstijd: " + f.StartTime + " UTC",
        twelve + "   Naam: " + f.AddressLines[5],
        twelve + "  Adres: " + f.AddressLines[7],
        five + "Postcode: " + f.AddressLines[8],
        eight + "Operators: " + f.OperatorCalls,
        eight + "Operators: " + f.OperatorCallsMore,
        "",
        "    Contestmanager : " + f.AddressLines[1],
        "            E-mail : " + f.AddressLines[2],
        "             Adres : " + f.AddressLines[3],
        five + "Postcode: " + f.AddressLines[4],
        "",
        "     Afgedrukt d.d. " + date + "  Tijd: " + time,
    };
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

std::string CallerProgram(const std::string& commandWord) {
    return commandWord == "TCAB" ? "quamtcab" : "QUAMbeg.exe";
}

}  // namespace basedata
