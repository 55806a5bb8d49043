/*
 * Converts QSO records between their 41 raw bytes, the entry program's field list and the counts
 * behind the score. Text access by Get and Set takes offset and width from PlaceOf, so the layout
 * of the text fields is kept in one table; the band check and the multiplier address their bytes
 * directly and must move with it. Storing goes from the field list through BandCodeOf into the
 * record, and reading copies the fields back without translating the band code.
 */
#include "common/qso_record.h"

#include <cstring>
#include <type_traits>

#include "common/record_text.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"

namespace common {

// The text fields fill bytes 0 to 38 without gaps, which leaves 39 and 40 to the multiplier. A
// value outside the enum gets width 0, so Set then copies nothing.
QsoFieldPlace PlaceOf(QsoField field) {
    switch (field) {
    case QsoField::Call: return {0, 13};
    case QsoField::Band: return {13, 1};
    case QsoField::Time: return {14, 4};
    case QsoField::Received: return {18, 7};
    case QsoField::Sent: return {25, 6};
    case QsoField::Workstation: return {31, 1};
    case QsoField::Date: return {32, 6};
    case QsoField::Mode: return {38, 1};
    }
    return {0, 0};
}

// A vector of records is the file's bytes in one block, and may be read or written as such.
static_assert(sizeof(QsoRecord) == QsoRecordLength && alignof(QsoRecord) == 1);
static_assert(std::is_trivially_copyable_v<QsoRecord> && std::is_standard_layout_v<QsoRecord>);

// Short input leaves the remaining bytes zero, because a new record starts zeroed.
QsoRecord QsoRecord::FromBytes(std::string_view bytes) {
    QsoRecord r;
    bytes = bytes.substr(0, QsoRecordLength);
    std::memcpy(r.raw_.data(), bytes.data(), bytes.size());
    return r;
}

std::string QsoRecord::Get(QsoField field) const {
    QsoFieldPlace p = PlaceOf(field);
    return FieldAt(Bytes(), p.offset, p.width);
}

void QsoRecord::Set(QsoField field, std::string_view text) {
    QsoFieldPlace p = PlaceOf(field);
    const std::string padded = PadText(text, p.width);
    std::memcpy(raw_.data() + p.offset, padded.data(), p.width);
}

int16_t QsoRecord::Multiplier() const { return platform::GetI16(Bytes(), 39); }
// Goes through unsigned so that the shift also suits negative numbers; 1000 (0x03E8) is stored as
// E8 03.
void QsoRecord::SetMultiplier(int16_t number) {
    const auto bits = static_cast<uint16_t>(number);
    raw_[39] = static_cast<char>(bits & 0xFF);
    raw_[40] = static_cast<char>(bits >> 8);
}

// The view borrows the vector's memory: it ends when the vector is destroyed or reallocates.
std::string_view BytesOf(const std::vector<QsoRecord>& records) {
    return {reinterpret_cast<const char*>(records.data()), records.size() * sizeof(QsoRecord)};
}

bool QsoRecord::IsValid() const {
    switch (raw_[13]) {
    case '1': case '2': case '4': case '5': case '6': case '8': return true;
    default: return false;
    }
}

bool QsoRecord::IsMultiplierQso() const {
    int16_t m = Multiplier();
    return m != 0 && m != SpecialMultiplier;
}

// 160 and 15 are settled first because their first character, "1", is also what "10" gives.
std::string BandCodeOf(std::string_view bandText, FifteenRule fifteen) {
    if (bandText == "160") return "6";
    const bool is15 = fifteen == FifteenRule::NumericValue ? platform::Val(bandText) == 15
                                                           : TrimTrailingBlanks(bandText) == "15";
    if (is15) return "5";
    return std::string(bandText.substr(0, 1));
}

// The stored code goes to element 0, while FillRecordFromFields derives the band from element 2,
// so that must be set before storing.
void CopyRecordToFields(const QsoRecord& record, QsoFields& fields) {
    fields[1] = record.Get(QsoField::Call);
    fields[0] = record.Get(QsoField::Band);
    fields[3] = record.Get(QsoField::Time);
    fields[4] = record.Get(QsoField::Received);
    fields[5] = record.Get(QsoField::Sent);
    fields[6] = record.Get(QsoField::Date);
    fields[10] = record.Get(QsoField::Mode);
    fields[21] = record.Get(QsoField::Workstation);
}

// Setting the sent field also overwrites the mark at offset 30, its sixth character.
void FillRecordFromFields(QsoFields& fields, std::string_view workstationText, QsoRecord& record,
                          FifteenRule fifteen) {
    fields[7] = BandCodeOf(fields[2], fifteen);
    record.Set(QsoField::Call, fields[1]);
    record.Set(QsoField::Band, fields[7]);
    record.Set(QsoField::Time, fields[3]);
    record.Set(QsoField::Received, fields[4]);
    record.Set(QsoField::Sent, fields[5]);
    record.Set(QsoField::Date, fields[6]);
    record.Set(QsoField::Mode, fields[10]);
    record.Set(QsoField::Workstation, workstationText.substr(0, 1));
}

// The two counts are independent: 3 valid QSOs and 2 multiplier QSOs make 6 points.
QsoScore ScoreOf(const std::vector<QsoRecord>& records) {
    QsoScore s;
    for (const QsoRecord& r : records) {
        if (r.IsValid()) ++s.validQsos;
        if (r.IsMultiplierQso()) ++s.multiplierQsos;
    }
    return s;
}

}  // namespace common
