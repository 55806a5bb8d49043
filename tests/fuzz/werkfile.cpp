// The contest in work (Werkfile.ini, and its .INF copy) and the address files.
#include "common/base_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Inifiles/Werkfile.ini", data, size);
    fuzz::Quietly([] {
        common::ContestBaseData contest;
        common::ReadContestBaseData("Inifiles\\Werkfile.ini", contest, common::ContestBaseDataFields);
        // What the programs build from it.
        common::ContestFilePath("Dataquam", contest.DataFileName);
    });
    fuzz::Quietly([] {
        common::AddressLines lines;
        common::ReadAddressFile("Inifiles\\Werkfile.ini", lines);
    });
    return 0;
}
