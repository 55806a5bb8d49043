// Text files shared between programs: the contest base data, the address files, the multiplier
// lists, the soapbox files and the export hand-off.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "common/base_data.h"
#include "common/base_data_program.h"
#include "common/export_handoff.h"
#include "common/multiplier_lists.h"
#include "common/soapbox_files.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "e2e.h"
#include "scratch.h"

using namespace common;

using BaseDataFiles = ScratchFolder;

// Builds a record with all eleven fields set, so a test can copy it and spoil one field. The title
// holds a comma and two fields are empty, which are the cases where quoting matters.
ContestBaseData SampleContest() {
    ContestBaseData d;
    d.StationCall = "PA3ABC";
    d.ProvinceCode = "UT";
    d.DataFileName = "QUAM2601.QLG";
    d.ClockMode = 2;
    d.CategoryCode = "D1";
    d.SectionCode = "";
    d.ContestTitle = "QUAM, februari 2026";
    d.ContestDate = "140226";
    d.StartTime = "1200";
    d.OperatorCalls = "PA3ABC PD1XYZ";
    d.OperatorCallsMore = "";
    return d;
}

// Checks the written bytes first and the reader second, so a writer and a reader that share the
// same mistake still fail here.
TEST_F(BaseDataFiles, LineRoundTripsByteExact) {
    ContestBaseData d = SampleContest();
    WriteContestBaseData(WorkFile, d);
    // ClockMode is the one field without quotes. Empty strings are still written as a pair of
    // quotes, so the line keeps eleven fields, and the comma in the title stays inside its quotes.
    const std::string line =
        "\"PA3ABC\",\"UT\",\"QUAM2601.QLG\",2,\"D1\",\"\",\"QUAM, februari 2026\",\"140226\",\"1200\","
        "\"PA3ABC PD1XYZ\",\"\"\r\n";
    EXPECT_EQ(Get("Inifiles/Werkfile.ini"), line);

    ContestBaseData back;
    // The path differs from the written one in letter case and uses a backslash, yet must reach
    // the same file. The result is the number of fields read.
    EXPECT_EQ(ReadContestBaseData("INIFILES\\werkfile.ini", back), 11);
    EXPECT_EQ(back.ContestTitle, "QUAM, februari 2026");
    // Comparing the two rendered lines covers all eleven fields in one check.
    EXPECT_EQ(ContestBaseDataLine(back), ContestBaseDataLine(d));

    ContestBaseData nine;
    // With a limit of 9 the reader stops after StartTime, the ninth field, and reports 9 without
    // an error. OperatorCalls is the tenth and keeps its empty default.
    EXPECT_EQ(ReadContestBaseData(WorkFile, nine, 9), 9);
    EXPECT_EQ(nine.StartTime, "1200");
    EXPECT_EQ(nine.OperatorCalls, "");
}

// The line holds five of the eleven fields, so the read of the sixth, SectionCode, fails. Fields
// go into the caller's record as they are read: the first five are replaced and the rest keep
// their old values.
TEST_F(BaseDataFiles, ShortLineKeepsTheFieldsReadAndRaises62) {
    Put("Inifiles/Werkfile.ini", "\"PA3ABC\",\"UT\",\"QUAM2601.QLG\",3,\"E\"\r\n");
    ContestBaseData d;
    d.ContestTitle = "before";
    EXPECT_EQ(ErrorOf([&] { ReadContestBaseData(WorkFile, d); }), platform::err::InputPastEnd);
    EXPECT_EQ(d.DataFileName, "QUAM2601.QLG");
    EXPECT_EQ(d.ClockMode, 3);
    EXPECT_EQ(d.CategoryCode, "E");
    // The title is the seventh field, past the point of failure, so the value set before the call
    // must still be there.
    EXPECT_EQ(d.ContestTitle, "before");

    ContestBaseData none;
    EXPECT_EQ(ErrorOf([&] { ReadContestBaseData("Inifiles\\Other.ini", none); }), platform::err::FileNotFound);
}

