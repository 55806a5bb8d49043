// The rules of a QSO edit that need no screen, shared by the entry and the processing program:
// what the time and date fields take, the mode switch of the two reports, the mode a
// single-mode category allows, and the band and workstation values.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Four digits, hours 00-23 and minutes 00-59.
bool EditTimeAccepted(std::string_view text);
// A DDMMYY calendar date of 20YY.
bool EditDateAccepted(std::string_view text);

// The received and sent reports on a switch of mode with PgDn: from CW to SSB each report loses
// its third character, from SSB to CW each gets a "9" as its third character. The mark "q" in
// the 6th place of the sent report is taken off first and put back in the 6th place after, so
// a marked QSO stays marked. The reports come and go at their record widths (7 and 6).
struct EditReports {
    std::string received;
    std::string sent;
};
EditReports SwitchModeReports(const EditReports& reports, bool fromCw);

// A single-mode category ("A..." CW only, "B..." SSB only) keeps every QSO in its mode: the
// entry screen's warning for a QSO in the other mode (`cw`: CW, else SSB), "Mode is nu alleen
// CW" or "Mode is nu alleen SSB"; empty when the category allows the mode. The entry screen and
// both edits ask this.
std::string_view SingleModeWarning(std::string_view categoryCode, bool cw);

// The band field's PgUp: 160, 80, 40, 20, 15, 10, "Ong", and from "Ong" (or anything else)
// back to 160.
std::string NextEditBand(std::string_view band);

// The workstation as the edit shows and stores it: "-" when it is not a number above 0.
std::string EditWorkstationText(std::string_view workstation);

}  // namespace common
