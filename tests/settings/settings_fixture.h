// Program folders for the settings program's scripted runs.
#pragma once

#include <filesystem>
#include <string>

#include "e2e.h"

namespace settings_test {

// A stand-in for another suite program: recorded starts only need it to be there.
inline void AddProgram(const e2e::Sandbox& box, const std::string& name) {
    box.Write(name, "");
    std::filesystem::permissions(box.Path(name), std::filesystem::perms::owner_all);
}

// A PC whose settings were made before: size 16 at (10, 10), the marker, data folder Dataquam.
inline void WriteSettledPc(const e2e::Sandbox& box) {
    box.Write("Inifiles/Fontnr.ini", " 16\r\n 10 \r\n 10 \r\n");
    box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box.Write("temp/QUA9tlx.ini", "01-02-2026\r\n");
    std::filesystem::create_directories(box.Path("Dataquam"));
}

}  // namespace settings_test
