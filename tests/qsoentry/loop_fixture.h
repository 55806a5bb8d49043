// A program folder for whole QSOs: the supplied code lists and multiplier lists, PA9TST in ZH on
// 14 February 2026 from 12:00 and a log of 41 QSOs (20 m SSB, no multipliers).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "contest_fixture.h"
#include "e2e.h"
#include "fixture.h"

namespace looptest {

inline const std::string kEnter = "key ENTER";

struct Contest {
    int clockMode = 2;
    std::string category = "C";
    std::string contestDate = "140226";
    std::string startTime = "1200";
    int qsos = 41;
    bool direct = false;
    std::string band;  // temp\bandmode.tmp, "" for none
    std::string mode;
};

inline std::string ContestLine(const Contest& c) {
    return "\"PA9TST\",\"ZH\",\"QUAM2601.QLG\"," + std::to_string(c.clockMode) + ",\"" + c.category +
           "\",\"01\",\"QUAM contest 2026\",\"" + c.contestDate + "\",\"" + c.startTime +
           "\",\"PA9TST\",\"\"\r\n";
}

inline std::unique_ptr<e2e::Sandbox> NewBox(const Contest& c) {
    std::unique_ptr<e2e::Sandbox> box(entrytest::NewBox());
    box->CopyIn("MPL");  // the supplied lists
    box->Write("Inifiles/Werkfile.ini", ContestLine(c));
    std::string morse(8 * 52, ' ');
    box->Write("Inifiles/Morsequa.ini", morse + (c.direct ? " 1" : " 0") + std::string(50, ' '));
    if (!c.band.empty()) box->Write("temp/bandmode.tmp", c.band + "\r\n" + c.mode + "\r\n");
    box->Write(entrytest::kQsoFile, entrytest::Log(c.qsos));
    return box;
}

// Record n (from 1) of the log, or "" when there is none.
inline std::string Record(const e2e::Sandbox& box, int n) {
    const std::string log = box.Read(entrytest::kQsoFile);
    if (static_cast<size_t>(n) * 41 > log.size()) return {};
    return log.substr(static_cast<size_t>(n - 1) * 41, 41);
}
inline int Records(const e2e::Sandbox& box) {
    return static_cast<int>(box.Read(entrytest::kQsoFile).size() / 41);
}

inline std::string Bytes(const std::string& call, const std::string& band, const std::string& time,
                         const std::string& received, const std::string& sent, const std::string& date,
                         const std::string& mode, int multiplier, const std::string& workstation = "-") {
    return fixture::QsoRecordBytes({call, band, time, received, sent, workstation, date, mode, multiplier});
}

}  // namespace looptest