TEST_F(BaseDataFiles, FieldsTheLineCannotHoldAreRefusedAndNothingIsWritten) {
    Put("Inifiles/Werkfile.ini", "old");
    // A quote would end the quoted field too early and a line break would end the line, so neither
    // value could be read back.
    for (std::string bad : {"QUAM \"26\"", "two\r\nlines"}) {
        ContestBaseData d = SampleContest();
        d.OperatorCallsMore = bad;
        // The result is the position of the offending field counted from 1; OperatorCallsMore is
        // the eleventh.
        EXPECT_EQ(UnwritableBaseDataField(d), 11);
        EXPECT_NE(ErrorOf([&] { WriteContestBaseData(WorkFile, d); }), 0);
    }
    // The refusal comes before the old content is lost, so a bad field does not cost the user the
    // previous contest data.
    EXPECT_EQ(Get("Inifiles/Werkfile.ini"), "old");
}

TEST_F(BaseDataFiles, ContestFileNamesMustBeSafeInAPath) {
    EXPECT_EQ(ContestFilePath("Dataquam", "QUAM2601.QLG"), "Dataquam\\QUAM2601.QLG");
    // A folder that already ends in a backslash gets no second one. The checks are on the file
    // name: the folder here has a drive colon and is accepted.
    EXPECT_EQ(ContestFilePath("K:\\QUAM\\", "X.QLG"), "K:\\QUAM\\X.QLG");
    EXPECT_EQ(ContestInfoFilePath("Dataquam", "QUAM2601"), "Dataquam\\QUAM2601.INF");
    // Refused are names that could lead out of the folder (a path, two dots, a slash, a colon), a
    // wildcard, an empty name and a control character.
    for (const char* bad : {"D:\\OUD\\QUAM2401.QLG", "..", "a/b", "x:y", "a*", "", "q\x01"})
        EXPECT_EQ(ErrorOf([&] { ContestFilePath("Dataquam", bad); }), platform::err::BadFileName) << bad;
}

TEST_F(BaseDataFiles, AddressFilesOfZeroToFourLines) {
    // The fourth line is one string that joins postcode and place with two blanks between them.
    AddressLines a{"Jan Jansen", "07", "Dorpsstraat 1", StationPostcodeLine("1234AB", "Utrecht")};
    WriteAddressFile(StationAddressFile, a);
    EXPECT_EQ(Get("Inifiles/zaadres.ini"),
              "\"Jan Jansen\"\r\n\"07\"\r\n\"Dorpsstraat 1\"\r\n\"1234AB  Utrecht\"\r\n");
    AddressLines back;
    EXPECT_EQ(ReadAddressFile(StationAddressFile, back), 4);
    EXPECT_EQ(back, a);
    PostcodeAndPlace pp = SplitStationPostcodeLine(back[3]);
    // Of the two blanks one stays at the end of the postcode and the other is dropped, so
    // splitting is not the exact reverse of joining.
    EXPECT_EQ(pp.postcode, "1234AB ");
    EXPECT_EQ(pp.place, "Utrecht");

    // Fewer lines: what was read stays, 62 at the first missing line; quotes are simply the
    // first and last characters, and a one-character line is empty.
    const char* files[] = {"", "\"Naam\"\r\n", "\"Naam\"\r\nX\r\n", "\"Naam\"\r\nX\r\nzonder quotes\r\n"};
    // The index is also the number of lines in the file. All four files fall short of the four
    // lines wanted, so each pass must raise the error.
    for (int lines = 0; lines <= 3; ++lines) {
        Put("Inifiles/cmadres.ini", files[lines]);
        // The letters tell an untouched line from one read as empty: after two lines the result is
        // Naam, an empty string, c and d.
        AddressLines m{"a", "b", "c", "d"};
        EXPECT_EQ(ErrorOf([&] { ReadAddressFile(ContestManagerAddressFile, m); }), platform::err::InputPastEnd);
        AddressLines want{"a", "b", "c", "d"};
        if (lines > 0) want[0] = "Naam";
        if (lines > 1) want[1] = "";
        // The first and last characters go without a look at what they are, so \"zonder quotes\"
        // loses its z and its s.
        if (lines > 2) want[2] = "onder quote";
        EXPECT_EQ(m, want) << lines << " lines";
    }
}

