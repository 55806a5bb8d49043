// The entry program's Morse settings (Morsequa.ini, nine 52-byte records) and the numbers it
// takes from them.
#include "fuzz_support.h"
#include "qsoentry/morse_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Inifiles/Morsequa.ini", data, size);
    fuzz::Quietly([] {
        const auto texts = qsoentry::ReadMorseSettings();
        qsoentry::MorseSettingNumber(texts[5]);
        qsoentry::MorseSettingNumber(texts[8]);
    });
    return 0;
}
