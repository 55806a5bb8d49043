/*
 * Turns fixed-length settings records into clean texts and back through platform::RecordFile,
 * whose record numbers start at 1 while the returned array starts at 0.
 */
#include "qsoentry/morse_settings.h"

#include "common/record_text.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"

namespace qsoentry {

std::string MorseRecordText(std::string_view raw) {
    std::string text(raw.substr(0, kMorseRecordLength));
    // Zero bytes become blanks before the trim, so those at the end of a record are removed with
    // the padding.
    for (char& c : text)
        if (c == '\0') c = ' ';
    return common::TrimTrailingBlanks(text);
}

int16_t MorseSettingNumber(std::string_view text) {
    return platform::WholeNumber<int16_t>(platform::Val(text)).value_or(0);
}

std::array<std::string, kMorseRecords> ReadMorseSettings(std::string_view file) {
    platform::RecordFile f(file, kMorseRecordLength);
    std::array<std::string, kMorseRecords> texts;
    for (int n = 1; n <= kMorseRecords; ++n) texts[n - 1] = MorseRecordText(f.Read(n));
    return texts;
}

void WriteMorseRecord(int record, std::string_view text, std::string_view file) {
    platform::RecordFile f(file, kMorseRecordLength);
    f.Write(record, common::PadText(text, kMorseRecordLength));
}

}  // namespace qsoentry
