/*
 * Leaves for the log processing program, with the help line blanked and the files closed before
 * that program starts.
 */
#include "multipliers/handover.h"

#include "common/help_line.h"
#include "platform/files.h"
#include "platform/process.h"

namespace multipliers {

void ReturnToProcessing(MultiplierState& s) {
    common::ShowHelpLine(s.ctx, " ");
    platform::CloseAllFiles();
    s.handler = Handler::None;
    platform::StartProgram("QUAMverw.exe");
}

}  // namespace multipliers
