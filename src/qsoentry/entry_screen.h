// The head of the QSO loop and the entry screen of each QSO (band, mode, defaults, workstation
// number, help line and QSO number panel), with their entry points as steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qsoentry/state.h"

namespace qsoentry {

inline constexpr const char* kBandModeFile = "temp\\bandmode.tmp";
// Two short lines; a larger file is damaged and is not read.
inline constexpr int64_t kBandModeFileMaxBytes = 4 << 10;

// temp\bandmode.tmp: line 1 the band text, line 2 the mode text. A file of fewer than two lines
// counts as absent. Written through a whole-file replacement, so a broken write leaves the old;
// a scratch file, not waited for on disk (it is written just before the QSO itself).
struct BandMode {
    std::string band;
    std::string mode;
};
std::optional<BandMode> ReadBandModeFile();
void WriteBandModeFile(const std::string& band, const std::string& mode);

// The band table: band step 0..5 <-> "10" .. "160" <-> band button 6..1.
std::string BandTextOfIndex(int bandIndex);  // "" outside 0..5
int BandButtonOf(const std::string& bandText);  // 0 for none of the six

// The instructions of an empty log in the top panel (rows 3 to 7); sets EmptyLogTextShown.
void DrawEmptyLogText(EntryState& s);

// Record 9 of Morsequa.ini from WorkMode.
void SaveWorkMode(EntryState& s);

// The warning box of a single-mode category: "Let op: Categorie is " with the category code and
// the text (common::SingleModeWarning), until a key or click.
void ModeWarning(EntryState& s, const char* text);

Step QsoLoopHead(EntryState& s);
Step EntryScreenPerQso(EntryState& s);
Step StepBand(EntryState& s);
Step SetBandFromIndex(EntryState& s);
Step ApplyBand(EntryState& s);
Step ToggleEntryMode(EntryState& s);
Step RedrawEntryScreen(EntryState& s);
Step WorkstationEntry(EntryState& s);
Step ShowEntryInfo(EntryState& s);

}  // namespace qsoentry
