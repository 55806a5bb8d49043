// The soapbox editor's step loop: start-up, menu, editing screen, dialogs and printing, with the
// one catch that hands a run-time error to the handler in force.
#pragma once

#include "soapbox/state.h"

namespace soapbox {

void RunSoapboxEditor(SoapboxProgram& s);

}  // namespace soapbox
