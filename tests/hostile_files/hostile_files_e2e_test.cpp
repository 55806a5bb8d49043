// Whole programs on hostile data files: a pipe in the place of the log, and a log far too large
// to hold (a 2 GB sparse file) under a 512 MB memory limit. Every program that opens the log must
// end on its own error screen at once, never hang or grow. A hang or a thrashing program runs
// into the run's real-time limit; the limit leaves room for a sanitizer build on a busy machine,
// where a start alone can take a few seconds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "contest_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using fixture::operator+;

// The sample contest with the program, its fonts, code lists and logos; stand-ins for the
// programs it may start.
std::unique_ptr<e2e::Sandbox> NewBox(const std::string& program) {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{
        program, "Fonts", "Inifiles", "MPL", "Ormixlogo.png", "Ormixkl.png"});
    fixture::WriteContest(*box);
    box->Write("Inifiles/Fontnr.ini", " 18 \r\n 120 \r\n-8 \r\n");
    for (const char* next : {"QUAMBEG", "Quamverw", "Quaminpt", "QUAMADIF", "QUAMTLOG"})
        if (next != program) fixture::StandIn(*box, next);
    return box;
}

// The number an error screen shows after "Foutmelding" (with or without "nr."); 0 when the
// screen shows none, -1 when the dump is no error screen.
int ErrorShown(const e2e::Sandbox& box, const std::string& dump) {
    int shown = -1;
    for (const std::string& row : box.DumpRows(dump)) {
        size_t at = row.find("Foutmelding");
        if (at == std::string::npos) continue;
        shown = std::max(shown, 0);
        std::string rest = row.substr(at + 11);
        if (rest.starts_with(" nr.")) rest.erase(0, 4);
        rest.erase(0, rest.find_first_not_of(' '));
        if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') shown = std::stoi(rest);
    }
    return shown;
}

std::string Screen(const e2e::Sandbox& box, const std::string& dump) {
    std::string out;
    for (const std::string& row : box.DumpRows(dump)) out += e2e::TrimRight(row) + "\n";
    return out;
}

// Each program that opens the log, with keys that make it read the log and then leave its error
// screen; the screen it ends on is the "final" dump.
struct ProgramCase {
    const char* program;
    Lines keys;
};
const std::vector<ProgramCase>& Programs() {
    static const std::vector<ProgramCase> cases = {
        {"Quaminpt", {"key ESC", "key ESC"}},
        {"Quamverw", {"key ENTER", "wait 0.5", "key ESC", "key ESC"}},       // any key starts again
        {"QUAMTCAB", {"key ENTER", "key DOWN", "key DOWN", "key ENTER", "key ENTER", "key ENTER"}},  // the log
        {"QUAMADIF", {"key ENTER", "wait 2", "key ENTER", "key ENTER"}},     // W: the file
        {"QUAMTLOG", {"key ENTER", "wait 2.5", "key ENTER", "key ENTER"}},   // W: the file
        {"BONUSMRK", {"text j", "key ESC", "key ESC"}},                      // any key starts again
        {"DUPESCAN", {"key ENTER", "key ENTER"}},
        {"QUAMBEG", {"text r", "key ENTER", "text @", "key ENTER"}},        // the results
    };
    return cases;
}

e2e::RunOptions TimeLimited() {
    e2e::RunOptions o;
    o.timeoutSeconds = 15;
    return o;
}

}  // namespace

// A pipe in the place of the log is no file: each program reports 75 where it shows a number,
// as for a folder there, instead of waiting for a writer that never comes.
TEST(HostileFiles, APipeInThePlaceOfTheLogEndsOnTheErrorScreen) {
    for (const ProgramCase& c : Programs()) {
        SCOPED_TRACE(c.program);
        auto box = NewBox(c.program);
        box->Remove(fixture::kQsoFile);
        ASSERT_EQ(::mkfifo(box->Path(fixture::kQsoFile).c_str(), 0666), 0);
        const auto r = box->Run(c.program, c.keys, TimeLimited());
        EXPECT_EQ(r.status, 0) << r.stderrText << Screen(*box, "final");
        const int shown = ErrorShown(*box, "final");
        EXPECT_TRUE(shown == 0 || shown == 75) << shown << "\n" << Screen(*box, "final");
    }
}

