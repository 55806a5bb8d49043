/*
 * Cuts, pads and converts text byte by byte for fixed-width fields and file names. PutField goes
 * through PadText, so a record keeps its length; FieldAt returns a field with its padding, which
 * TrimTrailingBlanks takes off.
 */
#include "common/record_text.h"

#include "platform/errors.h"

namespace common {

std::string PadText(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string TrimTrailingBlanks(std::string_view text) {
    // Empty text or blanks alone give npos, and so an empty result.
    size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string FieldAt(std::string_view record, size_t offset, size_t width) {
    if (offset + width > record.size())
        throw platform::RunError(platform::err::BadRecordNumber, "field beyond the record");
    return std::string(record.substr(offset, width));
}

void PutField(std::string& record, size_t offset, size_t width, std::string_view text) {
    if (offset + width > record.size())
        throw platform::RunError(platform::err::BadRecordNumber, "field beyond the record");
    // Exactly width bytes replace width bytes, so the fields after this one stay at their offsets.
    record.replace(offset, width, PadText(text, width));
}

std::string FoldToAscii(std::string_view cp437) {
    // Base letters of CP437 0x80..0xA5 ('?' where the character is no letter with a diacritic:
    // ae ligatures, currency signs, f-hook).
    static constexpr std::string_view kBase =
        "CueaaaaceeeiiiAAE??ooouuyOU?????aiounN";
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        // A plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // miss the table.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 126) out += ch;
        else if (c >= 0x80 && c < 0x80 + kBase.size()) out += kBase[c - 0x80];
        else if (c == 0xE1) out += "ss";
        else out += '?';
    }
    return out;
}

std::string FileNameCall(std::string_view call) {
    std::string out(call);
    for (char& c : out) {
        const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!keep) c = '_';
    }
    return out;
}

}  // namespace common
