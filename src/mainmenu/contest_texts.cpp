/*
 * Builds file names and date texts by cutting fixed positions out of strings. Both date formats
 * share DateWithCentury and differ only in the year where the century changes.
 */
#include "mainmenu/contest_texts.h"

#include "common/dutch_date.h"
#include "platform/numtext.h"

namespace mainmenu {
namespace {

std::string Mid(const std::string& s, size_t from1, size_t n) {
    // Positions count from 1. Past the end the result is empty, where substr alone could throw.
    if (from1 - 1 >= s.size()) return {};
    return s.substr(from1 - 1, n);
}

std::string DateWithCentury(const std::string& d, int lastOfOldCentury) {
    std::string yy = Mid(d, 5, 2);
    // Year 85 becomes 2085 with limit 90 but 1985 with limit 80.
    std::string century = platform::Val(yy) > lastOfOldCentury ? "19" : "20";
    return Mid(d, 1, 2) + "." + Mid(d, 3, 2) + "." + century + yy;
}

}  // namespace

ContestWeekend ComputeContestWeekend(common::ScreenContext& ctx, const std::string& today) {
    int month = std::stoi(today.substr(0, 2));
    int year = std::stoi(today.substr(6, 4)) % 100;
    // From April on the next February counts: "04-10-2020" gives 21, "03-10-2021" also 21.
    if (month > 3) ++year;
    const std::string yy = common::TwoDigitText(year);
    ContestWeekend w;
    // A day of 0 leaves both texts empty.
    if (const int d = common::ContestSaturday(ctx, year % 100)) {
        w.saturday = common::TwoDigitText(d) + "02" + yy;
        w.banner = common::TwoDigitText(d) + " en " + common::TwoDigitText(d + 1) + " februari 20" + yy;
    }
    return w;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string QsoFileName(const std::string& name) {
    // Index 3 is position 4, so "PA21.QLG" stays as it is while "AB.X" becomes "AB.X.QLG".
    if (name.size() >= 4 && name.find('.', 3) != std::string::npos) return name;
    return name + ".QLG";
}

std::string ContestDateText(const std::string& d) { return DateWithCentury(d, 90) + " "; }

std::string ListDateText(const std::string& d) { return DateWithCentury(d, 80); }

}  // namespace mainmenu
