// Whole scripted runs of the Cabrillo program on the shared sample contest: the logs of both
// versions, what bad input leaves behind, the save dialog, the version switch, the checklist,
// the instructions and the error screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "contest_fixture.h"

namespace {

using Lines = std::vector<std::string>;
const std::string kLog = "QUAMCabr/PA9TST.cbr";
const std::string kOld = "an older log\r\n";

std::unique_ptr<e2e::Sandbox> NewBox() {
    auto box = std::make_unique<e2e::Sandbox>(
        std::initializer_list<std::string>{"QUAMTCAB", "Fonts", "Ormixlogo.png", "Ormixkl.png"});
    fixture::WriteContest(*box);
    return box;
}

using fixture::StandIn;

using fixture::operator+;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool HasLine(const std::string& log, const std::string& line) {
    for (const auto& l : e2e::SplitLines(log))
        if (l == line) return true;
    return false;
}

// A reader of the public Cabrillo 3.0 format, strict where the format is: known tags, category
// values from their lists, a whole-number score and QSO lines of eleven fields with a real
// date, an HHMM time and transmitter 0 or 1. Gives what it found, or the first fault.
struct Cabrillo3 {
    std::string fault;
    int qsos = 0;
    std::string score = {};
};

Cabrillo3 ReadCabrillo3(const std::string& text) {
    static const std::map<std::string, std::set<std::string>> kValues = {
        {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
        {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
        {"CATEGORY-BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432",
                           "902", "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G", "134G",
                           "241G", "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"}},
        {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
        {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
        {"CATEGORY-STATION", {"DISTRIBUTED", "FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED",
                              "ROVER-UNLIMITED", "EXPEDITION", "HQ", "SCHOOL", "EXPLORER"}},
        {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
        {"CATEGORY-OVERLAY", {"CLASSIC", "ROOKIE", "TB-WIRES", "YOUTH", "NOVICE-TECH", "OVER-50"}},
    };
    static const std::set<std::string> kFree = {
        "START-OF-LOG", "END-OF-LOG", "CALLSIGN", "CONTEST", "CATEGORY-TIME", "CERTIFICATE",
        "CLAIMED-SCORE", "CLUB", "CREATED-BY", "EMAIL", "GRID-LOCATOR", "LOCATION", "NAME", "ADDRESS",
        "ADDRESS-CITY", "ADDRESS-STATE-PROVINCE", "ADDRESS-POSTALCODE", "ADDRESS-COUNTRY", "OPERATORS",
        "OFFTIME", "SOAPBOX", "QSO", "X-QSO"};
    Cabrillo3 out;
    const Lines lines = e2e::SplitLines(text);
    size_t crlf = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++crlf;
    if (crlf != static_cast<size_t>(std::count(text.begin(), text.end(), '\n')))
        return {"lines do not end in CR LF"};
    if (lines.empty() || lines.front() != "START-OF-LOG: 3.0") return {"no START-OF-LOG: 3.0"};
    if (lines.back() != "END-OF-LOG:") return {"no END-OF-LOG: at the end"};
    for (const std::string& l : lines) {
        for (unsigned char c : l)
            if (c < 32 || c > 126) return {"not ASCII: " + l};
        const size_t colon = l.find(':');
        if (colon == std::string::npos) return {"no tag: " + l};
        const std::string tag = l.substr(0, colon);
        std::string value = l.size() > colon + 1 ? l.substr(colon + 1) : "";
        if (!value.empty() && value[0] != ' ') return {"no blank after the tag: " + l};
        std::istringstream words(value);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (auto it = kValues.find(tag); it != kValues.end()) {
            if (w.size() != 1 || !it->second.count(w[0])) return {"bad category value: " + l};
        } else if (!kFree.count(tag)) {
            return {"unknown tag: " + l};
        }
        if (tag == "CLAIMED-SCORE") {
            if (w.size() != 1 || w[0].find_first_not_of("0123456789") != std::string::npos)
                return {"score is no whole number: " + l};
            out.score = w[0];
        }
        if (tag != "QSO") continue;
        if (w.size() != 11) return {"QSO line without eleven fields: " + l};
        const std::string& f = w[0];
        const std::string& d = w[2];
        const std::string& t = w[3];
        const bool dateOk = d.size() == 10 && d[4] == '-' && d[7] == '-' &&
                            std::stoi(d.substr(5, 2)) >= 1 && std::stoi(d.substr(5, 2)) <= 12 &&
                            std::stoi(d.substr(8, 2)) >= 1 && std::stoi(d.substr(8, 2)) <= 31;
        if (f.find_first_not_of("0123456789") != std::string::npos ||
            !std::set<std::string>{"CW", "PH", "FM", "RY", "DG"}.count(w[1]) || !dateOk || t.size() != 4 ||
            std::stoi(t.substr(0, 2)) > 23 || std::stoi(t.substr(2)) > 59 || (w[10] != "0" && w[10] != "1"))
            return {"bad QSO line: " + l};
        ++out.qsos;
    }
    return out;
}

// Menu item 3, then time for the viewer's pause before the next key.
const Lines kWrite = {"key DOWN", "key DOWN", "key ENTER", "wait 3"};
// Menu item 5: the save dialog.
const Lines kSave = {"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key ENTER"};
const Lines kLeave = {"key ESC"};

std::string WrittenLog(e2e::Sandbox& box, const Lines& keys = kWrite + kLeave) {
    StandIn(box, "QUAMBEG");
    const auto r = box.Run("QUAMTCAB", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return box.Read(kLog);
}

}  // namespace

TEST(CabrilloRun, WritesVersion3AndHandsItToTheViewer) {
    auto box = NewBox();
    box->Write("temp/Cabversi", " 1 \r\n");
    const std::string log = WrittenLog(*box);
    EXPECT_EQ(e2e::SplitLines(log).size(), 32u);
    EXPECT_EQ(log.size(), 1359u);
    for (const char* line : {
             "CATEGORY-OPERATOR: MULTI-OP            ",
             "CLAIMED-SCORE: 21",
             "QSO:  7000 CW 2026-04-30 1342 PA9TST        599 ZH     ON4ZZZ        599 017    0",
             "QSO: 21000 PH 2026-04-30 1510 PA9TST        59  ZH     G4BBB         59  023    1",
             "QSO: 28000 PH 2026-05-01 0015 PA9TST        59  ZH     F5DDD         59  004    1",
         })
        EXPECT_TRUE(HasLine(log, line)) << line;
    // The QSOs of records 1, 2, 3, 5, 6, 7, 8, in time order.
    std::string calls;
    for (const auto& l : e2e::SplitLines(log))
        if (l.rfind("QSO: ", 0) == 0) calls += e2e::TrimRight(l.substr(55, 13)) + " ";
    EXPECT_EQ(calls, "DL1ABC PA3XYZ ON4ZZZ G4BBB PA2CCC F5DDD PA1EEE ");
    EXPECT_EQ(box->Record(), (Lines{"open-text " + kLog, "start QUAMBEG"}));
    EXPECT_FALSE(box->Exists("Dataquam/QUAM2601.SXT"));

    // What a reader of the format takes from it, and from the log of an empty QSO file.
    Cabrillo3 read = ReadCabrillo3(log);
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.qsos, 7);
    EXPECT_EQ(read.score, "21");
    auto empty = NewBox();
    empty->Write("temp/Cabversi", " 1 \r\n");
    empty->Write(fixture::kQsoFile, "");
    read = ReadCabrillo3(WrittenLog(*empty));
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.qsos, 0);
    EXPECT_EQ(read.score, "0");
}

TEST(CabrilloRun, WritesVersion2WithoutTheFlag) {
    auto box = NewBox();
    const std::string log = WrittenLog(*box);
    EXPECT_EQ(e2e::SplitLines(log).size(), 24u);
    EXPECT_EQ(log.size(), 1081u);
    EXPECT_TRUE(HasLine(log, "CATEGORY: MULTI-ONE ALL LOW MIXED "));
}

TEST(CabrilloRun, CategoriesAreFoundByTheirWholeCode) {
    auto record = [](const std::string& code, const std::string& text) {
        std::string r = code + std::string(66, ' ');
        return r.replace(2, text.size(), text).substr(0, 66);
    };
    auto table = [](const std::string& code, const std::string& op) {
        std::string r(200, ' ');
        return r.replace(0, code.size(), code).replace(2, op.size(), op);
    };
    for (int version : {0, 1}) {
        auto box = NewBox();
        box->Write("temp/Cabversi", version ? " 1 \r\n" : " 0 \r\n");
        box->Write("Inifiles/Werkfile.ini", "\"PA9TST\",\"ZH\",\"QUAM2601.QLG\",0,\"D\",\"01\",\"T\",\"300426\","
                                            "\"1200\",\"\",\"\"\r\n");
        box->Write("Inifiles/Categ.ini", record("D1", "SINGLE-OP ALL HIGH") + record("D ", "SINGLE-OP ALL LOW"));
        box->Write("Inifiles/Cabrill3.ini", table("D1", "CHECKLOG") + table("D ", "SINGLE-OP"));
        const std::string log = WrittenLog(*box);
        if (version)
            EXPECT_TRUE(HasLine(log, "CATEGORY-OPERATOR: SINGLE-OP           "));
        else
            EXPECT_TRUE(HasLine(log, "CATEGORY: SINGLE-OP ALL LOW" + std::string(47, ' ')));
    }

    // Codes that neither list holds: 64 blanks behind the tag, and behind the section code.
    auto none = NewBox();
    none->Write("Inifiles/Werkfile.ini", "\"PA9TST\",\"ZH\",\"QUAM2601.QLG\",0,\"Z\",\"99\",\"T\",\"300426\","
                                         "\"1200\",\"\",\"\"\r\n");
    const std::string log = WrittenLog(*none);
    EXPECT_TRUE(HasLine(log, "CATEGORY: " + std::string(64, ' ')));
    EXPECT_TRUE(HasLine(log, "CLUB: 99 " + std::string(64, ' ')));
}

TEST(CabrilloRun, LogsOfEmptyAndDamagedInput) {
    // The header of the sample contest with a score of 0 and no QSO line.
    auto emptyBox = NewBox();
    emptyBox->Write(kLog, kOld);
    emptyBox->Write(fixture::kQsoFile, "");
    const std::string empty = WrittenLog(*emptyBox);
    EXPECT_TRUE(HasLine(empty, "CLAIMED-SCORE: 0"));
    EXPECT_EQ(e2e::SplitLines(empty).back(), "END-OF-LOG:");
    EXPECT_FALSE(Contains(empty, "QSO: "));

    // No QSO file: the same log, and reading creates none.
    auto missing = NewBox();
    missing->Remove(fixture::kQsoFile);
    EXPECT_EQ(WrittenLog(*missing), empty);
    EXPECT_FALSE(missing->Exists(fixture::kQsoFile));

    // A record of zero bytes and a 40-byte tail give the same log.
    auto tail = NewBox();
    tail->Write(fixture::kQsoFile, std::string(41, '\0') + std::string(40, 'x'));
    EXPECT_EQ(WrittenLog(*tail), empty);

    // Without the multiplier list the start-up shows its screen, then counts all the same.
    auto noList = NewBox();
    noList->Remove("MPL/Muinfo.ZMT");
    // (The screen comes again at the fresh start after writing.)
    const std::string withScreen =
        WrittenLog(*noList, Lines{"dump list", "key ENTER"} + kWrite + Lines{"key ENTER"} + kLeave);
    EXPECT_TRUE(Contains(noList->DumpRow("list", 1), "MULTI - PREF lijst niet aanwezig."));
    auto plain = NewBox();
    EXPECT_EQ(withScreen, WrittenLog(*plain));
}

TEST(CabrilloRun, RefusalsLeaveTheOldLog) {
    struct Case {
        const char* what;
        std::function<void(e2e::Sandbox&)> setup;
        const char* message;
    };
    const Case cases[] = {
        {"no category table",
         [](e2e::Sandbox& b) {
             b.Write("temp/Cabversi", " 1 \r\n");
             b.Remove("Inifiles/Cabrill3.ini");
         },
         "Geen Cabrillo3 file gevonden"},
        {"no record of the category",
         [](e2e::Sandbox& b) {
             b.Write("temp/Cabversi", " 1 \r\n");
             b.Write("Inifiles/Werkfile.ini", "\"PA9TST\",\"ZH\",\"QUAM2601.QLG\",0,\"e\",\"01\",\"T\",\"300426\","
                                              "\"1200\",\"\",\"\"\r\n");
         },
         "Geen Cabrillo3 file gevonden"},
        {"no real contest date",
         [](e2e::Sandbox& b) {
             b.Write("Inifiles/Werkfile.ini", "\"PA9TST\",\"ZH\",\"QUAM2601.QLG\",0,\"E\",\"01\",\"T\",\"310426\","
                                              "\"1200\",\"\",\"\"\r\n");
         },
         "Contestdatum ongeldig in basisgegevens"},
    };
    for (const Case& c : cases) {
        for (bool old : {true, false}) {
            auto box = NewBox();
            c.setup(*box);
            if (old) box->Write(kLog, kOld);
            StandIn(*box, "QUAMBEG");
            const auto r = box->Run("QUAMTCAB", Lines{"key DOWN", "key DOWN", "key ENTER", "dump refused",
                                                     "key ENTER", "dump menu"} + kLeave);
            EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
            EXPECT_TRUE(Contains(box->DumpRow("refused", 25), c.message)) << c.what;
            EXPECT_TRUE(Contains(box->DumpRow("menu", 14), "Log in Cabrillo")) << c.what;
            EXPECT_EQ(box->Exists(kLog), old) << c.what;
            if (old) {
                EXPECT_EQ(box->Read(kLog), kOld) << c.what;
            }
            EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"}) << c.what;
        }
    }
}

TEST(CabrilloRun, SaveDialogRefusesBadNamesAndAsksBeforeReplacing) {
    auto box = NewBox();
    StandIn(*box, "QUAMBEG");
    box->Write("Files/OUD.cbr", kOld);
    const Lines keys = kSave + Lines{
        "key HOME", "key F6", "key ENTER",           // an empty name: refused, editing goes on
        "text o..", "key ENTER", "key BKSP", "key BKSP",  // so is one holding ".."
        "key :", "text u", "key *", "text d",        // ":" and "*" are not taken
        "wait 0.3", "dump typed", "key ENTER",       // OUD exists
        "wait 0.3", "dump question", "key ESC",      // not replaced: the dialog again
        "wait 0.3", "dump again", "key ESC",         // ESC in the name field: back to the menu
        "wait 0.3", "dump menu"} + kSave + Lines{
        "key HOME", "key F6", "text oud", "key ENTER", "key o", "wait 0.3", "dump saved", "wait 4"} + kLeave;
    const auto r = box->Run("QUAMTCAB", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("typed", 15, 43, 3), "OUD");
    EXPECT_TRUE(Contains(box->DumpRow("question", 25), "Files\\OUD . Kies andere naam"));
    EXPECT_EQ(box->DumpCells("again", 15, 43, 8), "PA9TST··");
    EXPECT_TRUE(Contains(box->DumpRow("menu", 12), "Info verzenden"));
    EXPECT_TRUE(Contains(box->DumpRow("saved", 15), "Naam is OUD.CBR"));
    EXPECT_EQ(e2e::SplitLines(box->Read("Files/OUD.cbr")).size(), 24u);
    EXPECT_FALSE(box->Exists("Files/.cbr"));
    EXPECT_FALSE(box->Exists("Files/O...cbr"));
    EXPECT_FALSE(box->Exists(kLog));
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});

    // The proposed name is the call's, cut to 8 characters; an unused name is written at once.
    auto fresh = NewBox();
    StandIn(*fresh, "QUAMBEG");
    EXPECT_EQ(fresh->Run("QUAMTCAB", kSave + Lines{"key ENTER", "wait 4"} + kLeave).status, 0);
    EXPECT_EQ(fresh->Read("Files/PA9TST.cbr").size(), 1081u);

    // ESC at the question, then in the name field: the existing file stays as it was.
    auto kept = NewBox();
    StandIn(*kept, "QUAMBEG");
    kept->Write("Files/PA9TST.cbr", kOld);
    EXPECT_EQ(kept->Run("QUAMTCAB", kSave + Lines{"key ENTER", "wait 0.3", "key ESC", "wait 0.3", "key ESC"} +
                                        kLeave).status, 0);
    EXPECT_EQ(kept->Read("Files/PA9TST.cbr"), kOld);
    EXPECT_EQ(kept->Record(), Lines{"start QUAMBEG"});
}

// "Gegevens opgeslagen" closes by itself after 3 s. The key the user pressed to close it may
// arrive just after, when the menu is back with "Info verzenden via e-mail" under the bar: it
// starts nothing. Nor does a double click on the message, where that item lies behind it, or
// just after it went. A key or a double click once the menu has been back a moment acts.
TEST(CabrilloRun, AKeyJustAfterTheSavedMessageClosedStartsNothing) {
    struct Case {
        const char* after;  // seconds from the message to the key or click
        const char* input;
        bool acts;
    } cases[] = {{"3.05", "key ENTER", false}, {"3.3", "key ENTER", false}, {"4", "key ENTER", true},
                 {"1", "dclick 12 30", false}, {"3.05", "dclick 12 30", false}, {"4", "dclick 12 30", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " after " + c.after);
        auto box = NewBox();
        StandIn(*box, "QUAMBEG");
        const auto r = box->Run("QUAMTCAB", kSave + Lines{"key ENTER", std::string("wait ") + c.after, c.input,
                                                          "wait 3", "dump after"} + kLeave + kLeave);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(Contains(box->DumpRow("after", 11), "Aan      :"), c.acts);
        EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
    }
}

// A name beginning with "." would be a hidden file the folder listing never shows: refused like
// the other signs. A name with letters beyond ASCII is written in UTF-8 and shown as typed.
TEST(CabrilloRun, SaveDialogRefusesADotFirstAndWritesNamesInUtf8) {
    auto box = NewBox();
    StandIn(*box, "QUAMBEG");
    const Lines keys = kSave + Lines{"key HOME", "key F6", "text .", "key ENTER",  // refused
                                     "text x", "key ENTER",                         // ".X" too
                                     "key HOME", "key F6", "text ÄÖÜé", "key ENTER", "wait 0.3",
                                     "dump saved", "wait 4"} + kLeave;
    const auto r = box->Run("QUAMTCAB", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(e2e::SplitLines(box->Read("Files/ÄÖÜé.cbr")).size(), 24u);
    EXPECT_TRUE(Contains(box->DumpRow("saved", 15), "Naam is ÄÖÜé.CBR"));
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(box->Path("Files"))) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (Lines{".keep", "ÄÖÜé.cbr"}));
}

