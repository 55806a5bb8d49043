// Whole scripted runs of the ADIF program on the shared sample contest: the file for the text
// viewer, the Files folder and the export program, what bad input leaves behind, the name
// dialog and the error screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "contest_fixture.h"

namespace {

using Lines = std::vector<std::string>;
const std::string kTempFile = "temp/PA9TST.adf";
const std::string kOld = "an older file\r\n";

std::unique_ptr<e2e::Sandbox> NewBox() {
    auto box = std::make_unique<e2e::Sandbox>(
        std::initializer_list<std::string>{"QUAMADIF", "Fonts", "Ormixlogo.png", "Ormixkl.png"});
    fixture::WriteContest(*box);
    return box;
}

using fixture::StandIn;

using fixture::operator+;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A reader of the public ADIF 3 format, strict where the format is: a header that does not
// begin with "<" and ends in <eoh>; fields <name:length> whose values are that many ASCII
// characters 32-126; enumerated bands and modes, real dates and HHMM times; records ended by
// <eor>; text between records only without "<". Gives the records (field name -> value), or
// the first fault.
struct Adif {
    std::string fault;
    std::vector<std::map<std::string, std::string>> records;
};

Adif Fault(std::string why) {
    Adif a;
    a.fault = std::move(why);
    return a;
}

Adif ReadAdif(const std::string& text) {
    Adif out;
    if (text.empty()) return out;
    if (text[0] == '<') return Fault("no header");
    size_t at = Lower(text).find("<eoh>");
    if (at == std::string::npos) return Fault("no <eoh>");
    at += 5;
    std::map<std::string, std::string> record;
    for (;;) {
        const size_t open = text.find('<', at);
        if (open == std::string::npos) break;
        const size_t close = text.find('>', open);
        if (close == std::string::npos) return Fault("an open tag");
        const std::string tag = Lower(text.substr(open + 1, close - open - 1));
        at = close + 1;
        if (tag == "eor") {
            if (record.empty()) return Fault("an empty record");
            out.records.push_back(record);
            record.clear();
            continue;
        }
        const size_t colon = tag.find(':');
        if (colon == std::string::npos || colon == 0) return Fault("a tag without a length: " + tag);
        const std::string name = tag.substr(0, colon);
        std::string length = tag.substr(colon + 1);
        if (length.find(':') != std::string::npos) length = length.substr(0, length.find(':'));
        if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
            return Fault("a bad length: " + tag);
        const size_t n = std::stoul(length);
        if (at + n > text.size()) return Fault("a value past the end: " + tag);
        const std::string value = text.substr(at, n);
        at += n;
        for (unsigned char c : value)
            if (c < 32 || c > 126) return Fault("not an ASCII string: " + name);
        if (record.count(name)) return Fault("a field twice: " + name);
        if (name == "band" && !std::set<std::string>{"160m", "80m", "40m", "20m", "15m", "10m"}.count(Lower(value)))
            return Fault("no band: " + value);
        if (name == "mode" && !std::set<std::string>{"CW", "SSB"}.count(value)) return Fault("no mode: " + value);
        if (name == "qso_date") {
            if (value.size() != 8 || value.find_first_not_of("0123456789") != std::string::npos)
                return Fault("no date: " + value);
            const int y = std::stoi(value.substr(0, 4)), m = std::stoi(value.substr(4, 2)),
                      d = std::stoi(value.substr(6, 2));
            const int days[] = {31, (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28, 31, 30, 31, 30,
                                31, 31, 30, 31, 30, 31};
            if (y < 1930 || m < 1 || m > 12 || d < 1 || d > days[m - 1]) return Fault("no date: " + value);
        }
        if (name == "time_on" && (value.size() != 4 || value.find_first_not_of("0123456789") != std::string::npos ||
                                  std::stoi(value.substr(0, 2)) > 23 || std::stoi(value.substr(2)) > 59))
            return Fault("no time: " + value);
        record[name] = value;
    }
    if (!record.empty()) return Fault("a record without <eor>");
    return out;
}

const Lines kWrite = {"key ENTER", "wait 2"};                         // "W", past the viewer's pause
const Lines kSave = {"key DOWN", "key ENTER"};                        // "O": the name dialog
const Lines kExport = {"key DOWN", "key DOWN", "key ENTER"};          // "F"
const Lines kLeave = {"key ESC"};

std::string Written(e2e::Sandbox& box, const Lines& keys = kWrite + kLeave) {
    StandIn(box, "Quamverw");
    const auto r = box.Run("QUAMADIF", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return box.Read(kTempFile);
}

}  // namespace

TEST(AdifRun, WritesTheFileForTheViewerAndGoesBack) {
    auto box = NewBox();
    const std::string file = Written(*box);
    EXPECT_EQ(file.size(), 1052u);
    const Lines lines = e2e::SplitLines(file);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), std::count(file.begin(), file.end(), '\r'));
    EXPECT_EQ(lines[0], "This data was created by QUAM Program Q3TRLX conforming ADIF standard specifications.<eoh>");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[4], "<band:3>40m<mode:2>CW<qso_date:8>20260430<time_on:4>1342<owner_callsign:6>PA9TST"
                        "<rst_sent:5>599ZH<call:6>ON4ZZZ<rst_rcvd:6>599017<eor>");
    EXPECT_EQ(lines[5], "<band:3>15m<mode:3>SSB<qso_date:8>20260430<time_on:4>1510<owner_callsign:6>PA9TST"
                        "<rst_sent:4>59ZH<call:5>G4BBB<rst_rcvd:5>59023<eor>");
    EXPECT_EQ(lines[7], "<band:3>10m<mode:3>SSB<qso_date:8>20260501<time_on:4>0015<owner_callsign:6>PA9TST"
                        "<rst_sent:4>59ZH<call:5>F5DDD<rst_rcvd:5>59004<eor>");
    EXPECT_EQ(lines[9], "END-OF-LOG:");
    EXPECT_EQ(box->Record(), (Lines{"open-text " + kTempFile, "start Quamverw"}));

    // What an independent reader takes from it: seven records of the eight fields.
    const Adif read = ReadAdif(file);
    EXPECT_EQ(read.fault, "");
    ASSERT_EQ(read.records.size(), 7u);
    for (const auto& r : read.records) {
        EXPECT_EQ(r.size(), 8u);
        EXPECT_EQ(r.at("owner_callsign"), "PA9TST");
    }
    EXPECT_EQ(read.records[6].at("call"), "PA1EEE");
    EXPECT_EQ(read.records[6].at("qso_date"), "20260501");
}

