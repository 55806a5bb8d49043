// The multiplier files in MPL: the prefix list (Multi.ZMT) and the name list (Muinfo.ZMT).
#include "common/multiplier_lists.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("MPL/Multi.ZMT", data, size);
    fuzz::PutFile("MPL/Muinfo.ZMT", data, size);
    fuzz::Quietly([] {
        common::MultiplierPrefixList list;
        common::ReadMultiplierPrefixList(list);
    });
    fuzz::Quietly([] {
        common::MultiplierList list;
        common::ReadMultiplierList(list, 700);
    });
    return 0;
}
