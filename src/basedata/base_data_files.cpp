// The base-data change program's files: the reads at start, the save and the printout.
#include "basedata/base_data_edit.h"
#include "common/base_data.h"
#include "common/base_data_program.h"
#include "common/settings_files.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace basedata {

// Fills the state from the station address, the contest file and the data folder setting, in that
// order. Only the first and the last are required: without either the result is false, and what
// was read before that stays in the state.
bool ReadStartupFiles(BaseDataState& s) {
    auto& f = s.form;
    f.SectionCode.clear();
    if (!common::ReadStationAddress(f)) return false;
    f.SectionCode = f.AddressLines[6];
    common::ContestBaseData d;
    // Preset from the address file, so that TakeContestBaseData still gets a section code when the
    // contest file breaks off before that field.
    d.SectionCode = f.SectionCode;
    try {
        common::ReadContestBaseData(common::WorkFile, d);
    } catch (const platform::RunError&) {
        // Missing or short: the fields read so far stay.
    }
    // Reached after a full read and after one that broke off, so no file stays open into the steps
    // below.
    platform::CloseAllFiles();
    common::TakeContestBaseData(f, d);
    // Stays empty when no contest was read; SaveBaseDataFiles takes that as the sign to refuse.
    s.DataFileName = d.DataFileName;
    s.FileName = common::FileNameOfDataFile(s.DataFileName);
    s.BaseName = common::BaseNameOfDataFile(s.DataFileName);

    const auto folder = common::ReadDataFolderSetting();
    if (!folder) return false;
    f.DataFolder = *folder;
    return true;
}

std::string SaveBaseDataFiles(BaseDataState& s) {
    const auto& f = s.form;
    if (s.DataFileName.empty()) return "Geen contest in bewerking: niets opgeslagen.";
    // The base name becomes the name of the .INF file, so an unfit one is refused before the first
    // file is written.
    if (!platform::IsSafePathName(s.BaseName))
        return "Filenaam [" + s.BaseName + "] is niet bruikbaar: niets opgeslagen.";
    // The QSO file is never touched here; field 3 goes back without its folder.
    return common::WriteContestFiles(f, common::ContestBaseDataOf(f, s.FileName), s.BaseName,
                                     false);
}

std::string BaseDataPrintout(const BaseDataState& s, const std::string& date,
                             const std::string& time) {
    const auto& f = s.form;
    // These put the colon of the labels from Stationscall to the first Adres in column 20: 5 + 14
    // characters before it for "Prov.afkorting", 12 + 7 for "   Naam".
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

// Only the exact text "TCAB" leads back to quamtcab. The command word holds all arguments joined,
// so "TCAB X" goes to QUAMbeg.exe, as does an empty one.
std::string CallerProgram(const std::string& commandWord) {
    return commandWord == "TCAB" ? "quamtcab" : "QUAMbeg.exe";
}

}  // namespace basedata
