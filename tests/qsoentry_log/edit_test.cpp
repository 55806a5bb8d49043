// Storing an edited QSO: the guard, the write and the multiplier mend inside one lock hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qso_file.h"
#include "platform/locks.h"
#include "qsoentry/qso_edit_store.h"
#include "platform/errors.h"
#include "../common_files/scratch.h"

using namespace qsoentry;
using common::QsoField;
using common::QsoRecord;

namespace {

const char* kPath = "Dataquam\\QUAM2601.QLG";
const char* kDisk = "Dataquam/QUAM2601.QLG";

QsoRecord Qso(const std::string& call, const std::string& band, int16_t multiplier) {
    QsoRecord r;
    r.Set(QsoField::Call, call);
    r.Set(QsoField::Band, band);
    r.Set(QsoField::Time, "1203");
    r.Set(QsoField::Received, "59001");
    r.Set(QsoField::Sent, "59ZH");
    r.Set(QsoField::Workstation, "3");
    r.Set(QsoField::Date, "140226");
    r.Set(QsoField::Mode, "S");
    r.SetMultiplier(multiplier);
    return r;
}

// The edit's fields for record n as read (band text as the band step gives it).
common::QsoFields FieldsOf(const QsoRecord& r, const std::string& bandText) {
    common::QsoFields f;
    common::CopyRecordToFields(r, f);
    f[2] = bandText;
    return f;
}

// Another workstation marks record n after the edit read it.
void MarkOnAnotherWorkstation(int32_t number) {
    common::QsoFile other(kPath);
    auto seen = other.ReadForUpdate(number);
    QsoRecord marked = seen.record;
    marked.Set(QsoField::Sent, "59ZH q");
    other.WriteIfUnchanged(seen, marked);
}

class EditStore : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        std::string log;
        for (const QsoRecord& r : {Qso("PA1A", "2", 5), Qso("DL2B", "4", 1000), Qso("G3C", "8", 0)})
            log += r.Bytes();
        Put(kDisk, log);
        file_.Open(kPath);
    }
    common::QsoFile file_;
    QsoRecord buffer_;
    // PA is 5, DL 7; G is in no list.
    const common::MultiplierRule rule_ = [] {
        common::MultiplierPrefixList list;
        list.entries = {{"PA", 5}, {"DL", 7}};
        return common::MultiplierRule(list);
    }();
};

}  // namespace

TEST_F(EditStore, TheEditedQsoGetsTheNumberItsGroupLeavesIt) {
    // DL2B held 1000 (a call in no list once); as DL2BB on 20 m it is the first of DL there.
    auto before = file_.ReadForUpdate(2);
    common::QsoFields f = FieldsOf(before.record, "20");
    f[1] = "DL2BB";
    EditStoreResult r = StoreEditedQso(file_, before, f, "-", buffer_, rule_);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.multiplier, 7);
    QsoRecord expected = Qso("DL2BB", "2", 7);
    expected.Set(QsoField::Workstation, "-");
    EXPECT_EQ(file_.Read(2), expected);
    EXPECT_EQ(buffer_, expected);
    EXPECT_EQ(file_.Read(1), Qso("PA1A", "2", 5));  // the others as they were
    EXPECT_EQ(file_.Read(3), Qso("G3C", "8", 0));

    // Taken off the bands ("Ong"): no number, and PA on 20 m has no other QSO to take it.
    before = file_.ReadForUpdate(1);
    f = FieldsOf(before.record, "Ong");
    r = StoreEditedQso(file_, before, f, "3", buffer_, rule_);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.multiplier, 0);
    EXPECT_EQ(file_.Read(1), Qso("PA1A", "O", 0));
}

TEST_F(EditStore, AChangeOrACompactionMeanwhileWritesNothing) {
    auto before = file_.ReadForUpdate(3);
    common::QsoFields f = FieldsOf(before.record, "80");
    MarkOnAnotherWorkstation(3);
    const std::string afterOther = Get(kDisk);
    EditStoreResult r = StoreEditedQso(file_, before, f, "-", buffer_, rule_);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(Get(kDisk), afterOther);

    // A compaction renumbers the log: record 2 is now another QSO.
    before = file_.ReadForUpdate(2);
    f = FieldsOf(before.record, "40");
    auto view = common::QsoFile(kPath, common::QsoFile::Access::ReadOnly).ReadView();
    common::RewriteQsoFile(kPath, view.file, [](std::vector<QsoRecord>& all) { all.erase(all.begin()); });
    const std::string compacted = Get(kDisk);
    r = StoreEditedQso(file_, before, f, "-", buffer_, rule_);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(Get(kDisk), compacted);
}

TEST_F(EditStore, TheGroupLeftWithoutItsNumberGetsItBackInTheSameGuardedWrite) {
    // PA1A holds 5 on 20 m SSB, PA4D is the group's next QSO.
    Put(kDisk, std::string(Qso("PA1A", "2", 5).Bytes()) + std::string(Qso("DL2B", "4", 0).Bytes()) +
                   std::string(Qso("PA4D", "2", 0).Bytes()));
    auto before = file_.ReadForUpdate(1);
    common::QsoFields f = FieldsOf(before.record, "40");
    // The record changed meanwhile: neither record is written.
    MarkOnAnotherWorkstation(1);
    const std::string afterOther = Get(kDisk);
    EXPECT_FALSE(StoreEditedQso(file_, before, f, "3", buffer_, rule_).written);
    EXPECT_EQ(Get(kDisk), afterOther);

    before = file_.ReadForUpdate(1);
    f = FieldsOf(before.record, "40");
    EditStoreResult r = StoreEditedQso(file_, before, f, "3", buffer_, rule_);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.multiplier, 5);
    QsoRecord moved = Qso("PA1A", "4", 5);
    moved.Set(QsoField::Sent, "59ZH q");
    EXPECT_EQ(file_.Read(1), moved);
    EXPECT_EQ(buffer_, moved);
    EXPECT_EQ(file_.Read(2), Qso("DL2B", "4", 0));
    EXPECT_EQ(file_.Read(3), Qso("PA4D", "2", 5));
}
