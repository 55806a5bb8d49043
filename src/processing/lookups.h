// Country and zones of a call from the prefix index held in memory, and the two columns that end
// a QSO row (zone, multiplier name). A look-up that finds nothing leaves everything blank, so a
// QSO never shows the country or zones of the call looked up before it.
#pragma once

#include <string>
#include <string_view>

#include "common/qso_record.h"
#include "processing/state.h"

namespace processing {

// LookupCountry: the call's exact-call entry or its longest prefix. Fills countryInfo 1 (country
// without trailing blanks), 2 (bearing), 3 (continent), 4 (CQ zone), 5 (ITU zone) and infoRecord;
// all blank and no record when the call begins with no digit, capital or one of ":;<=>?@", or
// when no part of it is a key.
void LookupCountry(ProcessingState& s, std::string_view call);

// LookupZoneOfCall: the longest key among the first 4, 3, 2, 1 characters of the call field
// (blanks included). Returns the zone that zoneKind names (continent, CQ, ITU) as 2 characters,
// two blanks when nothing is found; sets countryInfo 1 and 3 and infoRecord likewise.
std::string LookupZoneOfCall(ProcessingState& s, const common::QsoRecord& q);

// The zone a zone selection compares: the longest key among the first 5 .. 1 characters of the
// call field; its continent, CQ or ITU zone (by zoneKind) without trailing blanks. `matched`
// gets the key found. Empty when no part is a key.
std::string SelectionZoneOfCall(const ProcessingState& s, const common::QsoRecord& q, std::string& matched);

// The multiplier name of a number: the last entry of the list that carries it; empty when none.
std::string MultiplierNameOf(const ProcessingState& s, int16_t number);
// AppendMultiplierColumn: three characters, the name's first three (blank-padded), blank when the
// QSO's multiplier is 0 or no entry carries it.
std::string MultiplierColumn(const ProcessingState& s, const common::QsoRecord& q);

}  // namespace processing
