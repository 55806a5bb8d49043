/*
 * Moves one QSO between the log file, the record buffer of the state and its field list. Reading
 * goes through TakeQsoRecord, so buffer and fields change together; formatting derives its display
 * fields from the fields already read. Writing combines the fields with the buffer, so both have
 * to belong to the record being stored.
 */
#include "processing/records.h"

#include "platform/numtext.h"

namespace processing {

std::string MultiplierText(int16_t number) { return platform::Str(number); }

void TakeQsoRecord(ProcessingState& s, const common::QsoRecord& record) {
    s.qsoRecordBuffer = record;
    common::CopyRecordToFields(record, s.qsoFields);
    s.qsoFields[11] = MultiplierText(record.Multiplier());
}

void ReadQsoRecordProcessing(ProcessingState& s, int32_t number) {
    s.qsoRecordNumber = number;
    TakeQsoRecord(s, s.qsoFile.Read(number));
}

void FormatQsoFieldsProcessing(ProcessingState& s) {
    common::QsoFields& f = s.qsoFields;
    // The time "1435" becomes "14.35". A time of two characters or fewer ends at the dot;
    // substr(2) would throw on one shorter than two.
    f[7] = f[3].substr(0, 2) + "." + (f[3].size() > 2 ? f[3].substr(2) : std::string());
    const char code = f[0].empty() ? ' ' : f[0][0];
    s.bandNumber = code >= '0' && code <= '9' ? code - '0' : 0;
    switch (s.bandNumber) {
        case 1: f[9] = "10 "; break;
        case 2: f[9] = "20 "; break;
        case 4: f[9] = "40 "; break;
        case 8: f[9] = "80 "; break;
        case 6: f[9] = "160"; break;
        case 5: f[9] = "15 "; break;
        default: f[9] = "   "; break;
    }
}

common::QsoFile::WriteResult WriteQsoRecordProcessing(ProcessingState& s,
                                                      const common::QsoFile::Snapshot& before,
                                                      const common::QsoFile::RecordStep& then) {
    return common::WriteQsoRecord(s.qsoFile, before, s.qsoFields, s.workstationText,
                                  s.qsoRecordBuffer, then, common::FifteenRule::TrimmedText);
}

}  // namespace processing
