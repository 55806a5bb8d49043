// Quamsumm: the soapbox editor, the contest's free comment text.
#include "platform/mouse.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "soapbox/program.h"

int main(int argc, char** argv) {
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        platform::HideWindow();
        platform::ShowMousePointer(true);
        platform::BlockClose();  // the close button never ends this program
        platform::ShowWindow();
        soapbox::SoapboxProgram s;
        soapbox::RunSoapboxEditor(s);
    });
}
