/*
 * Takes the texts of an edited QSO by value or view and returns a verdict or a new text, keeping
 * no state between calls, so the functions can be called in any order.
 */
#include "common/qso_edit_rules.h"

#include "common/base_data_form.h"
#include "common/category_table.h"
#include "common/record_text.h"
#include "platform/numtext.h"

namespace common {

bool EditTimeAccepted(std::string_view text) {
    return text.size() == 4 && StartTimeValid(std::string(text));
}

bool EditDateAccepted(std::string_view text) { return ContestDateValid(std::string(text)); }

namespace {

std::string SwitchOne(std::string report, bool fromCw) {
    if (fromCw) {
        // Blanks count too; a report under three characters stays as it is.
        if (report.size() >= 3) report.erase(2, 1);
    } else {
        // Clamped because insert throws beyond the end: "5" becomes "59".
        report.insert(std::min<size_t>(2, report.size()), "9");
    }
    return report;
}

}  // namespace

EditReports SwitchModeReports(const EditReports& reports, bool fromCw) {
    EditReports out;
    out.received = PadText(SwitchOne(reports.received, fromCw), 7);
    std::string sent = PadText(reports.sent, 6);
    const bool marked = sent[5] == 'q';
    // Left in, the mark would shift with the text, to the 5th place from CW or the 7th from SSB.
    if (marked) sent.resize(5);
    sent = SwitchOne(sent, fromCw);
    out.sent = marked ? PadText(sent, 5) + "q" : PadText(sent, 6);
    return out;
}

std::string_view SingleModeWarning(std::string_view categoryCode, bool cw) {
    const std::string_view only = CategoryOnlyMode(categoryCode);
    if (cw && only == "SSB") return "Mode is nu alleen SSB";
    if (!cw && only == "CW") return "Mode is nu alleen CW";
    // Also reached when the category is tied to neither mode.
    return {};
}

std::string NextEditBand(std::string_view band) {
    const double v = platform::Val(band);
    if (v == 160) return "80";
    if (v == 80) return "40";
    if (v == 40) return "20";
    if (v == 20) return "15";
    if (v == 15) return "10";
    if (v == 10) return "Ong";
    // "Ong" matches no band number above and so wraps round here.
    return "160";
}

std::string EditWorkstationText(std::string_view workstation) {
    return platform::Val(workstation) == 0 ? "-" : std::string(workstation);
}

}  // namespace common
