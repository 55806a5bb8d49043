// A program folder for the log processing program: its binary, fonts, logos and tables, the
// per-PC settings and a contest in work (category E, 14 Feb 2026, workstation 2, seven QSOs and
// a 17-byte tail, three multipliers, a category table with "D1" before "D " and "E ").
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "contest_fixture.h"
#include "e2e.h"

namespace proctest {

using Lines = std::vector<std::string>;

inline std::string WorkLine(const std::string& category, const std::string& qsoFile = "QUAM2601.QLG") {
    return "\"PA3ABC\",\"NH\",\"" + qsoFile + "\",1,\"" + category +
           "\",\"12\",\"QUAM contest 2026\",\"140226\",\"1200\",\"PA3ABC\",\"\"\r\n";
}

inline std::string CategoryRecord(const std::string& code, const std::string& name) {
    std::string r(200, ' ');
    r.replace(0, code.size(), code);
    r.replace(182, name.size(), name);
    return r;
}

inline std::string MultiplierList(int count, int entries) {
    std::string text = "\"QUAM multipliers\"," + std::to_string(count) + "\r\n";
    for (int i = 1; i <= entries; ++i) text += "\"M" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
    return text;
}

// An executable stand-in for another program of the suite (only recorded, never run).
inline void Program(e2e::Sandbox& box, const std::string& name) {
    box.Write(name, "stand-in\n");
    std::filesystem::permissions(box.Path(name), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

inline void ProcessingFolder(e2e::Sandbox& box, const std::string& category = "E") {
    box.Write("Inifiles/Fontnr.ini", " 18 \r\n 10 \r\n 10 \r\n");
    box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box.Write("Inifiles/Compsvnr.ini", "2\r\n");
    box.Write("Inifiles/Werkfile.ini", WorkLine(category));
    box.Write("Inifiles/Cabrill3.ini", CategoryRecord("D1", "Twee stations") + CategoryRecord("D", "Een station D") +
                                           CategoryRecord("E", "Multi werkstation"));
    box.Write("MPL/Muinfo.ZMT", MultiplierList(3, 3));
    std::vector<fixture::Qso> qsos;
    for (int i = 0; i < 7; ++i)
        qsos.push_back({"PA" + std::to_string(i) + "AA", "2", "1234", "599001", "599NH", "2", "140226", "C", 0});
    box.Write("Dataquam/QUAM2601.QLG", fixture::QsoFileBytes(qsos) + std::string(17, 'x'));
    box.Write("temp/.keep", "");
}

inline std::unique_ptr<e2e::Sandbox> NewBox() {
    return std::make_unique<e2e::Sandbox>(
        std::initializer_list<std::string>{"Quamverw", "Fonts", "Ormixlogo.png", "Ormixkl.png"});
}

}  // namespace proctest
