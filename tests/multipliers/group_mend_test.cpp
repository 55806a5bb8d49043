// Mending one multiplier group after an edit or a removal gives the numbers the multiplier
// program's run over the whole log gives, without such a run.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/multiplier_rule.h"
#include "multipliers/assignment.h"

using common::MultiplierPrefixList;
using common::MultiplierRule;
using common::QsoRecord;

namespace {

QsoRecord Qso(const std::string& call, const std::string& band, const std::string& mode) {
    QsoRecord r = QsoRecord::FromBytes(std::string(41, ' '));
    r.Set(common::QsoField::Call, call);
    r.Set(common::QsoField::Band, band);
    r.Set(common::QsoField::Mode, mode);
    r.SetMultiplier(0);
    return r;
}

MultiplierPrefixList List() {
    MultiplierPrefixList l;
    l.title = "Test";
    for (auto [prefix, number] : std::vector<std::pair<std::string, int16_t>>{
             {"PA", 1}, {"DL", 3}, {"PB", 1}, {"XX1", 7}})
        l.entries.push_back({prefix, number});
    l.count = static_cast<int16_t>(l.entries.size());
    return l;
}

// Groups of two and three QSOs on one band and mode, a multiplier shared by two prefixes, a
// QSO without a band and one of an unlisted call.
std::vector<QsoRecord> Log() {
    return {Qso("PA5JJ", "5", "S"), Qso("DL1CC", "4", "C"), Qso("PA3DD", "2", "C"),
            Qso("PA1AA", "2", "S"), Qso("DL2EE", "4", "C"), Qso("PB2BB", "2", "S"),
            Qso("ZZ9ZZ", "2", "S"), Qso("PA4FF", "2", "S"), Qso("DL3GG", " ", "C"),
            Qso("DL4HH", "4", "C")};
}

// The log as the multiplier program leaves it (clock mode 3: no 1000 marks).
std::vector<QsoRecord> Applied(std::vector<QsoRecord> records) {
    multipliers::ApplyAssignment(multipliers::AssignMultiplierNumbers(records, List(), 3), records);
    return records;
}

int MultiplierQsos(const std::vector<QsoRecord>& records) { return common::ScoreOf(records).multiplierQsos; }

}  // namespace

TEST(GroupMend, RemovingAnyQsoOfAMarkedLogGivesTheProgramsNumbers) {
    const std::vector<QsoRecord> marked = Applied(Log());
    const MultiplierRule rule(List());
    for (size_t k = 0; k < marked.size(); ++k) {
        SCOPED_TRACE(k);
        std::vector<QsoRecord> records = marked;
        const QsoRecord removed = records[k];
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(k));
        common::MendMultipliersAfterRemoval(records, removed, rule);
        EXPECT_EQ(records, Applied(records));
        // A holder with another QSO of its group left takes nothing from the score.
        const bool groupLeft = k == 1 || k == 3;
        if (groupLeft) {
            EXPECT_EQ(MultiplierQsos(records), MultiplierQsos(marked));
        }
    }
}

