// The per-PC settings files in Inifiles: font size and window place, font choice, data folder,
// workstation number. The same input serves as each of them.
#include "common/settings_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    for (const char* f : {"Inifiles/Fontnr.ini", "Inifiles/fontkeus.ini", "Inifiles/Datadir.ini",
                          "Inifiles/Compsvnr.ini"})
        fuzz::PutFile(f, data, size);
    fuzz::Quietly([] { common::FontSizeText(common::ReadFontSettings().size); });
    fuzz::Quietly([] { common::ReadFontChoice(); });
    fuzz::Quietly([] { common::ReadDataFolderSetting(); });
    fuzz::Quietly([] { common::ReadWorkstationNumber(); });
    return 0;
}