TEST(CabrilloRun, ACountOfTheSoapboxBeyondEveryIntegerTakesTheLinesThere) {
    auto box = NewBox();
    box->Write("Dataquam/QUAM2601.ZSB", "1e10\r\nMooie contest\r\n73\r\n");
    const std::string log = WrittenLog(*box);
    EXPECT_TRUE(HasLine(log, "SOAPBOX: Mooie contest"));
    EXPECT_TRUE(HasLine(log, "SOAPBOX: 73"));
    EXPECT_EQ(e2e::SplitLines(log).back(), "END-OF-LOG:");
}

TEST(CabrilloRun, VersionSwitchChecklistAndFolder) {
    auto box = NewBox();
    StandIn(*box, "QUAMWIJZ");
    box->Write("temp/Cabversi", "");  // an unreadable flag selects 2.0
    // The close button does nothing; "v", a double click on "[V]", F1; item 2 twice: Enter leaves
    // it, "b" starts the base-data program.
    const auto r = box->Run("QUAMTCAB", {"close", "key v", "dump v3", "dclick 19 24", "wait 0.5", "dump v2",
                                         "key F1", "wait 3", "key DOWN", "key ENTER", "dump check", "key ENTER",
                                         "dclick 13 30", "key b"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("v3", 14), "Log in Cabrillo 3.0 verzenden"));
    EXPECT_TRUE(Contains(box->DumpRow("v2", 14), "Log in Cabrillo 2.0 verzenden"));
    EXPECT_EQ(box->DumpCells("v2", 24, 30, 21), "·--· ·- ----· - ··· -");  // PA9TST in Morse, centred
    EXPECT_EQ(box->Read("temp/Cabversi"), " 0 \r\n");
    EXPECT_TRUE(Contains(box->DumpRow("check", 11), "Call: PA9TST Categ.: E Contestdatum: 300426"));
    EXPECT_TRUE(Contains(box->DumpRow("check", 16), "1234 AB TESTDORP"));
    EXPECT_EQ(box->Record(), (Lines{"open-folder Files", "start QUAMWIJZ TCAB"}));

    // A double click on "[B]" does the same.
    auto click = NewBox();
    StandIn(*click, "QUAMWIJZ");
    EXPECT_EQ(click->Run("QUAMTCAB", {"key DOWN", "key ENTER", "wait 0.5", "dclick 20 25"}).status, 0);
    EXPECT_EQ(click->Record(), Lines{"start QUAMWIJZ TCAB"});
}