TEST(AdifRun, SavesInFilesAndHandsToTheExportProgram) {
    auto plain = NewBox();
    const std::string expected = Written(*plain);

    // "O" with the proposed name, then the restart shows the menu again.
    auto box = NewBox();
    StandIn(*box, "Quamverw");
    auto r = box->Run("QUAMADIF", kSave + Lines{"key ENTER", "wait 0.5", "dump saved", "key x", "wait 1",
                                                "dump menu"} + kLeave);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Files/PA9TST.adf"), expected);
    EXPECT_TRUE(Contains(box->DumpRow("saved", 15), "Naam is PA9TST.ADF"));
    EXPECT_TRUE(Contains(box->DumpRow("menu", 13), "Via Wordpad bestand opslaan"));
    EXPECT_FALSE(box->Exists(kTempFile));
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});

    // "F": the temp file and the hand-off that brings the export program back to this one.
    auto handOff = NewBox();
    StandIn(*handOff, "EXPTQUAM");
    r = handOff->Run("QUAMADIF", kExport);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(handOff->Read(kTempFile), expected);
    EXPECT_EQ(handOff->Read("temp/Intern.int"), "temp\\PA9TST.adf\r\nQUAMADIF\r\n");
    EXPECT_EQ(handOff->Record(), Lines{"start EXPTQUAM"});
}

// "Gegevens opgeslagen" closes by itself after 5 s and stays while the mouse settles (0.75 s).
// A key typed meanwhile, or arriving just after, when the menu is back with the viewer's item
// under the bar, starts nothing; a key once the menu has been back a moment acts.
TEST(AdifRun, AKeyJustAfterTheSavedMessageClosedStartsNothing) {
    struct Case {
        const char* after;  // seconds from the message to Enter
        bool acts;
    } cases[] = {{"5.3", false}, {"5.9", false}, {"7", true}};
    for (const Case& c : cases) {
        auto box = NewBox();
        StandIn(*box, "Quamverw");
        const auto r = box->Run("QUAMADIF", kSave + Lines{"key ENTER", std::string("wait ") + c.after, "key ENTER",
                                                          "wait 2"} + kLeave);
        EXPECT_EQ(r.status, 0) << c.after << r.stderrText;
        EXPECT_EQ(box->Record(), (c.acts ? Lines{"open-text " + kTempFile, "start Quamverw"} : Lines{"start Quamverw"}))
            << c.after;
    }
}

