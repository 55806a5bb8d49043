// The log processing program's routines without a screen: fonts, QSO record access and the
// guarded write, the multiplier table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "contest_fixture.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "processing/fonts.h"
#include "processing/multipliers.h"
#include "processing/records.h"

using namespace processing;

// Sizes are computed from the font table for a given base size, so no font is loaded and no screen
// is needed.
TEST(ProcessingFonts, SizesFollowTheBaseSize) {
    const common::FontSetupVariant v = ProcessingFonts();
    // Finds the slot's entry in the table and works out its size for the base. A slot that is
    // missing gives -1, which matches no expected size, so the check fails instead of passing
    // unnoticed.
    auto size = [&](int slot, double base) {
        for (const common::FontLoad& f : v.table)
            if (f.slot == slot) return common::FontSizeOf(f.size, base);
        return -1.0;
    };
    // The small size by bands of the base size.
    for (auto [base, small] : std::initializer_list<std::pair<double, double>>{
             {16, 12}, {18, 14}, {19, 14}, {23, 18}, {24, 18}, {27, 21}, {28, 21}, {32, 25}, {33, 25},
             {35, 27}, {36, 27}, {39, 30}, {40, 30}, {50, 40}})
        EXPECT_DOUBLE_EQ(size(common::SlotLabel, base), small) << base;
    EXPECT_DOUBLE_EQ(size(common::SlotMain, 21), 21);
    EXPECT_DOUBLE_EQ(size(common::SlotExtra0 + kFontBaseLarge, 21), 28);
    // 26.25 is 21 * 1.25. The fraction must survive: rounding to whole sizes would break this
    // line.
    EXPECT_DOUBLE_EQ(size(common::SlotExtra0 + kFontLibLarge, 21), 26.25);
    EXPECT_DOUBLE_EQ(size(common::SlotBanner, 16), 48);
    EXPECT_DOUBLE_EQ(size(common::SlotSmall, 16), 8);             // small - small / 3
    EXPECT_DOUBLE_EQ(size(common::SlotExtra0 + kFontLibBoldSmall, 16), 9);  // small - small / 4
    EXPECT_DOUBLE_EQ(size(common::SlotClockSeconds, 16), 9);
    EXPECT_DOUBLE_EQ(size(common::SlotFlag, 16), 10);
    EXPECT_DOUBLE_EQ(size(common::SlotList, 16), 14);
    EXPECT_DOUBLE_EQ(size(common::SlotCallLine, 16), 14);
    // The lookups above do not notice an extra entry or the loss of a slot they never ask for; the
    // count does.
    EXPECT_EQ(v.table.size(), 15u);
}

// --- QSO record access and the guarded write ------------------------------------------------

