// The printout: the key list's entries written to temp\QUAMindx and shown in the text viewer.
#include "platform/fileops.h"
#include "platform/input.h"
#include "platform/process.h"
#include "prefixindex/index_ops.h"
#include "prefixindex/screens.h"

#include "common/hand_off.h"
namespace prefixindex {

Step PrintPrefixIndex(IndexEditorState& s) {
    const char* file = "temp\\QUAMindx";
    platform::WriteWholeFile(file, PrintoutText(s.index, s.keys, s.dateText));
    common::HandOffText(s.ctx, file, true);
    platform::Pause(2);
    return Step::StartOver;
}

}  // namespace prefixindex
