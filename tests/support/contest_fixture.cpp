/*
 * Builds the fixed-width records and settings files of a sample contest and puts them in a
 * sandbox. A record starts as a row of blanks, and Put lays each field over it at a fixed offset,
 * so gaps stay blank and the length does not change. The QSO table passes through QsoRecordBytes
 * and QsoFileBytes into the list of files, which WriteContest writes out together with the empty
 * output folders.
 */
#include "contest_fixture.h"

#include <algorithm>
#include <filesystem>

namespace fixture {

namespace {

void Put(std::string& record, size_t offset, size_t width, const std::string& text) {
    // Text that is too long is cut and short text is padded, so exactly width bytes are replaced
    // and the fields after it keep their offsets. "599ZH" in a field of six becomes "599ZH ",
    // which leaves the place of the mark blank.
    std::string field = text.substr(0, std::min(text.size(), width));
    field.resize(width, ' ');
    record.replace(offset, width, field);
}

// A code-list record: 2-character code, 64-character text.
std::string CodeRecord(const std::string& code, const std::string& text) {
    std::string r(66, ' ');
    Put(r, 0, 2, code);
    Put(r, 2, 64, text);
    return r;
}

std::string CategoryTableRecord(const std::string& code, const std::vector<std::string>& values,
                                const std::string& name) {
    std::string r(200, ' ');
    Put(r, 0, 2, code);
    // Eight columns of 20 from offset 2 end at 162, and values past the eighth are dropped. Bytes
    // 162 to 181 stay blank before the name.
    for (size_t i = 0; i < values.size() && i < 8; ++i) Put(r, 2 + 20 * i, 20, values[i]);
    Put(r, 182, 18, name);
    return r;
}

}  // namespace

std::string QsoRecordBytes(const Qso& q) {
    // The text fields fill 39 bytes, and the two of the multiplier make 41.
    std::string r(41, ' ');
    Put(r, 0, 13, q.call);
    Put(r, 13, 1, q.band);
    Put(r, 14, 4, q.time);
    Put(r, 18, 7, q.received);
    Put(r, 25, 6, q.sent);
    Put(r, 31, 1, q.workstation);
    Put(r, 32, 6, q.date);
    Put(r, 38, 1, q.mode);
    // The multiplier is binary with the low byte first: 1000 is 0x03E8 and is stored as E8 03.
    r[39] = static_cast<char>(q.multiplier & 0xFF);
    r[40] = static_cast<char>((q.multiplier >> 8) & 0xFF);
    return r;
}

std::string PrefixIndexRecordBytes(const std::string& key, const std::string& continent, const std::string& cq,
                                   const std::string& itu) {
    // Bytes 48 to 50 and 58 to 59 belong to no field here and stay blank.
    std::string r(60, ' ');
    Put(r, 0, 13, key);
    Put(r, 13, 35, "Country");
    Put(r, 51, 3, continent);
    Put(r, 54, 2, cq);
    Put(r, 56, 2, itu);
    return r;
}

std::string QsoFileBytes(const std::vector<Qso>& qsos) {
    std::string bytes;
    // Records follow each other without a separator, so record i starts at byte 41 * i, counted
    // from 0.
    for (const Qso& q : qsos) bytes += QsoRecordBytes(q);
    return bytes;
}

const std::vector<Qso>& ContestQsos() {
    static const std::vector<Qso> qsos = {
        {"DL1ABC", "2", "1200", "599001", "599ZH", "1", "300426", "C", 5},
        {"PA3XYZ", "8", "1217", "59NH", "59ZH", "1", "300426", "S", 0},
        {"ON4ZZZ", "4", "1342", "599017", "599ZHq", "-", "300426", "C", 7},
        {"PA0AAA", "O", "1350", "59UT", "59ZH", "1", "300426", "S", 0},
        {"G4BBB", "5", "1510", "59023", "59ZH q", "1", "300426", "S", 3},
        {"PA2CCC", "6", "2358", "599GR", "599ZH", "-", "300426", "C", 0},
        {"F5DDD", "1", "0015", "59004", "59ZH", "1", "010526", "S", 1000},
        {"PA1EEE", "8", "0142", "599FR", "599ZH", "1", "010526", "C", 0},
        {"DL1ABC", " ", "1230", "599001", "599ZH", "1", "300426", "C", 0},
    };
    return qsos;
}

std::vector<std::pair<std::string, std::string>> ContestFiles() {
    return {
        {"Inifiles/Werkfile.ini", kWorkLine},
        {"Inifiles/Datadir.ini", "Dataquam\r\n"},
        {"Inifiles/zaadres.ini",
         "\"Jan Tester\"\r\n\"01\"\r\n\"Dorpsstraat 1\"\r\n\"1234 AB TESTDORP\"\r\n"},
        {"Inifiles/Categ.ini", CodeRecord("E", "MULTI-ONE ALL LOW MIXED ROOKIE")},
        {"Inifiles/Afdeling.ini", CodeRecord("01", "Afdeling Voorbeeldstad")},
        {"Inifiles/Cabrill3.ini",
         CategoryTableRecord("E",
                             {"MULTI-OP", "NON-ASSISTED", "ALL", "MIXED", "LOW", "FIXED", "TWO",
                              "ROOKIE"},
                             "Multi-op rookie")},
        {"MPL/Muinfo.ZMT",
         "\"Multipliers QUAM\"\r\n 3 \r\n\"DL\", 5 \r\n\"G\", 3 \r\n\"ON\", 7 \r\n"},
        {"Dataquam/QUAM2601.ZSB",
         " 4 \r\nMooie contest, goede condities.\r\nTot volgend jaar!\r\n\r\n\r\n"},
        {kQsoFile, QsoFileBytes(ContestQsos())},
    };
}

void WriteContest(e2e::Sandbox& box) {
    for (const auto& [path, bytes] : ContestFiles()) box.Write(path, bytes);
    // The placeholder files are there only because Write makes the folders above them.
    for (const char* folder : {"temp", "Files", "QUAMCabr"}) box.Write(std::string(folder) + "/.keep", "");
}

void StandIn(e2e::Sandbox& box, const std::string& program) {
    box.Write(program, "stand-in\n");
    // Write does not set the execute bit, so it is added here.
    std::filesystem::permissions(box.Path(program), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

}  // namespace fixture
