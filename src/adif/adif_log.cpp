/*
 * Turns logged QSOs into the text of an ADIF file, returned as one string. AdifFileText follows a
 * list of record numbers and has AdifRecordLine build a line of tagged items for each; the contest
 * data supplies the date and the station's call. A contest date that doesn't parse, or a number
 * outside the log, ends the work with a RunError.
 */
#include "adif/adif_log.h"

#include "common/contest_order.h"
#include "common/dutch_date.h"
#include "common/record_text.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace adif {

using common::QsoField;

namespace {

// Keeps the last four characters after padding: 26 becomes "000026", then "0026".
std::string FourDigits(int n) {
    const std::string d = "0000" + std::to_string(n);
    return d.substr(d.size() - 4);
}

}  // namespace

std::string BandText(char bandCode) {
    switch (bandCode) {
        case '1': return "10m";
        case '2': return "20m";
        case '4': return "40m";
        case '5': return "15m";
        case '6': return "160m";
        case '8': return "80m";
        default: return "";
    }
}

// The length is counted after folding, since it must match the bytes written: "CW" under mode
// gives <mode:2>CW.
std::string AdifItem(std::string_view tag, std::string_view value) {
    const std::string ascii = common::FoldToAscii(value);
    return "<" + std::string(tag) + ":" + std::to_string(ascii.size()) + ">" + ascii;
}

std::string QsoDate(std::string_view time, const common::ContestBaseData& contest) {
    common::DateParts date;
    if (!common::ParseDdmmyy(contest.ContestDate, date))
        throw platform::RunError(platform::err::Overflow, "contest date is no real date");
    // The log has one contest date, so QSOs after midnight move on a day: 30 April 2026 gives
    // 20260501 instead of 20260430.
    if (common::AfterMidnight(time, contest.StartTime)) date = common::DayAfter(date);
    return FourDigits(date.year) + common::TwoDigitText(date.month) + common::TwoDigitText(date.day);
}

std::string AdifRecordLine(const common::QsoRecord& q, const common::ContestBaseData& contest) {
    const std::string time = q.Get(QsoField::Time);
    std::string sent = q.Get(QsoField::Sent);
    // The processing program's mark is no part of the exchange sent.
    if (sent.size() == 6 && sent[5] == 'q') sent[5] = ' ';

    std::string line;
    line += AdifItem("band", BandText(q.Get(QsoField::Band)[0]));
    // Any mode other than "C", a blank one included, is written as SSB.
    line += AdifItem("mode", q.Get(QsoField::Mode) == "C" ? "CW" : "SSB");
    line += AdifItem("qso_date", QsoDate(time, contest));
    line += AdifItem("time_on", time);
    line += AdifItem("owner_callsign", contest.StationCall);
    // Trimming also removes the blank that replaced the mark: "59001q" ends up as "59001", length
    // 5.
    line += AdifItem("rst_sent", common::TrimTrailingBlanks(sent));
    line += AdifItem("call", common::TrimTrailingBlanks(q.Get(QsoField::Call)));
    line += AdifItem("rst_rcvd", common::TrimTrailingBlanks(q.Get(QsoField::Received)));
    line += "<eor>";
    return line;
}

std::string AdifFileText(const std::vector<common::QsoRecord>& records,
                         const std::vector<int32_t>& order, const common::ContestBaseData& contest) {
    std::string text;
    // An empty order gives empty text, without header or closing line.
    if (order.empty()) return text;
    text.reserve(100 + order.size() * 136);
    text += kHeaderLine;
    text += platform::LineEnd;
    text += platform::LineEnd;
    for (int32_t n : order) {
        // Numbers start at 1; this check keeps n - 1 from wrapping to a huge index when n is 0.
        if (n < 1 || static_cast<size_t>(n) > records.size())
            throw platform::RunError(platform::err::BadRecordNumber, "index names no QSO");
        text += AdifRecordLine(records[static_cast<size_t>(n - 1)], contest);
        text += platform::LineEnd;
    }
    text += "END-OF-LOG:";
    text += platform::LineEnd;
    return text;
}

}  // namespace adif
