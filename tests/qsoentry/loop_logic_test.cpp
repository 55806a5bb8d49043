// The rules of one QSO without a screen: the call syntax, the received exchange, serial numbers,
// the default sent exchange, the time check, the minute step, the mini result, the multiplier
// key and look-up, and the answers of the confirmation box.
#include <gtest/gtest.h>

#include "common/record_text.h"
#include "qsoentry/call_checks.h"
#include "qsoentry/confirm.h"
#include "qsoentry/exchange.h"
#include "qsoentry/mini_result.h"
#include "qsoentry/multiplier_tables.h"

using namespace qsoentry;

namespace {

// Key text of an extended key: a zero character, then the code. It is built from a count because a
// literal would stop at the zero.
std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }

// The mini result is counted from the band and the multiplier number, so the other fields are left
// unset.
common::QsoRecord Qso(char band, int16_t multiplier) {
    common::QsoRecord r;
    r.Set(common::QsoField::Band, std::string(1, band));
    r.SetMultiplier(multiplier);
    return r;
}

}  // namespace

// Positions count from 1, and 0 means that no bad character was found. With several bad ones the
// last is reported: "pa3abc" gives 6. A digit at the very start does not count, so "3ABC" lacks
// one. Both findings can come together, as in "P-ABC".
TEST(EntryRules, CallSyntax) {
    struct Case {
        const char* call;
        int bad;
        bool lacksDigit;
    } cases[] = {{"PA3ABC", 0, false}, {"PA3ABC/P", 0, false}, {"PA-3AB", 3, false},
                 {"PAABC", 0, true},   {"3ABC", 0, true},      {"P-ABC", 2, true},
                 {"pa3abc", 6, false}, {"PA3 AB", 4, false}};
    for (const Case& c : cases) {
        const CallSyntax r = CheckCallSyntax(c.call);
        EXPECT_EQ(r.badCharacterPosition, c.bad) << c.call;
        EXPECT_EQ(r.lacksDigit, c.lacksDigit) << c.call;
    }
}

// Mode 7 is SSB with a two-digit report and mode 8 CW with three digits. A bare report is
// incomplete and reopens the field. After the report comes a serial number or a province: in
// "59A12" the A at position 3 is an error, and "59XX" returns the unknown province. The report
// itself is not checked for letters when a province follows, so "5A9NH" passes.
TEST(EntryRules, ReceivedExchange) {
    using R = ReceivedCheck::Result;
    // "N " is a one-letter entry padded to two characters; the typed "N" does not match it.
    const std::vector<std::string> provinces = {"NH", "ZH", "N "};
    struct Case {
        const char* text;
        double mode;
        R result;
        int position;
        const char* province;
    } cases[] = {
        {"59", 7, R::Reopen, 0, ""},          {"599", 8, R::Reopen, 0, ""},
        {"5991", 8, R::Accepted, 0, ""},      {"59120", 7, R::Accepted, 0, ""},
        {"59A12", 7, R::DigitError, 3, ""},   {"59NH", 7, R::Accepted, 0, ""},
        {"59XX", 7, R::ProvinceError, 0, "XX"}, {"59N", 7, R::ProvinceError, 0, "N"},
        {"5A9NH", 7, R::Accepted, 0, ""},     {"59nh", 7, R::Reopen, 0, ""},
        {"59NH-", 7, R::Reopen, 0, ""},       {"599NHX", 8, R::ProvinceError, 0, "NHX"},
    };
    for (const Case& c : cases) {
        const ReceivedCheck r = CheckReceivedText(c.text, c.mode, provinces);
        EXPECT_EQ(r.result, c.result) << c.text;
        EXPECT_EQ(r.position, c.position) << c.text;
        EXPECT_EQ(r.provinceText, c.province) << c.text;
    }
}

