// The received report and exchange, the sent report and exchange and the QSO time: three fields
// in a chain, each with its checks and Morse keys, that hand the complete QSO to the
// confirmation.
#pragma once

#include <string>
#include <vector>

#include "qsoentry/state.h"

namespace qsoentry {

inline constexpr const char* kProvinceListFile = "Inifiles\\Regiolst.ini";

// The two stored characters of every record of the province list (a missing list: none; it is
// not created).
std::vector<std::string> ReadProvinceCodes();

Step EnterReceivedReport(EntryState& s);
Step EnterSentReport(EntryState& s);  // decides whether the sent field is offered
Step EditSentReport(EntryState& s);
Step EnterQsoTime(EntryState& s);

}  // namespace qsoentry
