/*
 * Fills the derived texts of a QSO's field array, stamps it with the UTC time and looks for an
 * earlier QSO with the same call, band and mode. The functions share fixed elements: 3 is the time
 * as hhmm, 6 the date as ddmmyy. Element 7 has two uses, the time for display after
 * FormatQsoFields and the band code after FindDuplicateQso, so the later call decides what it
 * holds.
 */
#include "qsoentry/qso_fields.h"

#include "common/dutch_date.h"
#include "common/record_text.h"
#include "platform/numtext.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {
// Gives an empty text where substr would throw because the start lies beyond the end.
std::string Part(const std::string& text, size_t at, size_t length) {
    return at < text.size() ? text.substr(at, length) : std::string();
}
}  // namespace

void FormatQsoFields(common::QsoFields& f) {
    // "1432" becomes "14.32"; an empty time becomes ".".
    f[7] = Part(f[3], 0, 2) + "." + Part(f[3], 2, std::string::npos);
    f[8] = Part(f[6], 0, 2) + "." + Part(f[6], 2, 2) + "." + Part(f[6], 4, 2);
    // A code that is no whole number in range counts as 0 and so gives three blanks, like an
    // unlisted code.
    switch (platform::WholeNumber<int>(platform::Val(f[0]), platform::Rounding::TowardZero).value_or(0)) {
        case 1: f[9] = "10 "; break;
        case 2: f[9] = "20 "; break;
        case 4: f[9] = "40 "; break;
        case 5: f[9] = "15 "; break;
        case 6: f[9] = "160"; break;
        case 8: f[9] = "80 "; break;
        default: f[9] = "   "; break;
    }
}

void SetQsoClockTimeFrom(const platform::DateTime& utc, common::QsoFields& f) {
    // 9:05 on 7 March 2024 gives "0905" here and "070324" in element 6.
    f[3] = common::TwoDigitText(utc.hour) + common::TwoDigitText(utc.minute);
    f[6] = common::TwoDigitText(utc.day) + common::TwoDigitText(utc.month) +
           common::TwoDigitText(utc.year % 100);
}

void SetQsoClockTime(EntryState& s) { SetQsoClockTimeFrom(platform::UtcNow(), s.QsoFields); }

// Searches from the front and stops at the first match. call13 must be padded to 13 characters, or
// it cannot equal the record's first 13 bytes. Numbers count from 1; without a match the number is
// one past the end, so 4 for three records. When `last` is given it ends at the match or the last
// record, and stays untouched for an empty list.
DuplicateSearch FindDuplicateIn(const std::vector<common::QsoRecord>& records,
                                std::string_view call13, std::string_view bandCode,
                                char modeLetter, const common::QsoRecord** last) {
    DuplicateSearch d;
    const char band = bandCode.empty() ? '\0' : bandCode[0];
    int32_t n = 0;
    for (const common::QsoRecord& r : records) {
        ++n;
        if (last) *last = &r;
        const std::string_view raw = r.Bytes();
        if (std::string_view(raw).substr(0, 13) == call13 && raw[13] == band && raw[38] == modeLetter) {
            d.found = 1;
            d.number = n;
            return d;
        }
    }
    d.number = n + 1;
    return d;
}

void FindDuplicateQso(EntryState& s, std::string& call, int16_t& found, int32_t& number) {
    // Pads the caller's own string.
    call = common::PadText(call, 13);
    s.QsoFields[7] = common::BandCodeOf(s.QsoFields[2]);
    const char mode = s.CurrentModeText.empty() ? '\0' : s.CurrentModeText[0];
    const LogTables& log = UpToDateLog(s);
    const DuplicateSearch d = log.FindDuplicate(call, s.QsoFields[7], mode);
    // The buffer keeps the last record looked at: the match, or the log's last record.
    if (d.found)
        s.QsoRecordBuffer = log.Records()[static_cast<size_t>(d.number - 1)];
    else if (log.Count() > 0)
        s.QsoRecordBuffer = log.Records().back();
    found = static_cast<int16_t>(d.found);
    number = d.number;
}

std::string SecondContestDateOf(std::string_view contestDate) {
    if (auto next = common::DayAfterDdmmyy(contestDate)) return *next;
    // Fallback when no next date can be worked out: the day goes up by one and month and year
    // stay, so "310224" would give "320224".
    const int day = static_cast<int>(platform::Val(contestDate.substr(0, 2))) + 1;
    std::string text = std::to_string(day);
    if (text.size() < 2) text = "0" + text;
    // The start is held within the text, so an empty date gives "01" instead of an exception.
    return text + std::string(contestDate.substr(std::min<size_t>(2, contestDate.size()), 4));
}

}  // namespace qsoentry
