// Whole runs of the QSO entry program's start-up: the first screen, the multiplier tables, the
// error screen on bad data and the guard against a second copy in one program folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "fixture.h"
#include "held_child.h"
#include "loop_fixture.h"

using entrytest::NewBox;
using looptest::kEnter;

namespace {

// Appends one char per number, so zero bytes stay in the string, where a plain literal would end
// at the first of them. The tests use it for two-byte numbers with the low byte first:
// Bytes({0xE8, 3}) is 232 + 3 * 256 = 1000.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

std::string RowText(e2e::Sandbox& box, const std::string& dump, int row) {
    return box.DumpRow(dump, row);
}

}  // namespace

// Runs the start-up on two boxes that differ in whether the Morse settings exist. A stored " 1"
// must show as "Direct" with the system time; with no file the program falls back to "Achteraf",
// where the operator enters the time.
TEST(EntryStartup, FirstScreenShowsTheWorkModeFromTheMorseSettings) {
    struct Case {
        bool morseFile;
        const char* mode;
        const char* line1;
        const char* line2;
    } cases[] = {{true, "Direct", " Tijd als ", "Systeemtijd"},
                 {false, "Achteraf", " Tijd zelf", " aanbrengen"}};
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        box->Write(entrytest::kQsoFile, entrytest::Log(120));
        if (c.morseFile) {
            // Eight blank records of 52 bytes put the next one at offset 416. The two characters "
            // 1" and 50 blanks then make up the ninth record, the one the work mode is read from.
            std::string records(8 * 52, ' ');
            box->Write("Inifiles/Morsequa.ini", records + " 1" + std::string(50, ' '));
        }
        auto r = box->Run("Quaminpt", {"dump first", "key CTRL+F12"});
        ASSERT_EQ(r.status, 0) << r.stderrText;
        const std::string row17 = RowText(*box, "first", 17);
        EXPECT_NE(row17.find("Werkmod"), std::string::npos) << row17;
        // The mode word runs on past the grid's last column (pixel text in a smaller font).
        EXPECT_EQ(box->DumpCells("first", 17, 74, 6), std::string(c.mode).substr(0, 6));
        EXPECT_NE(RowText(*box, "first", 18).find(c.line1), std::string::npos);
        EXPECT_NE(RowText(*box, "first", 19).find(c.line2), std::string::npos);
        // Without the settings file the run must leave an empty one behind, and the fallback mode
        // must not be written into it.
        if (!c.morseFile) {
            EXPECT_TRUE(box->Exists("Inifiles/Morsequa.ini"));
            EXPECT_EQ(box->Read("Inifiles/Morsequa.ini"), "");
        }
        // This date comes from the clock a run gets by default. A run with an empty clock option,
        // as in the second-copy test, would show the day of the test instead.
        EXPECT_NE(RowText(*box, "first", 1).find("Za 14 Feb 2026"), std::string::npos);
    }
}

TEST(EntryStartup, MultiplierTablesFromTheListsAndTheLog) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    // Two of the four QSOs carry a multiplier that matters to the tables: 7 on DL1ABC and 1000 on
    // ON4XX. DL2ABC and PA3AA carry 0 and must leave no mark, although their prefixes are in the
    // tables.
    box->Write(entrytest::kQsoFile,
               fixture::QsoFileBytes({{"DL1ABC", "5", "1300", "599001", "599001", "-", "140226", "C", 7},
                                      {"ON4XX", "2", "1301", "59002", "59002", "-", "140226", "S", 1000},
                                      {"DL2ABC", "5", "1302", "599003", "599003", "-", "140226", "C", 0},
                                      {"PA3AA", "8", "1303", "59NH", "59ZH", "-", "140226", "S", 0}}));
    box->Remove("Inifiles/Indexfle.ini");
    auto r = box->Run("Quaminpt", {"key CTRL+F12"});
    ASSERT_EQ(r.status, 0) << r.stderrText;

    // An entry is ten bytes: eight characters of prefix text and a two-byte number. The three
    // entries end in 5, 7 and 1000.
    EXPECT_EQ(box->Read("temp/Prefixrn.zmt"), "PA      " + Bytes({5, 0}) + "DLABCDEF" +
                                                   Bytes({7, 0}) + "ON      " + Bytes({0xE8, 3}));
    // The table has 22 bytes per multiplier and record n stands at (n - 1) * 22, so unused numbers
    // 1 to 4 and 6 are zero records. A used record is 6 characters of name, 2 bytes of number, 12
    // marks and 2 zero bytes. Record 7 has one star, from DL1ABC; record 5 has none, because PA3AA
    // carries 0. Number 1000 gets no record: the file ends after 7.
    const std::string zero(22, '\0');
    const std::string expected = zero + zero + zero + zero + "Nederl" + Bytes({5, 0}) +
                                 std::string(12, ' ') + Bytes({0, 0}) + zero + "Duitsl" +
                                 Bytes({7, 0}) + std::string(7, ' ') + "*" + std::string(4, ' ') +
                                 Bytes({0, 0});
    EXPECT_EQ(box->Read("temp/Multirnd.zmt"), expected);
    // Look-ups read the prefix index as empty when it is missing, and never create it.
    EXPECT_FALSE(box->Exists("Inifiles/Indexfle.ini"));
}

