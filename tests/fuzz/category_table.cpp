// The Cabrillo category table Cabrill3.ini (200-byte records).
#include "common/category_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Inifiles/Cabrill3.ini", data, size);
    // Each code gets its own Quietly, so a RunError from one look-up does not keep the others from
    // running.
    for (const char* code : {"A", "D1", "", "E"})
        fuzz::Quietly([code] { common::FindCategoryRecord(code); });
    return 0;
}
