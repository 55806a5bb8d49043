/*
 * Reads and writes the contest's comma line and the quoted address lines, and builds file paths in
 * the data folder. The contest reader and writer each walk a table of field pointers in file
 * order, in which a null entry marks ClockMode, the one number. Writers build the full text first,
 * so a refused value raises its error before the file is touched.
 */
#include "common/base_data.h"

#include <vector>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr int IllegalFunctionCall = 5;

bool HoldsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Must keep the same order as the table in ReadContestBaseData, or a written line would read back
// into the wrong fields. The pointers point into d and are valid only while it lives.
std::array<const std::string*, ContestBaseDataFields> TextFields(const ContestBaseData& d) {
    // Index 3 (ClockMode) is no text.
    return {&d.StationCall, &d.ProvinceCode, &d.DataFileName, nullptr, &d.CategoryCode,
            &d.SectionCode, &d.ContestTitle, &d.ContestDate, &d.StartTime, &d.OperatorCalls,
            &d.OperatorCallsMore};
}

}  // namespace

int ReadContestBaseData(std::string_view path, ContestBaseData& data, int fields) {
    platform::TextReader in(platform::ReadWholeFile(path, BaseDataFileMaxBytes));
    std::array<std::string*, ContestBaseDataFields> text = {
        &data.StationCall, &data.ProvinceCode, &data.DataFileName, nullptr, &data.CategoryCode,
        &data.SectionCode, &data.ContestTitle, &data.ContestDate, &data.StartTime,
        &data.OperatorCalls, &data.OperatorCallsMore};
    int read = 0;
    // The second bound keeps a larger count from running past the table; zero or less reads
    // nothing.
    for (int i = 0; i < fields && i < ContestBaseDataFields; ++i) {
        if (text[i])
            *text[i] = in.ReadField();
        else
            data.ClockMode = platform::CInt(in.ReadNumber());
        ++read;
    }
    return read;
}

int UnwritableBaseDataField(const ContestBaseData& data) {
    auto text = TextFields(data);
    for (int i = 0; i < ContestBaseDataFields; ++i)
        if (text[i] && (text[i]->find('"') != std::string::npos || HoldsLineBreak(*text[i])))
            return i + 1;
    return 0;
}

std::string ContestBaseDataLine(const ContestBaseData& data) {
    if (int bad = UnwritableBaseDataField(data))
        throw platform::RunError(IllegalFunctionCall,
                                 "field " + std::to_string(bad) + " holds a quote or line break");
    auto text = TextFields(data);
    std::vector<platform::CommaItem> items;
    for (int i = 0; i < ContestBaseDataFields; ++i) {
        if (text[i])
            items.emplace_back(*text[i]);
        else
            items.emplace_back(static_cast<long long>(data.ClockMode));
    }
    return platform::CommaLine(items);
}

void WriteContestBaseData(std::string_view path, const ContestBaseData& data) {
    platform::WriteWholeFile(path, ContestBaseDataLine(data) + platform::LineEnd);
}

std::string ContestFilePath(std::string_view dataFolder, std::string_view fileName) {
    // The name is checked before it is joined. An empty folder adds no separator, so the result is
    // then the bare name.
    if (!platform::IsSafePathName(fileName))
        throw platform::RunError(platform::err::BadFileName,
                                 "not a usable file name: " + std::string(fileName));
    std::string path(dataFolder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path + std::string(fileName);
}

std::string ContestInfoFilePath(std::string_view dataFolder, std::string_view baseName) {
    // The extension goes on first, so the check covers the complete name.
    return ContestFilePath(dataFolder, std::string(baseName) + ".INF");
}

int ReadAddressFile(std::string_view path, AddressLines& lines) {
    platform::TextReader in(platform::ReadWholeFile(path, BaseDataFileMaxBytes));
    for (int i = 0; i < 4; ++i) {
        std::string line = in.ReadLine();
        // Drops the outer characters without testing that they are quotes: five characters "abc"
        // with its quotes give abc, and two quotes alone give an empty text.
        lines[i] = line.size() < 2 ? std::string() : line.substr(1, line.size() - 2);
    }
    return 4;
}

std::string AddressFileText(const AddressLines& lines) {
    std::string out;
    for (const std::string& l : lines) {
        // Quotes inside a text are allowed, unlike in the contest line, because ReadAddressFile
        // removes only the first and last characters.
        if (HoldsLineBreak(l)) throw platform::RunError(IllegalFunctionCall, "address line holds a line break");
        out += '"' + l + '"' + platform::LineEnd;
    }
    return out;
}

void WriteAddressFile(std::string_view path, const AddressLines& lines) {
    platform::WriteWholeFile(path, AddressFileText(lines));
}

std::string StationPostcodeLine(std::string_view postcode, std::string_view place) {
    std::string line(postcode);
    // Pads but never cuts: "1234 AB" gets one blank, so the place starts at character 9, where
    // SplitStationPostcodeLine looks for it.
    if (line.size() < 8) line.resize(8, ' ');
    return line + std::string(place);
}

PostcodeAndPlace SplitStationPostcodeLine(std::string_view line) {
    PostcodeAndPlace p;
    p.postcode = std::string(line.substr(0, 7));
    // The length test matters because substr(8) throws on a line shorter than 8 characters; such a
    // line leaves the place empty.
    if (line.size() > 8) p.place = std::string(line.substr(8));
    return p;
}

}  // namespace common