// Every file under Inifiles and Dataquam (hidden ones too) with its bytes.
std::map<std::string, std::string> SavedFiles() {
    // Keyed by path, so comparing two snapshots shows a changed, a missing and an added file
    // alike. Folders get a marker as their value, which makes an empty folder count too. The paths
    // are relative, so the scratch folder must be the working directory.
    std::map<std::string, std::string> files;
    for (const char* folder : {"Inifiles", "Dataquam"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            files[e.path().string()] = e.is_regular_file() ? e2e::ReadFile(e.path().string()) : "<folder>";
    return files;
}

// A contest's save is one unit: whatever fails, and at whichever step, every old file stays as it
// was, no new file remains (a QSO file the save made included, one that was there kept), and
// the message names the folder that failed.
TEST_F(BaseDataFiles, ASaveThatFailsLeavesEveryFileAsItWas) {
    // How the save is run: in this process, in a child with a file size limit, or as a user
    // without privileges, because root is not stopped by the mode of a folder.
    enum class Run { Here, FullDisk, Unprivileged };
    // The setUp function runs after the standard folders are built and before the snapshot, so the
    // obstacle it places is part of what must remain. In the rename cases that obstacle is a
    // non-empty folder where Werkfile.ini should go, which a file cannot replace.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Run run;
        const char* message;
    } cases[] = {
        {"the last rename fails", [] { std::filesystem::create_directories("Inifiles/Werkfile.ini/x"); },
         Run::Here, "Opslaan mislukt (fout 75). Controleer de map [Inifiles]."},
        {"the last rename fails, the QSO file was there",
         [] {
             std::filesystem::create_directories("Inifiles/Werkfile.ini/x");
             Put("Dataquam/QUAM2602.QLG", std::string(41, 'q'));
         },
         Run::Here, "Opslaan mislukt (fout 75). Controleer de map [Inifiles]."},
        {"full disk", [] {}, Run::FullDisk, "Opslaan mislukt (fout 61). Controleer de [datamap]."},
        {"read-only data folder", [] { ::chmod("Dataquam", 0555); }, Run::Unprivileged,
         "Opslaan mislukt (fout 75). Controleer de [datamap]."},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh folders, since a setUp may have left a folder in the place
        // of a file.
        std::filesystem::remove_all("Inifiles");
        std::filesystem::remove_all("Dataquam");
        for (const char* f : {"Inifiles", "Dataquam"}) std::filesystem::create_directory(f);
        Put("Inifiles/zaadres.ini", "\"Jan\"\r\n\"\"\r\n\"Straat 1\"\r\n\"1234 AB  PLAATS\"\r\n");
        Put("Dataquam/QUAM2601.INF", "old\r\n");
        Put("Dataquam/QUAM2601.QLG", std::string(82, 'q'));
        c.setUp();
        // Taken after setUp and before the save; the comparison at the end of the pass is against
        // this state.
        const auto before = SavedFiles();

        BaseDataFormState f;
        f.DataFolder = "Dataquam";
        f.AddressLines[5] = "Piet";
        ContestBaseData d = SampleContest();
        // A name other than that of the QUAM2601 files already there, so the save has new files to
        // make and a failure has to remove them again.
        d.DataFileName = "QUAM2602.QLG";
        // Gives 0 when the message is the expected one and 1 otherwise. That fits a process exit
        // code, so the three ways of running share one check.
        auto save = [&] {
            return WriteContestFiles(f, d, "QUAM2602", true) == c.message ? 0 : 1;
        };
        int status = 0;
        if (c.run == Run::Here) {
            status = save();
        } else if (c.run == Run::FullDisk) {
            pid_t pid = ::fork();
            // The limit is set in a child, because it would otherwise hold for the rest of the
            // test program. Ignoring SIGXFSZ turns a write beyond the limit into an ordinary error
            // instead of a killed process, and _exit leaves without running the parent's exit
            // handlers a second time.
            if (pid == 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                // Soft and hard limit are both 16 bytes, less than the contest line needs, so a
                // write breaks off partway as on a full disk.
                struct rlimit limit {16, 16};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::_exit(save());
            }
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            // A child ended by a signal has no exit code; -1 makes the status check below fail.
            status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else {
            // Where no unprivileged run is possible the case is reported and passed over, not
            // failed.
            if (std::string why = e2e::UnprivilegedUnavailable(); !why.empty()) {
                std::printf("%s: skipped, %s\n", c.what, why.c_str());
                continue;
            }
            e2e::HandToUnprivileged(dir_.string());
            status = e2e::RunUnprivileged(save);
        }
        EXPECT_EQ(status, 0) << c.what << ": not the message " << c.message;
        ::chmod("Dataquam", 0755);
        EXPECT_EQ(SavedFiles(), before) << c.what;
    }
}

using MultiplierFiles = ScratchFolder;

TEST_F(MultiplierFiles, PrefixLinesAreWholeLinesAndTheCountLimitsTheEntries) {
    // After the title and the count come pairs of lines, a prefix and its number. The count of 3
    // leaves the EXTRA pair unread. Quotes around the title are taken off, while a prefix keeps
    // its leading blank and its comma, and an empty line is a valid prefix.
    Put("MPL/Multi.ZMT", "\"Provincies, NL\"\r\n 3 \r\nPA\r\n 1 \r\n PD,X\r\n 2\r\n\r\n 7 \r\nEXTRA\r\n 9 \r\n");
    MultiplierPrefixList p;
    ReadMultiplierPrefixList(p);
    EXPECT_EQ(p.title, "Provincies, NL");
    ASSERT_EQ(p.entries.size(), 3u);
    EXPECT_EQ(p.entries[0].prefix, "PA");
    EXPECT_EQ(p.entries[1].prefix, " PD,X");
    EXPECT_EQ(p.entries[1].number, 2);
    EXPECT_EQ(p.entries[2].prefix, "");
    EXPECT_EQ(p.entries[2].number, 7);

    // Unlike the prefix file, this one is read field by field: the number may follow a comma or
    // stand on the next line, and quotes protect a comma in a name. The count promises three
    // entries and two are there, so the read fails with those two kept.
    Put("MPL/Muinfo.ZMT", "Namen\r\n3\r\n\"Utrecht, stad\",1\r\nGroningen\r\n2\r\n");
    MultiplierList m;
    EXPECT_EQ(ErrorOf([&] { ReadMultiplierList(m); }), platform::err::InputPastEnd);
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].name, "Utrecht, stad");
    EXPECT_EQ(m.entries[1].number, 2);

    // The list still holds two entries from the failed read; a count of 0 must empty it.
    Put("MPL/Muinfo.ZMT", "Namen\r\n0\r\n");
    ReadMultiplierList(m);
    EXPECT_TRUE(m.entries.empty());

    // A program's table: a list counting more entries fails at the first one beyond it.
    Put("MPL/Muinfo.ZMT", "Namen\r\n3\r\nA,1\r\nB,2\r\nC,3\r\n");
    EXPECT_EQ(ErrorOf([&] { ReadMultiplierList(m, 2); }), platform::err::SubscriptOutOfRange);
    EXPECT_EQ(m.entries.size(), 2u);
    // A limit equal to the count is enough, so the limit is the largest number of entries allowed.
    ReadMultiplierList(m, 3);
    EXPECT_EQ(m.entries.size(), 3u);
    EXPECT_EQ(ErrorOf([&] { ReadMultiplierPrefixList(p, "MPL\\Other.ZMT"); }), platform::err::FileNotFound);
}

