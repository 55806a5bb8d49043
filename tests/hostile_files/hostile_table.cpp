/*
 * Builds the data and the surroundings of the hostile-file runs. A test picks a program and one of
 * its files from the fixed table by index, takes a fresh sandbox from NewBox, puts something else
 * in the file's place (Plant does this for the reads), runs the program with the case's keys and
 * the options from Limited, and judges the text that Screen makes of the final dump. NewBox comes
 * first, since Plant, Limited and Screen all work on the sandbox it made. The table and the list
 * of kinds are shared between tests and do not change once built.
 */
#include "hostile_table.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace hostile {

namespace {

using fixture::operator+;

// The script of the programs that only have to start and leave. A case with no keys of its own
// falls back to its program's keys, so this also serves the plain file lists of those programs.
const Lines kLeave = {"wait 1", "key ESC", "wait 1", "key ESC", "wait 1"};

// Files most programs read before anything else.
const char* kFontSize = "Inifiles/Fontnr.ini";
// Spelling counts here: Plant removes and makes exactly this path, so on a case-sensitive file
// system another spelling would put the pipe or device beside the real file, and the run would
// prove nothing.
const char* kFontChoice = "Inifiles/fontkeus.ini";
const char* kDataFolder = "Inifiles/Datadir.ini";
const char* kWork = "Inifiles/Werkfile.ini";
const char* kWorkstation = "Inifiles/Compsvnr.ini";
const char* kLinks = "Inifiles/Links.ini";
const char* kPrefixes = "Inifiles/Indexfle.ini";
const char* kCategories = "Inifiles/Cabrill3.ini";
const char* kStation = "Inifiles/zaadres.ini";
const char* kManager = "Inifiles/cmadres.ini";
const char* kNames = "MPL/Muinfo.ZMT";
const char* kPrefixList = "MPL/Multi.ZMT";
// Taken from the fixture, so the table and the sample contest mean the same log. It is a plain
// pointer, hence the std::string around it where ".lck" is appended.
const char* kLog = fixture::kQsoFile;
const char* kSoapbox = "Dataquam/QUAM2601.ZSB";
const char* kSoapboxState = "Dataquam/QUAM2601.SXT";
// Fonts and logos are read by the libraries that draw them, through our own opener.
const char* kFont = "Fonts/Lucon.ttf";
const char* kLogo = "Ormixlogo.png";

// Cases with empty keys and `replaced` false: they run on the program's own keys and stay out of
// the HostileReplacements tests.
std::vector<FileCase> Files(std::initializer_list<const char*> names) {
    std::vector<FileCase> out;
    for (const char* n : names) out.push_back({n, {}});
    return out;
}

// Files the program replaces whole.
std::vector<FileCase> Replaced(std::initializer_list<const char*> names, const Lines& keys = {}) {
    // One key script serves all names of a call: Replaced({kSoapboxState, kSoapbox}, soapboxSave)
    // gives two cases with the same keys. The `true` below makes AllWrites(true) pick them up for
    // the temporary-file test.
    std::vector<FileCase> out;
    for (const char* n : names) out.push_back({n, keys, true});
    return out;
}

// Joins lists with the left one first. The order matters to the tests, which know a case by its
// position in the list.
std::vector<FileCase> operator+(std::vector<FileCase> a, const std::vector<FileCase>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// The returned reference stays good for the whole run, so tests may keep references into it.
// Within one program's writes a file may stand once: the test name is made of program and file,
// and gtest refuses two equal names.
const std::vector<ProgramCase>& Programs() {
    // Keys that write the output of the three output programs, then leave.
    const Lines cabrillo = {"key DOWN", "key DOWN", "key ENTER", "wait 3", "key ESC"};
    const Lines adif = {"key ENTER", "wait 2", "key ENTER", "key ENTER"};
    const Lines textLog = {"key ENTER", "wait 2.5", "key ENTER", "key ENTER"};
    // QUAMBEG's own keys leave without reaching the log and the prefix file, so those two reads
    // carry this script.
    const Lines results = {"text r", "key ENTER", "wait 1", "text @", "key ENTER"};
    const Lines browse = {"key ENTER", "wait 0.5", "key ESC", "key ESC"};
    const Lines marks = {"text j", "wait 1", "key ESC", "key ESC"};
    const Lines removal = {"key V", "key J", "wait 1", "key ESC", "wait 1", "key ESC"};
    // The call, then the category and the province picked from their lists.
    const Lines pickers = {"text pa3abc", "key ENTER", "key F1", "wait 0.5", "key ENTER", "key F1", "wait 0.5",
                           "key ENTER", "wait 1"};
    // Every field of the base data confirmed as it is, then saved.
    Lines changeBaseData = {"key W"};
    // The count has to match the fields of the screen: with 19 ENTERs after the W, the J is key 21
    // and comes after the last field. With another number of fields it would land somewhere else.
    for (int field = 1; field <= 19; ++field) changeBaseData.push_back("key ENTER");
    changeBaseData.insert(changeBaseData.end(), {"key J", "wait 3"});
    const Lines soapboxSave = {"key ENTER", "text abc", "key ESC", "key ENTER", "wait 1", "key ESC"};
    // Static, so it is filled on the first call only; the key lists above are built again on each
    // call but no longer used then.
    static const std::vector<ProgramCase> programs = {
        {"QUAMBEG", kLeave,
         Files({kFontSize, kFontChoice, "temp/Kleurnrp", kDataFolder, kWork, kWorkstation, kCategories, kFont,
                kLogo}) +
             std::vector<FileCase>{{kLog, results}, {kPrefixes, results}},
         Replaced({"temp/Dirfile.v08"}) +
             std::vector<FileCase>{// written in place (a numbered output file) on the way to log processing
                               {"temp/Strtverw.tmp", {"key DOWN", "key ENTER", "wait 1",
                                                      "key ENTER"}}}},
        {"QUAM", kLeave,
         Files({kFontSize, kFontChoice, kWork, "temp/Kleurnra", kDataFolder, kWorkstation, kLinks,
                "temp/QUA9tlx.ini"}),
         Replaced({"temp/QUA9tlx.ini", kFontSize})},
        {"QUAMSTRT", kLeave,
         Files({kFontSize, kFontChoice, "temp/Kleurnrn", kStation, kWork, kDataFolder, kManager}) +
             std::vector<FileCase>{{"Inifiles/Categqu.ini", pickers}, {"Inifiles/Regiolst.ini", pickers}},
         {}},
        {"QUAMWIJZ", kLeave,
         Files({kFontSize, kFontChoice, "temp/Kleurnrn", kStation, kWork, kDataFolder, kManager}),
         std::vector<FileCase>{{kWork, changeBaseData}, {"Dataquam/QUAM2601.INF", changeBaseData},
                               {kStation, changeBaseData}} +
             Replaced({"temp/basafdrk.prt"}, {"key A", "wait 1", "key ESC"})},
        {"Quaminpt", kLeave,
         Files({kFontSize, kFontChoice, "temp/Kleurnrc", "temp/Kleurnrz", kDataFolder, kWork, kPrefixList,
                kNames, kLog, "temp/Prefixrn.zmt", "temp/Multirnd.zmt", kWorkstation, kPrefixes,
                "Inifiles/Morsequa.ini", kCategories, "temp/listrec.tmp", kFont, kLogo}),
         Files({"temp/Inputdat.tmp", "Inifiles/Morsequa.ini"}) +
             Replaced({"temp/Prefixrn.zmt", "temp/Multirnd.zmt", "temp/listrec.tmp"}) +
             std::vector<FileCase>{{kLog},
                                   {std::string(kLog) + ".lck"},
                                   {"temp/Quaminpt.run"}}},
        {"Quamverw", browse,
         Files({kFontSize, kFontChoice, kDataFolder, "temp/Kleurnre", kWork, kNames, kLog, kPrefixes,
                kWorkstation, kCategories}),
         Replaced({"temp/Datsort1"}) + std::vector<FileCase>{{kLog}}},
        {"QUAMTCAB", cabrillo,
         Files({kFontSize, kFontChoice, "temp/Kleurnrh", kDataFolder, kWork, kSoapbox, "Inifiles/Categ.ini",
                "Inifiles/Afdeling.ini", kStation, kLinks, kNames, kLog, kCategories}),
         Files({"temp/Datcabrl.tmp"}) + Replaced({"QUAMCabr/PA9TST.cbr"})},
        {"QUAMADIF", adif,
         Files({kFontSize, kFontChoice, "temp/Kleurnrg", kDataFolder, kWork, kNames, kLog}),
         Files({"temp/Datcabrl.tmp"}) + Replaced({"temp/PA9TST.adf"})},
        {"QUAMTLOG", textLog,
         Files({kFontSize, kFontChoice, "temp/Kleurnri", kDataFolder, kWork, kManager, kNames, kSoapbox, kLog,
                kStation}),
         Files({"temp/QUAMlog.tmp"}) + Replaced({"temp/QUAMLOG.TXB"})},
        {"EXPTQUAM", {"key ENTER", "key ENTER", "wait 1", "key ENTER", "key ESC", "key ESC"},
         Files({kFontSize, kFontChoice, kDataFolder, "temp/Intern.int", "Inifiles/Drives.ini"}),
         Replaced({"driveE/QUAM2601.qlg"})},
        {"Quamsumm", kLeave,
         Files({kFontSize, kFontChoice, "temp/Kleurnrd", kDataFolder, kWork, kSoapboxState, kSoapbox}),
         Replaced({kSoapboxState, kSoapbox}, soapboxSave)},
        {"BONUSMRK", marks,
         Files({kFontSize, kFontChoice, "temp/Kleurnre", kDataFolder, kWork, kLog, kNames, kPrefixList}),
         Replaced({"temp/Muopslag.tmp", kLog}) + std::vector<FileCase>{{std::string(kLog) + ".lck"}}},
        {"DUPESCAN", removal,
         Files({kFontSize, kFontChoice, "temp/Kleurnre", kDataFolder, kWork, kLog}),
         Files({"Files/QUAM2601.QLG"}) + std::vector<FileCase>{{std::string(kLog) + ".lck"}}},
        {"INDEXEN", kLeave, Files({kFontSize, kFontChoice, "temp/Kleurinl", kPrefixes, "Inifiles/Index.ini"}),
         Replaced({"Inifiles/Index.ini"})},
        {"REGIOLST", kLeave, Files({kFontSize, kFontChoice, "temp/Kleurinq", "Inifiles/Regiolst.ini"}), {}},
        {"Quamupd1", kLeave, Files({kFontSize, kFontChoice, kDataFolder}), {}},
    };
    return programs;
}

// The caller owns the sandbox, and each run gets its own, so what one program leaves behind or a
// test plants cannot reach the next run.
std::unique_ptr<e2e::Sandbox> NewBox(const std::string& program) {
    auto box = std::make_unique<e2e::Sandbox>(
        std::initializer_list<std::string>{program, "Fonts", "Inifiles", "MPL", "Ormixlogo.png", "Ormixkl.png"});
    fixture::WriteContest(*box);
    box->Write(kFontSize, " 18 \r\n 120 \r\n-8 \r\n");
    box->Write(kWorkstation, "1\r\n");
    box->Write(kManager, "\"Contest manager\"\r\n\"log@example.org\"\r\n\"Straat 1\"\r\n\"1234 AB PLAATS\"\r\n");
    box->Write(kSoapboxState, " 1 \r\n 1 \r\n 1 \r\n 2 \r\nMooi\r\n\r\n");
    // EXPTQUAM's written file is looked for at driveE/QUAM2601.qlg: this line ties drive E to the
    // folder driveE, and the next one puts a file there so that the folder exists.
    box->Write("Inifiles/Drives.ini", "E=driveE\r\n");
    box->Write("driveE/.keep", "");
    box->Write("Updates/.keep", "");
    box->Write("temp/Intern.int", "Dataquam\\QUAM2601.QLG\r\nQUAMINPT\r\n");
    // Limited passes this same path in QUAM_MOUNTS; change both together.
    box->Write("../mounts", "");
    for (const char* other : {"QUAMBEG", "QUAM", "QUAMSTRT", "QUAMWIJZ", "Quaminpt", "Quamverw", "QUAMTCAB",
                              "QUAMADIF", "QUAMTLOG", "EXPTQUAM", "Quamsumm", "BONUSMRK", "DUPESCAN", "INDEXEN",
                              "REGIOLST", "Quamupd1"})
        if (other != program) fixture::StandIn(*box, other);
    return box;
}

// Takes the sandbox because the mounts file has a different path in each one. The result is the
// caller's own copy; the temporary-file test sets `held` on it.
e2e::RunOptions Limited(const e2e::Sandbox& box) {
    e2e::RunOptions o;
    // A hang runs into this; a sanitizer build on a busy machine needs a few seconds to start.
    o.timeoutSeconds = 15;
    o.env.push_back({"QUAM_MOUNTS", box.Path("../mounts")});
    return o;
}

// A new kind needs an entry here to be tested, and a case in both NameOf and Plant; without the
// latter Plant throws.
const std::vector<Kind>& AllKinds() {
    static const std::vector<Kind> kinds = {Kind::Pipe, Kind::Folder, Kind::EndlessDevice, Kind::EmptyDevice};
    return kinds;
}

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Pipe: return "a pipe";
        case Kind::Folder: return "a folder";
        case Kind::EndlessDevice: return "a device that never ends";
        case Kind::EmptyDevice: return "an empty device";
    }
    // Reached only by a value that has no case above.
    return "?";
}