TEST(AdifRun, BadInputLosesNothing) {
    // An empty QSO file, and one of an all-zero record and a 40-byte tail: a file of 0 bytes.
    for (const std::string& log : {std::string(), std::string(41, '\0') + std::string(40, 'x')}) {
        auto box = NewBox();
        box->Write(kTempFile, kOld);
        box->Write(fixture::kQsoFile, log);
        EXPECT_TRUE(box->Exists(kTempFile));
        EXPECT_EQ(Written(*box), "");
        EXPECT_TRUE(box->Exists(kTempFile));
    }
    // No QSO file: read as empty, never created.
    auto missing = NewBox();
    missing->Remove(fixture::kQsoFile);
    EXPECT_EQ(Written(*missing, Lines{"wait 0.5", "dump menu"} + kWrite + kLeave), "");
    EXPECT_TRUE(missing->Exists(kTempFile));
    EXPECT_FALSE(missing->Exists(fixture::kQsoFile));
    EXPECT_TRUE(Contains(missing->DumpRow("menu", 20), " Aanwezig 0 QSO's "));

    // Without the multiplier list: its screen, then the menu, and the same file.
    auto noList = NewBox();
    noList->Remove("MPL/Muinfo.ZMT");
    const std::string file = Written(*noList, Lines{"dump list", "key ENTER"} + kWrite + kLeave);
    EXPECT_TRUE(Contains(noList->DumpRow("list", 1), "MULTI - PREF lijst niet aanwezig."));
    EXPECT_EQ(file.size(), 1052u);

    // A contest date that names no day: nothing written, replaced or handed on.
    auto badDate = NewBox();
    badDate->Write("Inifiles/Werkfile.ini", "\"PA9TST\",\"ZH\",\"QUAM2601.QLG\",0,\"E\",\"01\",\"T\",\"310426\","
                                            "\"1200\",\"\",\"\"\r\n");
    badDate->Write(kTempFile, kOld);
    StandIn(*badDate, "EXPTQUAM");
    Written(*badDate, Lines{"key ENTER", "dump refused", "key ENTER"} + kExport +
                          Lines{"key ENTER"} + kSave + Lines{"wait 0.3", "dump again", "key ENTER"} + kLeave);
    EXPECT_TRUE(Contains(badDate->DumpRow("refused", 25), "Contestdatum ongeldig in basisgegevens"));
    EXPECT_TRUE(Contains(badDate->DumpRow("again", 25), "Contestdatum ongeldig in basisgegevens"));
    EXPECT_EQ(badDate->Read(kTempFile), kOld);
    EXPECT_FALSE(badDate->Exists("temp/Intern.int"));
    EXPECT_EQ(badDate->Record(), Lines{"start Quamverw"});
}

TEST(AdifRun, NameDialogRefusesBadNamesAndAsksBeforeReplacing) {
    auto box = NewBox();
    box->Write("Files/PA9TST.adf", kOld);
    const Lines clear(6, "key BKSP");
    const Lines keys = kSave + Lines{
        "key ENTER", "wait 0.3", "dump question", "key ESC",  // the proposed name exists: not replaced
        "wait 0.3", "dump again", "key ESC",                  // ESC in the field: nothing written
        "wait 0.3", "dump menu"} + kSave + clear + Lines{
        "key ENTER",                                          // an empty name is refused
        "text a?b|c", "wait 0.3", "dump typed", "key ENTER", "key x"} + kSave + Lines{
        "key ENTER", "text o", "key x"} + kLeave;
    Written(*box, keys);
    EXPECT_TRUE(Contains(box->DumpRow("question", 17), "Naam is aanw"));  // small pixel text
    EXPECT_EQ(box->DumpCells("question", 17, 44, 16), " [O]verschrijven");
    EXPECT_TRUE(Contains(box->DumpRow("question", 25), "files\\PA9TST Kies andere naam. Overschrijven"));
    EXPECT_EQ(box->DumpCells("again", 15, 42, 8), "PA9TST··");
    EXPECT_TRUE(Contains(box->DumpRow("menu", 13), "Via Wordpad bestand opslaan"));
    EXPECT_EQ(box->DumpCells("typed", 15, 42, 3), "ABC");
    EXPECT_EQ(box->Read("Files/ABC.adf").size(), 1052u);
    EXPECT_EQ(box->Read("Files/PA9TST.adf").size(), 1052u);  // "o" replaced it
    EXPECT_FALSE(box->Exists("Files/.adf"));
    EXPECT_FALSE(box->Exists(kTempFile));
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});

    // ESC at the question, then in the field: the existing file stays as it was.
    auto kept = NewBox();
    kept->Write("Files/PA9TST.adf", kOld);
    Written(*kept, kSave + Lines{"key ENTER", "wait 0.3", "key ESC", "wait 0.3", "key ESC", "wait 0.3"} + kLeave);
    EXPECT_EQ(kept->Read("Files/PA9TST.adf"), kOld);
}

