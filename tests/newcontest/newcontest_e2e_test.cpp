// Whole scripted runs of the new-contest program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "common/qso_file.h"

#include "fixture.h"

using namespace bdtest;

namespace {

std::unique_ptr<e2e::Sandbox> NewBox() {
    auto box = std::make_unique<e2e::Sandbox>(std::initializer_list<std::string>{"QUAMSTRT"});
    BaseFolder(*box);
    return box;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every field of the form filled in, up to the confirmation.
const std::vector<std::string>& FilledForm() {
    static const std::vector<std::string> form = {
        "text pa3abc", "key ENTER",
        "key F1", "key DOWN", "key ENTER",  // category: the second entry, "E " as listed
        "key F1", "wait 0.5", "dclick 8 10",  // province: double click on the selected row
        "key ENTER", "key ENTER",           // proposed base name, clock mode 0
        "text 01", "key ENTER",             // section, typed
        "key ENTER", "key ENTER", "key ENTER",  // title, date and start time as offered
        "text Jan Jansen", "key ENTER", "text Dorpsstraat 1", "key ENTER",
        "text 1234 ab", "key ENTER", "text amsterdam", "key ENTER",
        "key ENTER", "key ENTER",           // operators: the call
        "text Piet Puk", "key ENTER", "text Laan 2", "key ENTER",
        "text 5678 cd ergens", "key ENTER", "text Log@example.org", "key ENTER"};
    return form;
}

mode_t ModeOf(const e2e::Sandbox& box, const std::string& rel) {
    struct stat st {};
    ::stat(box.Path(rel).c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST(NewContestRun, FilledFormIsSavedAndTheMainMenuStarted) {
    auto box = NewBox();
    const std::vector<std::string>& form = FilledForm();
    const auto r = box->Run("QUAMSTRT", form + Dump("confirm") + std::vector<std::string>{"text j"} +
                                            Dump("closing") + std::vector<std::string>{"wait 6"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string line =
        "\"PA3ABC\",\"NH\",\"QUAM2601.QLG\",0,\"E \",\"01\",\"QUAM contest 2026\",\"140226\","
        "\"1200\",\"PA3ABC\",\"\"\r\n";
    EXPECT_EQ(box->Read("Inifiles/Werkfile.ini"), line);
    EXPECT_EQ(box->Read("Dataquam/QUAM2601.INF"), line);
    ASSERT_TRUE(box->Exists("Dataquam/QUAM2601.QLG"));
    EXPECT_EQ(box->Read("Dataquam/QUAM2601.QLG"), "");
    EXPECT_EQ(box->Read("Inifiles/zaadres.ini"),
              "\"Jan Jansen\"\r\n\"01\"\r\n\"Dorpsstraat 1\"\r\n\"1234 AB AMSTERDAM\"\r\n");
    EXPECT_EQ(box->Read("Inifiles/cmadres.ini"),
              "\"Piet Puk\"\r\n\"Log@example.org\"\r\n\"Laan 2\"\r\n\"5678 CD ERGENS\"\r\n");
    EXPECT_TRUE(Contains(box->DumpRow("confirm", 21), " Gegevens in orde [J]a "));
    EXPECT_TRUE(Contains(box->DumpRow("closing", 13),
                         "Instellingen voor NIEUWE contest gereed. Succes met de contest."));
    // Without a links setting the help line shows the placeholder contact address.
    EXPECT_TRUE(Contains(box->DumpRow("closing", 25), "contact@ormix.example"));
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

TEST(NewContestRun, ProposalsFollowTheClockAndTheDataFolder) {
    struct {
        const char* clock;
        std::vector<std::string> files;
        const char* base;
        const char* date;
    } cases[] = {
        {"2025-05-01T10:00:00", {"quam2507.qlg", "quam2512.qlg", "quam2412.qlg"}, "QUAM2513",
         "140226  > Za 14 Feb 2026 <"},
        {"2025-04-30T10:00:00", {"quam2599.qlg"}, "QUAM2500", "080225  > Za 08 Feb 2025 <"},
        {"2025-04-30T10:00:00", {"quam25.qlg", "quam2503.inf"}, "QUAM2501",
         "080225  > Za 08 Feb 2025 <"},
    };
    for (const auto& c : cases) {
        auto box = NewBox();
        for (const auto& f : c.files) box->Write("Dataquam/" + f, "");
        e2e::RunOptions o;
        o.clock = c.clock;
        // F4 twice shows the offered base name; ESC in the call field leaves at once.
        const auto r = box->Run("QUAMSTRT",
                                std::vector<std::string>{"key F4", "key F4"} + Dump("form") +
                                    std::vector<std::string>{"key ESC"},
                                o);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(box->DumpCells("form", 8, 20, 8), c.base) << c.clock;
        EXPECT_EQ(box->DumpCells("form", 12, 20, 28), c.date) << c.clock;
        EXPECT_FALSE(box->Exists("Inifiles/Werkfile.ini"));
        EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
    }
}

TEST(NewContestRun, ServerSettingOffersTheServerName) {
    auto box = NewBox();
    const auto r = box->Run("QUAMSTRT", std::vector<std::string>{"key F4"} + Dump("server") +
                                            std::vector<std::string>{"key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("server", 5), " Instelling voor servergebruik "));
    EXPECT_EQ(box->DumpCells("server", 8, 20, 8), "SERVER26");
}

TEST(NewContestRun, CloseButtonDoesNotEndTheProgram) {
    auto box = NewBox();
    const auto r = box->Run("QUAMSTRT", {"close", "text pa3abc", "key ENTER", "key ESC", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

TEST(NewContestRun, AtEndsWithoutWritingOrStarting) {
    auto box = NewBox();
    const auto r = box->Run("QUAMSTRT", {"text @", "key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_FALSE(box->Exists("Inifiles/Werkfile.ini"));
    EXPECT_FALSE(box->Exists("Inifiles/zaadres.ini"));
    EXPECT_EQ(box->Record(), Lines{});
}

TEST(NewContestRun, ExistingBaseNameIsRefused) {
    auto box = NewBox();
    // Another contest's info file without its QSO file: the proposal still takes that name.
    box->Write("Dataquam/QUAM2601.INF", "old\r\n");
    const std::vector<std::string> toBaseName = {"text pa3abc", "key ENTER", "text a",
                                                 "key ENTER",   "text nh",   "key ENTER",
                                                 "key ENTER"};
    const auto r = box->Run("QUAMSTRT", toBaseName + Dump("refused") +
                                            std::vector<std::string>{"key ENTER", "key ESC",
                                                                     "key ESC", "key ESC",
                                                                     "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("refused", 25),
                         "Bestand QUAM2601 bestaat al. Kies een andere naam."));
    EXPECT_EQ(box->Read("Dataquam/QUAM2601.INF"), "old\r\n");
    EXPECT_FALSE(box->Exists("Dataquam/QUAM2601.QLG"));
    EXPECT_FALSE(box->Exists("Inifiles/Werkfile.ini"));
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

TEST(NewContestRun, MissingDataFolderWritesNothing) {
    auto box = NewBox();
    box->Write("Inifiles/Datadir.ini", "Geenmap\r\n");
    std::vector<std::string> form = {"key ENTER",  // the start-up message waits for a key
                                     "text pa3abc", "key ENTER", "text a",      "key ENTER",
                                     "text nh",     "key ENTER", "text TEST01", "key ENTER"};
    for (int field = 5; field <= 19; ++field) form.push_back("key ENTER");
    form.push_back("text j");
    const auto r = box->Run("QUAMSTRT", form + Dump("missing") +
                                            std::vector<std::string>{"key ENTER"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("missing", 25), "Datamap Geenmap bestaat niet."));
    EXPECT_FALSE(box->Exists("Inifiles/Werkfile.ini"));
    EXPECT_FALSE(box->Exists("Inifiles/zaadres.ini"));
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// A save that fails part-way leaves every file of Inifiles and the data folder as it was and no
// new file behind, so the next proposal is still the same name.
TEST(NewContestRun, AFailedSaveLeavesEveryFileAsItWas) {
    for (const SaveFailure& failure : kSaveFailures) {
        auto box = NewBox();
        const std::string work =
            "\"PA3ABC\",\"NH\",\"QUAM2601.QLG\",0,\"A\",\"\",\"Oud\",\"140226\",\"1200\",\"\",\"\"\r\n";
        box->Write("Inifiles/Werkfile.ini", work);
        box->Write("Dataquam/QUAM2601.INF", work);
        box->Write("Dataquam/QUAM2601.QLG", std::string(41, 'q'));
        box->Write("Inifiles/zaadres.ini", "\"Jan\"\r\n\"\"\r\n\"Straat 1\"\r\n\"1234 AB  PLAATS\"\r\n");
        const auto before = SavedFolders(*box);
        e2e::RunOptions o;
        std::string why;
        if (!PrepareSaveFailure(*box, failure, o, why)) GTEST_SKIP() << failure.what << ": " << why;
        std::vector<std::string> form = {"text pa3abc", "key ENTER", "text a", "key ENTER",
                                         "text nh", "key ENTER"};  // then the proposed name
        for (int field = 4; field <= 19; ++field) form.push_back("key ENTER");
        form.push_back("text j");
        const auto r = box->Run("QUAMSTRT", form + Dump("failed") + std::vector<std::string>{"key ENTER"}, o);
        ExpectNothingSaved(*box, before, failure, r, 25);
        EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"}) << failure.what;

        // F4 twice shows the offered base name; ESC in the call field leaves at once.
        const auto again = box->Run("QUAMSTRT", std::vector<std::string>{"key F4", "key F4"} +
                                                    Dump("proposal") + std::vector<std::string>{"key ESC"});
        EXPECT_EQ(again.status, 0) << again.stderrText;
        EXPECT_EQ(box->DumpCells("proposal", 8, 20, 8), "QUAM2602") << failure.what;
    }
}

TEST(NewContestRun, FieldSpotsActOnADoubleClick) {
    auto box = NewBox();
    const auto r = box->Run(
        "QUAMSTRT", std::vector<std::string>{"text pa3abc", "key ENTER", "wait 0.5",
                                             "click 6 25"} +  // a single click does nothing
                        Dump("single") +
                        std::vector<std::string>{"dclick 6 25"} + Dump("picker") +
                        std::vector<std::string>{"key ESC", "text a", "wait 0.5", "dclick 24 60"} +
                        Dump("accepted") +
                        std::vector<std::string>{"key ESC", "key ESC", "key ESC"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_TRUE(Contains(box->DumpRow("single", 25), "Keuze catagorie"));
    EXPECT_TRUE(Contains(box->DumpRow("picker", 6), " Inifiles\\Categqu "));
    EXPECT_TRUE(Contains(box->DumpRow("picker", 8), "A   Enkel operator"));
    EXPECT_EQ(box->DumpCells("accepted", 6, 20, 19), "A  Enkel operator");  // typed as "A"
    EXPECT_TRUE(Contains(box->DumpRow("accepted", 25), "Keuze provincie."));
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

TEST(NewContestRun, CodePickerScrollsAndGivesUpOnAnEmptyList) {
    auto box = NewBox();
    std::string categories;
    for (int i = 1; i <= 12; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        categories += CodeRecord(n, "Categorie " + n);
    }
    box->Write("Inifiles/Categqu.ini", categories);
    box->Remove("Inifiles/Regiolst.ini");
    std::vector<std::string> keys = {"text pa3abc", "key ENTER", "key F1", "key UP"};
    keys = keys + Dump("top");
    for (int i = 0; i < 12; ++i) keys.push_back("key DOWN");  // one more than there is
    keys = keys + Dump("bottom") + std::vector<std::string>{"key ENTER", "key F1", "key ENTER"} +
           Dump("empty") + std::vector<std::string>{"key ESC", "key ESC", "key ESC"};
    const auto r = box->Run("QUAMSTRT", keys);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // Up on the first record stays there; the window shows records 1 to 11.
    EXPECT_TRUE(Contains(box->DumpRow("top", 20), " Inhoud 12 records "));
    EXPECT_EQ(box->DumpCells("top", 20, 7, 1), "↓");
    EXPECT_EQ(box->DumpCells("top", 20, 10, 9), " 1 ─ 12 ─");
    EXPECT_EQ(box->DumpCells("top", 8, 6, 17), " 01  Categorie 01");
    EXPECT_EQ(box->DumpCells("top", 18, 6, 17), " 11  Categorie 11");
    // The last record ends on the eleventh row and the selection stays on it.
    EXPECT_EQ(box->DumpCells("bottom", 20, 7, 1), "↑");
    EXPECT_EQ(box->DumpCells("bottom", 20, 10, 10), " 12 ─ 12 ─");
    EXPECT_EQ(box->DumpCells("bottom", 8, 6, 17), " 02  Categorie 02");
    EXPECT_EQ(box->DumpCells("bottom", 18, 6, 17), " 12  Categorie 12");
    // The chosen category stands in its field; Enter on the empty province list gives up.
    EXPECT_EQ(box->DumpCells("empty", 6, 20, 16), "12  Categorie 12");
    EXPECT_TRUE(Contains(box->DumpRow("empty", 25), "Keuze provincie."));
    EXPECT_FALSE(Contains(box->DumpRow("empty", 20), "Inhoud"));
    EXPECT_FALSE(box->Exists("Inifiles/Regiolst.ini"));
    EXPECT_EQ(box->Record(), Lines{"start QUAMBEG"});
}

// A data folder shared with the group (or everyone) gives the contest file and the QSO file the
// new contest makes there the same write bits, whatever the user's umask: another operator can
// change the base data and store QSOs.
TEST(NewContestRun, TheContestFilesTakeTheSharedFoldersWriteBits) {
    for (const mode_t folder : {mode_t{0775}, mode_t{0777}, mode_t{0755}}) {
        SCOPED_TRACE(folder);
        auto box = NewBox();
        ::chmod(box->Path("Dataquam").c_str(), folder);
        const mode_t oldMask = ::umask(077);
        const auto r = box->Run("QUAMSTRT", FilledForm() + std::vector<std::string>{"text j", "wait 6"});
        ::umask(oldMask);
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(ModeOf(*box, "Dataquam/QUAM2601.INF"), 0644 | (folder & 022));
        if (folder & 022) {
            EXPECT_EQ(ModeOf(*box, "Dataquam/QUAM2601.QLG"), 0644 | (folder & 022));
        }
    }
}

// A field of the explanation box visited a second time and shortened: the box's saved screen
// still holds the longer value, yet the field shows only what was kept.
TEST(NewContestRun, AShortenedValueLeavesNothingOfTheOldOneOnScreen) {
    const std::vector<std::string> shorten = {"key END", "key BKSP", "key BKSP", "key BKSP",
                                              "key BKSP", "key BKSP", "key BKSP", "key BKSP",
                                              "key ENTER"};
    const std::vector<std::string> toTitle = {"text pa3abc", "key ENTER", "text a", "key ENTER",
                                              "text nh",     "key ENTER", "key ENTER", "key ENTER",
                                              "text 01",     "key ENTER"};
    struct {
        const char* what;
        std::vector<std::string> keys;  // the field passed once and entered again
        int row;
        int length;
        const char* shown;
    } cases[] = {
        {"station call", {"text pa3abcdefgh", "key ENTER", "key UP"}, 5, 13, "PA3A"},
        {"contest title", toTitle + std::vector<std::string>{"key ENTER", "key UP"}, 11, 25,
         "QUAM conte"},
    };
    for (const auto& c : cases) {
        auto box = NewBox();
        const auto r = box->Run("QUAMSTRT", c.keys + shorten + Dump("shortened") +
                                                std::vector<std::string>(12, "key ESC"));
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(box->DumpCells("shortened", c.row, 20, c.length), c.shown) << c.what;
    }
}

// A contest deleted in the main menu (its log gone, the lock file beside it kept with the mark of
// the records that log held) and made again: the new, empty log is the suite's own, so its first
// store asks nothing.
TEST(NewContestRun, AContestMadeAgainStoresItsFirstQsoWithoutAQuestion) {
    auto box = NewBox();
    const std::string log = box->Path("Dataquam/QUAM2601.QLG");
    {
        common::QsoFile old(log);
        common::QsoRecord r;
        r.Set(common::QsoField::Call, "PA1OLD");
        for (int i = 0; i < 3; ++i) old.Append(r);
    }
    std::filesystem::remove(log);
    ASSERT_TRUE(box->Exists("Dataquam/QUAM2601.QLG.lck"));
    // The form as filled in before, the old name typed over the one it proposes.
    std::vector<std::string> form = FilledForm();
    const auto baseName = form.begin() + 8;  // its Enter
    ASSERT_EQ(*baseName, "key ENTER");
    form.insert(baseName, {"key END", "key BKSP", "key BKSP", "key BKSP", "key BKSP", "key BKSP", "key BKSP",
                           "key BKSP", "key BKSP", "text QUAM2601"});
    const auto r = box->Run("QUAMSTRT", form + std::vector<std::string>{"text j", "wait 6"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    ASSERT_EQ(box->Read("Dataquam/QUAM2601.INF").substr(0, 29), "\"PA3ABC\",\"NH\",\"QUAM2601.QLG\",");
    ASSERT_EQ(box->Read("Dataquam/QUAM2601.QLG"), "");
    common::QsoFile started(log);
    const common::QsoFile::Position at = started.ReadSince({}).to;
    common::QsoRecord first;
    first.Set(common::QsoField::Call, "PA3NEW");
    EXPECT_EQ(started.AppendSince(at, [&](const common::QsoFile::Update&) { return std::optional(first); }), 1);
}
