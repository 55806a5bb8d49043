// The contest in work and its files: the `ContestBaseData` line of "Inifiles\Werkfile.ini" and
// of each contest's `ContestInfoFile` ("<data folder>\<name>.INF"), the QSO file path, and the
// two address files `StationAddress` ("Inifiles\zaadres.ini") and `ContestManagerAddress`
// ("Inifiles\cmadres.ini").
//
// Readers follow the classic input rules and fill their out-argument as they go: a missing file
// raises 53 with nothing filled; a file that ends early raises 62 after the values read so far.
// Writers replace the file as a whole (temporary file, flush, rename).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

inline constexpr const char* WorkFile = "Inifiles\\Werkfile.ini";
inline constexpr const char* StationAddressFile = "Inifiles\\zaadres.ini";
inline constexpr const char* ContestManagerAddressFile = "Inifiles\\cmadres.ini";
// The settings line and the address files hold a few hundred characters; a file larger than this
// is damaged and is not read (a contest listing skips such a ".INF").
inline constexpr int64_t BaseDataFileMaxBytes = 64 << 10;

struct ContestBaseData {
    std::string StationCall;
    std::string ProvinceCode;
    std::string DataFileName;  // the QSO file's name in the data folder ("QUAM2601.QLG")
    int ClockMode = 0;         // written bare
    std::string CategoryCode;
    std::string SectionCode;
    std::string ContestTitle;
    std::string ContestDate;  // ddmmyy
    std::string StartTime;    // HHMM
    std::string OperatorCalls;
    std::string OperatorCallsMore;
};
inline constexpr int ContestBaseDataFields = 11;

// Reads the first `fields` fields (1..11) in file order into data; returns how many were read.
// Fields not read keep the values data had. ClockMode goes through the 16-bit conversion
// (a value that does not fit raises 6).
int ReadContestBaseData(std::string_view path, ContestBaseData& data,
                        int fields = ContestBaseDataFields);

// The one comma line (without line end): fields 1-3 and 5-11 in double quotes, ClockMode bare.
// A field that holds a double quote, a CR or a LF cannot be written back whole: RunError 5.
std::string ContestBaseDataLine(const ContestBaseData& data);
// The field number (1..11) of the first field the line cannot hold, 0 when all can.
int UnwritableBaseDataField(const ContestBaseData& data);
// Replaces the file with the line and CR LF (Werkfile.ini, a ContestInfoFile).
void WriteContestBaseData(std::string_view path, const ContestBaseData& data);

// "<data folder>\<name>": a contest file in the data folder. The name must be safe to use in a
// path (platform::IsSafePathName); otherwise RunError 64 and no path. The folder is used as
// the setting holds it (a trailing "\" or "/" is not doubled).
std::string ContestFilePath(std::string_view dataFolder, std::string_view fileName);
// The ContestInfoFile of a contest base name: "<data folder>\<name>.INF".
std::string ContestInfoFilePath(std::string_view dataFolder, std::string_view baseName);

// Address files: four lines, each one text in double quotes.
using AddressLines = std::array<std::string, 4>;

// Each line read whole; its first and last characters (the quotes) are dropped; a line shorter
// than two characters gives "". Returns the number of lines read (4 unless an error is raised).
int ReadAddressFile(std::string_view path, AddressLines& lines);
// The file's bytes: the four texts, each in double quotes and ended by CR LF. A text holding
// a CR or LF cannot be written as one line: RunError 5.
std::string AddressFileText(const AddressLines& lines);
// Replaces the file with AddressFileText.
void WriteAddressFile(std::string_view path, const AddressLines& lines);

// Station address line 4: the postcode blank-padded to 8 characters, then the place.
std::string StationPostcodeLine(std::string_view postcode, std::string_view place);
// Its parts as the readers take them: characters 1-7 and 9 on, exactly as they stand.
struct PostcodeAndPlace {
    std::string postcode;
    std::string place;
};
PostcodeAndPlace SplitStationPostcodeLine(std::string_view line);

}  // namespace common
