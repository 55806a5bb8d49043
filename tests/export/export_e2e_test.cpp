// Whole scripted runs of the export program: the drive list, the name field, the copy and the
// hand-back, and what a failed copy or a bad hand-off leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "contest_fixture.h"
#include "e2e.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

const std::string kQsoFile = "Dataquam/QUAM2601.QLG";

std::string SevenQsos() {
    const auto& all = fixture::ContestQsos();
    return fixture::QsoFileBytes({all.begin(), all.begin() + 7});
}

// Names in a folder of the sandbox, hidden ones included.
Lines Entries(const e2e::Sandbox& box, const std::string& folder) {
    Lines out;
    for (auto& e : fs::directory_iterator(box.Path(folder))) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

ino_t Inode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

std::string Trim(std::string s) {
    s = e2e::TrimRight(s);
    return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
}

// Drive table B, E, G (folders there) and F (no folder); data folder Dataquam with a log of
// seven QSOs; stand-ins for the programs that hand files over.
std::unique_ptr<e2e::Sandbox> NewBox(const std::string& handoff) {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"EXPTQUAM"});
    box->Write("Inifiles/Drives.ini", "B=driveB\r\nE=driveE\r\nF=driveF\r\nG=driveG\r\n");
    for (const char* d : {"driveB", "driveE", "driveG"}) fs::create_directories(box->Path(d));
    box->Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box->Write(kQsoFile, SevenQsos());
    box->Write("temp/Intern.int", handoff);
    for (const char* p : {"Quaminpt", "QUAMADIF", "QUAMTLOG", "Quamupd1"}) {
        box->Write(p, "stand-in\n");
        fs::permissions(box->Path(p), fs::perms::owner_all, fs::perm_options::add);
    }
    box->Write("../mounts", "");
    return box;
}

e2e::RunResult RunExport(e2e::Sandbox& box, const Lines& script, e2e::RunOptions o = {}) {
    o.env.push_back({"QUAM_MOUNTS", box.Path("../mounts")});
    return box.Run("EXPTQUAM", script, o);
}

Lines Dump(const std::string& name) { return {"wait 0.5", "dump " + name}; }

using fixture::operator+;

// The letters of the drive list, top to bottom.
std::string ListedLetters(const e2e::Sandbox& box, const std::string& dump) {
    std::string letters;
    for (int row = 8; row <= 20; ++row) {
        const std::string entry = Trim(box.DumpCells(dump, row, 20, 42));
        if (entry.size() != 1) break;
        letters += entry;
    }
    return letters;
}

// The inside of the export dialog's box on a row.
std::string DialogRow(const e2e::Sandbox& box, const std::string& dump, int row) {
    return Trim(box.DumpCells(dump, row, 20, 41));
}

const std::string kQlgHandoff = "Dataquam\\QUAM2601.QLG\r\nQUAMINPT\r\n";

}  // namespace

