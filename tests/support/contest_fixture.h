// The sample contest the output programs' tests share: PA9TST in category E, section 01, on
// 30 April 2026 from 12:00, nine QSOs (one of them invalid, two after midnight, two marked),
// the address, code lists, Cabrillo category table, multiplier list and a soapbox.
//
//   e2e::Sandbox box;
//   fixture::WriteContest(box);                  // every file below, plus temp/ and QUAMCabr/
//   box.Write("Dataquam/QUAM2601.QLG", fixture::QsoFileBytes({...}));  // another log
//
// Unit tests in a scratch working folder can write ContestFiles() themselves.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "e2e.h"

namespace fixture {

// One QSO as the test table writes it; fields are blank-padded or cut to their record widths.
struct Qso {
    std::string call;
    std::string band;  // band code, " " for none
    std::string time;  // HHMM
    std::string received;
    std::string sent;  // sixth character "q" is the mark
    std::string workstation;
    std::string date;  // DDMMYY
    std::string mode;  // "C" or "S"
    int multiplier = 0;
};

// The 41 bytes of one QSO record and of a whole QSO file.
std::string QsoRecordBytes(const Qso& qso);
std::string QsoFileBytes(const std::vector<Qso>& qsos);

// One 60-byte prefix index record: key, country "Country", continent, CQ and ITU zone.
std::string PrefixIndexRecordBytes(const std::string& key, const std::string& continent, const std::string& cq,
                                   const std::string& itu);

// The nine QSOs of the contest, in file order:
//   DL1ABC 2 1200 599001 599ZH    1 300426 C 5
//   PA3XYZ 8 1217 59NH   59ZH     1 300426 S 0
//   ON4ZZZ 4 1342 599017 599ZHq   - 300426 C 7     (marked)
//   PA0AAA O 1350 59UT   59ZH     1 300426 S 0     (band "O": not valid)
//   G4BBB  5 1510 59023  "59ZH q" 1 300426 S 3     (marked)
//   PA2CCC 6 2358 599GR  599ZH    - 300426 C 0
//   F5DDD  1 0015 59004  59ZH     1 010526 S 1000  (after midnight)
//   PA1EEE 8 0142 599FR  599ZH    1 010526 C 0     (after midnight)
//   DL1ABC " " 1230 599001 599ZH  1 300426 C 0     (no band: not valid)
const std::vector<Qso>& ContestQsos();

inline constexpr const char* kQsoFile = "Dataquam/QUAM2601.QLG";
inline constexpr const char* kWorkLine =
    "\"PA9TST\",\"ZH\",\"QUAM2601.QLG\",0,\"E\",\"01\",\"QUAM contest 2026\",\"300426\",\"1200\","
    "\"PA9OPA PA9OPB\",\"PA9OPC\"\r\n";

// Relative path (with "/") and bytes of every fixture file: Inifiles/Werkfile.ini,
// Inifiles/Datadir.ini ("Dataquam"), Inifiles/zaadres.ini, Inifiles/Categ.ini,
// Inifiles/Afdeling.ini, Inifiles/Cabrill3.ini, MPL/Muinfo.ZMT, Dataquam/QUAM2601.ZSB and the
// QSO file.
std::vector<std::pair<std::string, std::string>> ContestFiles();

// Writes ContestFiles() into the sandbox and makes the folders temp, Files and QUAMCabr.
void WriteContest(e2e::Sandbox& box);

// An executable stand-in for another program of the suite (recorded, never run).
void StandIn(e2e::Sandbox& box, const std::string& program);

// Joins two scripts (or any two lists of lines): `using fixture::operator+;` brings it in.
inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace fixture
