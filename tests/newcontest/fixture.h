// A small program folder for the base-data programs: settings, three short code lists and
// executable stand-ins for the programs they start.
#pragma once

#include <filesystem>
#include <string>

#include "e2e.h"

namespace bdtest {

using Lines = std::vector<std::string>;

inline std::string CodeRecord(const std::string& code, const std::string& text) {
    return (code + std::string(2, ' ')).substr(0, 2) + (text + std::string(64, ' ')).substr(0, 64);
}

// Recorded, never run.
inline void StandIn(e2e::Sandbox& box, const std::string& name) {
    box.Write(name, "stand-in\n");
    std::filesystem::permissions(box.Path(name), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

inline void BaseFolder(e2e::Sandbox& box) {
    box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box.Write("Dataquam/.keep", "");
    box.Write("temp/.keep", "");
    box.Write("Inifiles/Categqu.ini", CodeRecord("A", "Enkel operator") + CodeRecord("E", "Meer operators"));
    box.Write("Inifiles/Regiolst.ini", CodeRecord("NH", "Noord-Holland") + CodeRecord("ZH", "Zuid-Holland"));
    box.Write("Inifiles/Afdeling.ini", CodeRecord("01", "Amsterdam") + CodeRecord("02", "Rotterdam"));
    StandIn(box, "QUAMBEG");
    StandIn(box, "QUAMTCAB");
}

// Lets the program draw what the previous key did before the dump is taken.
inline std::vector<std::string> Dump(const std::string& name) { return {"wait 0.5", "dump " + name}; }

inline bool Contains(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

}  // namespace bdtest