TEST(ExportRun, QsoFileToTheFirstDriveUnderItsProposedName) {
    auto box = NewBox(kQlgHandoff);
    const auto r = RunExport(*box, Dump("list") + Lines{"key ENTER"} + Dump("field") +
                                 Lines{"close", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(ListedLetters(*box, "list"), "EG");
    EXPECT_EQ(box->DumpCells("list", 5, 20, 42).find("Beschikbare drive's") != std::string::npos, true);
    // The cursor glyph blinks over the first cell.
    EXPECT_EQ(box->DumpCells("field", 14, 30, 12), " Filenaam :");
    EXPECT_EQ(box->DumpCells("field", 14, 43, 8), "UAM2601◄");
    EXPECT_EQ(DialogRow(*box, "field", 12), "E:");
    EXPECT_EQ(Entries(*box, "driveE"), Lines{"QUAM2601.qlg"});
    EXPECT_EQ(box->Read("driveE/QUAM2601.qlg"), SevenQsos());
    EXPECT_EQ(box->Read(kQsoFile), SevenQsos());
    EXPECT_EQ(box->Read("temp/Intern.int"), kQlgHandoff);
    EXPECT_EQ(box->Record(), Lines{"start Quaminpt"});
}

TEST(ExportRun, AdifToTheSecondDriveUnderATypedName) {
    auto box = NewBox("temp\\PA9TST.adf\r\nQUAMADIF\r\n");
    box->Write("temp/PA9TST.adf", "<EOH>\r\n<CALL:6>DL1ABC <EOR>\r\n");
    const auto r = RunExport(*box, Lines{"key X", "key ENTER"} + Dump("field") +
                                 Lines{"text log1", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("field", 14, 43, 7), "·······");
    EXPECT_EQ(Trim(box->DumpCells("field", 25, 1, 80)), "Geef filenaam. Extensie is .txt ESCTerug");
    EXPECT_EQ(Entries(*box, "driveG"), Lines{"LOG1.txt"});
    EXPECT_EQ(box->Read("driveG/LOG1.txt"), "<EOH>\r\n<CALL:6>DL1ABC <EOR>\r\n");
    EXPECT_EQ(box->Record(), Lines{"start QUAMADIF"});
}

TEST(ExportRun, ACabrilloLogAsksForTheContestCall) {
    auto box = NewBox("QUAMCabr\\pa9tst.log\r\nQUAMTLOG.exe\r\n");
    box->Write("QUAMCabr/pa9tst.log", "START-OF-LOG: 3.0\r\n");
    // Line 1 and the data folder setting disagree: the cut-off path "AMCabr\pa9tst" is no
    // name to propose.
    box->Write("Inifiles/Datadir.ini", "D\r\n");
    const auto r = RunExport(*box, Lines{"key ENTER"} + Dump("field") + Lines{"text pa9tst", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("field", 19, 29, 23), "Het file wat gestuurd");
    EXPECT_EQ(box->DumpCells("field", 22, 29, 23), "hebben de contestcall!!");
    EXPECT_EQ(box->DumpCells("field", 14, 43, 7), "·······");
    EXPECT_EQ(Entries(*box, "driveE"), Lines{"PA9TST.cbr"});
    EXPECT_EQ(box->Read("driveE/PA9TST.cbr"), "START-OF-LOG: 3.0\r\n");
    EXPECT_EQ(box->Record(), Lines{"start QUAMTLOG"});
}

TEST(ExportRun, TheSourceItselfAsTargetIsACopyError) {
    auto box = NewBox("K:\\QUAM2601.QLG\r\nQUAMINPT\r\n");
    box->Write("Inifiles/Drives.ini", "B=driveB\r\nE=driveE\r\nF=driveF\r\nG=driveG\r\nK=Dataquam\r\n");
    box->Write("Inifiles/Datadir.ini", "K:\r\n");
    const ino_t inode = Inode(box->Path(kQsoFile));
    const auto r = RunExport(*box, Lines{"key X", "key X", "key ENTER"} + Dump("field") +
                                 Lines{"key ENTER"} + Dump("error") + Lines{"key X", "wait 1"} + Dump("again") +
                                 Lines{"key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpCells("field", 14, 43, 7), "UAM2601");
    EXPECT_EQ(box->DumpRow("error", 25).find(" Verkeerde ingave. Elke toets ") != std::string::npos, true);
    EXPECT_EQ(ListedLetters(*box, "again"), "EGK");
    EXPECT_EQ(box->Read(kQsoFile), SevenQsos());
    EXPECT_EQ(Inode(box->Path(kQsoFile)), inode);
    EXPECT_EQ(Entries(*box, "Dataquam"), Lines{"QUAM2601.QLG"});
    EXPECT_EQ(box->Record(), Lines{"start Quaminpt"});
}

TEST(ExportRun, AFullDriveKeepsTheOlderFileAndLeavesNoTemporaryFile) {
    auto box = NewBox("temp\\BIG.TXB\r\nQUAMTLOG\r\n");
    box->Write("temp/BIG.TXB", std::string(64 * 1024, 'n'));
    box->Write("driveE/BIG.txt", std::string(100 * 1024, 'o'));
    e2e::RunOptions o;
    o.fileSizeLimit = 16 * 1024;
    const auto r = RunExport(*box, {"key ENTER", "text big", "key ENTER", "wait 1", "key X", "key ESC"}, o);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("driveE/BIG.txt"), std::string(100 * 1024, 'o'));
    EXPECT_EQ(Entries(*box, "driveE"), Lines{"BIG.txt"});
    // The restart after the error ended on ESC in the list: the hand-back.
    EXPECT_EQ(box->Record(), Lines{"start QUAMTLOG"});
}

TEST(ExportRun, AMissingSourceCreatesNothing) {
    auto box = NewBox("temp\\gone.adf\r\nQUAMADIF\r\n");
    const auto r = RunExport(*box, Lines{"key ENTER", "text x", "key ENTER"} + Dump("error") +
                                 Lines{"key X", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpRow("error", 25).find(" Verkeerde ingave. Elke toets ") != std::string::npos, true);
    EXPECT_FALSE(box->Exists("temp/gone.adf"));
    EXPECT_TRUE(Entries(*box, "driveE").empty());
    EXPECT_EQ(box->Record(), Lines{"start QUAMADIF"});
}

TEST(ExportRun, AHandOffWithoutAReturnProgramCopiesAndEnds) {
    for (const std::string line2 : {"..\\x\r\n", "Quamupd1\r\n", ""}) {
        SCOPED_TRACE(line2);
        auto box = NewBox("Dataquam\\QUAM2601.QLG\r\n" + line2);
        const auto r = RunExport(*box, Lines{"key ENTER", "key ENTER"} + Dump("end") + Lines{"key X"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->Read("driveE/QUAM2601.qlg"), SevenQsos());
        EXPECT_EQ(box->DumpRow("end", 25).substr(0, 25), "Press any key to continue");
        EXPECT_TRUE(box->Record().empty());
    }
}

TEST(ExportRun, NoDriveGivesANoticeThenTheHandBack) {
    auto box = NewBox(kQlgHandoff);
    box->Write("Inifiles/Drives.ini", "");
    // The notice stands through a plain pause, which takes no script events: nothing to dump.
    const auto r = RunExport(*box, {});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), Lines{"start Quaminpt"});
}

TEST(ExportRun, TheMouseChoosesAndABackArrowInTheFieldScansAgain) {
    auto box = NewBox(kQlgHandoff);
    // The wheel steps back from the first entry to the last; a double click anywhere in the
    // list takes the highlighted entry; a single click on the back arrow does nothing.
    const auto r = RunExport(*box, Lines{"move 6 30", "wheel -1", "wait 0.5", "dclick 6 30"} + Dump("field") +
                                 Lines{"click 23 72", "wait 0.5", "dclick 23 72"} + Dump("again") +
                                 Lines{"key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(DialogRow(*box, "field", 12), "G:");
    EXPECT_EQ(ListedLetters(*box, "again"), "EG");
    EXPECT_TRUE(Entries(*box, "driveE").empty());
    EXPECT_EQ(box->Record(), Lines{"start Quaminpt"});
}

// The hand-off may name only a file inside the program folder or the data folder: a path out of
// them, written plainly, through "..", or through a symbolic link inside temp, gives the copy
// error and writes nothing on the drive. A link that stays inside the data folder is copied.
TEST(ExportRun, OnlyAFileOfTheProgramOrDataFolderIsCopied) {
    struct Case {
        std::string line1;
        bool copied;
    };
    const std::vector<Case> cases = {
        {"@/../secret.txt", false},
        {"temp\\..\\..\\secret.txt", false},
        {"temp\\out.adf", false},
        {"temp\\in.adf", true},
        {"/etc/hostname", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        auto box = NewBox("");
        box->Write("../secret.txt", "not for the stick\n");
        fs::create_symlink(box->Path("../secret.txt"), box->Path("temp/out.adf"));
        fs::create_symlink(box->Path(kQsoFile), box->Path("temp/in.adf"));
        std::string line1 = c.line1;
        if (line1[0] == '@') line1 = box->Dir() + line1.substr(1);
        box->Write("temp/Intern.int", line1 + "\r\nQUAMADIF\r\n");
        const auto r = RunExport(*box, Lines{"key ENTER", "text x", "key ENTER"} + Dump("after") +
                                     Lines{"key X", "key ESC"});
        EXPECT_EQ(r.status, 0) << r.stderrText;
        const bool error = box->DumpRow("after", 25).find(" Verkeerde ingave. Elke toets ") != std::string::npos;
        EXPECT_EQ(error, !c.copied);
        EXPECT_EQ(Entries(*box, "driveE"), c.copied ? Lines{"X.txt"} : Lines{});
        if (c.copied) {
            EXPECT_EQ(box->Read("driveE/X.txt"), SevenQsos());
        }
    }
}
