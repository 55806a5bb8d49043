#include "common/base_data_program.h"

#include "common/cell_text.h"
#include "common/date_week_topbar.h"
#include "common/qso_file.h"
#include "platform/atomic.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace common {

void SetBaseDataPalette(int redOfEntry1) {
    platform::SetPalette(1, redOfEntry1, 0, 0);
    platform::SetPalette(6, 100, 200, 200);
    platform::SetPalette(17, 80, 80, 150);
    platform::SetPalette(23, 180, 140, 90);
    platform::SetPalette(24, 40, 0, 90);
    platform::SetPalette(26, 30, 30, 30);
    platform::SetPalette(28, 100, 200, 250);
    platform::SetPalette(35, 200, 250, 200);
    platform::SetPalette(40, 30, 30, 80);
}

void ShowBaseDataTopBar(ScreenContext& ctx, std::string_view heading) {
    platform::SetColour(7, 0);
    platform::ClearScreen();
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    platform::SetColour(2, 0);
    PrintCentred(ctx, 1, std::string(heading));
    std::string today;
    FormatDutchDateWeekTopBar(today, TopBarWeek::Left);
    platform::SetColour(7, 0);
    platform::Locate(1, 2);
    platform::Print(today);
}

bool ReadStationAddress(BaseDataFormState& f) {
    AddressLines lines;
    try {
        if (!platform::FileExists(StationAddressFile) || platform::FileLength(StationAddressFile) == 0)
            return true;
        ReadAddressFile(StationAddressFile, lines);
    } catch (const platform::RunError&) {
        return false;
    }
    for (int i = 0; i < 4; ++i) f.AddressLines[5 + i] = lines[i];
    return true;
}

void ReadManagerAddress(BaseDataFormState& f) {
    AddressLines lines;
    try {
        ReadAddressFile(ContestManagerAddressFile, lines);
    } catch (const platform::RunError&) {
        // Missing or short: the lines not read stay empty.
    }
    platform::CloseAllFiles();
    for (int i = 0; i < 4; ++i) f.AddressLines[1 + i] = lines[i];
}

ContestBaseData ContestBaseDataOf(const BaseDataFormState& f, const std::string& dataFileName) {
    ContestBaseData d;
    d.StationCall = f.StationCall;
    d.ProvinceCode = f.ProvinceCode;
    d.DataFileName = dataFileName;
    d.ClockMode = f.ClockMode;
    d.CategoryCode = f.CategoryCode;
    d.SectionCode = f.SectionCode;
    d.ContestTitle = f.ContestTitle;
    d.ContestDate = f.ContestDate;
    d.StartTime = f.StartTime;
    d.OperatorCalls = f.OperatorCalls;
    d.OperatorCallsMore = f.OperatorCallsMore;
    return d;
}

void TakeContestBaseData(BaseDataFormState& f, const ContestBaseData& d) {
    f.StationCall = d.StationCall;
    f.ProvinceCode = d.ProvinceCode;
    f.ClockMode = d.ClockMode;
    f.ClockModeText = std::to_string(d.ClockMode);
    f.CategoryCode = d.CategoryCode;
    f.SectionCode = d.SectionCode;
    f.ContestTitle = d.ContestTitle;
    f.ContestDate = d.ContestDate;
    f.StartTime = d.StartTime;
    f.OperatorCalls = d.OperatorCalls;
    f.OperatorCallsMore = d.OperatorCallsMore;
}

std::string WriteContestFiles(const BaseDataFormState& f, const ContestBaseData& d,
                              const std::string& baseName, bool createQsoFile) {
    const AddressLines station{f.AddressLines[5], f.AddressLines[6], f.AddressLines[7],
                               f.AddressLines[8]};
    const AddressLines manager{f.AddressLines[1], f.AddressLines[2], f.AddressLines[3],
                               f.AddressLines[4]};
    // Which folder a failure is in, for the message: none while the texts are made.
    enum class Folder { None, Data, Inifiles } at = Folder::None;
    std::string newQsoFile;  // the QSO file this save created, while it may still be removed
    try {
        // Every text first, so a value the files cannot hold stops the save before any write.
        const std::string line = ContestBaseDataLine(d) + platform::LineEnd;
        const std::string stationText = AddressFileText(station);
        const std::string managerText = AddressFileText(manager);
        const std::string inf = ContestInfoFilePath(f.DataFolder, baseName);
        const std::string qlg = createQsoFile ? ContestFilePath(f.DataFolder, d.DataFileName) : "";

        // Phase one: every file to its temporary file beside it, all flushed. The order is the
        // order of the renames: the contest in work (Werkfile.ini) changes last, once the
        // contest's own files are in place.
        platform::AtomicReplaceSet save;
        at = Folder::Data;
        platform::AtomicReplace& infFile = save.Add(inf);
        infFile.ShareWithFolder();  // the data folder may be shared with other users
        infFile.Append(line);
        at = Folder::Inifiles;
        save.Add(StationAddressFile).Append(stationText);
        save.Add(ContestManagerAddressFile).Append(managerText);
        save.Add(WorkFile).Append(line);
        auto folderOf = [&](int index) { return index == 0 ? Folder::Data : Folder::Inifiles; };
        try {
            save.Flush();
        } catch (const platform::RunError&) {
            at = folderOf(save.FailedIndex());
            throw;
        }
        // Only now the new contest's QSO file, made exclusively: an existing one (another
        // workstation's) keeps its records and is never removed here.
        if (createQsoFile) {
            at = Folder::Data;
            if (platform::CreateNewFile(qlg)) newQsoFile = qlg;
        }
        // Phase two: the renames.
        try {
            save.Commit();
        } catch (const platform::RunError&) {
            at = folderOf(save.FailedIndex());
            throw;
        }
        // A log made afresh is no log cut short: the first store asks nothing about the records
        // a contest of this name had before it was deleted.
        if (!newQsoFile.empty()) NoteNewLog(newQsoFile);
    } catch (const platform::RunError& e) {
        platform::CloseAllFiles();
        // A QSO file made by this save goes again, unless a QSO was stored in it meanwhile.
        try {
            if (!newQsoFile.empty() && platform::FileLength(newQsoFile) == 0) platform::DeleteFile(newQsoFile);
        } catch (const platform::RunError&) {
        }
        const std::string failed = "Opslaan mislukt (fout " + std::to_string(e.number()) + ").";
        switch (at) {
            case Folder::Data: return failed + " Controleer de [datamap].";
            case Folder::Inifiles: return failed + " Controleer de map [Inifiles].";
            case Folder::None: break;
        }
        return failed + " Niets opgeslagen.";
    }
    return "";
}

}  // namespace common
