/*
 * Loads and stores the small per-PC settings files, going to disk on each call and keeping nothing
 * in memory. The readers share one pattern: fetch the whole text, then parse it inside a try
 * block. Because the fetch stands outside that block, an error in reaching the file goes to the
 * caller, while damaged contents are treated as if nothing were set.
 */
#include "common/settings_files.h"

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

namespace common {

namespace {

// The first field of a one-value settings file; empty optional when the file is missing or
// holds no field. A file that is there but cannot be read raises its error.
std::optional<std::string> FirstField(std::string_view path) {
    std::optional<std::string> data = platform::ReadWholeFileIfPresent(path, SettingsFileMaxBytes);
    if (!data) return std::nullopt;
    try {
        platform::TextReader in(*data);
        return in.ReadField();
    } catch (const platform::RunError&) {
        return std::nullopt;
    }
}

std::string TextLine(std::string_view text) { return std::string(text) + platform::LineEnd; }

}  // namespace

FontSettings ReadFontSettings() {
    FontSettings s;
    std::optional<std::string> data = platform::ReadWholeFileIfPresent(FontSettingsFile, SettingsFileMaxBytes);
    if (!data) return s;
    try {
        platform::TextReader in(*data);
        // All three fields are parsed before s is filled, so present is true only when both
        // position numbers could be read too.
        std::string text = in.ReadField();
        int x = platform::CInt(in.ReadNumber());
        int y = platform::CInt(in.ReadNumber());
        s.sizeText = text;
        // Only the top is capped: a stored 72 gives size 50 while sizeText stays 72, and a size of
        // 3 passes through for the caller to raise.
        s.size = std::min(platform::Val(text), LargestFontSize);
        s.x = x;
        s.y = y;
        s.present = true;
    } catch (const platform::RunError&) {
        s = FontSettings{};
    }
    return s;
}

std::string FontSizeText(double size) {
    // A size of 14.9 gives 15 and 50.5 gives 50.
    if (size < 15) return "15";
    if (size > LargestFontSize) return "50";
    // Line 1 carries the leading blank of a number text but no trailing one.
    return platform::Str(size);
}

void WriteFontSettings(std::string_view sizeText, int x, int y) {
    platform::WriteWholeFile(FontSettingsFile, TextLine(sizeText) + TextLine(platform::NumberText(x)) +
                                      TextLine(platform::NumberText(y)));
}

std::optional<std::string> ReadFontChoice() {
    auto name = FirstField(FontChoiceFile);
    if (name && name->empty()) return std::nullopt;
    return name;
}

void WriteFontChoice(std::string_view fontFile) { platform::WriteWholeFile(FontChoiceFile, TextLine(fontFile)); }

std::optional<std::string> ReadDataFolderSetting() {
    std::optional<std::string> data = platform::ReadWholeFileIfPresent(DataFolderSettingFile, SettingsFileMaxBytes);
    if (!data) return std::nullopt;
    std::string folder;
    try {
        platform::TextReader in(*data);
        // An empty file skips the read and so reaches the default below, instead of counting as
        // absent.
        if (!in.AtEnd()) folder = in.ReadField();
    } catch (const platform::RunError&) {
        return std::nullopt;
    }
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // Tested after the separators are stripped, so a lone backslash gives the default as well.
    if (folder.find_first_not_of(' ') == std::string::npos) folder = DefaultDataFolder;
    return folder;
}

// Adds one backslash without looking at the end, so pass a folder already stripped, as
// ReadDataFolderSetting returns it.
std::string DataFolderPrefix(std::string_view folder) { return std::string(folder) + "\\"; }

void WriteDataFolderSetting(std::string_view folder) {
    platform::WriteWholeFile(DataFolderSettingFile, TextLine(folder));
}

std::optional<std::string> ReadWorkstationNumber() {
    auto number = FirstField(WorkstationNumberFile);
    if (number && number->empty()) return std::nullopt;
    return number;
}

void WriteWorkstationNumber(std::string_view number) {
    if (number.empty()) {
        if (platform::FileExists(WorkstationNumberFile)) platform::DeleteFile(WorkstationNumberFile);
        return;
    }
    platform::WriteWholeFile(WorkstationNumberFile, TextLine(number));
}

}  // namespace common
