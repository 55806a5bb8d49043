/*
 * Joins the month-name date and, when the week is shown, the two-digit top bar week number;
 * today's text is parsed from the platform clock's date first.
 */
#include "common/date_week_topbar.h"

#include "platform/clock.h"

namespace common {

std::string DutchDateWeekTopBarText(const DateParts& date, TopBarWeek week) {
    std::string text = DutchDateText(date, DateForm::MonthName);
    if (week == TopBarWeek::Shown) text += ".Wk " + TwoDigitText(TopBarWeekNumber(date));
    return text;
}

void FormatDutchDateWeekTopBar(std::string& text, TopBarWeek week) {
    DateParts today;
    ParseDateText(platform::DateText(), today);
    text = DutchDateWeekTopBarText(today, week);
}

}  // namespace common
