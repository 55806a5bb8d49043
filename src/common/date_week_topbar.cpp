#include "common/date_week_topbar.h"

#include "platform/clock.h"

namespace common {

namespace {
std::string TwoDigits(int n) {
    n = ((n % 100) + 100) % 100;
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}
}  // namespace

std::string DutchDateWeekTopBarText(const DateParts& date, TopBarWeek week) {
    std::string text = DutchDateText(date, DateForm::MonthName);
    if (week == TopBarWeek::Shown) text += ".Wk " + TwoDigits(TopBarWeekNumber(date));
    return text;
}

void FormatDutchDateWeekTopBar(std::string& text, TopBarWeek week) {
    DateParts today;
    ParseDateText(platform::DateText(), today);
    text = DutchDateWeekTopBarText(today, week);
}

}  // namespace common
