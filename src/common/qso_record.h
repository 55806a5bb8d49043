// The 41-byte QSO record of a contest's QSO file (extension ".QLG"), the QSO entry program's
// field list and the score rule every program uses.
//
// Layout (record n starts at byte (n - 1) x 41):
//   0 call 13 | 13 band code 1 | 14 time HHMM 4 | 18 received report and exchange 7 |
//   25 sent report and exchange 6 (offset 30 doubles as the mark "q") | 31 workstation 1 |
//   32 date DDMMYY 6 | 38 mode letter 1 | 39 multiplier number, 16-bit little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

inline constexpr int QsoRecordLength = 41;
inline constexpr int16_t SpecialMultiplier = 1000;

enum class QsoField { Call, Band, Time, Received, Sent, Workstation, Date, Mode };

struct QsoFieldPlace {
    size_t offset;
    size_t width;
};
QsoFieldPlace PlaceOf(QsoField field);

// The record holds its 41 bytes itself, so a log in memory (a vector of records) is one block of
// 41 bytes a QSO, exactly as in the file.
class QsoRecord {
public:
    QsoRecord() = default;  // all zero bytes, as a fresh buffer
    // From the bytes of a record: cut or zero-padded to 41.
    static QsoRecord FromBytes(std::string_view bytes);

    std::string_view Bytes() const { return {raw_.data(), raw_.size()}; }

    // A text field at its full width, trailing blanks included.
    std::string Get(QsoField field) const;
    // Stores the text blank-padded or cut to the field's width.
    void Set(QsoField field, std::string_view text);

    int16_t Multiplier() const;
    void SetMultiplier(int16_t number);

    // The mark the log processing program toggles (sent field, sixth character).
    bool Marked() const { return raw_[30] == 'q'; }
    // One of the six band codes "1" "2" "4" "5" "6" "8".
    bool IsValid() const;
    // Multiplier neither 0 nor SpecialMultiplier.
    bool IsMultiplierQso() const;

    bool operator==(const QsoRecord& o) const { return raw_ == o.raw_; }

private:
    std::array<char, QsoRecordLength> raw_{};
};

// Records in memory as the bytes of the file they make, without a copy.
std::string_view BytesOf(const std::vector<QsoRecord>& records);

// How a band text is recognised as 15 m: by its numeric value (the entry screen) or by the text
// without trailing blanks (the log processing program).
enum class FifteenRule { NumericValue, TrimmedText };

// The band code of an entry-screen band text: its first character, except that exactly "160"
// gives "6" and a text whose numeric value is 15 gives "5" ("" for an empty text).
std::string BandCodeOf(std::string_view bandText, FifteenRule fifteen = FifteenRule::NumericValue);
// The log processing program's form: "15" only as "15" followed by blanks.
inline std::string BandCodeOfProcessing(std::string_view bandText) {
    return BandCodeOf(bandText, FifteenRule::TrimmedText);
}

// The QSO entry program's field list (elements 0 to 21): 0 band code as read, 1 call, 2 band
// text of the screen, 3 time, 4 received, 5 sent, 6 date, 7 scratch band code, 10 mode letter,
// 21 workstation as read.
using QsoFields = std::array<std::string, 22>;

// Copies a record into the field list at full widths; elements 2, 7, 8, 9 stay.
void CopyRecordToFields(const QsoRecord& record, QsoFields& fields);
// Fills the record from the field list as the entry program stores a QSO: element 7 becomes
// BandCodeOf(element 2) and is stored as the band; the workstation is the first character of
// workstationText (blank when empty). The multiplier bytes stay as the caller set them.
void FillRecordFromFields(QsoFields& fields, std::string_view workstationText, QsoRecord& record,
                          FifteenRule fifteen = FifteenRule::NumericValue);

// The claimed score: valid QSOs times multiplier QSOs (64-bit).
struct QsoScore {
    int32_t validQsos = 0;
    int32_t multiplierQsos = 0;
    int64_t points() const { return static_cast<int64_t>(validQsos) * multiplierQsos; }
};
QsoScore ScoreOf(const std::vector<QsoRecord>& records);

}  // namespace common
