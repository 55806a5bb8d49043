// The drive table in Inifiles and the mount table that adds removable media.
#include "fuzz_support.h"
#include "platform/drives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Inifiles/Drives.ini", data, size);
    fuzz::PutFile("temp/mounts", data, size);
    platform::SetMountsFileForTesting("temp/mounts");
    fuzz::Quietly([] {
        platform::ProbeDrives();
        platform::DriveFolder('E');
    });
    return 0;
}