// Only numbers of one or two digits are filled up with zeros: "5912" in SSB becomes 59 and 0012 in
// clock mode 3, while "59001" stays. A received number gets three digits in clock mode 2 and four
// in mode 3. A sent CW number gets three even in mode 3.
TEST(EntryRules, SerialNumbersAndTheDefaultSentExchange) {
    using F = ExchangeField;
    struct Case {
        const char* text;
        double mode;
        int clockMode;
        F field;
        const char* result;
    } cases[] = {
        {"5991", 8, 2, F::Received, "599001"},  {"5991", 8, 3, F::Received, "5990001"},
        {"59917", 8, 3, F::Received, "5990017"}, {"599", 8, 3, F::Received, "599"},
        {"599123", 8, 3, F::Received, "599123"}, {"5912", 7, 2, F::Received, "59012"},
        {"5912", 7, 3, F::Received, "590012"},   {"59001", 7, 3, F::Received, "59001"},
        {"5991", 8, 3, F::Sent, "599001"},       {"599042", 8, 3, F::Sent, "599042"},
        {"5991000", 8, 3, F::Sent, "5991000"},   {"5912", 7, 3, F::Sent, "590012"},
        {"59NH", 7, 3, F::Received, "59NH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatExchangeNumber(c.text, c.mode, c.clockMode, c.field), c.result) << c.text;

    // Clock mode 2 sends the province, modes 3 and 4 the serial number, with at least four digits
    // in SSB and three in CW. CW number 1000 simply grows to four digits, but SSB number 12346
    // keeps only its last four, 2346.
    EXPECT_EQ(DefaultSentExchangeOf("59", "ZH", 2, 42, false), "59ZH");
    EXPECT_EQ(DefaultSentExchangeOf("599", "ZH", 2, 42, true), "599ZH");
    EXPECT_EQ(DefaultSentExchangeOf("59", "ZH", 3, 42, false), "590042");
    EXPECT_EQ(DefaultSentExchangeOf("599", "ZH", 3, 42, true), "599042");
    EXPECT_EQ(DefaultSentExchangeOf("599", "ZH", 4, 1000, true), "5991000");
    EXPECT_EQ(DefaultSentExchangeOf("59", "ZH", 4, 12346, false), "592346");
}

// Four characters that form no time reopen the field, while a shorter text only brings the hint.
// The minute step works on the text alone, wraps at midnight in both directions and leaves an
// incomplete time as it is.
TEST(EntryRules, TimeCheckAndMinuteStep) {
    struct Case {
        const char* text;
        TimeCheck check;
    } cases[] = {{"2359", TimeCheck::Taken}, {"0000", TimeCheck::Taken}, {"12AB", TimeCheck::Reopen},
                 {" 930", TimeCheck::Reopen}, {"2400", TimeCheck::Reopen}, {"1260", TimeCheck::Reopen},
                 {"12", TimeCheck::Hint},     {"", TimeCheck::Hint}};
    for (const Case& c : cases) EXPECT_EQ(StartTimeValid(c.text), c.check) << c.text;

    struct Step {
        const char* before;
        bool forward;
        const char* after;
    } steps[] = {{"2359", true, "0000"}, {"0000", false, "2359"}, {"0001", false, "0000"},
                 {"1259", true, "1300"}, {"1300", false, "1259"}, {"12", true, "12"}};
    for (const Step& s : steps) {
        // A copy, because the step changes the text in place.
        std::string t = s.before;
        StepQsoMinuteText(t, s.forward);
        EXPECT_EQ(t, s.after) << s.before;
    }
}

TEST(EntryRules, MiniResultCountsEveryRecord) {
    const MiniResult m = CountMiniResult({Qso('2', 5), Qso('2', 0), Qso(' ', 7), Qso('6', 1000), Qso('8', 0)});
    EXPECT_EQ(m.records, 5);
    // No record here has band code 3, so this slot does not hold a band count. Its 2 and the 5
    // records agree with the 10 points below.
    EXPECT_EQ(m.counts[3], 2);
    EXPECT_EQ(m.Points(), 10);
    EXPECT_EQ(m.counts[2], 2);
    EXPECT_EQ(m.counts[0], 1);  // the blank band code
    EXPECT_EQ(m.counts[6], 1);
    EXPECT_EQ(CountMiniResult({}).Points(), 0);
}

// The key is the call in 10 characters, filled with a blank and dots, then the band in 3. A longer
// call is cut to 10. Splitting turns the dots back into blanks, and an S in the 14th place sets
// the mark.
TEST(EntryRules, MultiplierKeyAndLookUp) {
    EXPECT_EQ(MultiplierKeyOf("PA3ABC", "80"), "PA3ABC ...80 ");
    EXPECT_EQ(MultiplierKeyOf("PA3ABCDEFGH", "160"), "PA3ABCDEFG160");
    const MultiplierKeyParts k = SplitMultiplierKey("PA3ABC ...80 S");
    EXPECT_EQ(k.call, "PA3ABC    ");
    EXPECT_EQ(k.band, "80 ");
    EXPECT_TRUE(k.mark);

    common::MultiplierPrefixList prefixes;
    prefixes.entries = {{"P", 9}, {"PA", 1}, {"DL", 3}, {"ON", 0}, {"G", 4}};
    common::MultiplierList multipliers;
    multipliers.entries = {{"Nederland", 1}, {"Duitsland", 3}, {"P", 9}};
    // Not const and shared by all rows: a look-up without the mark also flags the multiplier as
    // worked, so the order of the rows matters. DL1ABC on 20 m CW gives 3, after which DL2XYZ
    // gives 0 there but still 3 in SSB. With the mark set, a multiplier already worked is returned
    // all the same.
    MultiplierTables t = MakeMultiplierTables(prefixes, multipliers, {});
    struct Case {
        const char* call;
        const char* band;
        char mode;
        bool mark;
        int16_t result;
    } cases[] = {
        {"PA3ABC", "80", 'S', false, 9},  // the first prefix in file order wins
        {"DL1ABC", "20", 'C', false, 3},  {"DL1ABC", "20", 'C', true, 3},
        {"DL2XYZ", "20", 'C', false, 0},  // marked by the run before
        {"DL2XYZ", "20", 'S', false, 3},  {"ON4AA", "20", 'S', true, 0},  // numbered 0
        {"JA1AA", "20", 'S', true, 0},    {"G4AA", "30", 'S', true, 4},   // no flag for 30 m
    };
    for (const Case& c : cases) {
        MultiplierKeyParts key = SplitMultiplierKey(MultiplierKeyOf(c.call, c.band) + (c.mark ? "S" : ""));
        EXPECT_EQ(LookupMultiplierIn(t, key, c.mode), c.result) << c.call << " " << c.band << c.mode;
    }
}

// The box gets the key in upper case and as typed, because upper-casing also changes scan codes:
// Alt+F6 is 109 and becomes 77, the code of Right, and Alt+F8 is 111 and becomes 79, the code of
// End. Only the typed form tells them apart. F8 and F9 work in CW and just redraw the box in SSB.
TEST(EntryRules, AnswersOfTheConfirmationBox) {
    struct Case {
        std::string key, typed;
        bool cw;
        BoxAnswer answer;
        int text;
    } cases[] = {
        {Ext('L'), Ext(108), true, BoxAnswer::SendText, 1},    // Alt+F5
        {Ext('M'), Ext(109), false, BoxAnswer::SendText, 2},   // Alt+F6, in SSB too
        {Ext('O'), Ext(111), true, BoxAnswer::SendText, 4},    // Alt+F8
        {Ext(77), Ext(77), true, BoxAnswer::Refuse, 0},        // Right
        {Ext(79), Ext(79), true, BoxAnswer::Refuse, 0},        // End
        {Ext('K'), Ext(107), true, BoxAnswer::Refuse, 0},      // Alt+F4
        {Ext(67), Ext(67), true, BoxAnswer::SendEndText, 0},   // F9
        {Ext(66), Ext(66), true, BoxAnswer::MorseMessage, 0},  // F8
        {Ext(67), Ext(67), false, BoxAnswer::Redraw, 0},
        {Ext(66), Ext(66), false, BoxAnswer::Redraw, 0},
        {"J", "j", true, BoxAnswer::Store, 0},
        {"\r", "\r", true, BoxAnswer::Store, 0},
        {"\x1b", "\x1b", true, BoxAnswer::Refuse, 0},
        {"N", "n", true, BoxAnswer::Refuse, 0},
    };
    for (const Case& c : cases) {
        const BoxAnswerAction a = ConfirmAnswer(c.key, c.typed, c.cw);
        // The last character is printed as a number, since an extended key starts with a zero and
        // its code may not be printable.
        EXPECT_EQ(a.answer, c.answer) << static_cast<int>(static_cast<unsigned char>(c.typed.back()));
        EXPECT_EQ(a.morseText, c.text) << static_cast<int>(static_cast<unsigned char>(c.typed.back()));
    }
}
