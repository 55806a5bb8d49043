// The exports of a QSO list against hand-made bytes: listing pages, full CSV, label file.
#include <gtest/gtest.h>

#include <vector>

#include "processing/export_formats.h"

using common::QsoField;
using common::QsoRecord;
using processing::ExportRow;

namespace {

// Plain texts for one row, filled by position in the tables below. Nearly all members are strings,
// so two values swapped in a table still compile and only show up as a wrong column.
struct Qso {
    const char *call, *band, *time, *received, *sent, *workstation, *date, *mode;
    int16_t multiplier;
    const char *zone, *multiplierColumn;
};

ExportRow RowOf(const Qso& q) {
    ExportRow row;
    QsoRecord& r = row.record;
    r.Set(QsoField::Call, q.call);
    r.Set(QsoField::Band, q.band);
    r.Set(QsoField::Time, q.time);
    r.Set(QsoField::Received, q.received);
    r.Set(QsoField::Sent, q.sent);
    r.Set(QsoField::Workstation, q.workstation);
    r.Set(QsoField::Date, q.date);
    r.Set(QsoField::Mode, q.mode);
    r.SetMultiplier(q.multiplier);
    // The zone and multiplier column belong to the row, not to the record, and nothing here
    // derives them from the number. That is how DL1ABC can carry multiplier 7 with a blank column.
    row.zone = q.zone;
    row.multiplierColumn = q.multiplierColumn;
    return row;
}

// A marked CW QSO with a multiplier found in the list; band value 3 (no strip) with a number
// no entry carries; a blank band code without multiplier, after midnight of a leap day.
const std::vector<Qso> kThree = {
    {"PA3XYZ", "2", "1234", "599012", "599NHq", "2", "061019", "C", 5, "EU ", "PA "},
    {"DL1ABC", "3", "0005", "59001", "59002", " ", "311299", "S", 7, "  ", "   "},
    {"K1A", " ", "2359", "", "", "1", "290224", "S", 0, "NA ", "   "},
};

// Entries count from 1, hence the minus one; at() throws for a number outside the list. The list
// is captured by reference, so it must outlive the returned source: pass a named vector, not a
// temporary.
processing::ExportRowSource SourceOf(const std::vector<Qso>& qsos) {
    return [&qsos](int32_t entry) { return RowOf(qsos.at(entry - 1)); };
}

// The index is the stored band value: "2" picks the 20 strip, and a blank band falls to strip 0.
// Slots 3 and 7 are given no text, which the DL1ABC row with band 3 relies on.
processing::BandStrips Strips() {
    processing::BandStrips s;
    s[0] = "|    O N G E L D I G    |";
    s[1] = "|   |   |   |   |   | 10|";
    s[2] = "|   |   |   | 20|   |   |";
    s[4] = "|   |   | 40|   |   |   |";
    s[5] = "|   |   |   |   | 15|   |";
    s[6] = "|160|   |   |   |   |   |";
    s[8] = "|   | 80|   |   |   |   |";
    return s;
}

// Splits at CR LF and drops the pair. Empty lines stay as empty strings, so the callers can count
// on positions.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        // Without this break, npos + 2 would wrap round to 1 and the loop would start over from
        // there without end.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

const std::string kRule = " -----------------------------------------------------------------------------";
const std::string kHeads =
    "   Tijd  Call         Rstr    Rsts   Datum       Band             Md Zne Mtp W";

}  // namespace

TEST(ListingFile, ThreeQsosByteForByte) {
    const std::string text = processing::ListingFileText({"PA0QUAM", "Call", 1}, 3,
                                                         SourceOf(kThree), Strips());
    // The band 3 row is shorter than the others because its missing strip is not padded. The
    // closing line counts numbers, not filled columns: 5 and 7 make 2, though DL1ABC shows no
    // multiplier text.
    EXPECT_EQ(text,
              "\r\n"
              " PA0QUAM Pag 1 - 1 QSO: Call. QSO 1 - 3  Tot. 3 \r\n" +
                  kRule + "\r\n" + kHeads + "\r\n" + kRule + "\r\n" +
                  "   1234|PA3XYZ       |599012 |599NHq|061019|   |   |   | 20|   |   |C|EU|PA |2\r\n"
                  "   0005|DL1ABC       |59001  |59002 |311299S|  |   | \r\n"
                  "   2359|K1A          |       |      |290224|    O N G E L D I G    |S|NA|   |1\r\n" +
                  kRule + "\r\n" + "   Multipliers: 2 \r\n");
}

