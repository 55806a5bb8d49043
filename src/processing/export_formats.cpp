/*
 * Turns the QSO list into the bytes of three exports: a paged listing, a full CSV file and a label
 * file. The file builders fetch entries 1 to listCount in order from the caller's row source, pass
 * each to a row formatter and append the result through AddLine, which supplies the line end. The
 * formatters keep no state and share the helpers for band, mode and time text. Nothing is written
 * to disk until the caller hands the finished text to WriteExportFile.
 */
#include "processing/export_formats.h"

#include "common/record_text.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace processing {

using common::QsoField;
using common::QsoRecord;

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Rule() { return " " + std::string(77, '-'); }

constexpr const char* kColumnHeads =
    "   Tijd  Call         Rstr    Rsts   Datum       Band             Md Zne Mtp W";

// "HHMM" as "HH.MM", from whatever the time field holds.
std::string DottedTime(const QsoRecord& r) {
    // The time field must hold at least two characters, because substr(2) throws on a shorter
    // string. "1430" becomes "14.30".
    const std::string t = r.Get(QsoField::Time);
    return t.substr(0, 2) + "." + t.substr(2);
}

// Every mode other than "C" counts as SSB; the blank after CW keeps both texts three characters
// wide.
std::string ModeText(const QsoRecord& r) { return r.Get(QsoField::Mode) == "C" ? "CW " : "SSB"; }

void AddLine(std::string& out, std::string_view line) {
    out += line;
    out += kLineEnd;
}

}  // namespace

// The result stays within 0 to 9 for any character, which lets ListingRowText use it as an index
// into the ten band strips without a further check.
int BandValueOf(char bandCode) { return bandCode >= '0' && bandCode <= '9' ? bandCode - '0' : 0; }

std::string BandTextOf(char bandCode) {
    switch (BandValueOf(bandCode)) {
        case 1: return "10 ";
        case 2: return "20 ";
        case 4: return "40 ";
        case 8: return "80 ";
        // Code 6 stands for 160 and fills all three characters, so it has no trailing blank,
        // unlike the other bands.
        case 6: return "160";
        case 5: return "15 ";
        default: return "   ";
    }
}

std::string ListingRowText(const ExportRow& row, const BandStrips& strips) {
    const QsoRecord& r = row.record;
    std::string s = "   ";
    s += r.Get(QsoField::Time) + "|" + r.Get(QsoField::Call) + "|" + r.Get(QsoField::Received) +
         "|" + r.Get(QsoField::Sent) + "|" + r.Get(QsoField::Date);
    // No "|" is added around the strip: it follows the date directly and the mode letter follows
    // it. The band field must not be empty, since its first character is read.
    s += strips[BandValueOf(r.Get(QsoField::Band)[0])];
    s += r.Get(QsoField::Mode) == "C" ? "C" : "S";
    // A zone can be a three-character continent; the listing column has room for two, while
    // FullCsvLine writes the zone uncut.
    s += "|" + row.zone.substr(0, 2) + "|" + row.multiplierColumn + "|" +
         r.Get(QsoField::Workstation);
    return s;
}

// Pages are counted by rounding up: 120 entries give 119 / 50 + 1 = 3 pages, holding 1-50, 51-100
// and 101-120, while exactly 50 entries give 49 / 50 + 1 = 1.
std::string ListingFileText(const ListingHeading& heading, int32_t listCount,
                            const ExportRowSource& rowAt, const BandStrips& strips) {
    using platform::NumberText;
    // An empty list still has its one page (entries 1 to 0).
    const int32_t pages = (listCount - 1) / kListingPageRows + 1;
    std::string caption = heading.caption;
    // An empty caption gets no "QSO: " prefix, even when the list is sorted.
    if (heading.sortSwitch != 0 && !caption.empty()) caption = "QSO: " + caption;

    std::string out;
    out.reserve(static_cast<size_t>(listCount) * 80 + 512);
    AddLine(out, "");
    int32_t multiplierQsos = 0;
    int32_t top = 1;
    for (int32_t page = 1;; ++page) {
        const int32_t last = std::min(top + kListingPageRows - 1, listCount);
        AddLine(out, " " + heading.stationCall + " Pag" + NumberText(page) + "-" +
                         NumberText(pages) + caption + ". QSO" + NumberText(top) + "-" +
                         NumberText(last) + " Tot." + NumberText(listCount));
        AddLine(out, Rule());
        AddLine(out, kColumnHeads);
        AddLine(out, Rule());
        for (int32_t entry = top; entry <= last; ++entry) {
            // The source is asked once per entry and the row is used for both the count and the
            // text, so a source that reads from disk is not called twice.
            const ExportRow row = rowAt(entry);
            if (row.record.Multiplier() != 0) ++multiplierQsos;
            AddLine(out, ListingRowText(row, strips));
        }
        AddLine(out, Rule());
        // The test stands after the page is written, so an empty list still gets its heading and
        // rules. It also keeps a form feed from following the last page.
        if (last >= listCount) break;
        top = last + 1;
        AddLine(out, "\f");
    }
    // The total covers all pages, not just the last one, and is left out when it is zero.
    if (multiplierQsos >= 1) AddLine(out, "   Multipliers:" + NumberText(multiplierQsos));
    return out;
}

