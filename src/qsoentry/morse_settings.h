// Inifiles\Morsequa.ini: the five CW texts, the Morse tempo and tone and the work mode, as nine
// 52-byte text records (blank-padded on writing, trailing blanks dropped on reading). Opening
// creates a missing file empty; a record past the end or never written reads as empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qsoentry {

inline constexpr const char* kMorseSettingsFile = "Inifiles\\Morsequa.ini";
inline constexpr int kMorseRecordLength = 52;
inline constexpr int kMorseRecords = 9;

// Records 1 to 9 as texts 0 to 8.
std::array<std::string, kMorseRecords> ReadMorseSettings(
    std::string_view file = kMorseSettingsFile);
// Writes one record (1..9); the others stay byte for byte.
void WriteMorseRecord(int record, std::string_view text,
                      std::string_view file = kMorseSettingsFile);

// The text of a 52-byte record as read: zero bytes count as blanks, trailing blanks removed.
std::string MorseRecordText(std::string_view raw);

// The number a record holds (the tempo, the work mode); a damaged one (1e10) reads as an empty
// record: 0, which gives the default tempo and the work mode "Achteraf".
int16_t MorseSettingNumber(std::string_view text);

}  // namespace qsoentry
