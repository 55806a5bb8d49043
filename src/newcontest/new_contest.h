// The new-contest program: its state and the steps around the base-data form.
#pragma once

#include <string>
#include <vector>

#include "common/base_data_form.h"
#include "common/screen_context.h"

namespace newcontest {

struct NewContestState {
    common::ScreenContext ctx{common::Program::QUAMSTRT};
    common::BaseDataFormState form;
    bool dataFolderKnown = false;
    std::string unreadable;  // the help line for a file that is there but cannot be read; "" for none
    std::string proposedDateText;  // the Dutch date text of the proposed contest date
};

// The base-name proposal: "QUAM" + yy + the number after the highest of the data folder's QSO
// files with that prefix and a base name of exactly 8 characters ("01" when there is none,
// "00" after 99). `names` are the data folder's file names, `year` the PC's year.
std::string ProposeBaseName(const std::vector<std::string>& names, int year);
// Lists the data folder and proposes (NextDataFileName).
std::string NextDataFileName(const std::string& dataFolder, int year);

// The proposed contest date: the second Saturday of February (the 8th to the 14th) of this
// year, or of next year from May on. Gives ddmmyy; `dateText` receives its Dutch date text.
std::string ProposedContestDate(common::ScreenContext& ctx, int year, int month,
                                std::string& dateText);

// Start-up reads; false when one of them failed (the start-up message follows).
bool ReadStartupFiles(NewContestState& s);

// Writes the new contest's files. Returns "" on success, else the message for the help line
// (nothing written when the data folder is missing).
std::string SaveContestFiles(NewContestState& s);

}  // namespace newcontest
