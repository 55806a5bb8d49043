// Whole scripted runs of the text log program on the shared sample contest: the log for the
// text viewer and the Files folder, what bad input leaves behind, the name box and the error
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "contest_fixture.h"

namespace {

using Lines = std::vector<std::string>;
const std::string kViewerFile = "temp/QUAMLOG.TXB";
const std::string kOld = "an older log\r\n";

std::unique_ptr<e2e::Sandbox> NewBox() {
    auto box = std::make_unique<e2e::Sandbox>(
        std::initializer_list<std::string>{"QUAMTLOG", "Fonts", "Ormixlogo.png", "Ormixkl.png"});
    fixture::WriteContest(*box);
    box->Write("Inifiles/cmadres.ini",
               "\"Contest Manager\"\r\n\"cm@example.org\"\r\n\"Postbus 1\"\r\n\"9999 ZZ ERGENS\"\r\n");
    fixture::StandIn(*box, "Quamverw");
    return box;
}

using fixture::operator+;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t Count(const Lines& lines, const std::string& line) { return static_cast<size_t>(std::count(lines.begin(), lines.end(), line)); }

// The folder's entries (names only), without the fixture's ".keep".
std::vector<std::string> Entries(e2e::Sandbox& box, const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(box.Path(folder)))
        if (e.path().filename() != ".keep") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const Lines kWrite = {"key ENTER", "wait 2.5"};   // "W", past the viewer's pause
const Lines kSave = {"key DOWN", "key ENTER"};    // "O": the name box
const Lines kLeave = {"key ESC"};

// "W" and back: the viewer's file.
std::string Written(e2e::Sandbox& box, const Lines& keys = kWrite + kLeave) {
    const auto r = box.Run("QUAMTLOG", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return box.Read(kViewerFile);
}

}  // namespace

TEST(TextLogRun, WritesTheCompleteLogForTheViewer) {
    auto box = NewBox();
    const std::string file = Written(*box);
    EXPECT_EQ(file.size(), 6407u);
    const Lines lines = e2e::SplitLines(file);
    EXPECT_EQ(lines.size(), 121u);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 121);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 121);
    EXPECT_EQ(file.substr(file.size() - 3), "\f\r\n");
    for (const char* line : {
             "   Station       : PA9TST",
             "   Operators     : PA9OPA PA9OPB",
             "                   PA9OPC",
             "   Datum contest : 30.04.2026",
             "   Afdeling 01. Categorie: E. Provincie ZH",
             "   Basisfile: QUAM2601.QLG. Lengte  369 bytes",
             "                10 m:  1      0 ",
             "                40 m:  1      1 ",
             "               160 m:  1      0 ",
             "     Geldige QSO's:  7   x   3  multi. Totaal 21 punten",
             "   Naam  : Contest Manager",
             "   e-male: cm@example.org",
             "   Naam  : Jan Tester",
             "   Plaats: 1234 AB TESTDORP",
             "   Mooie contest, goede condities.",
             "   Tot volgend jaar!",
             "   PA9TST Pag 1 - 1 Log: Totaal. Log 1 - 9  Tot. 9 ",
             "   1350|PA0AAA       |59UT   |59ZH  |300426 |    O N G E L D I G    |SSB|     ",
             "   PA9TST Pag 1 - 1 Log: Multipliers. Log 1 - 3  Tot. 3 ",
         })
        EXPECT_EQ(Count(lines, line), 1u) << line;
    // Listed in Totaal, on its band and among the multipliers, mark and all.
    EXPECT_EQ(Count(lines, "   1342|ON4ZZZ       |599017 |599ZHq|300426 |   |   | 40|   |   |   |CW |ON   "), 3u);

    // The sections in their order, each closed by a form feed; Totaal in contest-day order.
    std::vector<std::string> headers;
    for (const std::string& l : lines)
        if (Contains(l, " Log: ")) headers.push_back(l.substr(l.find("Log: ") + 5, l.find(". Log") - l.find("Log: ") - 5));
    EXPECT_EQ(headers, (Lines{"Totaal", "160 m band", "80 m band", "40 m band", "20 m band", "15 m band",
                              "10 m band", "Multipliers"}));
    EXPECT_EQ(Count(lines, "\f"), 9u);  // the sheet's and one per section
    const auto totaal = std::find(lines.begin(), lines.end(), "   PA9TST Pag 1 - 1 Log: Totaal. Log 1 - 9  Tot. 9 ");
    ASSERT_NE(totaal, lines.end());
    std::string times;
    for (auto l = totaal + 4; l != totaal + 13; ++l) times += l->substr(3, 4) + " ";
    EXPECT_EQ(times, "1200 1217 1230 1342 1350 1510 2358 0015 0142 ");
    EXPECT_EQ(*(totaal + 14), "   Multipliers: 4 ");
    EXPECT_EQ(*(totaal + 15), "\f");
    const auto mults = std::find(lines.begin(), lines.end(), "   PA9TST Pag 1 - 1 Log: Multipliers. Log 1 - 3  Tot. 3 ");
    ASSERT_NE(mults, lines.end());
    EXPECT_EQ((mults + 4)->substr(8, 6) + (mults + 5)->substr(8, 6) + (mults + 6)->substr(8, 6), "DL1ABCG4BBB ON4ZZZ");

    EXPECT_EQ(box->Record(), (Lines{"open-text temp/QUAMLOG.TXB", "start Quamverw"}));
    EXPECT_FALSE(box->Exists("temp/Intern.int"));
}

