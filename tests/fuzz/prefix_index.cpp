// The prefix index (60-byte records) and its key list (15-byte records): loading, the look-ups
// of the entry program and the editor, and the key list built from the index.
#include "common/prefix_index.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("Inifiles/Indexfle.ini", data, size);
    fuzz::PutFile("Inifiles/Index.ini", data, size);
    fuzz::Quietly([] {
        const common::PrefixIndex index = common::PrefixIndex::Load();
        for (const char* call : {"PA3ABC", "", "0", "DL1ABC/P", "K1A&"}) {
            common::LookupCallEntry(index, call, common::DefaultEntry::Use);
            index.FindLongestPrefix(call, 4);
        }
        common::ReadPrefixKeyList();
        common::BuildPrefixKeyList(index, "temp\\Index.ini");
    });
    return 0;
}