using SoapboxFiles = ScratchFolder;

TEST_F(SoapboxFiles, BothFilesRoundTripAndTheOutputReaderTakesWhatTheEditorSaved) {
    std::vector<std::string> text = {"  Mooie contest, \"echt\"", "", "73 de PA3ABC  "};
    int n = SoapboxLineCount(text);
    // Three lines give 5 and an empty text gives 2 further on: the count has two lines of room
    // beyond the text.
    EXPECT_EQ(n, 5);
    // The added lines are empty strings, which makes the vector equal to what both readers return
    // later.
    text.resize(n);
    WriteSoapboxFiles("QUAM2601.QLG", 3, 7, 1, text);
    EXPECT_EQ(Get("Dataquam/QUAM2601.ZSB"),
              " 5 \r\n  Mooie contest, \"echt\"\r\n\r\n73 de PA3ABC  \r\n\r\n\r\n");
    // The state file is three numbers followed by the same bytes as the lines file. The leading
    // blank is cut off and put back in the expected text, so nothing else differs.
    EXPECT_EQ(Get("Dataquam/QUAM2601.SXT"), " 3 \r\n 7 \r\n 1 \r\n " + Get("Dataquam/QUAM2601.ZSB").substr(1));

    SoapboxState s;
    ReadSoapboxState(SoapboxStatePath("QUAM2601.QLG"), s);
    EXPECT_EQ(s.cursorColumn, 7);
    EXPECT_EQ(s.lines, text);
    SoapboxText t = ReadSoapboxLines(SoapboxLinesPath("QUAM2601.QLG"));
    EXPECT_EQ(t.lineCount, 5);
    EXPECT_EQ(t.lines, text);

    EXPECT_EQ(SoapboxLineCount({}), 2);
    // Sixty lines come back as sixty, so the two spare lines above come from the caller's resize
    // and not from the writer.
    std::vector<std::string> many(60, "x");
    WriteSoapboxFiles("QUAM2601.QLG", 1, 1, 1, many);
    EXPECT_EQ(ReadSoapboxLines("Dataquam\\QUAM2601.ZSB").lines.size(), 60u);
    // A missing lines file reads as an empty text without an error, and the next check makes sure
    // that reading did not create it.
    EXPECT_EQ(ReadSoapboxLines("Dataquam\\NONE.ZSB").lineCount, 0);
    EXPECT_FALSE(platform::FileExists("Dataquam\\NONE.ZSB"));
    std::string big = " 600 \r\n";
    for (int i = 0; i < 600; ++i) big += "r\r\n";
    Put("Dataquam/BIG.ZSB", big);
    EXPECT_EQ(ReadSoapboxLines("Dataquam\\BIG.ZSB").lines.size(), 500u);
}

