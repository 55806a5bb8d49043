#include "common/multiplier_rule.h"

#include <string_view>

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

bool GroupHeldElsewhere(const std::vector<QsoRecord>& records, const MultiplierGroup& group,
                        size_t except) {
    for (size_t i = 0; i < records.size(); ++i)
        if (i != except && records[i].Multiplier() == group.number && BandModeSlot(records[i]) == group.slot)
            return true;
    return false;
}

std::optional<size_t> ReapplyGroupMultiplier(std::vector<QsoRecord>& records,
                                             const MultiplierGroup& group,
                                             const MultiplierRule& rule) {
    if (GroupHeldElsewhere(records, group, records.size())) return std::nullopt;
    std::optional<size_t> first;
    for (size_t i = 0; i < records.size(); ++i) {
        const QsoRecord& r = records[i];
        if (BandModeSlot(r) != group.slot) continue;
        const auto deciding = rule.Decide(r);
        if (!deciding || deciding->number != group.number) continue;
        if (r.IsMultiplierQso()) return std::nullopt;  // set by hand: the group still counts
        if (!first) first = i;
    }
    if (first) records[*first].SetMultiplier(group.number);
    return first;
}

void MendMultipliersAfterEdit(std::vector<QsoRecord>& records, size_t index,
                              const QsoRecord& before, const MultiplierRule& rule) {
    QsoRecord& edited = records.at(index);
    const int slot = BandModeSlot(edited);
    if (slot != BandModeSlot(before) && edited.IsMultiplierQso()) {
        const auto now = GroupHeldBy(edited);
        if (slot == 0 || (now && GroupHeldElsewhere(records, *now, index))) edited.SetMultiplier(0);
    }
    if (const auto old = GroupHeldBy(before)) ReapplyGroupMultiplier(records, *old, rule);
}

void MendMultipliersAfterRemoval(std::vector<QsoRecord>& records, const QsoRecord& removed,
                                 const MultiplierRule& rule) {
    if (const auto old = GroupHeldBy(removed)) ReapplyGroupMultiplier(records, *old, rule);
}

}  // namespace common