TEST(ListingFile, PagesOfFiftyWithFormFeedsAndHeaders) {
    std::vector<Qso> many(51, kThree[2]);  // no multiplier: no closing line
    struct Case {
        int32_t count;
        std::vector<std::string> headers;
    };
    // The page limits: no QSOs still give one page, numbered 1 - 0; 50 fill one page without
    // opening a second; number 51 stands alone on page 2.
    for (const Case& c : std::vector<Case>{
             {0, {" PA0QUAM Pag 1 - 1 . QSO 1 - 0  Tot. 0 "}},
             {50, {" PA0QUAM Pag 1 - 1 . QSO 1 - 50  Tot. 50 "}},
             {51,
              {" PA0QUAM Pag 1 - 2 . QSO 1 - 50  Tot. 51 ", " PA0QUAM Pag 2 - 2 . QSO 51 - 51  Tot. 51 "}},
         }) {
        SCOPED_TRACE(c.count);
        const auto lines = Lines(processing::ListingFileText({"PA0QUAM", "", 1}, c.count,
                                                             SourceOf(many), Strips()));
        std::vector<std::string> headers;
        size_t formFeeds = 0, rows = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(" PA0QUAM Pag", 0) == 0) {
                headers.push_back(lines[i]);
                // Each header is followed by rule, heads, rule; each page after the first is
                // opened by a line holding only the form feed, right after the closing rule.
                ASSERT_LT(i + 3, lines.size());
                EXPECT_EQ(lines[i + 1], kRule);
                EXPECT_EQ(lines[i + 2], kHeads);
                EXPECT_EQ(lines[i + 3], kRule);
                if (headers.size() > 1) {
                    EXPECT_EQ(lines[i - 1], "\f");
                    EXPECT_EQ(lines[i - 2], kRule);
                }
            }
            if (lines[i] == "\f") ++formFeeds;
            // Every row is a copy of the K1A entry, so its time is enough to recognise a row.
            if (lines[i].rfind("   2359|", 0) == 0) ++rows;
        }
        EXPECT_EQ(headers, c.headers);
        // Form feeds stand between pages only, so one page has none. Each case lists at least one
        // header, so the unsigned subtraction cannot wrap.
        EXPECT_EQ(formFeeds, c.headers.size() - 1);
        EXPECT_EQ(rows, static_cast<size_t>(c.count));
        EXPECT_EQ(lines.front(), "");
        // The closing rule is last only because no entry here has a multiplier; otherwise the
        // multiplier line would follow it.
        EXPECT_EQ(lines.back(), kRule);
    }
}

TEST(ListingFile, CaptionTakesQsoOnlyWhenSortedAndNotEmpty) {
    struct Case {
        int sortSwitch;
        const char* caption;
        const char* header;
    };
    for (const Case& c : {Case{1, "Call", " K1 Pag 1 - 1 QSO: Call. QSO 1 - 0  Tot. 0 "},
                          Case{0, "Tijd", " K1 Pag 1 - 1 Tijd. QSO 1 - 0  Tot. 0 "},
                          Case{1, "", " K1 Pag 1 - 1 . QSO 1 - 0  Tot. 0 "}}) {
        const auto lines = Lines(processing::ListingFileText({"K1", c.caption, c.sortSwitch}, 0,
                                                             SourceOf(kThree), Strips()));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.header);
    }
}

