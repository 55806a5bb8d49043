// Printing: the text in memory goes to "temp\Soaptext.prt", which the text viewer shows beside
// the program (the user prints from there).
#include "common/hand_off.h"
#include "common/mouse_waits.h"
#include "platform/fileops.h"
#include "platform/input.h"
#include "platform/process.h"
#include "soapbox/screens.h"
#include "soapbox/text_files.h"

namespace soapbox {

namespace {
constexpr const char* kPrintFile = "temp\\Soaptext.prt";
}

Step PrintSoapboxText(SoapboxProgram& s) {
    s.handler = Handler::ErrorScreen;
    platform::WriteWholeFile(kPrintFile, SoapboxPrintText(s.ed));
    platform::Pause(0.5);
    common::HandOffText(s.ctx, kPrintFile);
    platform::Pause(1);
    common::WaitButton1ReleaseIfDown(s.ctx);
    if (s.returnToEditorAfterPrint == 1) {
        s.returnToEditorAfterPrint = 0;
        return Step::EnterEditor;
    }
    return Step::Menu;
}

}  // namespace soapbox
