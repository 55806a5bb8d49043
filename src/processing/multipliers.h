// The multiplier list "MPL\Muinfo.ZMT" as this program holds it: at most 700 entries, read once
// per start.
#pragma once

#include <string_view>
#include <vector>

#include "common/multiplier_lists.h"
#include "processing/state.h"

namespace processing {

// Reads the list into `entries` as far as it goes: the entries read stay, at most 700 of them.
// A missing or short file raises its error after the entries read; a list of more than 700
// entries raises 9 with the first 700 kept.
void ReadMultiplierTable(std::vector<common::MultiplierEntry>& entries,
                         std::string_view path = common::MultiplierListFile);

// Start-up: the list into the state under the multiplier-file handler.
void LoadMultiplierListProcessing(ProcessingState& s);

// The screen of that handler: ESC ends the program, any other key returns (the start-up goes on
// with the entries read).
void MultiplierFileErrorScreen(ProcessingState& s);

}  // namespace processing