TEST(TextLogRun, SavesInFilesWithoutPageNumbersAndStartsAfresh) {
    auto box = NewBox();
    const auto r = box->Run("QUAMTLOG", Lines{"key b", "wait 0.3", "dump off"} + kSave +
                                            Lines{"key ENTER", "wait 0.5", "dump saved", "key x", "wait 1", "dump menu"} +
                                            kLeave);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string file = box->Read("Files/LOG.txt");
    EXPECT_EQ(file.size(), 6335u);
    const Lines lines = e2e::SplitLines(file);
    EXPECT_EQ(Count(lines, "   PA9TST  Log: Totaal. Log 1 - 9  Tot. 9 "), 1u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return Contains(l, " Pag "); }), 0);
    EXPECT_TRUE(Contains(box->DumpRow("off", 18), "[B] Paginawissel staat nu UIT"));
    EXPECT_TRUE(Contains(box->DumpRow("saved", 15), "Naam is LOG.TXT"));
    EXPECT_TRUE(Contains(box->DumpRow("menu", 18), "[B] Paginawissel staat nu AAN"));
    EXPECT_FALSE(box->Exists(kViewerFile));
    EXPECT_FALSE(box->Exists("temp/Intern.int"));
    EXPECT_EQ(box->Record(), Lines{"start Quamverw"});
}

// "Gegevens opgeslagen" closes by itself after 5 s. The key the user pressed to close it may
// arrive just after, when the menu is back with the viewer's item under the bar: it starts
// nothing. A key once the menu has been back a moment acts.
TEST(TextLogRun, AKeyJustAfterTheSavedMessageClosedStartsNothing) {
    struct Case {
        const char* after;  // seconds from the message to Enter
        bool acts;
    } cases[] = {{"5.05", false}, {"5.3", false}, {"6", true}};
    for (const Case& c : cases) {
        auto box = NewBox();
        const auto r = box->Run("QUAMTLOG", kSave + Lines{"key ENTER", std::string("wait ") + c.after, "key ENTER",
                                                          "wait 3"} + kLeave);
        EXPECT_EQ(r.status, 0) << c.after << r.stderrText;
        EXPECT_EQ(box->Record(), (c.acts ? Lines{"open-text " + kViewerFile, "start Quamverw"} : Lines{"start Quamverw"}))
            << c.after;
    }
}

