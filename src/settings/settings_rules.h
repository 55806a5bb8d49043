// The settings program's rules that need no screen: font sizes, the stored size text, the typed
// data folder, the font table, the error texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace settings {

// Size limits of the screen width dialog.
inline constexpr int kMinFontSize = 15;
inline constexpr int kMaxFontSize = 50;

// The typed data folder as it is stored: one trailing "\" or "/" removed, then an empty text
// becomes "Dataquam" (so "\" alone cannot give an empty setting).
std::string DataFolderFromTyped(std::string_view typed);

// Line 1 of Fontnr.ini for a computed size: the size's own text with its leading blank (" 17"),
// "15" or "50" outside the limits. Unlike the window position it carries no trailing blank.
std::string SizeLineFor(double fontSize);

// Characters the data-folder field refuses: a comma would cut the setting when it is read back,
// a quote would start a quoted field.
inline constexpr std::string_view kDataFolderRefused = ",\"";

struct FontEntry {
    std::string_view file;
    std::string_view shown;
};
inline constexpr int kFontCount = 13;
extern const std::array<FontEntry, kFontCount> kFontTable;

// The fixed Morse rendering of Q3TRLX on row 24: dots as character 250, dashes as "-".
std::string MorseOfOwnCall();

// Row 12 and row 21 of the error screen for an error number; `program` names what was started.
struct ErrorTexts {
    std::string message;
    std::string extra;
};
ErrorTexts ErrorTextsFor(int number, std::string_view program);

}  // namespace settings
