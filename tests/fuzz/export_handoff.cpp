// The export hand-off temp\Intern.int and what the export program derives from its first line.
#include "common/export_handoff.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterProgramFolder();
    fuzz::PutFile("temp/Intern.int", data, size);
    fuzz::Quietly([] {
        common::ExportHandoff handoff;
        common::ReadExportHandoff(handoff);
        common::ExportTargetExtension(handoff.sourcePath);
        common::ProposedExportName(handoff.sourcePath, "Dataquam\\");
        common::ProposedExportName(handoff.sourcePath, "");
    });
    return 0;
}
