// A program folder for the multiplier program: its fonts, the settings, a contest in work
// (QUAM2601) and the two multiplier lists of the tests: PA 1, DL 3, PB 1, XX1 7.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e.h"

namespace multest {

inline const std::string kLog = "Dataquam/QUAM2601.QLG";

inline std::string WorkLine(int clockMode) {
    return "\"PA9TST\",\"NH\",\"QUAM2601.QLG\"," + std::to_string(clockMode) +
           ",\"A\",\"12\",\"QUAM test   \",\"140226\",\"1200\",\"PA9TST\",\"\"\r\n";
}

// A whole record: call, band code, mode letter, multiplier; bytes 14 to 37 tell records apart.
inline std::string Qso(const std::string& call, char band, char mode, int multiplier, int serial) {
    std::string r(41, ' ');
    r.replace(0, call.size(), call);
    r[13] = band;
    const std::string tag = "1234" + std::to_string(100000 + serial) + "59NH" + "150226";
    r.replace(14, tag.size(), tag);
    r[38] = mode;
    r[39] = static_cast<char>(multiplier & 0xFF);
    r[40] = static_cast<char>((multiplier >> 8) & 0xFF);
    return r;
}

struct Call {
    const char* call;
    char band, mode;
};
// The nine QSOs of the acceptance fixture, each carrying multiplier 5.
inline const std::vector<Call> kNine = {
    {"PA1AA", '2', 'S'}, {"PB2BB", '2', 'S'}, {"PB2BB", '2', 'C'}, {"DL1CC", '4', 'S'},
    {"ZZ9ZZ", '4', 'S'}, {"DL1CC", ' ', 'S'}, {"DL1DD", '4', 'c'}, {"XX1AB", '8', 'C'},
    {"DL2EE", '3', 'S'},
};
inline std::string NineQsos() {
    std::string log;
    for (size_t i = 0; i < kNine.size(); ++i)
        log += Qso(kNine[i].call, kNine[i].band, kNine[i].mode, 5, static_cast<int>(i));
    return log;
}

inline std::string PrefixList(const std::vector<std::pair<std::string, int>>& entries,
                              int count = -1) {
    std::string s = "\"Test\"\r\n" + std::to_string(count < 0 ? entries.size() : count) + "\r\n";
    for (const auto& [prefix, number] : entries) s += prefix + "\r\n" + std::to_string(number) + "\r\n";
    return s;
}
inline const std::vector<std::pair<std::string, int>> kPrefixes = {
    {"PA", 1}, {"DL", 3}, {"PB", 1}, {"XX1", 7}};

inline std::string NameList(int entries) {
    std::string s = "\"Test\"\r\n" + std::to_string(entries) + "\r\n";
    for (int i = 1; i <= entries; ++i) s += "M" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    return s;
}

// An executable stand-in for the log processing program (only recorded, never run).
inline void Processing(e2e::Sandbox& box) {
    box.Write("Quamverw", "stand-in\n");
    std::filesystem::permissions(box.Path("Quamverw"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

inline void Folder(e2e::Sandbox& box, int clockMode = 0) {
    box.Write("Inifiles/Fontnr.ini", " 16 \r\n 10 \r\n 10 \r\n");
    box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box.Write("Inifiles/Werkfile.ini", WorkLine(clockMode));
    box.Write("temp/Kleurnre", " 10            20            30            3 \r\n");
    box.Write("MPL/Multi.ZMT", PrefixList(kPrefixes));
    box.Write("MPL/Muinfo.ZMT", "\"Test\"\r\n3\r\nPA,1\r\nDL,3\r\nXX,7\r\n");
    box.Write(kLog, NineQsos());
    Processing(box);
}

inline ino_t Inode(const e2e::Sandbox& box, const std::string& rel) {
    struct stat st {};
    return ::stat(box.Path(rel).c_str(), &st) == 0 ? st.st_ino : 0;
}

// The multiplier field of record n (1-based) of a log's bytes.
inline int Multiplier(const std::string& log, size_t n) {
    const size_t at = (n - 1) * 41 + 39;
    return static_cast<int16_t>(static_cast<unsigned char>(log[at]) |
                                (static_cast<unsigned char>(log[at + 1]) << 8));
}

}  // namespace multest
