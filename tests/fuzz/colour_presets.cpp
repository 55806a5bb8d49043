// The colour preset files in temp: the 256-colour programs' and the list editors' (EGA) form.
#include "common/colour_preset.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("temp/Kleurnrg", data, size);
    fuzz::Quietly([] {
        if (auto s = common::ReadColourSchemeFile("temp\\Kleurnrg")) {
            common::ColourSchemeLine(*s, true);
            common::StepColourScheme(*s);
        }
    });
    fuzz::Quietly([] {
        if (auto s = common::ReadEgaColourSchemeFile("temp\\Kleurnrg")) {
            common::EgaColourSchemeLine(*s);
            common::StepEgaColourScheme(*s);
        }
    });
    return 0;
}