// The numbers are 1000, -1 and 0, and the count is 2. A test for numbers above zero would miss the
// -1 and give 1.
TEST(ListingFile, MultiplierLineCountsEveryNumberButZero) {
    std::vector<Qso> qsos = {kThree[2], kThree[2], kThree[2]};
    qsos[0].multiplier = 1000;
    qsos[1].multiplier = -1;
    const auto lines =
        Lines(processing::ListingFileText({"K1", "", 1}, 3, SourceOf(qsos), Strips()));
    EXPECT_EQ(lines.back(), "   Multipliers: 2 ");
}

TEST(FullCsv, HeaderAndRowsByteForByte) {
    // Here year 99 becomes 2099, while the label file turns the same date into 1999. Bands 3 and
    // blank both leave the band column blank, and the Multi column takes the row's text, not the
    // number 7.
    EXPECT_EQ(processing::FullCsvFileText(3, SourceOf(kThree)),
              "Qnr;Tijd ;Call     ;Rstr   ;Rsts   ;Date    ;Bnd;Mod;Zone;Multi;Wst\r\n"
              " 1;12.34;PA3XYZ       ;599012 ;599NHq;06-10-2019;20 ;CW ;EU ;PA ;2\r\n"
              " 2;00.05;DL1ABC       ;59001  ;59002 ;31-12-2099;   ;SSB;  ;   ; \r\n"
              " 3;23.59;K1A          ;       ;      ;29-02-2024;   ;SSB;NA ;   ;1\r\n");
    EXPECT_EQ(processing::FullCsvFileText(0, SourceOf(kThree)),
              "Qnr;Tijd ;Call     ;Rstr   ;Rsts   ;Date    ;Bnd;Mod;Zone;Multi;Wst\r\n");
}

TEST(LabelFile, HeaderAndRowsByteForByte) {
    // The RST column holds the sent report, so K1A, with none, gets an empty field. Call and
    // report are not padded here, and a band without a name leaves just " m".
    EXPECT_EQ(processing::LabelFileText(3, SourceOf(kThree)),
              "Call  ;Datum  ;Tijd ;Band m;RST  ;Mode\r\n"
              "   PA3XYZ;Oct.06.2019;12.34;20 m;599NHq;CW \r\n"
              "   DL1ABC;Dec.31.1999;00.05; m;59002;SSB\r\n"
              "   K1A;Feb.29.2024;23.59; m;;SSB\r\n");
}

// The century turns between 80 and 81: 80 gives 2080, 81 gives 1981. Bad months come out in two
// ways: 00, XX and an empty date give "123", while 13 and -1 give no month text at all. Day and
// year are still filled in, with blanks for an empty date.
TEST(LabelFile, DatesOfEveryMonthAndDamagedOnes) {
    struct Case {
        const char* stored;
        const char* label;
    };
    for (const Case& c : {Case{"061019", "Oct.06.2019"}, Case{"010126", "Jan.01.2026"},
                          Case{"311299", "Dec.31.1999"}, Case{"010180", "Jan.01.2080"},
                          Case{"010181", "Jan.01.1981"}, Case{"010026", "123.01.2026"},
                          Case{"011326", ".01.2026"}, Case{"01-126", ".01.2026"},
                          Case{"01XX26", "123.01.2026"}, Case{"", "123.  .20  "}}) {
        EXPECT_EQ(processing::LabelDateText(c.stored), c.label) << c.stored;
    }
}

// In ASCII the colon, question mark and at sign lie between the digits and the capitals. The
// equals sign lies there too yet is refused, so a bare range check from 0 to Z would not pass.
TEST(SaveName, OnlyDigitsCapitalsAndTheSignsBetweenThem) {
    for (const char* name : {"ABC", "LOG2026", "A:B", "A?B", "@"})
        EXPECT_TRUE(processing::SaveNameAccepted(name)) << name;
    // The slash comes directly before 0 in ASCII, which tests the lower edge. Refusing it, the
    // backslash and the dot also keeps folder parts and extensions out of a name.
    for (const char* name : {"", "A/B", "A B", "A=B", "a", "A-B", "A.B", "A{B", "..", "A\\B"})
        EXPECT_FALSE(processing::SaveNameAccepted(name)) << name;
}
