// What every fuzz target shares: a scratch program folder (the working folder, as in the
// programs) with Inifiles, Dataquam, temp and MPL, made once per process and removed at its end,
// and the input written as a file where the reader under test takes a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Makes the program folder on the first call; later calls do nothing.
void EnterProgramFolder();

// Writes the input under a path relative to the program folder ("Dataquam/X.ZSB").
void PutFile(const std::string& path, const uint8_t* data, size_t size);

// Runs a reader over the input: run-time errors are the readers' answer to damaged files and
// end the run quietly; anything else (an escaping std::exception, a sanitizer report) is a fault.
template <typename F>
void Quietly(F&& reader);

}  // namespace fuzz

#include "platform/errors.h"

template <typename F>
void fuzz::Quietly(F&& reader) {
    try {
        reader();
    } catch (const platform::RunError&) {
    }
}