std::string FullCsvLine(int32_t entry, const ExportRow& row) {
    const QsoRecord& r = row.record;
    const std::string date = r.Get(QsoField::Date);
    std::string s = platform::Str(entry) + ";";
    s += DottedTime(r) + ";" + r.Get(QsoField::Call) + ";" + r.Get(QsoField::Received) + ";" +
         r.Get(QsoField::Sent) + ";";
    // The century is always 20 here, whatever the label file makes of the year.
    s += date.substr(0, 2) + "-" + date.substr(2, 2) + "-20" + date.substr(4, 2) + ";";
    // Band and mode keep their padding here, whereas LabelRowText trims the band.
    s += BandTextOf(r.Get(QsoField::Band)[0]) + ";" + ModeText(r) + ";";
    s += row.zone + ";" + row.multiplierColumn + ";" + r.Get(QsoField::Workstation);
    return s;
}

std::string FullCsvFileText(int32_t listCount, const ExportRowSource& rowAt) {
    std::string out;
    out.reserve(static_cast<size_t>(listCount) * 80 + 80);
    AddLine(out, "Qnr;Tijd ;Call     ;Rstr   ;Rsts   ;Date    ;Bnd;Mod;Zone;Multi;Wst");
    for (int32_t entry = 1; entry <= listCount; ++entry) AddLine(out, FullCsvLine(entry, rowAt(entry)));
    return out;
}

std::string LabelDateText(std::string_view ddmmyy) {
    // Padding to six characters keeps the substr calls below in range when the stored date is
    // short.
    const std::string date = common::PadText(ddmmyy, 6);
    static constexpr std::string_view kMonths = "123JanFebMarAprMayJunJulAugSepOctNovDec";
    // Three characters from position 3m + 1: "123" for month 0, the name for 1 to 12, nothing
    // beyond the text; a negative month reads nothing before it either.
    const int start = platform::RoundHalfEven(3 * platform::Val(date.substr(2, 2)));
    // For "061019" the month 10 gives start 30, where "Oct" stands. The month stays empty when
    // start falls outside the text, because substr would throw there.
    std::string month;
    if (start >= 0 && static_cast<size_t>(start) < kMonths.size()) month = kMonths.substr(start, 3);
    // Two-digit years 81 to 99 are put in the 1900s and 00 to 80 in the 2000s, so "80" reads as
    // 2080.
    const std::string century = platform::Val(date.substr(4, 2)) > 80 ? ".19" : ".20";
    return month + "." + date.substr(0, 2) + century + date.substr(4, 2);
}

// Trailing blanks are cut so that the unit follows the number after one blank: "20 " becomes "20
// m". An unknown band code leaves just " m".
std::string LabelRowText(const QsoRecord& r) {
    const std::string time = r.Get(QsoField::Time);
    return common::TrimTrailingBlanks(r.Get(QsoField::Call)) + ";" +
           LabelDateText(r.Get(QsoField::Date)) + ";" + time.substr(0, 2) + "." + time.substr(2) +
           ";" + common::TrimTrailingBlanks(BandTextOf(r.Get(QsoField::Band)[0])) + " m;" +
           common::TrimTrailingBlanks(r.Get(QsoField::Sent)) + ";" + ModeText(r);
}

std::string LabelFileText(int32_t listCount, const ExportRowSource& rowAt) {
    std::string out;
    out.reserve(static_cast<size_t>(listCount) * 48 + 48);
    AddLine(out, "Call  ;Datum  ;Tijd ;Band m;RST  ;Mode");
    for (int32_t entry = 1; entry <= listCount; ++entry)
        AddLine(out, "   " + LabelRowText(rowAt(entry).record));
    return out;
}

bool SaveNameAccepted(std::string_view name) {
    if (name.empty()) return false;
    // The dot (46), slash (47) and backslash (92) lie just outside the range, so neither an
    // extension nor a folder separator can be typed. Blanks and lower-case letters are refused
    // too.
    for (unsigned char c : name)
        if (c < 48 || c > 90 || c == '=') return false;
    return true;
}

bool ExportFileExists(std::string_view path) { return platform::FileExists(path); }

void WriteExportFile(std::string_view path, std::string_view bytes) {
    platform::WriteWholeFile(path, bytes);
}

}  // namespace processing