TEST(CabrilloRun, SendingInstructionsNameTheFileWWrites) {
    auto box = NewBox();
    StandIn(*box, "QUAMBEG");
    box->Write("Inifiles/Werkfile.ini", "\"XX9ABC/MM\",\"ZH\",\"QUAM2601.QLG\",0,\"A\",\"01\",\"T\",\"300426\","
                                        "\"1200\",\"\",\"\"\r\n");
    const auto r = box->Run("QUAMTCAB", Lines{"key ENTER", "dump mail", "key SPACE", "dump upload", "key ESC",
                                         "dump menu", "key ENTER", "key a", "wait 3"} + kLeave);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("mail", 11), "Aan      : log@quam.example"));
    EXPECT_TRUE(Contains(box->DumpRow("mail", 13), "Onderwerp: XX9ABC_MM A"));
    EXPECT_TRUE(Contains(box->DumpRow("mail", 14), "Bijlage  : XX9ABC_M.cbr"));
    EXPECT_TRUE(Contains(box->DumpRow("upload", 12), "Naam file: XX9ABC_M.cbr"));
    EXPECT_TRUE(Contains(box->DumpRow("menu", 12), "Info verzenden"));
    const Lines info = e2e::SplitLines(box->Read("temp/InfoQSL.txt"));
    ASSERT_EQ(info.size(), 53u);
    EXPECT_EQ(info[21], "     Onderwerp: XX9ABC_MM A");
    EXPECT_EQ(info[23], "     Bijlage  : XX9ABC_M.cbr    (Behoort al aanwezig te zijn)");
    EXPECT_EQ(info[29], "                   Cabrillofile van XX9ABC_MM");
    EXPECT_TRUE(info[44].ends_with("/QUAMCabr/XX9ABC_M.cbr"));
    EXPECT_EQ(box->Record(), (Lines{"open-text temp/InfoQSL.txt", "start QUAMBEG"}));
}

