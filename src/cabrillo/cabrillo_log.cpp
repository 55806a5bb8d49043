/*
 * Builds a contest log in Cabrillo form, wholly as text in memory. The lines of one of the two
 * headers, version 2.0 or 3.0, go into CabrilloLogText, which adds a QSO line for each record
 * number in the given order, the closing line and all line ends. Text for fixed columns is folded
 * to ASCII before it is padded or cut, because folding may change its length. A bad contest date
 * or record number is thrown as a RunError, so no partial log is returned.
 */
#include "cabrillo/cabrillo_log.h"

#include <cstdio>

#include "common/contest_order.h"
#include "common/dutch_date.h"
#include "common/record_text.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

namespace cabrillo {

using common::AfterMidnight;
using common::FoldToAscii;
using common::PadText;
using common::QsoField;
using common::WholeValue;

namespace {

// Folded first, then padded or cut to exactly `width`.
std::string Fit(std::string_view text, size_t width) { return PadText(FoldToAscii(text), width); }

// Text that is empty or all blanks gives an empty string; without this test substr would throw on
// npos.
std::string WithoutLeadingBlanks(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

// A nominal frequency in kHz, five characters wide for every code, so that the columns after it
// stay in place: '4' gives " 7000".
const char* FrequencyOf(char band) {
    switch (band) {
        case '1': return "28000";
        case '2': return "14000";
        case '4': return " 7000";
        case '5': return "21000";
        case '6': return " 1800";
        case '8': return " 3500";
        default: return "     ";  // not in the index: only valid band codes enter it
    }
}

// Without a score the header line keeps its tag with no value; a score of zero is written as "0".
std::string ClaimedScoreText(const std::optional<int64_t>& score) {
    return score ? std::to_string(*score) : std::string();
}

// Joins the two operator fields with one blank, which also stays at the end of the line when the
// second field is empty.
std::string OperatorsLine(const common::ContestBaseData& c) {
    return "OPERATORS: " + FoldToAscii(WithoutLeadingBlanks(c.OperatorCalls)) + " " +
           FoldToAscii(common::TrimTrailingBlanks(c.OperatorCallsMore));
}

std::string ClubLine(const LogSource& s) {
    return "CLUB: " + FoldToAscii(s.contest.SectionCode) + " " + FoldToAscii(s.clubName);
}

// Lines 1 .. N - 2 of those read.
std::vector<std::string> SoapboxLines(const LogSource& s) {
    std::vector<std::string> out;
    // With 5 lines read, the first 3 are used; a count of 2 or less gives none. The size of the
    // vector is the second limit, so the index stays inside it.
    const int last = std::min<int>(s.soapboxCount - 2, static_cast<int>(s.soapbox.size()));
    for (int i = 0; i < last; ++i) out.push_back("SOAPBOX: " + FoldToAscii(s.soapbox[i]));
    return out;
}

// A category value with its full 20 columns: folded, then padded (never cut).
std::string CategoryValue(const std::string& stored) {
    std::string v = FoldToAscii(common::TrimTrailingBlanks(stored));
    if (v.size() < 20) v.resize(20, ' ');
    return v;
}

}  // namespace

std::string CabrilloQsoLine(const common::QsoRecord& q, const common::ContestBaseData& contest) {
    common::DateParts date;
    if (!common::ParseDdmmyy(contest.ContestDate, date))
        throw platform::RunError(platform::err::Overflow, "contest date is no real date");
    const std::string time = q.Get(QsoField::Time);
    // With a start time of 1300, a QSO at 0030 gets the day after the contest date.
    if (AfterMidnight(time, contest.StartTime)) date = common::DayAfter(date);

    const bool cw = q.Get(QsoField::Mode) == "C";
    // The report takes 3 characters in CW and 2 otherwise, and the rest is the exchange: "599001"
    // becomes "599" and "001", while "59001" in phone becomes "59" and "001". Every mode other
    // than "C" is written as PH.
    const size_t reportLength = cw ? 3 : 2;
    std::string sent = q.Get(QsoField::Sent);
    if (sent.size() == 6 && sent[5] == 'q') sent[5] = ' ';  // the processing mark is no exchange
    const std::string received = q.Get(QsoField::Received);
    const std::string workstation = q.Get(QsoField::Workstation);

    std::string line = "QSO: ";
    line += FrequencyOf(q.Get(QsoField::Band)[0]);
    line += cw ? " CW" : " PH";
    // The whole year: the day after 31-12-2099 is in 2100, which two digits cannot say.
    char isoDate[16];
    std::snprintf(isoDate, sizeof isoDate, " %04d-%02d-%02d", date.year, date.month, date.day);
    line += isoDate;
    line += " " + Fit(time, 4);
    line += " " + Fit(contest.StationCall, 13);
    line += " " + Fit(sent.substr(0, reportLength), 3);
    // The field must be at least as long as the report, since substr throws std::out_of_range when
    // it starts past the end.
    line += " " + Fit(sent.substr(reportLength), 6);
    line += " " + Fit(q.Get(QsoField::Call), 13);
    line += " " + Fit(received.substr(0, reportLength), 3);
    line += " " + Fit(received.substr(reportLength), 6);
    // A workstation with the value zero is written as a plain "0", however it is stored; another
    // value goes in as stored, without padding.
    line += WholeValue(workstation) == 0 ? " 0" : " " + workstation;
    return line;
}

// Cuts at the overlay word: "SINGLE-OP ROOKIE" gives "SINGLE-OP " with its blank, and the overlay
// "ROOKIE". NOVICE-TECH is looked for only when ROOKIE is absent. Without either word the whole
// text is the category and there is no overlay.
CategorySplit SplitCategoryText(std::string_view text) {
    size_t p = text.find("ROOKIE");
    if (p == std::string_view::npos) p = text.find("NOVICE-TECH");
    if (p == std::string_view::npos) return {std::string(text), std::nullopt};
    return {std::string(text.substr(0, p)), std::string(text.substr(p))};
}

std::vector<std::string> Cabrillo2Header(const LogSource& s) {
    const common::ContestBaseData& c = s.contest;
    // Folded before the split, so both parts go into the header without being folded again.
    const CategorySplit split = SplitCategoryText(FoldToAscii(s.categoryText));
    std::vector<std::string> h = {
        "START-OF-LOG: 2.0",
        "CREATED-BY: QUAM Program Q3TRLX",
        "ARRL-SECTION: DX",
        "CONTEST: QUAM",
        "CALLSIGN: " + FoldToAscii(c.StationCall),
        "CATEGORY: " + split.category,
    };
    if (split.overlay) h.push_back("CATEGORY-OVERLAY: " + *split.overlay);
    h.push_back("CLAIMED-SCORE: " + ClaimedScoreText(s.claimedScore));
    h.push_back(OperatorsLine(c));
    h.push_back(ClubLine(s));
    h.push_back("NAME: " + FoldToAscii(s.address[0]));
    h.push_back("ADDRESS: " + FoldToAscii(s.address[2]));
    h.push_back("ADDRESS: " + FoldToAscii(s.address[3]));
    h.push_back("ADDRESS: NETHERLANDS");
    for (std::string& l : SoapboxLines(s)) h.push_back(std::move(l));
    return h;
}

std::vector<std::string> Cabrillo3Header(const LogSource& s, const common::CategoryRecord& cat) {
    const common::ContestBaseData& c = s.contest;
    // The order must match the first seven category values, as both are read with the same index.
    // These seven lines are written even when the value is blank; the eighth value, the overlay,
    // gets a line only when it holds something.
    static const char* const kTags[7] = {"OPERATOR", "ASSISTED", "BAND", "MODE",
                                         "POWER", "STATION", "TRANSMITTER"};
    std::vector<std::string> h = {
        "START-OF-LOG: 3.0",
        "LOCATION: DX",
        "CALLSIGN: " + FoldToAscii(c.StationCall),
        ClubLine(s),
        "CONTEST: QUAM",
    };
    for (int i = 0; i < 7; ++i)
        h.push_back(std::string("CATEGORY-") + kTags[i] + ": " + CategoryValue(cat.values[i]));
    if (cat.values[7].find_first_not_of(' ') != std::string::npos)
        h.push_back("CATEGORY-OVERLAY: " + CategoryValue(cat.values[7]));
    h.push_back("CLAIMED-SCORE: " + ClaimedScoreText(s.claimedScore));
    h.push_back(OperatorsLine(c));
    for (std::string& l : SoapboxLines(s)) h.push_back(std::move(l));

    // Line 4 of the address: the postcode padded to 8 columns, then the place.
    const std::string line4 = common::TrimTrailingBlanks(s.address[3]);
    // "1234 AB UTRECHT" gives the postcode "1234 AB" from columns 1 to 7 and the place "UTRECHT"
    // from column 9 on. A line of 8 characters or fewer has no place, and the size test keeps
    // substr within the text.
    const std::string postcode = WithoutLeadingBlanks(line4.substr(0, 7));
    const std::string city = line4.size() > 8 ? WithoutLeadingBlanks(line4.substr(8)) : "";
    h.push_back("NAME: " + FoldToAscii(s.address[0]));
    h.push_back("ADDRESS: " + FoldToAscii(s.address[2]));
    h.push_back("ADDRESS-CITY: " + FoldToAscii(city));
    h.push_back("ADDRESS-STATE-PROVINCE: ");
    h.push_back("ADDRESS-POSTALCODE: " + FoldToAscii(postcode));
    h.push_back("ADDRESS-COUNTRY: NETHERLANDS");
    h.push_back("CREATED-BY: QUAM Program Q3TRLX");
    return h;
}

std::string CabrilloLogText(const std::vector<std::string>& header,
                            const std::vector<common::QsoRecord>& records,
                            const std::vector<int32_t>& order,
                            const common::ContestBaseData& contest) {
    std::string text;
    // Only an estimate that saves reallocations; longer lines still fit. A QSO line with a
    // one-character workstation has 81 characters, which makes 83 with a line end of two.
    text.reserve(header.size() * 40 + order.size() * 83 + 16);
    for (const std::string& l : header) text += l + platform::LineEnd;
    for (int32_t n : order) {
        // Record numbers count from 1, so number 1 is records[0]; 0, a negative number or one past
        // the last record stops the whole log.
        if (n < 1 || static_cast<size_t>(n) > records.size())
            throw platform::RunError(platform::err::BadRecordNumber, "index names no QSO");
        text += CabrilloQsoLine(records[static_cast<size_t>(n - 1)], contest) + platform::LineEnd;
    }
    // Also written when the order is empty. The log is then the header and this line, and the
    // contest date has not been checked, as that happens per QSO line.
    text += "END-OF-LOG:";
    text += platform::LineEnd;
    return text;
}

}  // namespace cabrillo