namespace {

// Gives each test its own program folder under /tmp and makes it the current directory, because
// the tests and the routines use relative paths such as "Dataquam/...".
class ProcessingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/quam-proc-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // Must be taken before the directory changes, or TearDown has nowhere to go back to.
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        platform::ResetProgramFolder();
        for (const char* f : {"Dataquam", "MPL", "temp"}) std::filesystem::create_directory(f);
    }
    // Leaves the scratch folder before removing it, so that the process does not stay in a
    // directory that is gone.
    void TearDown() override {
        std::filesystem::current_path(old_);
        platform::ResetProgramFolder();
        std::filesystem::remove_all(dir_);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the bytes are in the file when the next line of the test runs.
    static void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs `change` in another process and waits for it.
    static void InOtherProcess(const std::function<void()>& change) {
        // The child gets a copy of this process and leaves through _exit, so it neither returns
        // into the test nor runs the exit handlers and buffer flushes that belong to the parent.
        const pid_t pid = ::fork();
        if (pid == 0) {
            change();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A failed ASSERT here returns from this helper only; the calling test is marked as failed
        // but runs on.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::filesystem::path dir_, old_;
};

fixture::Qso Qso(const std::string& call, const std::string& band, int multiplier, const std::string& sent = "599NH") {
    return {call, band, "1234", "599001", sent, "2", "140226", "C", multiplier};
}

const char* kLog = "Dataquam/QUAM2601.QLG";

}  // namespace

TEST_F(ProcessingFiles, RecordsReadIntoFieldsAndFormat) {
    // The four records cover a normal band, band "0", a blank band and, in the last one, a blank
    // time.
    Put(kLog, fixture::QsoFileBytes({Qso("PA3ABC", "5", 0), Qso("DL1A", "0", 1000), Qso("G4B", " ", -1),
                                     {"K1A", "3", "    ", "", "", " ", "", "S", 7}}));
    ProcessingState s;
    s.qsoFile.Open(kLog);
    struct Case {
        int32_t record;
        const char* band;
        int bandNumber;
        const char* bandText;
        const char* multiplier;
        const char* time;
    };
    // Band 5 gives the column text "15 ", while "0", a blank and 3 give three blanks, although 3
    // still counts as band number 3. A multiplier that is not negative gets a leading blank, so 7
    // becomes " 7" and -1 stays "-1".
    for (Case c : {Case{1, "5", 5, "15 ", " 0", "12.34"}, {2, "0", 0, "   ", " 1000", "12.34"},
                   {3, " ", 0, "   ", "-1", "12.34"}, {4, "3", 3, "   ", " 7", "  .  "}}) {
        // A marker set anew for every record, to show that neither the read nor the formatting
        // touches this field.
        s.qsoFields[2] = "kept";
        ReadQsoRecordProcessing(s, c.record);
        FormatQsoFieldsProcessing(s);
        EXPECT_EQ(s.qsoFields[0], c.band);
        EXPECT_EQ(s.bandNumber, c.bandNumber);
        EXPECT_EQ(s.qsoFields[9], c.bandText);
        EXPECT_EQ(s.qsoFields[11], c.multiplier);
        EXPECT_EQ(s.qsoFields[7], c.time);
        // The call keeps its full width of 13, blanks included, even for a short one such as
        // "G4B".
        EXPECT_EQ(s.qsoFields[1].size(), 13u);
        EXPECT_EQ(s.qsoFields[2], "kept");  // the band text given is not the read's
    }
    EXPECT_EQ(s.qsoFields[21], " ");
}

TEST_F(ProcessingFiles, WriteStoresTheFieldsOverTheRecordReadWhenUnchanged) {
    // Records are 41 bytes with nothing between them, so record 2 fills the bytes 41 to 81 of the
    // file.
    const std::string before = fixture::QsoFileBytes({Qso("PA3ABC", "2", 0), Qso("DL1ABC", "8", 17), Qso("G4XYZ", "4", 0)});
    Put(kLog, before);
    struct Case {
        const char* band;
        char code;
    };
    // "160" and "15 " are stored as the codes 6 and 5. "160 " with one blank more is not taken as
    // the same text: its first character goes in, as with "Ong". An empty text is stored as a
    // blank.
    for (Case c : {Case{"160", '6'}, {"160 ", '1'}, {"15 ", '5'}, {"Ong", 'O'}, {"", ' '}}) {
        // Every case starts from the same bytes, since the one before it has overwritten record 2.
        Put(kLog, before);
        ProcessingState s;
        s.qsoFile.Open(kLog);
        ReadQsoRecordProcessing(s, 2);
        // The snapshot is what the write later compares with the file, so it has to be taken
        // before the fields are edited and written.
        const common::QsoFile::Snapshot snap = s.qsoFile.ReadForUpdate(2);
        s.qsoFields[1] = "PA3ABCDEFGHIJKL";  // cut to 13
        s.qsoFields[2] = c.band;
        s.qsoFields[5] = "";
        s.workstationText = "";
        ASSERT_EQ(WriteQsoRecordProcessing(s, snap), common::QsoFile::WriteResult::Written);
        const std::string after = Get(kLog);
        ASSERT_EQ(after.size(), before.size());
        // Together with the next line this shows that only the 41 bytes of record 2 were touched.
        EXPECT_EQ(after.substr(0, 41), before.substr(0, 41));
        EXPECT_EQ(after.substr(82), before.substr(82));
        // Within the record the call takes the bytes 0 to 12, the band code 13, the sent report 25
        // to 30, the workstation 31 and the multiplier 39 and 40, which is 80 and 81 in the file.
        const std::string rec = after.substr(41, 41);
        EXPECT_EQ(rec.substr(0, 13), "PA3ABCDEFGHIJ");
        EXPECT_EQ(rec[13], c.code) << c.band;
        EXPECT_EQ(rec.substr(25, 6), "      ");
        EXPECT_EQ(rec[31], ' ');                      // the workstation comes from workstationText
        EXPECT_EQ(rec.substr(39), before.substr(80, 2));  // the multiplier as read
    }
}

TEST_F(ProcessingFiles, WriteKeepsWhatAnotherWorkstationChangedMeanwhile) {
    const std::string before = fixture::QsoFileBytes({Qso("PA3ABC", "2", 0), Qso("DL1ABC", "8", 17), Qso("G4XYZ", "4", 0)});
    const std::string theirs = fixture::QsoRecordBytes(Qso("ON4ZZ", "4", 3));
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string expected;  // the file afterwards
    } cases[] = {
        {"record changed",
         [&] {
             // Opening for both in and out keeps the existing contents; out alone would truncate
             // the log.
             std::fstream f(kLog, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(41);
             f << theirs;
         },
         before.substr(0, 41) + theirs + before.substr(82)},
        {"record gone", [&] { std::filesystem::resize_file(kLog, 41); }, before.substr(0, 41)},
        {"file compacted",
         [&] {
             // Dropping the first record moves G4XYZ into position 2. The position still exists,
             // but it holds another QSO, and the write must not land on it.
             common::RewriteQsoFile(kLog, platform::IdentityOfPath(kLog),
                                    [](std::vector<common::QsoRecord>& r) { r.erase(r.begin()); });
         },
         before.substr(41)},
    };
    for (const Case& c : cases) {
        Put(kLog, before);
        ProcessingState s;
        s.qsoFile.Open(kLog);
        ReadQsoRecordProcessing(s, 2);
        const common::QsoFile::Snapshot snap = s.qsoFile.ReadForUpdate(2);
        // The change has to fall between the snapshot and the write; earlier, the snapshot would
        // already contain it and the write would go through.
        InOtherProcess(c.change);
        s.qsoFields[1] = "MINE";
        s.qsoFields[2] = "40";
        EXPECT_EQ(WriteQsoRecordProcessing(s, snap), common::QsoFile::WriteResult::ChangedMeanwhile) << c.what;
        // The file must be exactly what the other process left, without any trace of "MINE".
        EXPECT_EQ(Get(kLog), c.expected) << c.what;
    }
}

TEST_F(ProcessingFiles, MultiplierTableKeepsWhatWasReadUpToSevenHundred) {
    // Builds a list whose announced count and real number of lines can differ: list(5, 3)
    // announces five and holds three.
    auto list = [](int count, int entries) {
        std::string text = "\"Multi\"," + std::to_string(count) + "\r\n";
        for (int i = 1; i <= entries; ++i) text += "\"M" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
        return text;
    };
    // What was read before an error stays in the table: five announced with three present keeps 3
    // and raises 62, and 701 keeps 700 and raises 9. A count of zero or less reads nothing and
    // raises no error, even when lines follow.
    struct Case {
        std::string file;  // "" = no file
        size_t kept;
        int error;  // 0 = none
    } cases[] = {
        {list(3, 3), 3, 0}, {"", 0, 53}, {list(5, 3), 3, 62}, {list(700, 700), 700, 0}, {list(701, 701), 700, 9},
        {list(0, 2), 0, 0}, {list(-4, 2), 0, 0},
    };
    for (const Case& c : cases) {
        // Without this the case that has no file would find the list of the case before it.
        std::filesystem::remove("MPL/Muinfo.ZMT");
        if (!c.file.empty()) Put("MPL/Muinfo.ZMT", c.file);
        // Declared outside the try block, so the entries read before the error can still be
        // counted after it.
        std::vector<common::MultiplierEntry> table;
        int error = 0;
        try {
            ReadMultiplierTable(table);
        } catch (const platform::RunError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error) << c.kept;
        EXPECT_EQ(table.size(), c.kept);
        // Entries are numbered from 1 in file order, so the last number equals the count only if
        // the first ones were kept without a gap. An empty table has no back() to ask for.
        if (!table.empty()) {
            EXPECT_EQ(table.back().number, static_cast<int16_t>(c.kept));
        }
    }
}
