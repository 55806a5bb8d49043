// A program folder with the main menu, its fonts and tables, the per-PC settings and a
// contest in work (QUAM2601: 7 QSOs and a 40-byte tail).
#pragma once

#include <filesystem>
#include <string>

#include "e2e.h"

namespace mmtest {

inline const std::string kEsc = "key ESC";

inline std::string WorkLine(const std::string& name, const std::string& title,
                            const std::string& call = "PA3ABC", const std::string& date = "140226") {
    return "\"" + call + "\",\"NH\",\"" + name + ".QLG\",1,\"A\",\"12\",\"" + title + "\",\"" + date +
           "\",\"1200\",\"" + call + "\",\"\"\r\n";
}

inline std::string QsoRecord(const std::string& call, char band, int multiplier) {
    std::string r(41, ' ');
    r.replace(0, call.size(), call);
    r[13] = band;
    r[39] = static_cast<char>(multiplier & 0xFF);
    r[40] = static_cast<char>((multiplier >> 8) & 0xFF);
    return r;
}

// An executable stand-in for another program of the suite (it is only recorded, never run).
inline void Program(e2e::Sandbox& box, const std::string& name) {
    box.Write(name, "stand-in\n");
    std::filesystem::permissions(box.Path(name), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

inline void Settings(e2e::Sandbox& box, const std::string& fontnr = " 18 \r\n 120 \r\n-8 \r\n") {
    box.Write("Inifiles/Fontnr.ini", fontnr);
    box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box.Write("temp/.keep", "");
}

inline void ContestInWork(e2e::Sandbox& box) {
    const std::string line = WorkLine("QUAM2601", "QUAM contest 2026");
    box.Write("Inifiles/Werkfile.ini", line);
    box.Write("Dataquam/QUAM2601.INF", line);
    std::string log;
    for (int i = 0; i < 7; ++i) log += QsoRecord("PA" + std::to_string(i) + "AA", '2', 0);
    box.Write("Dataquam/QUAM2601.QLG", log + std::string(40, 'x'));
}

// The sandbox every main menu test starts from.
inline void MainMenuFolder(e2e::Sandbox& box) {
    Settings(box);
    ContestInWork(box);
}

inline e2e::Sandbox* NewBox() {
    return new e2e::Sandbox({"QUAMBEG", "Fonts", "Inifiles", "Ormixlogo.png", "Ormixkl.png"});
}

}  // namespace mmtest
