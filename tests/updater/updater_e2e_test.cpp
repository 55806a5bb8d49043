// Whole scripted runs of the updater: what it selects, installs and leaves alone in a copy of the
// program folder, its refusals, its final and information screens, and its error screen.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "contest_fixture.h"
#include "e2e.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// 14 February 2026, hh:mm local time in Amsterdam (one hour ahead of UTC in winter).
time_t Feb14(int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 1;
    tm.tm_mday = 14;
    tm.tm_hour = hour - 1;
    tm.tm_min = minute;
    return ::timegm(&tm);
}

void SetModified(const e2e::Sandbox& box, const std::string& rel, int hour, int minute) {
    const struct timespec t[2] = {{Feb14(hour, minute), 0}, {Feb14(hour, minute), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, box.Path(rel).c_str(), t, 0), 0) << rel;
}

struct stat StatOf(const e2e::Sandbox& box, const std::string& rel) {
    struct stat st {};
    ::stat(box.Path(rel).c_str(), &st);
    return st;
}

// A hash of a file's bytes, a block at a time.
size_t HashOfFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string block(1 << 20, '\0');
    size_t hash = 0;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        const std::string_view got(block.data(), static_cast<size_t>(in.gcount()));
        hash = hash * 1000003 ^ std::hash<std::string_view>{}(got);
    }
    return hash;
}

// Every entry of the program folder: folders by name, files by size and contents.
std::map<std::string, std::string> Snapshot(const e2e::Sandbox& box) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(box.Dir())) {
        const std::string rel = e.path().lexically_relative(box.Dir()).string();
        if (e.is_directory())
            out[rel] = "folder";
        else
            out[rel] = std::to_string(e.file_size()) + ":" + std::to_string(HashOfFile(e.path()));
    }
    return out;
}

std::string Trim(std::string s) {
    s = e2e::TrimRight(s);
    return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
}

// A row inside the frame (from column 5 on), or the help line.
std::string Row(const e2e::Sandbox& box, const std::string& dump, int row, int from = 5,
                int length = 72) {
    return row == 25 ? Trim(box.DumpRow(dump, row)) : Trim(box.DumpCells(dump, row, from, length));
}

// A row inside the error screen's inner box.
std::string ErrorRow(const e2e::Sandbox& box, const std::string& dump, int row) {
    return Row(box, dump, row, 21, 39);
}

void StandIn(const e2e::Sandbox& box, const std::string& program) {
    box.Write(program, "stand-in " + program + "\n");
    fs::permissions(box.Path(program), fs::perms::owner_all, fs::perm_options::add);
}

// A program folder with only the updater, its fonts, the data folder setting and a stand-in
// for the settings program.
std::unique_ptr<e2e::Sandbox> SmallBox() {
    auto box =
        std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"Quamupd1", "Fonts"});
    box->Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    StandIn(*box, "QUAM");
    return box;
}

}  // namespace

