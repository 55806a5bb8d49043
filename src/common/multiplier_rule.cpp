#include "common/multiplier_rule.h"

#include <algorithm>

#include "platform/errors.h"

namespace common {

int BandModeSlot(const QsoRecord& record) {
    if (!record.IsValid()) return 0;
    const std::string_view raw = record.Bytes();
    return (raw[13] - '0') + (raw[38] == 'C' ? 10 : 0);
}

MultiplierRule::MultiplierRule(const MultiplierPrefixList& list) {
    entries_.reserve(list.entries.size());
    for (const MultiplierPrefixEntry& e : list.entries) {
        std::string p = e.prefix;
        while (!p.empty() && p.back() == ' ') p.pop_back();
        entries_.push_back({std::move(p), e.number});
    }
}

std::optional<MultiplierRule::Deciding> MultiplierRule::Decide(std::string_view call) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (call.starts_with(entries_[i].prefix)) return Deciding{i, entries_[i].number};
    return std::nullopt;
}

std::optional<MultiplierRule::Deciding> MultiplierRule::Decide(const QsoRecord& record) const {
    return Decide(record.Bytes().substr(0, 13));
}

MultiplierRule SuppliedMultiplierRule() {
    try {
        MultiplierPrefixList list;
        ReadMultiplierPrefixList(list);
        return MultiplierRule(list);
    } catch (const platform::RunError&) {
        return MultiplierRule();
    }
}

MultiplierRule RuleToMend(const QsoRecord& leaving) {
    return GroupHeldBy(leaving) ? SuppliedMultiplierRule() : MultiplierRule();
}

std::optional<MultiplierGroup> GroupHeldBy(const QsoRecord& record) {
    const int16_t m = record.Multiplier();
    const int slot = BandModeSlot(record);
    if (m < 1 || m == SpecialMultiplier || slot == 0) return std::nullopt;
    return MultiplierGroup{m, slot};
}

namespace {

// The number the rule decides for the record's call (none when no prefix begins it).
std::optional<int16_t> DecidedNumber(const QsoRecord& r, const MultiplierRule& rule) {
    const auto d = rule.Decide(r);
    return d ? std::optional<int16_t>(d->number) : std::nullopt;
}

// A number the rule does not give the record (the processing program's chooser stores any): a
// multiplier QSO's number on no band, or one that is not the number its call decides.
bool SetByHand(const QsoRecord& r, std::optional<int16_t> decided) {
    return r.IsMultiplierQso() && (BandModeSlot(r) == 0 || decided != r.Multiplier());
}

// The group the record's call belongs to in its slot.
std::optional<MultiplierGroup> GroupDecidedFor(const QsoRecord& r, const MultiplierRule& rule) {
    const int slot = BandModeSlot(r);
    const auto m = DecidedNumber(r, rule);
    if (slot == 0 || !m) return std::nullopt;
    return MultiplierGroup{*m, slot};
}

}  // namespace

std::optional<MultiplierGroup> GroupStoodForByHand(const QsoRecord& record, const MultiplierRule& rule) {
    const auto decided = GroupDecidedFor(record, rule);
    if (!decided || !SetByHand(record, decided->number)) return std::nullopt;
    return decided;
}

bool GroupHeldElsewhere(const std::vector<QsoRecord>& records, const MultiplierGroup& group,
                        size_t except) {
    for (size_t i = 0; i < records.size(); ++i)
        if (i != except && records[i].Multiplier() == group.number && BandModeSlot(records[i]) == group.slot)
            return true;
    return false;
}

void MendMultiplierGroups(std::vector<QsoRecord>& records, const std::vector<MultiplierGroup>& groups,
                          const MultiplierRule& rule) {
    struct Mend {
        MultiplierGroup group;
        bool heldByHand = false;
        std::vector<size_t> members;  // QSOs of the group without a number set by hand, in order
    };
    std::vector<Mend> mends;
    WorkedSlots slots = 0;
    for (const MultiplierGroup& g : groups) {
        if (g.slot == 0 || g.number < 1 || g.number == SpecialMultiplier) continue;
        if (std::none_of(mends.begin(), mends.end(), [&](const Mend& m) { return m.group == g; }))
            mends.push_back({g, false, {}});
        slots |= WorkedSlots{1} << g.slot;
    }
    if (mends.empty()) return;
    // One pass, one decision per QSO of a slot concerned.
    for (size_t i = 0; i < records.size(); ++i) {
        const QsoRecord& r = records[i];
        const int slot = BandModeSlot(r);
        if (slot == 0 || !(slots & (WorkedSlots{1} << slot))) continue;
        const auto decided = DecidedNumber(r, rule);
        const bool byHand = SetByHand(r, decided);
        for (Mend& m : mends) {
            if (m.group.slot != slot) continue;
            if (byHand)  // its own number, or the group it stands for (GroupStoodForByHand)
                m.heldByHand = m.heldByHand || r.Multiplier() == m.group.number || decided == m.group.number;
            else if (decided == m.group.number)
                m.members.push_back(i);
        }
    }
    for (const Mend& m : mends)
        for (size_t k = 0; k < m.members.size(); ++k)
            records[m.members[k]].SetMultiplier(k == 0 && !m.heldByHand ? m.group.number : 0);
}

void MendMultipliersAfterEdit(std::vector<QsoRecord>& records, size_t index,
                              const QsoRecord& before, const MultiplierRule& rule) {
    QsoRecord& edited = records.at(index);
    const int slot = BandModeSlot(edited);
    const bool moved = slot != BandModeSlot(before);
    if (!SetByHand(before, DecidedNumber(before, rule))) {
        // Decided anew by the groups below; a call still in no list keeps its mark.
        const bool stillUnknown = before.Multiplier() == SpecialMultiplier && slot != 0 && !rule.Decide(edited);
        edited.SetMultiplier(stillUnknown ? SpecialMultiplier : 0);
    } else if (moved && (slot == 0 || GroupHeldElsewhere(records, {edited.Multiplier(), slot}, index))) {
        // Off the bands, or where another QSO counts the number already: it counts once.
        edited.SetMultiplier(0);
    }
    const QsoRecord& after = edited;
    std::vector<MultiplierGroup> touched;
    for (const QsoRecord* r : {&before, &after}) {
        if (const auto held = GroupHeldBy(*r)) touched.push_back(*held);
        if (const auto decided = GroupDecidedFor(*r, rule)) touched.push_back(*decided);
    }
    MendMultiplierGroups(records, touched, rule);
}

void MendMultipliersAfterRemoval(std::vector<QsoRecord>& records, const QsoRecord& removed,
                                 const MultiplierRule& rule) {
    if (const auto old = GroupHeldBy(removed)) MendMultiplierGroups(records, {*old}, rule);
}

}  // namespace common
