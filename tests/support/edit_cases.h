// The cases both edit programs (the entry program's and the log processing program's) run: a log
// marked as the multiplier program marks it with a table of edits (call, band, mode), each checked
// against the multiplier program's run over the edited log; and the mode switch a single-mode
// category refuses. A test that includes this links quam_multipliers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/qso_edit_rules.h"
#include "common/qso_record.h"
#include "common/record_text.h"
#include "multipliers/assignment.h"

namespace editcases {

// MPL\Multi.ZMT: PA 1, LX 2, DL 3; G is in no list. MPL\Muinfo.ZMT: their names.
inline const char* const kListFile = "\"Test\"\r\n3\r\nPA\r\n1\r\nLX\r\n2\r\nDL\r\n3\r\n";
inline const char* const kNamesFile = "\"Test\",3\r\nPA,1\r\nLX,2\r\nDL,3\r\n";
inline common::MultiplierPrefixList List() {
    common::MultiplierPrefixList l;
    l.title = "Test";
    l.entries = {{"PA", 1}, {"LX", 2}, {"DL", 3}};
    l.count = 3;
    return l;
}

inline common::QsoRecord Qso(const std::string& call, const std::string& band, const std::string& mode) {
    common::QsoRecord r;
    r.Set(common::QsoField::Call, call);
    r.Set(common::QsoField::Band, band);
    r.Set(common::QsoField::Time, "1234");
    r.Set(common::QsoField::Received, mode == "C" ? "599001" : "59001");
    r.Set(common::QsoField::Sent, mode == "C" ? "599NH" : "59NH");
    r.Set(common::QsoField::Workstation, "2");
    r.Set(common::QsoField::Date, "140226");
    r.Set(common::QsoField::Mode, mode);
    return r;
}

// The multiplier field of every record after the multiplier program's run (clock mode 3: a call
// in no list keeps 0).
inline std::vector<int16_t> Reapplied(const std::vector<common::QsoRecord>& records) {
    return multipliers::AssignMultiplierNumbers(records, List(), 3).numbers;
}
inline std::vector<int16_t> Numbers(const std::vector<common::QsoRecord>& records) {
    std::vector<int16_t> n;
    for (const common::QsoRecord& r : records) n.push_back(r.Multiplier());
    return n;
}

// In record order, numbered as the multiplier program leaves them:
//   1 PA1AB 20 m CW 1 | 2 DL1AA 40 m CW 3 | 3 PA2CD 20 m CW 0 | 4 LX1ZZ 80 m CW 2 |
//   5 PA3EF 15 m CW 1 | 6 DL2BB 20 m CW 3 | 7 PA4GH 40 m SSB 1 | 8 G3XYZ 20 m CW 0
inline std::vector<common::QsoRecord> MarkedLog() {
    std::vector<common::QsoRecord> log = {Qso("PA1AB", "2", "C"), Qso("DL1AA", "4", "C"), Qso("PA2CD", "2", "C"),
                                          Qso("LX1ZZ", "8", "C"), Qso("PA3EF", "5", "C"), Qso("DL2BB", "2", "C"),
                                          Qso("PA4GH", "4", "S"), Qso("G3XYZ", "2", "C")};
    const std::vector<int16_t> numbers = Reapplied(log);
    for (size_t i = 0; i < log.size(); ++i) log[i].SetMultiplier(numbers[i]);
    return log;
}

struct Edit {
    const char* what;
    int number;        // the record edited
    std::string call;  // what the edit leaves: call, band text ("160" .. "10", "Ong"), mode letter
    std::string band;
    char mode;
};
inline const std::vector<Edit>& Edits() {
    static const std::vector<Edit> edits = {
        {"a QSO without a number to a band where its multiplier is not worked", 3, "PA2CD", "80", 'C'},
        {"to a band where an earlier QSO holds its multiplier", 6, "DL2BB", "40", 'C'},
        {"to a band where a later QSO holds its multiplier", 3, "PA2CD", "15", 'C'},
        {"a call changed to a multiplier not yet worked on its band and mode", 3, "LX2CD", "20", 'C'},
        {"the holder's call changed to another multiplier's call", 1, "LX1AB", "20", 'C'},
        {"the holder to the other mode", 1, "PA1AB", "20", 'S'},
        {"a QSO without a number to the other mode", 3, "PA2CD", "20", 'S'},
        {"the holder to no band", 1, "PA1AB", "Ong", 'C'},
    };
    return edits;
}

inline std::string BandTextOf(const common::QsoRecord& r) {
    switch (r.Get(common::QsoField::Band)[0]) {
        case '1': return "10";
        case '2': return "20";
        case '4': return "40";
        case '5': return "15";
        case '6': return "160";
        case '8': return "80";
        default: return "Ong";
    }
}
// The PgUp presses of the band field from the record's band to the edit's.
inline int BandSteps(const common::QsoRecord& r, const Edit& e) {
    int steps = 0;
    for (std::string band = BandTextOf(r); band != e.band; band = common::NextEditBand(band)) ++steps;
    return steps;
}

// The keys of an edit from its mode field to the confirmation: PgDn to the other mode, PgUp to
// the edit's band, the call cleared (`clearKey`) and typed anew, Enter through the reports, time
// and date, then `confirm`. `first` are the keys before the mode field.
inline std::vector<std::string> EditKeys(const common::QsoRecord& r, const Edit& e, std::vector<std::string> first,
                                         const std::string& clearKey, const std::string& confirm) {
    std::vector<std::string> k = std::move(first);
    if (r.Get(common::QsoField::Mode)[0] != e.mode) k.push_back("key PGDN");
    k.push_back("key ENTER");
    k.insert(k.end(), static_cast<size_t>(BandSteps(r, e)), "key PGUP");
    k.push_back("key ENTER");
    if (common::TrimTrailingBlanks(r.Get(common::QsoField::Call)) != e.call)
        k.insert(k.end(), {clearKey, "text " + e.call});
    k.insert(k.end(), {"key ENTER", "key ENTER", "key ENTER", "key ENTER", "key ENTER", confirm});
    return k;
}

// The edit took (call, band, mode of the record), nothing else of the log changed but
// multiplier fields, and every multiplier field is what the multiplier program gives the log.
inline void ExpectAsReapplied(const std::vector<common::QsoRecord>& before,
                              const std::vector<common::QsoRecord>& after, const Edit& e) {
    ASSERT_EQ(after.size(), before.size());
    const common::QsoRecord& edited = after[static_cast<size_t>(e.number - 1)];
    EXPECT_EQ(common::TrimTrailingBlanks(edited.Get(common::QsoField::Call)), e.call);
    EXPECT_EQ(BandTextOf(edited), e.band);
    EXPECT_EQ(edited.Get(common::QsoField::Mode)[0], e.mode);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i != static_cast<size_t>(e.number - 1)) {
            EXPECT_EQ(after[i].Bytes().substr(0, 39), before[i].Bytes().substr(0, 39)) << "record " << i + 1;
        }
    }
    EXPECT_EQ(Numbers(after), Reapplied(after));
}

// A QSO in the only mode of a single-mode category: PgDn shows the entry screen's warning, with
// the keys from the mode field on to the confirmation after it, and changes nothing.
struct SingleMode {
    const char* category;
    const char* mode;
    const char* warning;
};
inline const std::vector<SingleMode>& SingleModes() {
    static const std::vector<SingleMode> cases = {{"A1", "C", "Mode is nu alleen CW"},
                                                  {"B", "S", "Mode is nu alleen SSB"}};
    return cases;
}
inline std::vector<std::string> RefusedSwitchKeys(std::vector<std::string> first, const std::string& confirm) {
    std::vector<std::string> k = std::move(first);
    k.insert(k.end(), {"key PGDN", "wait 1", "dump refused", "key ESC", "key ENTER", "key ENTER", "key ENTER",
                       "key ENTER", "key ENTER", "key ENTER", "key ENTER", confirm});
    return k;
}
inline void ExpectWarned(const std::string& dump, const SingleMode& c) {
    EXPECT_NE(dump.find(std::string("Let op: Categorie is ") + c.category), std::string::npos) << dump;
    EXPECT_NE(dump.find(c.warning), std::string::npos) << dump;
}

}  // namespace editcases