TEST(UpdaterRun, InstallsTheOneNewerProgramAndNothingElse) {
    e2e::Sandbox box;
    fixture::WriteContest(box);
    box.Write("Inifiles/Fontnr.ini", " 16 \r\n 10 \r\n 10 \r\n");
    fs::create_directories(box.Path("Dataquam"));
    box.Write("Updates/QUAMBEG", "new QUAMBEG\n");
    box.Write("Updates/quamstrt.exe", "new QUAMSTRT\n");
    box.Write("Updates/QUAMWIJZ", "new QUAMWIJZ\n");
    for (const char* installed : {"QUAMBEG", "QUAMSTRT", "QUAMWIJZ"})
        SetModified(box, installed, 12, 0);
    SetModified(box, "Updates/QUAMBEG", 12, 11);
    SetModified(box, "Updates/quamstrt.exe", 12, 10);
    SetModified(box, "Updates/QUAMWIJZ", 11, 0);
    // Never counted, opened or changed: no programs of the suite, or no safe names.
    fs::create_directories(box.Path("Updates/DUPESCAN"));
    SetModified(box, "Updates/DUPESCAN", 13, 0);
    for (const std::string other :
         {"QUAMUPDT.EXE", "Werkfile.ini", "Callquam.wav", "..\\Inifiles\\Werkfile.ini"}) {
        box.Write("Updates/" + other, "not a program\n");
        SetModified(box, "Updates/" + other, 13, 0);
    }
    const mode_t oldMode = StatOf(box, "QUAMBEG").st_mode;
    auto before = Snapshot(box);

    auto r = box.Run("Quamupd1", {"dump question", "key J"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Row(box, "question", 10), "Aantal beschikbare updates in map: 3");
    EXPECT_EQ(Row(box, "question", 12), "waarvan nog aan te brengen 1 updates.");
    EXPECT_EQ(Row(box, "question", 16), "Deze 1 updates installeren? [J]a");
    EXPECT_EQ(Row(box, "final", 14), "Aantal updates aangebracht: 1");
    EXPECT_EQ(box.Read("QUAMBEG"), "new QUAMBEG\n");
    EXPECT_EQ(StatOf(box, "QUAMBEG").st_mtime, Feb14(12, 11));
    EXPECT_EQ(StatOf(box, "QUAMBEG").st_mode, oldMode);
    EXPECT_EQ(box.Record(), Lines{"start QUAM"});
    const auto after = Snapshot(box);
    auto others = after;
    before.erase("QUAMBEG");
    others.erase("QUAMBEG");
    EXPECT_EQ(others, before);

    // Nothing is newer now; F1 shows the information, a key goes back to the settings.
    r = box.Run("Quamupd1", {"dump none", "key F1", "dump info", "key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Row(box, "none", 14), "Er zijn geen nieuwe updates");
    EXPECT_EQ(Row(box, "none", 25), "Elke toets einde. F1Info.");
    EXPECT_EQ(Row(box, "info", 15), "UPDATES aanbrengen. Daarna kan via dit programma");
    EXPECT_EQ(Row(box, "info", 18), "Raadpleeg de handleiding. 73's Q3TRLX");
    EXPECT_EQ(Row(box, "info", 25), "Elke toets einde en terug naar de QUAM instellingen.");
    EXPECT_EQ(box.Record(), (Lines{"start QUAM", "start QUAM"}));
    EXPECT_EQ(Snapshot(box), after);
}

TEST(UpdaterRun, RefusalsCopyNothing) {
    auto box = SmallBox();
    StandIn(*box, "QUAMBEG");
    box->Write("Updates/QUAMBEG", "new QUAMBEG\n");
    SetModified(*box, "QUAMBEG", 12, 0);
    int runs = 0;
    for (const std::string answer : {"key ESC", "dclick 2 76", "dclick 23 65", "dclick 23 71"}) {
        const auto r = box->Run("Quamupd1", {answer});
        EXPECT_EQ(r.status, 0) << answer << r.stderrText;
        EXPECT_EQ(Row(*box, "final", 19), "Geen updates aangebracht") << answer;
        EXPECT_EQ(box->Read("QUAMBEG"), "stand-in QUAMBEG\n") << answer;
        EXPECT_EQ(box->Record().size(), static_cast<size_t>(++runs)) << answer;
    }
    EXPECT_EQ(box->Record().back(), "start QUAM");
}

TEST(UpdaterRun, AFailedCopyLeavesTheFolderAsItWas) {
    auto box = SmallBox();
    box->Write("Updates/QUAMWIJZ", "new QUAMWIJZ\n");
    box->Write("QUAMWIJZ/inside", "kept\n");
    SetModified(*box, "Updates/QUAMWIJZ", 13, 0);
    const auto before = Snapshot(*box);
    const auto r = box->Run("Quamupd1", {"key J"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Row(*box, "final", 14), "Aantal updates aangebracht: 0");
    EXPECT_EQ(Row(*box, "final", 16), "Niet aangebracht: 1");
    EXPECT_EQ(Snapshot(*box), before);  // no temporary file either
    EXPECT_EQ(box->Record(), Lines{"start QUAM"});
}

TEST(UpdaterRun, WithoutAnUpdatesFolder) {
    auto box = SmallBox();
    const auto r = box->Run("Quamupd1", {"key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(Row(*box, "final", 14), "Er is geen updates map");
    EXPECT_EQ(box->Record(), Lines{"start QUAM"});
}

TEST(UpdaterRun, ErrorScreen) {
    auto box = SmallBox();
    box->Remove("Inifiles/Datadir.ini");
    // "Q" starts "Header.exe", which is missing: the screen again. Another key ends.
    auto r = box->Run("Quamupd1", {"dump error", "key Q", "dump again", "key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    for (const char* dump : {"error", "again"}) {
        EXPECT_EQ(ErrorRow(*box, dump, 12), "Er is een foutmelding") << dump;
        EXPECT_EQ(ErrorRow(*box, dump, 14), "Foutmelding  53") << dump;
        EXPECT_EQ(ErrorRow(*box, dump, 16), "Filenaam niet aanwezig.") << dump;
        EXPECT_EQ(Row(*box, dump, 25), "Foutmelding. QNaar Header. Elke andere toets einde.")
            << dump;
    }
    // ESC: the run time's prompted end.
    r = box->Run("Quamupd1", {"key ESC", "dump end", "key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpRow("end", 25).substr(0, 25), "Press any key to continue");
    EXPECT_TRUE(box->Record().empty());

    // A missing settings program at the end is error 53 as well.
    box->Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box->Remove("QUAM");
    r = box->Run("Quamupd1", {"key X", "dump missing", "key X"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(ErrorRow(*box, "missing", 14), "Foutmelding  53");
    EXPECT_TRUE(box->Record().empty());
}
