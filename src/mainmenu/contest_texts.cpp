#include "mainmenu/contest_texts.h"

#include "common/dutch_date.h"
#include "platform/numtext.h"

namespace mainmenu {
namespace {

std::string Mid(const std::string& s, size_t from1, size_t n) {
    if (from1 - 1 >= s.size()) return {};
    return s.substr(from1 - 1, n);
}

std::string DateWithCentury(const std::string& d, int lastOfOldCentury) {
    std::string yy = Mid(d, 5, 2);
    std::string century = platform::Val(yy) > lastOfOldCentury ? "19" : "20";
    return Mid(d, 1, 2) + "." + Mid(d, 3, 2) + "." + century + yy;
}

std::string TwoDigits(int n) {
    n %= 100;
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

ContestWeekend ComputeContestWeekend(common::ScreenContext& ctx, const std::string& today) {
    int month = std::stoi(today.substr(0, 2));
    int year = std::stoi(today.substr(6, 4)) % 100;
    if (month > 3) ++year;
    const std::string yy = TwoDigits(year);
    ContestWeekend w;
    for (int d = 8; d <= 14; ++d) {
        std::string text = "02-" + TwoDigits(d) + "-20" + yy;
        float dayOfYear = 0;
        common::FormatDutchDateWeek(ctx, text, dayOfYear);
        if (text.rfind("Za", 0) == 0) {
            w.saturday = TwoDigits(d) + "02" + yy;
            w.banner = TwoDigits(d) + " en " + TwoDigits(d + 1) + " februari 20" + yy;
            break;
        }
    }
    return w;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string QsoFileName(const std::string& name) {
    if (name.size() >= 4 && name.find('.', 3) != std::string::npos) return name;
    return name + ".QLG";
}

std::string ContestDateText(const std::string& d) { return DateWithCentury(d, 90) + " "; }

std::string ListDateText(const std::string& d) { return DateWithCentury(d, 80); }

}  // namespace mainmenu
