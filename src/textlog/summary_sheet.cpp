/*
 * Composes the first page of the log as text, in two halves. CountQsosAndMultipliers tallies the
 * records, SummarySheetHead prints station, results and manager and stops under the participant's
 * title, and SummarySheetTail continues with the address and soapbox. The split lets the caller
 * read the station address in between, so the tail must follow the head directly.
 */
#include "textlog/summary_sheet.h"

#include "platform/numtext.h"
#include "platform/textfile.h"

namespace textlog {

namespace {

const std::string kRule = " " + std::string(66, '-');

// Characters first .. first + length - 1 (1-based) of a text; what lies beyond it is left out.
std::string Mid(std::string_view text, size_t first, size_t length) {
    // Guards substr, which throws when the start lies beyond the end: a text of 3 characters asked
    // for position 5 gives an empty string.
    if (first - 1 >= text.size()) return {};
    return std::string(text.substr(first - 1, length));
}

std::string TrimRight(std::string text) {
    // For a text of blanks only, the search gives npos; adding 1 wraps to 0 and the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Collects the page; each << adds one complete line with its line end, so an empty string makes a
// blank line.
class Lines {
public:
    Lines& operator<<(std::string_view line) {
        text_ += line;
        text_ += platform::LineEnd;
        return *this;
    }
    // Moves the text out, so it is the last call on the object.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace

BandCounts CountQsosAndMultipliers(const std::vector<common::QsoRecord>& records) {
    BandCounts c;
    for (const common::QsoRecord& q : records) {
        const char code = q.Bytes()[13];
        // Characters other than digits share slot 0, which has no row on the sheet.
        const size_t band = code >= '0' && code <= '9' ? static_cast<size_t>(code - '0') : 0;
        ++c.qsos[band];
        if (q.IsMultiplierQso()) ++c.multipliers[band];
    }
    c.score = common::ScoreOf(records);
    return c;
}

std::string PointsText(int64_t product) { return platform::Str(product); }

std::string BandRow(std::string_view label, int32_t qsos, int32_t multipliers) {
    std::string row = std::string(15, ' ') + std::string(label) + platform::NumberText(qsos);
    // The indent and the 7-character label fill 22 columns, leaving 7 for the count. The size test
    // matters: resizing a longer row would cut off digits.
    if (row.size() < 29) row.resize(29, ' ');
    return row + platform::NumberText(multipliers);
}

std::string SummarySheetHead(const common::ContestBaseData& c, const common::AddressLines& manager,
                             int64_t qsoFileLength, const BandCounts& counts) {
    Lines out;
    out << "" << "" << kRule << std::string(16, ' ') + " S t a t i o n g e g e v e n s " << kRule;
    out << "   Station       : " + c.StationCall;
    if (!c.OperatorCalls.empty()) out << "   Operators     : " + TrimRight(c.OperatorCalls);
    if (!c.OperatorCallsMore.empty()) out << std::string(19, ' ') + c.OperatorCallsMore;
    const std::string& date = c.ContestDate;
    // The date is taken as six digits, day, month and year: "140321" prints as 14.03.2021. The
    // century is fixed, and a shorter date leaves its parts empty.
    out << "   Datum contest : " + Mid(date, 1, 2) + "." + Mid(date, 3, 2) + ".20" + Mid(date, 5, 2);
    out << "   Info          : " + c.ContestTitle << "";
    out << "   Afdeling " + c.SectionCode + ". Categorie: " + c.CategoryCode + ". Provincie " + c.ProvinceCode;
    out << "";
    out << "   Basisfile: " + c.DataFileName + ". Lengte " + platform::Str(qsoFileLength) + " bytes";
    out << kRule << std::string(20, ' ') + "   R e s u l t a a t " << kRule;
    out << std::string(15, ' ') + " Band QSO's   Multi";
    // The code is the index into the count arrays, not the row number: 15 m reads slot 5 and 160 m
    // slot 6.
    static const struct {
        const char* label;
        size_t code;
    } kRows[] = {{" 10 m: ", 1}, {" 15 m: ", 5}, {" 20 m: ", 2}, {" 40 m: ", 4}, {" 80 m: ", 8}, {"160 m: ", 6}};
    for (const auto& r : kRows) out << BandRow(r.label, counts.qsos[r.code], counts.multipliers[r.code]);
    out << std::string(15, ' ') + std::string(21, '-');
    out << "     Geldige QSO's: " + platform::NumberText(counts.score.validQsos) + "  x  " +
               platform::NumberText(counts.score.multiplierQsos) + " multi. Totaal" +
               PointsText(counts.score.points()) + " punten";
    out << kRule << std::string(15, ' ') + "   C o n t e s t m a n a g e r " << kRule;
    out << "   Naam  : " + manager[0] << "   Adres : " + manager[2] << "   Plaats: " + manager[3] << "";
    out << "   e-male: " + manager[1];
    out << kRule << std::string(20, ' ') + "   D e e l n e m e r " << kRule;
    return out.Take();
}

std::string SummarySheetTail(const common::AddressLines& station, const std::vector<std::string>& soapbox) {
    Lines out;
    out << "   Naam  : " + station[0] << "   Adres : " + station[2] << "   Plaats: " + station[3];
    out << kRule << std::string(20, ' ') + "     S o a p b o x  " << kRule;
    for (const std::string& line : soapbox) out << "   " + line;
    out << kRule << " " << "\f";
    return out.Take();
}

}  // namespace textlog
