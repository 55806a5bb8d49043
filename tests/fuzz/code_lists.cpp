// The code lists of 66-byte records: provinces (Regiolst.ini), sections, categories.
#include "common/code_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Inifiles/Regiolst.ini", data, size);
    // The three calls share one Quietly, so a RunError from ReadCodeList skips both look-ups for
    // that input.
    fuzz::Quietly([] {
        common::ReadCodeList("Inifiles\\Regiolst.ini");
        common::FindCodeText("Inifiles\\Regiolst.ini", "NH");
        // A filled and an empty element go through one call.
        std::array<std::string, 2> pick{"GR", ""};
        common::LookupCodeText("Inifiles\\Regiolst.ini", pick);
    });
    return 0;
}
