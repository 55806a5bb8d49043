// What the new-contest program and the base-data change program share around the base-data
// form: the palette and top bar of their start-up, the address reads and the writing of a
// contest's files from the form's values.
#pragma once

#include <string>
#include <string_view>

#include "common/base_data.h"
#include "common/base_data_form.h"
#include "common/screen_context.h"

namespace common {

// The palette entries both programs set at start; only the red of entry 1 differs.
void SetBaseDataPalette(int redOfEntry1);
// Clears the screen; row 1: blanks in 7 on 0, the heading centred in 2, today's date at
// column 2 in 7 on 0.
void ShowBaseDataTopBar(ScreenContext& ctx, std::string_view heading);

// Station address into AddressLines 5 to 8: a missing or empty file gives empty texts; false
// when the file is shorter than four lines or cannot be read.
bool ReadStationAddress(BaseDataFormState& f);
// Contest manager's address into AddressLines 1 to 4; the lines not read stay empty.
void ReadManagerAddress(BaseDataFormState& f);

// The comma line's values as the form holds them, with `dataFileName` as field 3.
ContestBaseData ContestBaseDataOf(const BaseDataFormState& f, const std::string& dataFileName);
// The other way: the form takes the stored values (all but field 3; the clock mode also as text).
void TakeContestBaseData(BaseDataFormState& f, const ContestBaseData& d);

// Saves a contest's files from the form as one unit: its .INF in the data folder, both address
// files and, last, Werkfile.ini, and its QSO file when `createQsoFile` (only when absent, so its
// records are never touched). All or nothing: every file is first written to a temporary file
// beside it; only when all are on disk is the QSO file made and are they renamed into place. A
// failure leaves every old file as it was and no new file behind. Returns "" on success, else
// the message for the screen, naming the folder that failed ([datamap] or [Inifiles]).
std::string WriteContestFiles(const BaseDataFormState& f, const ContestBaseData& d,
                              const std::string& baseName, bool createQsoFile);

}  // namespace common
