/*
 * Finds the country and zones of a call in the prefix index, and the name that belongs to a
 * multiplier number. LookupCountry and LookupZoneOfCall blank the shared countryInfo and
 * infoRecord first and refill them on a hit. SelectionZoneOfCall takes the state as const and
 * returns its findings to the caller alone, so it leaves those shared fields untouched.
 */
#include "processing/lookups.h"

#include "common/record_text.h"

namespace processing {
namespace {

void Blank(ProcessingState& s) {
    s.countryInfo = {};
    s.countryInfo[1] = std::string(11, ' ');
    s.infoRecord.reset();
}

std::string ZoneOf(const common::PrefixEntry& e, int zoneKind) {
    switch (zoneKind) {
        case 0: return e.fields[3];
        case 1: return e.CqZone();
        case 2: return e.ItuZone();
        default: return std::string();
    }
}

std::string Fit(std::string text, size_t width) {
    // Resizing both pads and cuts: at width 3, "PA" becomes "PA " and "ABCDE" becomes "ABC".
    text.resize(width, ' ');
    return text;
}

}  // namespace

void LookupCountry(ProcessingState& s, std::string_view call) {
    Blank(s);
    // An empty call is given code 0, so the range test below rejects it along with unsuitable
    // first characters.
    const unsigned char first = call.empty() ? 0 : static_cast<unsigned char>(call[0]);
    if (first < 48 || first > 90) return;
    const common::PrefixEntry* e = s.prefixIndex.FindCallOrPrefix(call);
    if (!e) return;
    s.countryInfo[1] = e->Country();
    s.countryInfo[2] = e->Bearing();
    s.countryInfo[3] = e->fields[3];
    s.countryInfo[4] = e->CqZone();
    s.countryInfo[5] = e->ItuZone();
    s.infoRecord = *e;
}

std::string LookupZoneOfCall(ProcessingState& s, const common::QsoRecord& q) {
    Blank(s);
    const std::string call = q.Get(common::QsoField::Call);
    const common::PrefixEntry* e = s.prefixIndex.FindLongestPrefix(call, 4);
    if (!e) {
        s.countryInfo[3] = "  ";
        return "  ";
    }
    s.countryInfo[1] = e->Country();
    s.countryInfo[3] = ZoneOf(*e, s.zoneKind);
    s.infoRecord = *e;
    // countryInfo[3] keeps the full zone text; only the returned column is fitted to two
    // characters.
    return Fit(s.countryInfo[3], 2);
}

std::string SelectionZoneOfCall(const ProcessingState& s, const common::QsoRecord& q, std::string& matched) {
    matched.clear();
    // The search starts at five characters, one more than in LookupZoneOfCall, so a five-character
    // key can match here but not there.
    const common::PrefixEntry* e = s.prefixIndex.FindLongestPrefix(q.Get(common::QsoField::Call), 5);
    if (!e) return std::string();
    matched = e->Key();
    return common::TrimTrailingBlanks(ZoneOf(*e, s.zoneKind));
}

std::string MultiplierNameOf(const ProcessingState& s, int16_t number) {
    std::string name;
    // The loop runs on after a match, which is what lets the last entry with this number win.
    for (const common::MultiplierEntry& m : s.multipliers)
        if (m.number == number) name = m.name;
    return name;
}

std::string MultiplierColumn(const ProcessingState& s, const common::QsoRecord& q) {
    if (q.Multiplier() == 0) return "   ";
    return Fit(MultiplierNameOf(s, q.Multiplier()), 3);
}

}  // namespace processing
