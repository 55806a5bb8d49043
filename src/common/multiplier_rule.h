// The multiplier rule of the suite: which multiplier a QSO's call belongs to, and which QSO of a
// multiplier on one band and mode carries its number.
//
// - The first entry of the prefix list (file order) whose whole prefix (trailing blanks removed;
//   an empty one matches every call) begins the call decides. Every program decides so: a prefix
//   cut short would take calls it was not listed for.
// - A QSO on one of the six bands lies in the slot of its band code digit, plus 10 on CW ("C";
//   every other letter is SSB). Any other band code has no slot and never carries a number.
// - The first QSO in record order of a multiplier in a slot carries its number.
//
// The multiplier program applies the rule to a whole log. A program that changes or removes one
// QSO mends only the groups (multiplier and slot) the change touches, so they stand as that
// program would leave them, without a run over the whole log. A number set by hand (one the rule
// does not give the QSO, such as the log processing program's chooser stores) stays, and counts
// its multiplier in its slot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/qso_record.h"

namespace common {

// Bit n of a WorkedSlots value is slot n (1 2 4 5 6 8 and 11 12 14 15 16 18).
using WorkedSlots = uint32_t;
// The slot of a QSO on one of the six bands; 0 for any other band code.
int BandModeSlot(const QsoRecord& record);

// The prefix list as the rule compares it.
class MultiplierRule {
public:
    MultiplierRule() = default;
    explicit MultiplierRule(const MultiplierPrefixList& list);

    struct Deciding {
        size_t index = 0;    // 0-based position of the entry in the list
        int16_t number = 0;  // its multiplier number, as listed
    };
    // The entry that decides the call (blank-padded as stored); none when no prefix begins it.
    std::optional<Deciding> Decide(std::string_view call) const;
    // The same for the record's call field.
    std::optional<Deciding> Decide(const QsoRecord& record) const;

private:
    struct Entry {
        std::string prefix;
        int16_t number = 0;
    };
    std::vector<Entry> entries_;
};

// The rule on the supplied "MPL\Multi.ZMT". A list that is missing or cannot be read whole
// gives an empty rule, which decides no call: then nothing is mended and the user's run of the
// multiplier program (which reports the list) sets the numbers.
MultiplierRule SuppliedMultiplierRule();
// The supplied rule when `leaving` holds a group's number (only then is there a group to mend),
// else an empty one without reading the list.
MultiplierRule RuleToMend(const QsoRecord& leaving);

// A multiplier number in one slot.
struct MultiplierGroup {
    int16_t number = 0;
    int slot = 0;
    bool operator==(const MultiplierGroup&) const = default;
};
// The group whose number the record holds: a number of 1 or more (not the SpecialMultiplier)
// on one of the six bands. None otherwise.
std::optional<MultiplierGroup> GroupHeldBy(const QsoRecord& record);

// A number set by hand stands, besides for itself, for the group the QSO's call belongs to in its
// slot: that group, for a QSO whose number the rule does not give it; none otherwise.
std::optional<MultiplierGroup> GroupStoodForByHand(const QsoRecord& record, const MultiplierRule& rule);

// True when a record other than records[except] holds the group's number in its slot.
bool GroupHeldElsewhere(const std::vector<QsoRecord>& records, const MultiplierGroup& group,
                        size_t except);

// Sets the groups as the multiplier program leaves them: the first QSO of each group in record
// order (call decided for that number, in that slot) carries the number and the group's other
// QSOs 0; but where a number set by hand stands for the group in that slot already (that number
// on any QSO, or any number on a QSO of the group), no QSO of the group carries it. QSOs with a
// number set by hand keep their numbers. Nothing outside the groups changes.
void MendMultiplierGroups(std::vector<QsoRecord>& records, const std::vector<MultiplierGroup>& groups,
                          const MultiplierRule& rule);

// After an edit rewrote records[index] (it was `before`; call, band or mode may have changed):
// the edited QSO's number is decided anew (a number set by hand stays, unless the QSO went off
// the six bands or to a slot where another QSO holds it), and every group the change touches
// (the old and the new multiplier on the old and the new band and mode) is mended. The edited
// QSO keeps a SpecialMultiplier while its call is still in no list.
void MendMultipliersAfterEdit(std::vector<QsoRecord>& records, size_t index,
                              const QsoRecord& before, const MultiplierRule& rule);
// After `removed` was taken out of the records: the group it held is mended.
void MendMultipliersAfterRemoval(std::vector<QsoRecord>& records, const QsoRecord& removed,
                                 const MultiplierRule& rule);

}  // namespace common
