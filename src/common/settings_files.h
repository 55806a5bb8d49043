// The per-PC settings files in "Inifiles": `FontSettings` (Fontnr.ini), `FontChoice`
// (fontkeus.ini), `DataFolderSetting` (Datadir.ini) and `WorkstationNumber` (Compsvnr.ini).
// Numbers are written as number texts (" 16 ", "-8 "), texts without quotes, lines ended by
// CR LF; every write replaces the file as a whole. Readers use field input, so a comma inside a
// value cuts it when read back. Each caller applies its own defaults and floors. Only a missing
// file counts as absent: a file (or Inifiles) that is there but cannot be read raises its error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr const char* FontSettingsFile = "Inifiles\\Fontnr.ini";
inline constexpr const char* FontChoiceFile = "Inifiles\\fontkeus.ini";
inline constexpr const char* DataFolderSettingFile = "Inifiles\\Datadir.ini";
inline constexpr const char* WorkstationNumberFile = "Inifiles\\Compsvnr.ini";
inline constexpr const char* DefaultDataFolder = "Dataquam";
inline constexpr double LargestFontSize = 50;
// Each file holds a value or three on lines of their own; a larger one is damaged (not read).
inline constexpr int64_t SettingsFileMaxBytes = 64 << 10;

struct FontSettings {
    bool present = false;  // false: the file is missing, or empty or short of its three lines
    std::string sizeText;  // line 1 as stored (written back as it was read)
    double size = 0;       // numeric value of sizeText (0 when not a number), above 50 read as 50
    int x = 0, y = 0;      // window position (lines 2 and 3)
};
FontSettings ReadFontSettings();
// Line 1 for a computed size: its number text, or "15" / "50" when outside 15..50.
std::string FontSizeText(double size);
// Line 1 as given (a number text or a text read earlier), then x and y as number texts.
void WriteFontSettings(std::string_view sizeText, int x, int y);

// The font file name (first field); empty when the file is missing or empty.
std::optional<std::string> ReadFontChoice();
void WriteFontChoice(std::string_view fontFile);

// The data folder (first field) without a trailing "\" or "/"; a blank value (an empty file
// too) means "Dataquam". Empty optional when the file is missing or its field is damaged.
std::optional<std::string> ReadDataFolderSetting();
// The folder with "\" appended, as the programs build their paths.
std::string DataFolderPrefix(std::string_view folder);
void WriteDataFolderSetting(std::string_view folder);

// The workstation number (first field); empty optional when the file is missing or empty.
std::optional<std::string> ReadWorkstationNumber();
// Writes the number; an empty number deletes the file (no number set).
void WriteWorkstationNumber(std::string_view number);

}  // namespace common
