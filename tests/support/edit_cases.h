// The cases both edit programs (the entry program's and the log processing program's) run: the
// mode switch a single-mode category refuses, on a QSO of a small list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qso_record.h"

namespace editcases {

// MPL\Multi.ZMT: PA 1, LX 2, DL 3; G is in no list. MPL\Muinfo.ZMT: their names.
inline const char* const kListFile = "\"Test\"\r\n3\r\nPA\r\n1\r\nLX\r\n2\r\nDL\r\n3\r\n";
inline const char* const kNamesFile = "\"Test\",3\r\nPA,1\r\nLX,2\r\nDL,3\r\n";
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
