// A program folder for the QSO entry program: its binary, fonts and supplied code lists, the
// per-PC settings, a contest in work (PA9TST, ZH, QUAM2601.QLG) and small multiplier lists.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "contest_fixture.h"
#include "e2e.h"

namespace entrytest {

inline const std::string kQsoFile = "Dataquam/QUAM2601.QLG";

inline std::string WorkLine(const std::string& dataFile = "QUAM2601.QLG",
                            const std::string& category = "E", int clockMode = 2) {
    return "\"PA9TST\",\"ZH\",\"" + dataFile + "\"," + std::to_string(clockMode) + ",\"" +
           category + "\",\"01\",\"QUAM contest 2026\",\"140226\",\"1200\",\"PA9TST\",\"\"\r\n";
}

// Multi.zmt: "PA" 5, "DLABCDEFGH" 7, "ON" 1000; Muinfo.zmt: "Nederland" 5, "Duitsland" 7,
// "Speciaal" 1000.
inline const std::string kPrefixList =
    "\"Prefixen\",3\r\nPA\r\n5\r\nDLABCDEFGH\r\n7\r\nON\r\n1000\r\n";
inline const std::string kMultiplierList =
    "\"Multipliers\",3\r\n\"Nederland\",5\r\n\"Duitsland\",7\r\n\"Speciaal\",1000\r\n";

inline e2e::Sandbox* NewBox() {
    auto* box = new e2e::Sandbox({"Quaminpt", "Fonts", "Inifiles"});
    box->Write("Inifiles/Fontnr.ini", " 16 \r\n 10 \r\n 10 \r\n");
    box->Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box->Write("Inifiles/Werkfile.ini", WorkLine());
    box->Write("MPL/Multi.ZMT", kPrefixList);
    box->Write("MPL/Muinfo.ZMT", kMultiplierList);
    box->Write("temp/.keep", "");
    box->Write(kQsoFile, "");
    // The main menu the program leaves for (recorded, never run).
    box->Write("QUAMBEG", "stand-in\n");
    std::filesystem::permissions(box->Path("QUAMBEG"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    return box;
}

// n QSOs on 20 m SSB without a multiplier.
inline std::string Log(int n) {
    std::vector<fixture::Qso> qsos;
    for (int i = 0; i < n; ++i)
        qsos.push_back({"PA" + std::to_string(i) + "AA", "2", "1300", "5901", "59ZH", "-", "140226",
                        "S", 0});
    return fixture::QsoFileBytes(qsos);
}

// Every file of the program folder but temp and the fonts (links to system fonts), with its
// size and time of its last change (any write moves it).
inline std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>>
FilesOutsideTemp(const e2e::Sandbox& box) {
    namespace fs = std::filesystem;
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(box.Dir())) {
        if (e.is_symlink() || !e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), box.Dir()).string();
        if (rel.rfind("temp/", 0) == 0) continue;
        files[rel] = {e.file_size(), e.last_write_time()};
    }
    return files;
}

}  // namespace entrytest
