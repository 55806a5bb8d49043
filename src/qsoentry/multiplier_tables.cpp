/*
 * Works out whether a call brings a new multiplier on a band and mode. WorkedMarks condenses the
 * logged QSOs into bits per multiplier number, MultiplierTablesOf lays these out with the supplied
 * lists as byte tables, and LookupMultiplierIn reads or sets one flag in them. RebuildTables must
 * come before a look-up that works on EntryState, as it brings the log up to date and writes both
 * scratch files. The worked table is then written a second time only if a mark was asked for and a
 * number was found.
 */
#include "qsoentry/multiplier_tables.h"

#include <algorithm>

#include "common/qso_file.h"
#include "common/record_text.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/recordfile.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/state.h"

namespace qsoentry {

// The flags follow the name and number in a worked record: SSB at offsets 8 to 13, CW at 14 to 19.
// Band code '4' with mode 'C' is at position 3 of the order and gives 14 + 3 = 17.
int WorkedFlagOffset(char bandCode, char modeLetter) {
    static constexpr char kBandOrder[] = {'1', '5', '2', '4', '8', '6'};  // 10 15 20 40 80 160 m
    int group;
    if (modeLetter == 'S')
        group = 8;
    else if (modeLetter == 'C')
        group = 14;
    else
        return -1;
    for (int i = 0; i < 6; ++i)
        if (kBandOrder[i] == bandCode) return group + i;
    return -1;
}

void WorkedMarks::Add(const common::QsoRecord& q) {
    // This comes before the number check below, so carriers and byNumber are filled by separate
    // conditions.
    if (q.IsMultiplierQso() && common::BandModeSlot(q) != 0) carriers.push_back(q);
    const int16_t m = q.Multiplier();
    if (m <= 0 || m == common::SpecialMultiplier) return;
    if (byNumber.size() <= static_cast<size_t>(m)) byNumber.resize(static_cast<size_t>(m) + 1, 0);
    const std::string_view raw = q.Bytes();
    const int flag = WorkedFlagOffset(raw[13], raw[38]);
    // Flag offset 17 becomes bit 9, so the entry gets 0x8000 | 0x0200. A QSO whose band or mode
    // has no flag still sets kCarried, which makes its multiplier's record exist.
    byNumber[static_cast<size_t>(m)] |= kCarried | (flag >= 0 ? 1u << (flag - 8) : 0u);
}

MultiplierTables MakeMultiplierTables(const common::MultiplierPrefixList& prefixes,
                                      const common::MultiplierList& multipliers,
                                      const std::vector<common::QsoRecord>& qsos) {
    WorkedMarks worked;
    for (const common::QsoRecord& q : qsos) worked.Add(q);
    return MultiplierTablesOf(prefixes, multipliers, worked);
}

// The result refers to the cache, which a later call may change. The method is const but writes
// byHand_, so calls on one object must not overlap. Carriers may only be appended: altering or
// removing one already decided would leave its old group in place.
const std::map<int16_t, common::WorkedSlots>& WorkedMarks::StoodForByHand(
    const common::MultiplierPrefixList& prefixes, const common::MultiplierRule& rule) const {
    const auto same = [](const common::MultiplierPrefixEntry& a, const common::MultiplierPrefixEntry& b) {
        return a.prefix == b.prefix && a.number == b.number;
    };
    // Another prefix list can decide calls differently, so the groups are emptied and counting
    // restarts at the first carrier.
    if (!std::equal(byHand_.list.begin(), byHand_.list.end(), prefixes.entries.begin(), prefixes.entries.end(), same))
        byHand_ = {prefixes.entries, 0, {}};
    for (; byHand_.decided < carriers.size(); ++byHand_.decided)
        if (const auto g = common::GroupStoodForByHand(carriers[byHand_.decided], rule))
            byHand_.groups[g->number] |= common::WorkedSlots{1} << g->slot;
    return byHand_.groups;
}

MultiplierTables MultiplierTablesOf(const common::MultiplierPrefixList& prefixes,
                                    const common::MultiplierList& multipliers,
                                    const WorkedMarks& worked) {
    MultiplierTables t;
    t.rule = common::MultiplierRule(prefixes);
    t.stoodForByHand = worked.StoodForByHand(prefixes, t.rule);
    for (const common::MultiplierPrefixEntry& e : prefixes.entries) {
        std::string record = common::PadText(e.prefix, 8) + std::string(2, '\0');
        platform::PutI16(record, 8, e.number);
        t.prefixes += record;
    }

    // Makes the table long enough for the record and returns the whole table, not the record, so
    // callers add the offset themselves. Number 3 needs 66 bytes and its record starts at 44.
    auto recordAt = [&t](int number) -> std::string& {
        if (number < 1) throw platform::RunError(platform::err::BadRecordNumber);
        const size_t end = static_cast<size_t>(number) * kWorkedRecordLength;
        if (t.worked.size() < end) t.worked.resize(end, '\0');
        return t.worked;
    };
    for (const common::MultiplierEntry& e : multipliers.entries) {
        if (e.number == common::SpecialMultiplier) continue;
        // 6 + 2 + 12 + 2 = 22 bytes; any other length would make the replace below shift the
        // records after it.
        std::string record = common::PadText(e.name, 6) + std::string(2, '\0') +
                             std::string(12, ' ') + std::string(2, '\0');
        platform::PutI16(record, 6, e.number);
        recordAt(e.number).replace((e.number - 1) * kWorkedRecordLength, kWorkedRecordLength,
                                   record);
    }
    // The marks go in after the list entries, because writing an entry blanks all twelve flags. A
    // carried number that is not in the list gets a record of zero bytes with only its stars.
    for (size_t m = 1; m < worked.byNumber.size(); ++m) {
        const uint16_t marks = worked.byNumber[m];
        if (!(marks & WorkedMarks::kCarried)) continue;
        std::string& table = recordAt(static_cast<int>(m));
        for (int i = 0; i < 12; ++i)
            if (marks & (1u << i)) table[(m - 1) * kWorkedRecordLength + 8 + static_cast<size_t>(i)] = '*';
    }
    return t;
}

MultiplierLists ReadMultiplierLists() {
    MultiplierLists l;
    common::ReadMultiplierPrefixList(l.prefixes);
    common::ReadMultiplierList(l.multipliers);
    return l;
}

namespace {

MultiplierTables RebuildTables(EntryState& s, const MultiplierLists& lists) {
    const LogTables& log = UpToDateLog(s);
    MultiplierTables t = MultiplierTablesOf(lists.prefixes, lists.multipliers, log.Worked());
    platform::WriteScratchFile(kPrefixTableFile, t.prefixes);
    platform::WriteScratchFile(kWorkedTableFile, t.worked);
    // With an empty log the buffer keeps its former contents.
    if (log.Count() > 0) s.QsoRecordBuffer = log.Records().back();
    return t;
}

}  // namespace

void BuildMultiplierTables(EntryState& s) { RebuildTables(s, ReadMultiplierLists()); }
void BuildMultiplierTables(EntryState& s, const MultiplierLists& lists) { RebuildTables(s, lists); }

// "Q1AB" and "80" give "Q1AB .....80 ", always 13 characters, so the band starts at offset 10.
std::string MultiplierKeyOf(std::string_view callText, std::string_view bandText) {
    const std::string call = (std::string(callText) + " ..........").substr(0, 10);
    const std::string band = (std::string(bandText) + "   ").substr(0, 3);
    return call + band;
}

MultiplierKeyParts SplitMultiplierKey(std::string_view key) {
    MultiplierKeyParts k;
    std::string call(key.substr(0, 10));
    if (const size_t dot = call.find('.'); dot != std::string::npos) call.resize(dot);
    k.call = common::PadText(call, 10);
    // The start is held to the length of the extended string, since substr throws beyond it. A key
    // of 4 characters starts at 6, the very end, and gives an empty band that is padded to three
    // blanks.
    k.band = (std::string(key) + "  ").substr(std::min<size_t>(10, key.size() + 2), 3);
    k.band = common::PadText(k.band, 3);
    k.mark = !key.empty() && key.back() == 'S';
    return k;
}

// For multiplier 7 on "40 " in mode 'C' the slot is 4 + 10 = 14 and the flag 3 + 14 = 17, so the
// byte looked at is 6 x 22 + 17 = 149. A band or mode not in the tables skips every worked check
// and the mark, and the number is returned as it is.
int16_t LookupMultiplierIn(MultiplierTables& t, const MultiplierKeyParts& key, char modeLetter) {
    const auto deciding = t.rule.Decide(key.call);
    // A prefix numbered 0 or less has no record to look at: it brings no multiplier.
    if (!deciding || deciding->number <= 0) return 0;
    const int16_t number = deciding->number;
    static const char* const kBands[] = {"10 ", "15 ", "20 ", "40 ", "80 ", "160"};
    static const int kBandCodes[] = {1, 5, 2, 4, 8, 6};
    int flag = -1;
    for (int b = 0; b < 6; ++b)
        if (key.band == kBands[b]) flag = b;
    if (flag >= 0 && (modeLetter == 'S' || modeLetter == 'C')) {
        const int slot = kBandCodes[flag] + (modeLetter == 'C' ? 10 : 0);
        if (const auto held = t.stoodForByHand.find(number);
            held != t.stoodForByHand.end() && (held->second & (common::WorkedSlots{1} << slot)))
            return 0;
        flag += modeLetter == 'S' ? 8 : 14;
        const size_t at = static_cast<size_t>(number - 1) * kWorkedRecordLength + static_cast<size_t>(flag);
        if (at < t.worked.size() && t.worked[at] == '*') return 0;
        if (key.mark) {
            // The multiplier may lie beyond the last record in the table, so the table grows to
            // the end of its record before the flag is written.
            if (t.worked.size() <= at) t.worked.resize(static_cast<size_t>(number) * kWorkedRecordLength, '\0');
            t.worked[at] = '*';
        }
    }
    return number;
}

void LookupMultiplier(EntryState& s) {
    MultiplierTables t = RebuildTables(s, ReadMultiplierLists());
    const MultiplierKeyParts key = SplitMultiplierKey(s.MultiplierKey);
    s.MultiplierBandText = key.band;
    // An empty mode field gives a zero character, which matches neither mode.
    const char mode = s.QsoFields[10].empty() ? '\0' : s.QsoFields[10][0];
    s.NewMultiplier = LookupMultiplierIn(t, key, mode);
    if (key.mark && s.NewMultiplier > 0) platform::WriteScratchFile(kWorkedTableFile, t.worked);
}

}  // namespace qsoentry