// Throws when nothing could be planted, so a run never goes on with the file simply missing.
void Plant(const e2e::Sandbox& box, const std::string& rel, Kind kind) {
    // Has to come first: mkfifo, mkdir, mknod and symlink all fail on a name that exists.
    box.Remove(rel);
    const std::string path = box.Path(rel);
    // The file may be one the program would make itself, in a folder not there yet. Folders that
    // exist are no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Stays -1, and so counts as failed, unless one of the calls below returns 0.
    int made = -1;
    switch (kind) {
        case Kind::Pipe: made = ::mkfifo(path.c_str(), 0666); break;
        case Kind::Folder: made = ::mkdir(path.c_str(), 0777); break;
        case Kind::EndlessDevice:
        case Kind::EmptyDevice: {
            const bool endless = kind == Kind::EndlessDevice;
            // On Linux character device 1,5 is /dev/zero and 1,3 is /dev/null. Making a node takes
            // a privilege an ordinary user lacks, so the call often fails there.
            made = ::mknod(path.c_str(), S_IFCHR | 0666, endless ? makedev(1, 5) : makedev(1, 3));
            // A failed mknod leaves nothing behind, so the name is still free for the link.
            if (made != 0) made = ::symlink(endless ? "/dev/zero" : "/dev/null", path.c_str());
            break;
        }
    }
    if (made != 0) throw std::runtime_error("cannot plant " + std::string(NameOf(kind)) + " at " + rel);
}

// Each row ends in a newline, so a search in the result cannot match text that runs on from one
// row to the next.
std::string Screen(const e2e::Sandbox& box, const std::string& dump) {
    std::string out;
    for (const std::string& row : box.DumpRows(dump)) out += e2e::TrimRight(row) + "\n";
    return out;
}

}  // namespace hostile
