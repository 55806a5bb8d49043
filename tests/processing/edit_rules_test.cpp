// What the processing edit does to the rest of the log: the multipliers of every group a change
// of call, band or mode touches, and the mode a single-mode category keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_cases.h"
#include "processing/edit_screen.h"
#include "screens_fixture.h"

using namespace processing;
namespace me = editcases;

TEST_F(ProcessingScreens, EditLeavesEveryGroupItTouchesAsTheMultiplierProgramMarksIt) {
    std::filesystem::create_directories(dir_ / "MPL");
    Put("MPL/Multi.ZMT", me::kListFile);
    const std::vector<QsoRecord> marked = me::MarkedLog();
    for (const me::Edit& e : me::Edits()) {
        SCOPED_TRACE(e.what);
        Log(marked);
        // The workstation field first; F6 clears the call.
        Script(me::EditKeys(marked[static_cast<size_t>(e.number - 1)], e, {"key ENTER"}, "key F6", "text j"));
        EXPECT_EQ(EditQsoProcessing(s_, s_.qsoFile.ReadForUpdate(e.number)), EditOutcome::Written);
        me::ExpectAsReapplied(marked, s_.qsoFile.ReadView().records, e);
        s_.qsoFile.Close();
    }
}

TEST_F(ProcessingScreens, ASingleModeCategoryKeepsTheModeOfAnEditedQso) {
    ::setenv("QUAM_DUMP", dir_.c_str(), 1);
    for (const me::SingleMode& c : me::SingleModes()) {
        SCOPED_TRACE(c.category);
        s_.contest.CategoryCode = c.category;
        const QsoRecord qso = me::Qso("PA1AB", "2", c.mode);
        Log({qso});
        Script(me::RefusedSwitchKeys({"key ENTER"}, "text j"));  // the workstation field first
        EXPECT_EQ(EditQsoProcessing(s_, s_.qsoFile.ReadForUpdate(1)), EditOutcome::Written);
        EXPECT_EQ(Get(kLogPath), Bytes({qso}));
        me::ExpectWarned(Get("refused.txt"), c);
        s_.qsoFile.Close();
    }
    ::unsetenv("QUAM_DUMP");
}