TEST(TextLogRun, NoStationAddressLosesNothing) {
    // "O" over an existing file, answered "o": the message, a key, the end; the old file stays,
    // no address file is made and no temporary file is left.
    auto box = NewBox();
    box->Remove("Inifiles/zaadres.ini");
    box->Write("Files/LOG.txt", kOld);
    const auto r = box->Run("QUAMTLOG", kSave + Lines{"key ENTER", "wait 0.3", "dump question", "text o",
                                                      "wait 0.3", "dump message", "key x", "dump end", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("question", 25), "files/LOG . Kies andere naam"));
    EXPECT_EQ(box->DumpCells("question", 18, 44, 16), " [O]verschrijven");
    EXPECT_TRUE(Contains(box->DumpRow("message", 25), "Geen adres van zendamateur aanwezig"));
    EXPECT_TRUE(Contains(box->DumpRow("end", 25), "Press any key to continue"));
    EXPECT_EQ(box->Read("Files/LOG.txt"), kOld);
    EXPECT_EQ(Entries(*box, "Files"), Lines{"LOG.txt"});
    EXPECT_FALSE(box->Exists("Inifiles/zaadres.ini"));
    EXPECT_EQ(box->Record(), Lines{});

    // A short one: the same end.
    auto shortAddress = NewBox();
    shortAddress->Write("Inifiles/zaadres.ini", "\"Jan Tester\"\r\n\"01\"\r\n\"Dorpsstraat 1\"\r\n");
    shortAddress->Write(kViewerFile, kOld);
    Written(*shortAddress, kWrite + Lines{"dump message", "key x", "key x"});
    EXPECT_TRUE(Contains(shortAddress->DumpRow("message", 25), "Geen adres van zendamateur aanwezig"));
    EXPECT_EQ(shortAddress->Read(kViewerFile), kOld);
    EXPECT_EQ(Entries(*shortAddress, "temp"), (Lines{"QUAMLOG.TXB", "QUAMlog.tmp"}));
}

TEST(TextLogRun, SoapboxAndQsoFileAsFound) {
    const auto between = [](const Lines& lines, const std::string& from, size_t count) {
        const auto at = std::find(lines.begin(), lines.end(), from);
        return at == lines.end() ? Lines{} : Lines(at + 2, at + 2 + static_cast<long>(count));
    };
    const std::string soapboxTitle = std::string(20, ' ') + "     S o a p b o x  ";
    const std::string rule = " " + std::string(66, '-');

    // No soapbox file, and no Dataquam at all (no QSO file either): no text, nothing created.
    for (const char* gone : {"Dataquam/QUAM2601.ZSB", "Dataquam"}) {
        auto box = NewBox();
        std::filesystem::remove_all(box->Path(gone));
        const Lines lines = e2e::SplitLines(Written(*box));
        EXPECT_EQ(between(lines, soapboxTitle, 1), Lines{rule}) << gone;
        EXPECT_FALSE(box->Exists("Dataquam/QUAM2601.ZSB")) << gone;
        EXPECT_FALSE(box->Exists("Dataquam/.ZSB")) << gone;
    }
    EXPECT_FALSE(NewBox()->Exists("Dataquam/.ZSB"));

    // A count of 62: all 60 lines of text are printed.
    auto longBox = NewBox();
    std::string soapbox = " 62 \r\n";
    for (int i = 1; i <= 62; ++i) soapbox += (i <= 60 ? "regel " + std::to_string(i) : std::string()) + "\r\n";
    longBox->Write("Dataquam/QUAM2601.ZSB", soapbox);
    const Lines lines = e2e::SplitLines(Written(*longBox));
    const Lines text = between(lines, soapboxTitle, 61);
    ASSERT_EQ(text.size(), 61u);
    EXPECT_EQ(text[0], "   regel 1");
    EXPECT_EQ(text[59], "   regel 60");
    EXPECT_EQ(text[60], rule);

    // An empty QSO file: the sheet only, with zeros. Missing: the same, and not created.
    for (const bool missing : {false, true}) {
        auto box = NewBox();
        if (missing)
            box->Remove(fixture::kQsoFile);
        else
            box->Write(fixture::kQsoFile, "");
        const std::string file = Written(*box);
        const Lines sheet = e2e::SplitLines(file);
        EXPECT_EQ(sheet.back(), "\f");
        EXPECT_EQ(Count(sheet, "\f"), 1u);
        EXPECT_EQ(Count(sheet, "   Basisfile: QUAM2601.QLG. Lengte  0 bytes"), 1u);
        EXPECT_EQ(Count(sheet, "     Geldige QSO's:  0   x   0  multi. Totaal 0 punten"), 1u);
        EXPECT_EQ(Count(sheet, "                20 m:  0      0 "), 1u);
        EXPECT_EQ(box->Exists(fixture::kQsoFile), !missing);
    }

    // A 40-byte tail counts in the length only.
    auto tail = NewBox();
    tail->Write(fixture::kQsoFile, tail->Read(fixture::kQsoFile) + std::string(40, '8'));
    auto plain = NewBox();
    std::string withTail = Written(*tail), without = Written(*plain);
    const std::string lengthLine = "   Basisfile: QUAM2601.QLG. Lengte  409 bytes";
    ASSERT_TRUE(Contains(withTail, lengthLine));
    withTail.replace(withTail.find(lengthLine), lengthLine.size(), "   Basisfile: QUAM2601.QLG. Lengte  369 bytes");
    EXPECT_EQ(withTail, without);
}

