// The base-data change program: its state and its steps.
#pragma once

#include <string>

#include "common/base_data_form.h"
#include "common/screen_context.h"

namespace basedata {

struct BaseDataState {
    common::ScreenContext ctx{common::Program::QUAMWIJZ};
    std::string CommandWord;  // the whole command-line text
    common::BaseDataFormState form;
    std::string DataFileName;  // field 3 as read
    std::string FileName;      // its file name without folder (written back)
    std::string BaseName;      // names the contest's .INF
};

// Start-up reads; false sends the program to its start-up error end.
bool ReadStartupFiles(BaseDataState& s);

// Writes Werkfile.ini, the .INF and both address files. "" on success, else the message shown
// instead of the saved message (nothing is then written).
std::string SaveBaseDataFiles(BaseDataState& s);

// The 25 lines of the printout (each without its line end).
std::string BaseDataPrintout(const BaseDataState& s, const std::string& date,
                             const std::string& time);
inline constexpr const char* kPrintFile = "temp\\basafdrk.prt";

// The program that the way back starts.
std::string CallerProgram(const std::string& commandWord);

}  // namespace basedata
