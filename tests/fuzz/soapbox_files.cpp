// The soapbox files as the output programs (.ZSB) and the editor (.SXT) read them.
#include "common/soapbox_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Dataquam/QUAM2601.ZSB", data, size);
    fuzz::Quietly([] { common::ReadSoapboxLines(common::SoapboxLinesPath("QUAM2601.QLG")); });
    fuzz::Quietly([] {
        common::SoapboxState state;
        common::ReadSoapboxState("Dataquam\\QUAM2601.ZSB", state);
    });
    return 0;
}
