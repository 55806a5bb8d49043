/*
 * Holds the rules for the exchange and time texts of a QSO as functions without shared state. They
 * check what was typed, pad serial numbers, build the default sent exchange and step a time by a
 * minute. A reportModeCode of 8 means a three-digit CW report; other values mean two digits.
 */
#include "qsoentry/exchange.h"

#include <algorithm>
#include <cmath>

#include "common/dutch_date.h"
#include "platform/numtext.h"

namespace qsoentry {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
std::string Digits(int64_t n, size_t width) {
    std::string t = std::to_string(n);
    if (t.size() < width) t.insert(0, width - t.size(), '0');
    return t;
}
}  // namespace

ReceivedCheck CheckReceivedText(std::string_view text, double reportModeCode,
                                const std::vector<std::string>& provinceCodes) {
    ReceivedCheck r;
    // The report plus at least one character.
    const size_t shortest = reportModeCode == 8 ? 4 : 3;
    if (text.size() < shortest) {
        r.result = ReceivedCheck::Result::Reopen;
        return r;
    }
    const char last = text.back();
    if (!IsDigit(last) && !IsCapital(last)) {
        r.result = ReceivedCheck::Result::Reopen;
        return r;
    }
    // Ending in 1 to 9 means a serial number, so a letter anywhere is an error at its position,
    // counted from 1.
    if (last >= '1' && last <= '9') {
        for (size_t i = 0; i < text.size(); ++i) {
            if (!IsDigit(text[i])) {
                r.result = ReceivedCheck::Result::DigitError;
                r.position = static_cast<int>(i) + 1;
                return r;
            }
        }
    }
    for (size_t i = 2; i < text.size(); ++i) {
        if (IsDigit(text[i])) continue;
        // The first non-digit after two characters starts the province, and the whole rest must
        // match: 59GR and 599GR both look up GR. On failure provinceText keeps the rejected text.
        r.provinceText = std::string(text.substr(i));
        if (std::find(provinceCodes.begin(), provinceCodes.end(), r.provinceText) ==
            provinceCodes.end()) {
            r.result = ReceivedCheck::Result::ProvinceError;
            return r;
        }
        break;
    }
    r.provinceText.clear();
    return r;
}

std::string FormatExchangeNumber(std::string_view text, double reportModeCode, int clockMode,
                                 ExchangeField field) {
    const bool cw = reportModeCode == 8;
    const size_t p = cw ? 4 : 3;
    const std::string_view rest = text.size() >= p ? text.substr(p - 1) : std::string_view();
    // No number behind the report, as with a province code: nothing to pad.
    if (platform::Val(rest) == 0) return std::string(text);
    // Already long enough: 599001 is above 500000, 59912 is not.
    if (platform::Val(text) >= (cw ? 5e5 : 5e4)) return std::string(text);
    const std::string number(rest.substr(0, 3));
    size_t width = clockMode >= 3 ? 4 : 3;
    // CW 59912 with clockMode 3 becomes 599012 when sent and 5990012 when received.
    if (cw && field == ExchangeField::Sent) width = 3;
    const std::string padded = "000" + number;
    return std::string(text.substr(0, p - 1)) + padded.substr(padded.size() - std::min(width, padded.size()));
}

std::string DefaultSentExchangeOf(std::string_view report, std::string_view provinceCode,
                                  int clockMode, int64_t nextNumber, bool cw) {
    if (clockMode < 3) return std::string(report) + std::string(provinceCode);
    std::string number = Digits(nextNumber, cw ? 3 : 4);
    // Keeps the last four digits: 12345 gives 2345.
    if (number.size() > 4) number = number.substr(number.size() - 4);
    return std::string(report) + number;
}

TimeCheck StartTimeValid(std::string_view text) {
    // Too short is told apart from wrong: 123 gives Hint, 2400 gives Reopen.
    if (text.size() < 4) return TimeCheck::Hint;
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(), IsDigit)) return TimeCheck::Reopen;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[2] - '0') * 10 + (text[3] - '0');
    return hour <= 23 && minute <= 59 ? TimeCheck::Taken : TimeCheck::Reopen;
}

void StepQsoMinuteText(std::string& time, bool forward) {
    const std::string_view t(time);
    double minutes = platform::Val(t.substr(0, std::min<size_t>(2, t.size()))) * 60 +
                     platform::Val(t.size() > 2 ? t.substr(2) : std::string_view());
    minutes += forward ? 1 : -1;
    // Wraps around midnight: 0000 back gives 2359, 2359 forward gives 0000.
    if (minutes < 0) minutes = 1439;
    if (minutes > 1439) minutes = 0;
    const int whole = static_cast<int>(std::nearbyint(minutes));
    const std::string digits = common::TwoDigitText(whole / 60) + common::TwoDigitText(whole % 60);
    // Overwrites in place, so a short text keeps its length.
    for (size_t i = 0; i < 4 && i < time.size(); ++i) time[i] = digits[i];
}

}  // namespace qsoentry