// A damaged count is cut to what the readers take: every line there is up to 500, or none.
TEST_F(SoapboxFiles, ADamagedCountOfTheLinesFileIsCutToTheReadersBounds) {
    // 1e10 does not fit a 32-bit integer, so it must be cut before it is used as one. 2.9 gives 2
    // lines, which shows the fraction is dropped and not rounded. An empty or unreadable count
    // gives 0.
    struct Case { const char* count; size_t lines; } cases[] = {
        {"1e10", 3}, {"-1e10", 0}, {"99999999999999999999", 3}, {"2.9", 2}, {"", 0}, {"x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Put("Dataquam/BAD.ZSB", std::string(c.count) + "\r\nEen\r\nTwee\r\nDrie\r\n");
        const SoapboxText t = ReadSoapboxLines("Dataquam\\BAD.ZSB");
        EXPECT_EQ(t.lines.size(), c.lines);
    }
}

// Unlike the reader of the lines file, which takes whatever lines are there, this one raises an
// error when the file holds fewer lines than it counts.
TEST_F(SoapboxFiles, StateReaderCapsAt500AndKeepsWhatAShortFileHeld) {
    std::string big = " 1 \r\n 1 \r\n 1 \r\n 600 \r\n";
    for (int i = 0; i < 600; ++i) big += "r\r\n";
    Put("Dataquam/BIG.SXT", big);
    SoapboxState s;
    ReadSoapboxState("Dataquam\\BIG.SXT", s);
    // The stored count is cut along with the lines, so the two agree after a file that says 600.
    EXPECT_EQ(s.lineCount, 500);
    EXPECT_EQ(s.lines.size(), 500u);

    // The count says 5 and one line follows. The same object still holds 500 lines from the read
    // above, and afterwards it must hold just the one that was read.
    Put("Dataquam/SHORT.SXT", " 2 \r\n 4 \r\n 1 \r\n 5 \r\neen\r\n");
    EXPECT_EQ(ErrorOf([&] { ReadSoapboxState("Dataquam\\SHORT.SXT", s); }), platform::err::InputPastEnd);
    EXPECT_EQ(s.cursorColumn, 4);
    EXPECT_EQ(s.lines, std::vector<std::string>{"een"});

    EXPECT_EQ(SoapboxLinesPath("AB"), "Dataquam\\.ZSB");
    EXPECT_EQ(ErrorOf([&] { SoapboxLinesPath("..\\..\\X.QLG"); }), platform::err::BadFileName);
}

using HandoffFile = ScratchFolder;

TEST_F(HandoffFile, RoundTripAndWhatTheExportProgramDerives) {
    // Two plain lines without quotes: the file to export and the program to return to.
    WriteExportHandoff("Dataquam\\QUAM2601.QLG", "QUAMINPT");
    EXPECT_EQ(Get("temp/Intern.int"), "Dataquam\\QUAM2601.QLG\r\nQUAMINPT\r\n");
    ExportHandoff h;
    EXPECT_EQ(ReadExportHandoff(h), 2);
    EXPECT_EQ(h.returnProgram, "QUAMINPT");
    // Folder and extension are taken off a path in the data folder. A path elsewhere, such as the
    // one in temp below, gives no proposal.
    EXPECT_EQ(ProposedExportName(h.sourcePath, "Dataquam\\"), "QUAM2601");
    EXPECT_EQ(ProposedExportName("Dataquam\\QUAM26.QLG", "Dataquam\\"), "QUAM26");
    EXPECT_EQ(ProposedExportName("temp\\QUAM.adf", "Dataquam\\"), "");

    struct Case {
        const char* path;
        const char* ext;
    };
    // The letter case of the extension does not matter and the result is in lower case. A log
    // becomes .cbr; the other types here, and an empty path, fall back to .txt.
    for (Case c : {Case{"a.CBR", ".cbr"}, {"a.csv", ".csv"}, {"a.qlg", ".qlg"}, {"a.Etk", ".etk"},
                   {"a.log", ".cbr"}, {"temp\\QUAMLOG.TXB", ".txt"}, {"a.adf", ".txt"}, {"", ".txt"}})
        EXPECT_EQ(ExportTargetExtension(c.path), c.ext) << c.path;

    // With the second line missing the path is still handed over before the error is raised.
    Put("temp/Intern.int", "temp\\X.adf\r\n");
    ExportHandoff one;
    EXPECT_EQ(ErrorOf([&] { ReadExportHandoff(one); }), platform::err::InputPastEnd);
    EXPECT_EQ(one.sourcePath, "temp\\X.adf");

    // A comma in the path is refused, and the hand-off that was already there stays as it was.
    EXPECT_NE(ErrorOf([] { WriteExportHandoff("Data,quam\\X.QLG", "QUAMINPT"); }), 0);
    EXPECT_EQ(Get("temp/Intern.int"), "temp\\X.adf\r\n");
}
