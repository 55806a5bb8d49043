// The rules of the exchange and time fields: which received texts pass, how a serial number is
// padded, the default sent exchange, the time check and the one-minute steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qsoentry {

// What the received field makes of a text.
struct ReceivedCheck {
    enum class Result {
        Accepted,       // a number, or a report and a known province code
        Reopen,         // too short, or ending in other than a digit or capital: no message
        DigitError,     // a non-digit among digits: `position` (from 1)
        ProvinceError,  // letters that are no province code: `provinceText`
    } result = Result::Accepted;
    int position = 0;
    std::string provinceText;
};
// reportModeCode 8 (CW, three-digit report) or 7 (SSB); provinceCodes: the two stored
// characters of each record of the province list, compared exactly.
ReceivedCheck CheckReceivedText(std::string_view text, double reportModeCode,
                                const std::vector<std::string>& provinceCodes);

// Pads a serial number typed after the report: the report (3 characters in CW, 2 in SSB) and the
// last `width` digits of "000" + the number part (at most three characters). Texts without a
// number after the report, and numbers of three digits or more, stay as they are. Received
// exchanges and SSB have 4 digits in serial mode (clockMode 3 or more), else 3; the CW sent
// exchange always has 3.
enum class ExchangeField { Received, Sent };
std::string FormatExchangeNumber(std::string_view text, double reportModeCode, int clockMode,
                                 ExchangeField field);

// The sent exchange a new QSO opens with: the report and the province code, or in serial mode
// (clockMode 3 or more) the report and the next QSO number: in SSB four digits (the last four
// kept), in CW at least three.
std::string DefaultSentExchangeOf(std::string_view report, std::string_view provinceCode,
                                  int clockMode, int64_t nextNumber, bool cw);

// The time field: four digits HH 00-23 and MM 00-59 are taken; fewer than four characters get
// the "UUMM" hint; anything else reopens the field without a message.
enum class TimeCheck { Taken, Hint, Reopen };
TimeCheck StartTimeValid(std::string_view text);

// One minute on (forward) or back, through midnight, written over the first four characters in
// place (a shorter text keeps its length).
void StepQsoMinuteText(std::string& time, bool forward);

}  // namespace qsoentry