TEST(TextLogRun, NameBoxRefusesBadNames) {
    auto box = NewBox();
    const Lines clear(3, "key BKSP");
    const Lines keys = kSave + Lines{"key ESC", "wait 0.3", "dump menu"} +  // left: nothing written
                       kSave + clear + Lines{"key ENTER",                  // an empty name is refused
                                             "text \"A*.", "text .B", "key ENTER",  // "A..B" too
                                             "wait 0.3", "dump typed", "key BKSP", "key BKSP", "key BKSP",
                                             "text _1", "key ENTER", "wait 0.3", "key x", "wait 1"} +
                       kLeave;
    const auto r = box->Run("QUAMTLOG", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("menu", 13), "Via Wordpad afdrukken/opslaan"));
    EXPECT_EQ(box->DumpCells("typed", 16, 42, 4), "A..B");
    EXPECT_EQ(Entries(*box, "Files"), Lines{"A_1.txt"});
    EXPECT_EQ(box->Read("Files/A_1.txt").size(), 6407u);
}

// A name beginning with "." is refused (a hidden file); letters beyond ASCII go to disk in UTF-8.
TEST(TextLogRun, NameBoxRefusesADotFirstAndWritesUtf8) {
    auto box = NewBox();
    const Lines keys = kSave + Lines(3, "key BKSP") +
                       Lines{"text .x", "key ENTER", "key BKSP", "key BKSP", "text ÄÖÜé", "key ENTER",
                             "wait 0.3", "key x", "wait 1"} + kLeave;
    const auto r = box->Run("QUAMTLOG", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Entries(*box, "Files"), Lines{"ÄÖÜé.txt"});
}

TEST(TextLogRun, ErrorScreenBeforeAndAfterTheMenu) {
    // Without the multiplier list, the manager's address or the data folder setting: the error
    // screen before the menu, a key, the end; nothing created.
    for (const char* gone : {"MPL/Muinfo.ZMT", "Inifiles/cmadres.ini", "Inifiles/Datadir.ini"}) {
        auto box = NewBox();
        box->Remove(gone);
        const auto r = box->Run("QUAMTLOG", {"dump screen", "key x", "dump end", "key x"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_TRUE(Contains(box->DumpRow("screen", 13), "Er is wat mis gegaan. Geen stick?")) << gone;
        EXPECT_TRUE(Contains(box->DumpRow("screen", 25), "Elke toets einde programma")) << gone;
        EXPECT_TRUE(Contains(box->DumpRow("end", 25), "Press any key to continue")) << gone;
        EXPECT_EQ(Entries(*box, "temp"), Lines{}) << gone;
        EXPECT_EQ(box->Record(), Lines{}) << gone;
    }

    // No log processing program to go back to, and no Files folder for "O": the same screen.
    auto noProgram = NewBox();
    noProgram->Remove("Quamverw");
    auto r = noProgram->Run("QUAMTLOG", kLeave + Lines{"dump screen", "key x", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(noProgram->DumpRow("screen", 13), "Er is wat mis gegaan. Geen stick?"));
    auto noFiles = NewBox();
    std::filesystem::remove_all(noFiles->Path("Files"));
    r = noFiles->Run("QUAMTLOG", kSave + Lines{"key ENTER", "wait 0.3", "dump screen", "key x", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(noFiles->DumpRow("screen", 13), "Er is wat mis gegaan. Geen stick?"));
    EXPECT_FALSE(noFiles->Exists("Files"));

    // "CAT" opens the folder and starts afresh; the close button does nothing; "@" ends.
    auto box = NewBox();
    r = box->Run("QUAMTLOG", {"close", "key UP", "key UP", "key ENTER", "wait 2.5", "dump menu", "text @", "key x"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("menu", 1), "QUAM contest geheel afdrukken"));
    EXPECT_TRUE(Contains(box->DumpRow("menu", 13), "Via Wordpad afdrukken/opslaan"));
    EXPECT_EQ(box->Record(), Lines{"open-folder Files"});
}
