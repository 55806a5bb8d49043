// What the entry program's edit (F1, the band list, the QSO list window) does to the rest of the
// log: the multipliers of every group a change of call, band or mode touches, and the mode a
// single-mode category keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/qso_file.h"
#include "edit_cases.h"
#include "entry_screen_fixture.h"
#include "qsoentry/entry_tables.h"
#include "qsoentry/mouse_menu.h"
#include "qsoentry/qso_edit.h"

using namespace qsoentry;
using common::QsoField;
using common::QsoRecord;
namespace me = editcases;

namespace {

const char* const kLog = "Dataquam\\QUAM2601.QLG";

class EntryEdit : public EntryScreenTest {
protected:
    void SetUp() override {
        EntryScreenTest::SetUp();
        std::filesystem::create_directories(dir_ / "Dataquam");
        std::filesystem::create_directories(dir_ / "MPL");
        std::ofstream(dir_ / "MPL/Multi.ZMT", std::ios::binary) << me::kListFile;
        std::ofstream(dir_ / "MPL/Muinfo.ZMT", std::ios::binary) << me::kNamesFile;
        InitEntryTables(s_);
        InitMouseMenuTable(s_.MouseMenuTexts, s_.MouseMenuKeys);
        s_.CategoryCode = "C";
        s_.WorkstationText = "2";
        s_.QsoFilePath = kLog;
    }
    void TearDown() override {
        s_.QsoFile.Close();
        EntryScreenTest::TearDown();
    }
    void Log(const std::vector<QsoRecord>& records) {
        s_.QsoFile.Close();
        std::ofstream(dir_ / "Dataquam/QUAM2601.QLG", std::ios::binary | std::ios::trunc)
            << std::string(common::BytesOf(records));
        s_.QsoFile.Open(kLog);
        s_.Log = LogTables();
    }
    // Edits record n with the keys; true when it was stored.
    bool Edit(int32_t number, const std::vector<std::string>& keys) {
        Script(keys);
        s_.EditRecordNumber = number;
        return EditQsoEntry(s_) == EditEnd::Reload;
    }
    std::vector<QsoRecord> Records() { return s_.QsoFile.ReadView().records; }
};

}  // namespace

TEST_F(EntryEdit, EveryGroupAChangeTouchesIsAsTheMultiplierProgramMarksIt) {
    const std::vector<QsoRecord> marked = me::MarkedLog();
    for (const me::Edit& e : me::Edits()) {
        SCOPED_TRACE(e.what);
        Log(marked);
        // No workstation step in category C; F5 clears the call.
        EXPECT_TRUE(Edit(e.number, me::EditKeys(marked[static_cast<size_t>(e.number - 1)], e, {}, "key F5", "key J")));
        me::ExpectAsReapplied(marked, Records(), e);
    }
}

TEST_F(EntryEdit, ASingleModeCategoryKeepsTheMode) {
    ::setenv("QUAM_DUMP", dir_.c_str(), 1);
    for (const me::SingleMode& c : me::SingleModes()) {
        SCOPED_TRACE(c.category);
        s_.CategoryCode = c.category;
        QsoRecord qso = me::Qso("PA1AB", "2", c.mode);
        qso.SetMultiplier(1);
        Log({qso});
        EXPECT_TRUE(Edit(1, me::RefusedSwitchKeys({}, "key J")));
        EXPECT_EQ(Records(), std::vector<QsoRecord>{qso});
        std::ifstream in(dir_ / "refused.txt");
        me::ExpectWarned(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), c);
    }
    ::unsetenv("QUAM_DUMP");
}