TEST(CabrilloRun, ErrorScreens) {
    // Without temp the start-up cannot make its index: the screen about the base data.
    auto noTemp = NewBox();
    std::filesystem::remove_all(noTemp->Path("temp"));
    auto r = noTemp->Run("QUAMTCAB", {"dump screen", "key ENTER", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(noTemp->DumpRow("screen", 1), "QUAM Verwerk. Foutmelding"));
    EXPECT_TRUE(Contains(noTemp->DumpRow("screen", 25), "Werkfile.ini"));

    // Without QUAMCabr the log cannot be written: the general screen, nothing left behind.
    auto noFolder = NewBox();
    std::filesystem::remove_all(noFolder->Path("QUAMCabr"));
    r = noFolder->Run("QUAMTCAB", Lines{"key DOWN", "key DOWN", "key ENTER", "dump screen", "key ENTER",
                                        "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(noFolder->DumpRow("screen", 13), "Er is wat mis gegaan."));
    EXPECT_FALSE(noFolder->Exists("QUAMCabr"));
    EXPECT_EQ(noFolder->Record(), Lines{});
}

// A log that cannot be written leaves the older one as it was, and no temporary file.
TEST(CabrilloRun, AWriteThatFailsLeavesTheOldLog) {
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    auto box = NewBox();
    box->Write(kLog, kOld);
    std::filesystem::permissions(box->Path("QUAMCabr"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    e2e::RunOptions unprivileged;
    unprivileged.unprivileged = true;
    const auto r = box->Run("QUAMTCAB", Lines{"key DOWN", "key DOWN", "key ENTER", "dump screen", "key ENTER",
                                              "key ENTER"}, unprivileged);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("screen", 13), "Er is wat mis gegaan."));
    EXPECT_EQ(box->Read(kLog), kOld);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(box->Path("QUAMCabr"))) entries += e.exists();
    EXPECT_EQ(entries, 2);  // the old log and the fixture's .keep
}