// A file that cannot be written leaves the older one as it was, and no temporary file.
// Letters beyond ASCII in the typed name reach the disk in UTF-8; the screen shows them as typed.
TEST(AdifRun, ATypedNameIsWrittenInUtf8) {
    auto box = NewBox();
    StandIn(*box, "Quamverw");
    const auto r = box->Run("QUAMADIF", kSave + Lines{"key HOME", "key F6", "text ÄÖÜé", "key ENTER", "wait 0.5",
                                                      "dump saved", "key x", "wait 1"} + kLeave);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Files/ÄÖÜé.adf").size(), 1052u);
    EXPECT_TRUE(Contains(box->DumpRow("saved", 15), "Naam is ÄÖÜé.ADF"));
    Lines files;
    for (const auto& e : std::filesystem::directory_iterator(box->Path("Files"))) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (Lines{".keep", "ÄÖÜé.adf"}));
}

TEST(AdifRun, AWriteThatFailsLeavesTheOldFile) {
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    auto box = NewBox();
    box->Write("Files/PA9TST.adf", kOld);
    std::filesystem::permissions(box->Path("Files"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    e2e::RunOptions unprivileged;
    unprivileged.unprivileged = true;
    const auto r = box->Run("QUAMADIF", kSave + Lines{"key ENTER", "wait 0.3", "text o", "wait 0.3", "dump screen",
                                                      "key ENTER", "key ENTER"}, unprivileged);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("screen", 12), "Er is wat mis gegaan. Printer?"));
    EXPECT_EQ(box->Read("Files/PA9TST.adf"), kOld);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(box->Path("Files"))) entries += e.exists();
    EXPECT_EQ(entries, 2);  // the old file and the fixture's .keep
}

TEST(AdifRun, FolderEndAndErrorScreens) {
    // "CAT" opens the folder and starts afresh; the close button does nothing; "@" ends.
    auto box = NewBox();
    auto r = box->Run("QUAMADIF", {"close", "key DOWN", "key DOWN", "key DOWN", "key ENTER", "wait 0.5",
                                   "dump menu", "text @", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("menu", 13), "Via Wordpad bestand opslaan"));
    EXPECT_TRUE(Contains(box->DumpRow("menu", 1), "ADIF logfile maken"));
    EXPECT_EQ(box->Record(), Lines{"open-folder Files"});

    // No log processing program: the general screen, the end after a key.
    auto noProgram = NewBox();
    r = noProgram->Run("QUAMADIF", {"key ESC", "dump screen", "key ENTER", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(noProgram->DumpRow("screen", 12), "Er is wat mis gegaan. Printer?"));
    EXPECT_EQ(noProgram->Record(), Lines{});

    // No contest in work, or no temp for the index: the screen about Werkfile.ini, then the end.
    for (const char* gone : {"Inifiles/Werkfile.ini", "temp"}) {
        auto noBase = NewBox();
        std::filesystem::remove_all(noBase->Path(gone));
        r = noBase->Run("QUAMADIF", {"dump screen", "key ENTER", "key ENTER"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_TRUE(Contains(noBase->DumpRow("screen", 1), "QUAM Verwerk. Foutmelding")) << gone;
        EXPECT_TRUE(Contains(noBase->DumpRow("screen", 25), "Werkfile.ini")) << gone;
    }

    // No Files folder for "O": the general screen, nothing left behind.
    auto noFiles = NewBox();
    std::filesystem::remove_all(noFiles->Path("Files"));
    r = noFiles->Run("QUAMADIF", kSave + Lines{"key ENTER", "wait 0.3", "dump screen", "key ENTER", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(noFiles->DumpRow("screen", 12), "Er is wat mis gegaan. Printer?"));
    EXPECT_FALSE(noFiles->Exists("Files"));
}