// The export program copies the file the hand-off names: a pipe there gives its copy-error screen.
TEST(HostileFiles, APipeHandedToTheExportProgramGivesTheCopyError) {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"EXPTQUAM"});
    box->Write("Inifiles/Drives.ini", "E=driveE\r\n");
    box->Write("driveE/.keep", "");
    box->Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box->Write("temp/Intern.int", "Dataquam\\QUAM2601.QLG\r\nQUAMINPT\r\n");
    box->Write("Dataquam/.keep", "");
    box->Write("../mounts", "");
    fixture::StandIn(*box, "Quaminpt");
    ASSERT_EQ(::mkfifo(box->Path(fixture::kQsoFile).c_str(), 0666), 0);
    e2e::RunOptions o = TimeLimited();
    o.env.push_back({"QUAM_MOUNTS", box->Path("../mounts")});
    const auto r = box->Run("EXPTQUAM", {"key ENTER", "key ENTER", "wait 0.5", "dump error", "key ENTER",
                                         "key ESC", "key ESC"}, o);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_FALSE(box->Exists("driveE/QUAM2601.qlg"));
    EXPECT_NE(box->DumpRow("error", 25).find("Verkeerde ingave."), std::string::npos) << Screen(*box, "error");
}

// A 2 GB log (52 million records, sparse) under a 512 MB memory limit: every program that reads
// the whole log reports 7 "Out of memory" where it shows a number, at once, and the log stays.
TEST(HostileFiles, AHugeLogUnderAMemoryLimitEndsOnTheErrorScreen) {
    for (const ProgramCase& c : Programs()) {
        SCOPED_TRACE(c.program);
        auto box = NewBox(c.program);
        const long long size = 2LL << 30;
        ASSERT_EQ(::truncate(box->Path(fixture::kQsoFile).c_str(), size), 0);
        e2e::RunOptions o = TimeLimited();
        o.memoryLimitMb = 512;
        const auto r = box->Run(c.program, c.keys, o);
        EXPECT_EQ(r.status, 0) << r.stderrText << Screen(*box, "final");
        const int shown = ErrorShown(*box, "final");
        EXPECT_TRUE(shown == 0 || shown == 7) << shown << "\n" << Screen(*box, "final");
        struct stat st {};
        ::stat(box->Path(fixture::kQsoFile).c_str(), &st);
        EXPECT_EQ(st.st_size, size);
        EXPECT_LT(r.maxResidentKb, 512 * 1024);
    }
}

// A settings file or table far larger than its format can hold (8 GB, sparse) under a 512 MB
// memory limit: the program that needs it names it as damaged on its Dutch screen, at once and in
// little memory (never 7 "Out of memory"), and leaves it as it is.
TEST(HostileFiles, AHugeSettingsFileOrTableIsNamedAsDamaged) {
    struct Case {
        const char* program;
        const char* file;
        Lines keys;
        const char* dump;                // the screen that names the file
        std::vector<std::string> shown;  // texts on it
    } cases[] = {
        {"Quaminpt", "Inifiles/Werkfile.ini", {"dump error", "key ESC", "key ESC"}, "error",
         {"Foutmelding nr. 72", "Bestand beschadigd (te groot)", "Bestand: Werkfile.ini", "Map: Inifiles"}},
        {"Quamsumm", "Inifiles/Werkfile.ini", {}, "final",
         {"Werkfile.ini niet te lezen: Bestand beschadigd (te groot)."}},
        {"BONUSMRK", "Inifiles/Werkfile.ini", {"dump error", "key ESC"}, "error",
         {"Bestand beschadigd (te groot)", "Bestand: Werkfile.ini", "Map: Inifiles"}},
        {"Quaminpt", "MPL/Muinfo.ZMT", {"dump error", "key ESC", "key ESC"}, "error",
         {"Foutmelding nr. 72", "Bestand beschadigd (te groot)", "Bestand: Muinfo.ZMT", "Map: MPL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        auto box = NewBox(c.program);
        const long long size = 8LL << 30;
        box->Write(c.file, "");
        ASSERT_EQ(::truncate(box->Path(c.file).c_str(), size), 0);
        e2e::RunOptions o = TimeLimited();
        o.memoryLimitMb = 512;
        const auto r = box->Run(c.program, c.keys, o);
        EXPECT_EQ(r.status, 0) << r.stderrText << Screen(*box, "final");
        const std::string screen = Screen(*box, c.dump);
        for (const std::string& text : c.shown) EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
        struct stat st {};
        ::stat(box->Path(c.file).c_str(), &st);
        EXPECT_EQ(st.st_size, size);
        EXPECT_LT(r.maxResidentKb, 256 * 1024);
    }
}