TEST(GroupMend, MovingTheHolderLeavesItsOldGroupAsTheProgramWouldMarkIt) {
    const std::vector<QsoRecord> marked = Applied(Log());
    ASSERT_EQ(marked[3].Multiplier(), 1);  // PA1AA holds 1 on 20 m SSB
    ASSERT_EQ(marked[5].Multiplier(), 0);  // PB2BB, the next QSO of that group
    const MultiplierRule rule(List());
    struct Case {
        const char* what;
        std::string band, mode;
        int16_t keeps;  // the moved QSO's number after the mend
    } cases[] = {
        // 15 m SSB has PA5JJ (earlier) holding 1: the moved QSO gives its number up.
        {"to a band where the multiplier is held", "5", "S", 0},
        // 20 m CW has PA3DD (earlier) holding 1 as well.
        {"to a mode where the multiplier is held", "2", "C", 0},
        {"to a band where it is not held", "8", "S", 1},
        {"to no band", "O", "S", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QsoRecord> records = marked;
        const QsoRecord before = records[3];
        records[3].Set(common::QsoField::Band, c.band);
        records[3].Set(common::QsoField::Mode, c.mode);
        common::MendMultipliersAfterEdit(records, 3, before, rule);
        EXPECT_EQ(records[3].Multiplier(), c.keeps);
        EXPECT_EQ(records[5].Multiplier(), 1);  // the old group's first QSO left
        EXPECT_EQ(records, Applied(records));
        EXPECT_EQ(MultiplierQsos(records), MultiplierQsos(marked) + c.keeps);
    }
}

TEST(GroupMend, NothingElseChanges) {
    const MultiplierRule rule(List());
    const QsoRecord gone = [] {
        QsoRecord r = Qso("PA1AA", "2", "S");
        r.SetMultiplier(1);
        return r;
    }();
    auto mended = [&](std::vector<QsoRecord> records) {
        common::MendMultipliersAfterRemoval(records, gone, rule);
        return records;
    };
    auto with = [](QsoRecord r, int16_t m) {
        r.SetMultiplier(m);
        return r;
    };
    const QsoRecord pb = Qso("PB2BB", "2", "S"), pa = Qso("PA4FF", "2", "S");
    struct Case {
        const char* what;
        std::vector<QsoRecord> log, after;
    } cases[] = {
        {"the first QSO of the group gets it", {Qso("DL1CC", "2", "S"), pb, pa},
         {Qso("DL1CC", "2", "S"), with(pb, 1), pa}},
        {"another QSO still holds the number there", {with(Qso("DL1CC", "2", "S"), 1), pb},
         {with(Qso("DL1CC", "2", "S"), 1), pb}},
        {"a number set by hand on a QSO of the group stays, and counts", {pb, with(pa, 9)},
         {pb, with(pa, 9)}},
        {"a number set by hand on another call counts the multiplier in the slot",
         {with(Qso("ZZ9ZZ", "2", "S"), 1), pb, pa}, {with(Qso("ZZ9ZZ", "2", "S"), 1), pb, pa}},
        {"a stale 1000 is no multiplier", {with(pb, 1000), pa}, {with(pb, 1), pa}},
        {"other bands, modes and multipliers are no part of the group",
         {Qso("PA1AA", "2", "C"), Qso("PA1AA", "4", "S"), Qso("DL1CC", "2", "S")},
         {Qso("PA1AA", "2", "C"), Qso("PA1AA", "4", "S"), Qso("DL1CC", "2", "S")}},
    };
    for (const Case& c : cases) EXPECT_EQ(mended(c.log), c.after) << c.what;

    // No list (missing or unreadable): nothing is mended.
    std::vector<QsoRecord> records = {pb, pa};
    common::MendMultipliersAfterRemoval(records, gone, MultiplierRule());
    EXPECT_EQ(records, (std::vector<QsoRecord>{pb, pa}));
    // A QSO that held no group's number leaves nothing to mend.
    records = {pb, pa};
    common::MendMultipliersAfterRemoval(records, with(gone, 1000), rule);
    common::MendMultipliersAfterRemoval(records, Qso("PA1AA", " ", "S"), rule);
    EXPECT_EQ(records, (std::vector<QsoRecord>{pb, pa}));
}

// Seeded random edits of call, band and mode, one after another on logs the multiplier program
// marked: after each the log is what the program's run over it gives, field for field.
TEST(GroupMend, RandomEditsLeaveTheLogAsTheProgramMarksIt) {
    std::mt19937 random(20260214);
    auto pick = [&random](const auto& items) { return std::string(items[random() % std::size(items)]); };
    // PB shares PA's number; XX (without the 1) and ZZ are in no list; " " and "O" are no band.
    const char* const prefixes[] = {"PA", "PB", "DL", "XX1", "XX", "ZZ"};
    const char* const bands[] = {"1", "2", "4", "5", "6", "8", " ", "O"};
    const char* const modes[] = {"S", "C"};
    auto call = [&] { return pick(prefixes) + std::to_string(random() % 4) + "A"; };
    const MultiplierRule rule(List());
    int edits = 0, wrong = 0, fewer = 0;
    for (int round = 0; round < 100; ++round) {
        std::vector<QsoRecord> log;
        for (size_t n = 4 + random() % 30; log.size() < n;) log.push_back(Qso(call(), pick(bands), pick(modes)));
        log = Applied(log);
        for (int k = 0; k < 40; ++k, ++edits) {
            const size_t i = random() % log.size();
            const QsoRecord before = log[i];
            const unsigned what = random() % 7;  // bit 0 call, bit 1 band, bit 2 mode
            if (what & 1 || what == 0) log[i].Set(common::QsoField::Call, call());
            if (what & 2) log[i].Set(common::QsoField::Band, pick(bands));
            if (what & 4) log[i].Set(common::QsoField::Mode, pick(modes));
            common::MendMultipliersAfterEdit(log, i, before, rule);
            const std::vector<QsoRecord> applied = Applied(log);
            if (log == applied) continue;
            ++wrong;
            if (MultiplierQsos(log) < MultiplierQsos(applied)) ++fewer;
            log = applied;
        }
    }
    EXPECT_EQ(wrong, 0) << fewer << " with fewer multipliers, of " << edits << " edits";
}

// A number set by hand (one the rule does not give the QSO) stays and counts its multiplier in
// its slot; only a QSO taken off the bands, or to where the number is held, gives it up.
TEST(GroupMend, NumbersSetByHandStay) {
    const MultiplierRule rule(List());
    auto with = [](QsoRecord r, int16_t m) {
        r.SetMultiplier(m);
        return r;
    };
    auto moved = [](QsoRecord r, const std::string& call, const std::string& band) {
        r.Set(common::QsoField::Call, call);
        r.Set(common::QsoField::Band, band);
        return r;
    };
    const QsoRecord zz = with(Qso("ZZ1AA", "2", "S"), 1), pa = Qso("PA1AA", "2", "S");
    struct Case {
        const char* what;
        std::vector<QsoRecord> log;
        QsoRecord edited;  // record 1 as the edit left it
        std::vector<QsoRecord> after;
    } cases[] = {
        {"unchanged", {zz, pa}, zz, {zz, pa}},
        {"to a band where the number is free; the group it left gets it",
         {zz, pa}, moved(zz, "ZZ1AA", "4"), {moved(zz, "ZZ1AA", "4"), with(pa, 1)}},
        {"to where another QSO holds the number", {zz, with(Qso("PA2BB", "4", "S"), 1)}, moved(zz, "ZZ1AA", "4"),
         {with(moved(zz, "ZZ1AA", "4"), 0), with(Qso("PA2BB", "4", "S"), 1)}},
        {"to no band", {zz, pa}, moved(zz, "ZZ1AA", "O"), {with(moved(zz, "ZZ1AA", "O"), 0), with(pa, 1)}},
        {"another multiplier's number on a call that changes", {with(pa, 3)}, moved(with(pa, 3), "PA1AB", "2"),
         {moved(with(pa, 3), "PA1AB", "2")}},
        {"a QSO moved to where a hand-set number counts its multiplier gets none",
         {with(pa, 1), with(Qso("ZZ1AA", "4", "S"), 1)}, moved(with(pa, 1), "PA1AA", "4"),
         {moved(pa, "PA1AA", "4"), with(Qso("ZZ1AA", "4", "S"), 1)}},
        {"the SpecialMultiplier stays on a call still in no list", {with(zz, 1000)}, moved(with(zz, 1000), "ZZ2AA", "2"),
         {moved(with(zz, 1000), "ZZ2AA", "2")}},
        {"and gives way to the multiplier of a listed call", {with(zz, 1000)}, moved(with(zz, 1000), "PA2AA", "2"),
         {moved(with(zz, 1), "PA2AA", "2")}},
    };
    for (const Case& c : cases) {
        std::vector<QsoRecord> records = c.log;
        records[0] = c.edited;
        common::MendMultipliersAfterEdit(records, 0, c.log[0], rule);
        EXPECT_EQ(records, c.after) << c.what;
    }
}