// Every case damages a fresh box in one way and expects the matching error number and text on the
// screen, with the files outside temp as they were before the run.
TEST(EntryStartup, BadDataEndsOnTheErrorScreenAndChangesNothingOutsideTemp) {
    struct Case {
        const char* name;
        std::function<void(e2e::Sandbox&)> spoil;
        const char* number;
        const char* text;
        const char* file = "";  // the file and folder named below the text, when any
        const char* folder = "";
    } cases[] = {
        {"no multiplier list", [](e2e::Sandbox& b) { b.Remove("MPL/Muinfo.ZMT"); }, "53",
         "Bestand niet aanwezig"},
        {"prefix list short of its count",
         [](e2e::Sandbox& b) { b.Write("MPL/Multi.ZMT", "\"Prefixen\",3\r\nPA\r\n5\r\n"); }, "62",
         "Bestand is onvolledig"},
        {"data folder missing",
         [](e2e::Sandbox& b) { b.Write("Inifiles/Datadir.ini", "Geenmap\r\n"); }, "76",
         "Pad niet gevonden"},
        {"file name leaving the data folder",
         [](e2e::Sandbox& b) { b.Write("Inifiles/Werkfile.ini", entrytest::WorkLine("..\\X.QLG")); },
         "64", "Ongeldige bestandsnaam"},
        {"a pipe as the prefix list",
         [](e2e::Sandbox& b) {
             // The list has to go first, since mkfifo fails on a path that exists. An ordinary
             // open of a pipe for reading waits until a writer comes, so reaching the error screen
             // also shows that the program did not hang on it.
             b.Remove("MPL/Multi.ZMT");
             ::mkfifo(b.Path("MPL/Multi.ZMT").c_str(), 0666);
         },
         "75", "Geen gewoon bestand", "Bestand: Multi.ZMT", "Map: MPL"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        c.spoil(*box);
        // Taken after the damage is done, so that the comparison below sees changes made by the
        // program and not those made by the case itself.
        const auto before = entrytest::FilesOutsideTemp(*box);
        auto r = box->Run("Quaminpt", {"dump error", "key ESC", "key ESC"});
        // The program ends with status 0 on these errors too, so the screen dump is what tells
        // them from a normal run.
        ASSERT_EQ(r.status, 0) << c.name << r.stderrText;
        EXPECT_NE(RowText(*box, "error", 11).find(std::string(" Foutmelding nr. ") + c.number + " "),
                  std::string::npos)
            << c.name << ": " << RowText(*box, "error", 11);
        EXPECT_NE(RowText(*box, "error", 13).find(std::string(" ") + c.text + " "), std::string::npos)
            << c.name;
        // Cases that name no file or folder leave these strings empty, and find of an empty string
        // succeeds at position 0, so both checks then pass on any row.
        EXPECT_NE(RowText(*box, "error", 14).find(c.file), std::string::npos) << c.name;
        EXPECT_NE(RowText(*box, "error", 15).find(c.folder), std::string::npos) << c.name;
        EXPECT_EQ(entrytest::FilesOutsideTemp(*box), before) << c.name;
        // The missing data folder must not be created, and the name with "..\" must not produce a
        // log in the program folder or in the folder above it.
        EXPECT_FALSE(box->Exists("Geenmap")) << c.name;
        EXPECT_FALSE(box->Exists("X.QLG")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(box->Path("../X.QLG"))) << c.name;
    }
}

TEST(EntryStartup, ASecondCopyInTheSameFolderIsRefused) {
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    // The first copy runs on the real clock, so its long wait keeps it up until it is killed.
    e2e::RunOptions realClock;
    realClock.clock = "";
    auto first = box->Start("Quaminpt", {"dump first", "wait 600", "key ESC"}, realClock);
    // Waits at most 2000 * 20 ms = 40 seconds for the first copy's dump, which shows that it is
    // up, and stops early if that copy ends.
    for (int i = 0; i < 2000 && !box->DumpExists("first") && !first.Finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The message is evaluated on failure alone, so in a good run Wait is not called here and the
    // first copy stays up for the steps below.
    ASSERT_TRUE(box->DumpExists("first")) << first.Wait().stderrText;

    // Maps file names to contents, so comparing two snapshots finds added, removed and changed
    // files alike. The refused copy must not touch the tables of the copy at work.
    auto tempFiles = [&box] {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(box->Path("temp")))
            files[e.path().filename().string()] = e2e::ReadFile(e.path().string());
        return files;
    };
    const auto temp = tempFiles();
    auto second = box->Run("Quaminpt", {"dump second", "key ESC"});
    EXPECT_EQ(second.status, 0) << second.stderrText;
    EXPECT_NE(RowText(*box, "second", 11).find("Programma is al in gebruik."), std::string::npos);
    EXPECT_EQ(tempFiles(), temp);

    // A copy in another program folder on the same data folder runs, and sees what was appended
    // to the shared log in its next tables.
    std::unique_ptr<e2e::Sandbox> other(NewBox());
    // The second box comes with a log of its own. Without it, what this program reads can come
    // from nowhere but the shared folder set on the next line.
    other->Remove(entrytest::kQsoFile);
    other->Write("Inifiles/Datadir.ini", box->Path("Dataquam") + "\r\n");
    auto r = other->Run("Quaminpt", {"dump other", "key CTRL+F12"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // Offset 4 * 22 + 10 = 98 lies in the record of multiplier 5, at the mark for 20 m SSB. It is
    // blank now and becomes "*" once PA1ZZ, logged there with multiplier 5, has been appended and
    // the tables are built anew.
    EXPECT_EQ(other->Read("temp/Multirnd.zmt").substr(4 * 22 + 10, 1), " ");
    box->Write(entrytest::kQsoFile,
               box->Read(entrytest::kQsoFile) +
                   fixture::QsoRecordBytes({"PA1ZZ", "2", "1300", "5901", "59ZH", "-", "140226", "S", 5}));
    r = other->Run("Quaminpt", {"key CTRL+F12"});
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(other->Read("temp/Multirnd.zmt").substr(4 * 22 + 10, 1), "*");

    // The first copy ends in the middle of its wait, without reaching its last key. The next start
    // in the same folder must succeed all the same, so the guard may not outlive the program that
    // held it.
    first.Kill();
    r = box->Run("Quaminpt", {"dump again", "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(RowText(*box, "again", 11).find("Programma is al in gebruik."), std::string::npos);
    EXPECT_NE(RowText(*box, "again", 17).find("Werkmod"), std::string::npos);
}

// Both cases keep the program from taking its lock at temp/Quaminpt.run while no other copy runs.
// It must refuse with the same message as for a second copy, not start without the guard.
TEST(EntryStartup, ALockThatCannotBeTakenRefusesTheStartToo) {
    struct Case {
        const char* what;
        void (*spoil)(e2e::Sandbox&);
    } cases[] = {
        {"no temp folder", [](e2e::Sandbox& b) { std::filesystem::remove_all(b.Path("temp")); }},
        {"a folder in the lock file's place",
         [](e2e::Sandbox& b) { std::filesystem::create_directories(b.Path("temp/Quaminpt.run")); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<e2e::Sandbox> box(NewBox());
        c.spoil(*box);
        auto r = box->Run("Quaminpt", {"dump refused", "key ESC"});
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_NE(RowText(*box, "refused", 11).find("Programma is al in gebruik."), std::string::npos)
            << c.what << ": " << RowText(*box, "refused", 11);
    }
}

// A log the user may not write (another operator's, read-only) stops the start on the error screen,
// which says so and names the log and its folder; the log stays as it was.
TEST(EntryStartup, ALogTheUserMayNotWriteIsNamed) {
    // An empty answer means the run can drop its privileges. That is needed because root may write
    // a file whatever its mode bits say, and the 0444 below would then stop nothing.
    if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) GTEST_SKIP() << why;
    std::unique_ptr<e2e::Sandbox> box(NewBox());
    box->Write(entrytest::kQsoFile, entrytest::Log(3));
    box->Write(entrytest::kQsoFile + ".lck", "");
    ::chmod(box->Path(entrytest::kQsoFile).c_str(), 0444);
    e2e::RunOptions o;
    o.unprivileged = true;
    auto r = box->Run("Quaminpt", {"dump error", "key ESC", "key ESC"}, o);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // Number 75 also stands for a pipe in place of a file, so the text two rows down is what tells
    // the two causes apart.
    EXPECT_NE(RowText(*box, "error", 11).find(" Foutmelding nr. 75 "), std::string::npos) << RowText(*box, "error", 11);
    EXPECT_NE(RowText(*box, "error", 13).find(" Geen schrijfrechten "), std::string::npos) << RowText(*box, "error", 13);
    EXPECT_NE(RowText(*box, "error", 14).find("Bestand: QUAM2601.QLG"), std::string::npos) << RowText(*box, "error", 14);
    EXPECT_NE(RowText(*box, "error", 15).find("Map: Dataquam"), std::string::npos) << RowText(*box, "error", 15);
    EXPECT_EQ(box->Read(entrytest::kQsoFile), entrytest::Log(3));
}

// The program reads its log once: the start-up's tables, band list, multiplier tables, mini
// result, QSO count and last QSO, the two QSOs typed and their stores all come from that one copy
// in memory, also when the log has no lock file yet or one of an older kind that holds only a
// count. Counted as the bytes the program asks of the log's file, at each of its read calls.
TEST(EntryStartup, TheStartAndTwoStoresReadTheLogOnce) {
    struct Case {
        const char* what;
        std::function<void(e2e::Sandbox&)> lockFile;
    } cases[] = {
        {"no lock file", [](e2e::Sandbox&) {}},
        {"an older lock file",
         [](e2e::Sandbox& box) { box.Write(entrytest::kQsoFile + ".lck", std::string("\x04\0\0\0\0\0\0\0", 8)); }},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.qsos = 2000, .direct = true, .band = "80", .mode = "SSB"});
        // Done before the program starts. The older lock file is given with its length of 8, as
        // the literal would otherwise end at its first zero byte.
        c.lockFile(*box);
        const auto size = static_cast<double>(box->Read(entrytest::kQsoFile).size());
        e2e::RunOptions o;
        o.held = true;
        auto run = box->Start("Quaminpt",
                              {"text PA2AB", kEnter, "text NH", kEnter, kEnter, kEnter,
                               "text PA3CD", kEnter, "text GR", kEnter, kEnter, kEnter, "key CTRL+F12"},
                              o);
        double read = 0;
        {
            // The inner scope ends the HeldChild before run.Wait() is called.
            HeldChild program = HeldChild::Of(run.Pid());
            const std::string fds = "/proc/" + std::to_string(run.Pid()) + "/fd/";
            // The callback sees the system calls of the program. Returning true stops at the exit
            // of the process; reads are added up on the way and return false to let it run on.
            program.RunTo([&](long number, const uint64_t* args) {
                if (number == SYS_exit_group) return true;
                // Both calls have the descriptor as first argument and the byte count as third, so
                // one tally serves them.
                if (number != SYS_read && number != SYS_pread64) return false;
                char target[4096];
                // The descriptor is resolved at the call itself, because its number can belong to
                // another file later. readlink writes no closing zero, hence the view of n bytes,
                // and it gives -1 on failure, which n > 0 leaves out. The lock file is not
                // counted, as its path ends in ".lck".
                const ssize_t n = ::readlink((fds + std::to_string(args[0])).c_str(), target, sizeof target);
                if (n > 0 && std::string_view(target, static_cast<size_t>(n)).ends_with("/Dataquam/QUAM2601.QLG"))
                    read += static_cast<double>(args[2]);
                return false;
            });
        }
        auto r = run.Wait();
        ASSERT_EQ(r.status, 0) << c.what << r.stderrText;
        // Both QSOs must have reached the log, 41 bytes each; otherwise a low read count would
        // prove nothing about the stores.
        ASSERT_EQ(box->Read(entrytest::kQsoFile).size(), static_cast<size_t>(size) + 2 * 41) << c.what;
        // The log is 2000 * 41 = 82,000 bytes, so the margin of 0.05 allows about 4,100 bytes, or
        // 100 QSOs, of extra reading. A second full read would bring the ratio to about 2.
        EXPECT_NEAR(read / size, 1.0, 0.05) << c.what;
    }
}
