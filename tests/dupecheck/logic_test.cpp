// The duplicate check without a window: the finder, the texts, the removals, the listing pages
// and the wait's hot spots on a scripted screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/scripted_screen.h"
#include "common/key_click_wait.h"
#include "dupecheck/duplicates.h"
#include "dupecheck/screens.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/keys.h"
#include "platform/recordfile.h"

using namespace dupecheck;
using common::QsoField;
using common::QsoRecord;

namespace {

// Starts from 41 blank bytes, so a field that is not set here is equal in all test records. Two
// calls with the same arguments therefore give identical bytes, and a test that passes another
// time changes nothing else.
QsoRecord Qso(const std::string& call, const std::string& band, const std::string& mode,
              const std::string& time = "1200") {
    QsoRecord r = QsoRecord::FromBytes(std::string(41, ' '));
    r.Set(QsoField::Call, call);
    r.Set(QsoField::Band, band);
    r.Set(QsoField::Time, time);
    r.Set(QsoField::Mode, mode);
    r.SetMultiplier(0);
    return r;
}

// Turns the finder's answer into one character per record, D for a duplicate and a dot for the
// rest, so a failed comparison shows at which position the flags went wrong.
std::string Flags(const std::vector<QsoRecord>& records) {
    std::string out;
    for (bool f : DuplicateFlags(records)) out += f ? 'D' : '.';
    return out;
}

const std::string kEsc(1, '\x1B');

}  // namespace

// A record is flagged when an earlier one has the same call, band and mode. The time is not part
// of the key: three records at 1200, 1300 and 1400 still give ".DD". The comparison is byte for
// byte, so capitals matter and so does the twelfth character of a call.
TEST(DuplicateFinder, SameCallBandAndModeExactly) {
    const struct {
        const char* what;
        std::vector<QsoRecord> records;
        std::string flags;
    } cases[] = {
        {"three equal: the first never counts", {Qso("PA3A", "8", "C"), Qso("PA3A", "8", "C", "1300"),
                                                 Qso("PA3A", "8", "C", "1400")}, ".DD"},
        {"another mode or band", {Qso("PA3A", "8", "C"), Qso("PA3A", "8", "S"), Qso("PA3A", "4", "C")}, "..."},
        {"case differs", {Qso("DL1ABC", "2", "C"), Qso("dl1abc", "2", "C")}, ".."},
        {"differs after the tenth character", {Qso("PA3ABCDEFGHX", "2", "C"), Qso("PA3ABCDEFGHY", "2", "C")}, ".."},
        {"blank bands match each other, not a valid one",
         {Qso("PA3A", "8", "C"), Qso("PA3A", " ", "C"), Qso("PA3A", " ", "C")}, "..D"},
        {"an empty call counts too", {Qso("", "8", "C"), Qso("", "8", "C")}, ".D"},
        {"whatever lies between", {Qso("PA3A", "8", "C"), Qso("PA3B", "8", "C"), Qso("PA3A", "8", "C")}, "..D"},
    };
    for (const auto& c : cases) EXPECT_EQ(Flags(c.records), c.flags) << c.what;
    // An empty log is valid input and yields no flags.
    EXPECT_EQ(Flags({}), "");
}

TEST(DuplicateFinder, TheListHoldsFiveHundred) {
    // Of 501 equal records the first does not count, which leaves exactly 500 duplicates, the most
    // the list takes. The record added below makes it 501, and the call must then throw instead of
    // cutting the list short.
    std::vector<QsoRecord> records(501, Qso("PA3A", "8", "C"));
    EXPECT_EQ(DuplicateCalls(records).size(), 500u);
    records.push_back(Qso("PA3A", "8", "C"));
    try {
        DuplicateCalls(records);
        // Reached only when nothing was thrown; without this line a missing limit would pass
        // unnoticed.
        ADD_FAILURE() << "no error at the 501st duplicate";
    } catch (const platform::RunError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

// The texts are compared whole, blanks included: the padding around the singular text and the
// double blank in "gewijzigd  3" belong to the expected output. Zero, one and more each have their
// own wording.
TEST(DuplicateTexts, CountsResultsAndThePrintFile) {
    EXPECT_EQ(CountText(0), "Er zijn geen dubbele QSO's.");
    EXPECT_EQ(CountText(1), "   Er is 1 dubbele QSO.    ");
    EXPECT_EQ(CountText(2), "Er zijn 2 dubbele QSO's");
    EXPECT_EQ(ContentText(14), " Inhoud 14 QSO's ");
    const struct {
        Removal removal;
        int32_t n;
        const char* text;
    } results[] = {
        {Removal::Invalidate, 0, "Er zijn geen QSO's gewijzigd."},
        {Removal::Invalidate, 1, "Er is gewijzigd 1 QSO."},
        {Removal::Invalidate, 3, "Er zijn gewijzigd  3 QSO's"},
        {Removal::Delete, 0, "Er zijn geen dubbele QSO's."},
        {Removal::Delete, 1, "Er is verwijderd 1 QSO."},
        {Removal::Delete, 3, "Er zijn verwijderd 3 QSO's"},
    };
    for (const auto& r : results) EXPECT_EQ(ResultText(r.removal, r.n), r.text);

    // Nine calls: a line of eight (80 characters) and one of the last call, cut to 10.
    std::vector<std::string> calls;
    // "PA1" plus eleven letters is 14 characters, cut here to 13. The calls are thus longer than
    // the ten-character print cell, so the cut made by PrintFileText shows.
    for (int i = 1; i <= 9; ++i) calls.push_back(("PA" + std::to_string(i) + "ABCDEFGHIJK").substr(0, 13));
    const std::string text = PrintFileText(calls);
    const auto cr = text.find("\r\n");
    // Eight cells of ten put the first line end at offset 80, and the ninth call starts behind it
    // at 82. This has to be an ASSERT: on a shorter text the substr(82) below would throw.
    ASSERT_EQ(cr, 80u);
    EXPECT_EQ(text.substr(0, 10), "PA1ABCDEFG");
    EXPECT_EQ(text.substr(82), "PA9ABCDEFG\r\n");
}

TEST(DuplicateRemoval, InvalidateKeepsEveryOtherByteDeleteKeepsTheOrder) {
    // Record 2 repeats record 0 at another time, and record 4 repeats record 3 with a blank band.
    // Both removals must therefore report 2, while records 0, 1 and 3 are first occurrences and
    // stay.
    const std::vector<QsoRecord> log = {Qso("PA3A", "8", "C"), Qso("PA3B", "8", "C"),
                                        Qso("PA3A", "8", "C", "1300"), Qso("PA3A", " ", "C"),
                                        Qso("PA3A", " ", "C", "1500")};
    std::vector<QsoRecord> invalid = log;
    EXPECT_EQ(ApplyRemoval(invalid, Removal::Invalidate), 2);
    ASSERT_EQ(invalid.size(), 5u);
    // The expected record is the original with only byte 13 blanked. Comparing all the bytes
    // proves that the call, time and mode survive the invalidation.
    std::string expected(log[2].Bytes());
    expected[13] = ' ';
    EXPECT_EQ(invalid[2].Bytes(), expected);
    EXPECT_EQ(invalid[4].Bytes(), log[4].Bytes());  // already blank: counted, unchanged
    EXPECT_EQ(invalid[0].Bytes(), log[0].Bytes());
    // Deleting needs a fresh copy, because ApplyRemoval changes the vector it is given and the
    // first copy already holds a blanked record.
    std::vector<QsoRecord> deleted = log;
    EXPECT_EQ(ApplyRemoval(deleted, Removal::Delete), 2);
    EXPECT_EQ(deleted, (std::vector<QsoRecord>{log[0], log[1], log[3]}));
}

namespace {

class DupCheckScreen : public ScriptedScreenTest {
protected:
    DupCheckScreen() : ScriptedScreenTest(common::Program::DUPESCAN) {}
    // The wait uses one string for both directions: it goes in as the mode word and comes back as
    // the key. The local copy keeps the caller's mode intact for the failure message.
    std::string Wait(const std::string& mode) {
        std::string key = mode;
        common::WaitKeyOrClickDupCheck(ctx_, key);
        return key;
    }
};

}  // namespace

// Which cell gives which key depends on the mode word. A double click that hits nothing leaves the
// wait running, so those cases add a second event whose key must come back instead: "text q"
// returning Q shows that the click at 19 55 was ignored. Typed letters come back as capitals.
TEST_F(DupCheckScreen, HotSpotsByModeWord) {
    struct Case {
        const char* mode;
        std::vector<std::string> script;
        std::string expected;
    } cases[] = {
        {"GEV", {"dclick 22 63"}, kEsc},                 // the arrow reacts beyond its label
        {"GEV", {"dclick 20 50"}, "O"},
        {"GEV", {"dclick 19 54"}, "V"},
        {"GEV", {"dclick 19 55", "text q"}, "Q"},        // still on the label's text
        {"GEV", {"dclick 22 40"}, "A"},
        {"STRT", {"dclick 19 49"}, "J"},
        {"STRT", {"dclick 20 50", "text v"}, "V"},
        {"TERUG", {"dclick 22 58"}, kEsc},
        {"TERUG", {"dclick 19 48", "text x"}, "X"},
        {"", {"dclick 22 60", "key RIGHT"}, platform::ExtKey(77)},
        {"GEV", {"click 22 60", "wait 0.5", "click 22 60", "text a"}, "A"},  // too slow
    };
    for (const Case& c : cases) {
        Script(c.script);
        EXPECT_EQ(Wait(c.mode), c.expected) << c.mode << " " << c.script.front();
    }
}

TEST_F(DupCheckScreen, ListingPagesAndThePrompt) {
    // Makes the calls C1 to Cn, padded with blanks to 13 characters.
    auto calls = [](int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back(("C" + std::to_string(i) + "             ").substr(0, 13));
        return out;
    };
    // Cuts out the 60 columns of the listing, six cells of ten. Rows 9 to 12 thus hold 4 x 6 = 24
    // calls, and C24 stands at offset 50 of row 12.
    auto row = [](int r) { return platform::GridRowText(r).substr(11, 60); };
    DupCheckState s;
    s.ctx = ctx_;

    // 24: four full rows and no prompt (the key stays unread).
    s.duplicateCalls = calls(24);
    // A key is waiting although none should be needed: 24 calls fill the page exactly, and a
    // prompt may appear only when more calls follow.
    Script({"key Z"});
    ListDuplicateCalls(s);
    EXPECT_EQ(row(9).substr(0, 20), "C1        C2        ");
    EXPECT_EQ(row(12).substr(50), "C24       ");
    EXPECT_EQ(platform::GridRowText(25).find("Volgende"), std::string::npos);

    // 25: the prompt after the fourth row, then a page with one call on row 9.
    s.duplicateCalls = calls(25);
    // Any key other than ESC at the prompt, here X, brings the next page. The blank row 10 checks
    // that the first page was wiped and did not remain under the shorter second one.
    Script({"key X"});
    ListDuplicateCalls(s);
    EXPECT_EQ(row(9).substr(0, 10), "C25       ");
    EXPECT_EQ(row(9).find('C', 1), std::string::npos);  // the panel's solid top edge behind it
    EXPECT_EQ(row(10), std::string(60, ' '));

    // ESC at the prompt: the full first page stays.
    Script({"key ESC"});
    // The state still holds 25 calls. ESC ends the listing before the second page is drawn, so
    // both C24 and the prompt are still on the screen.
    ListDuplicateCalls(s);
    EXPECT_EQ(row(12).substr(50), "C24       ");
    EXPECT_NE(platform::GridRowText(25).find("Volgende zien. ESCEinde"), std::string::npos);
}

TEST_F(DupCheckScreen, TheRemovalReplacesTheLogOnlyWhenItChangesSomething) {
    std::filesystem::create_directories("Dataquam");
    std::filesystem::create_directories("Files");
    auto bytes = [](const std::vector<QsoRecord>& records) {
        std::string out;
        for (const auto& r : records) out += r.Bytes();
        return out;
    };
    // Equal contents cannot show whether the log was replaced by an identical new file; an
    // unchanged inode can.
    auto inode = [](const char* path) { return platform::IdentityOfPath(path).inode; };
    const std::string clean = bytes({Qso("PA3A", "8", "C"), Qso("PA3B", "8", "C")});
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line looks at it.
    std::ofstream("Dataquam/X.QLG", std::ios::binary) << clean;
    const auto before = inode("Dataquam/X.QLG");
    // Nothing left to remove (another workstation cleaned it meanwhile): the backup is made,
    // the log stays the very same file.
    RemovalOutcome out = RemoveFromLog("Dataquam\\X.QLG", "Files\\X.QLG", Removal::Delete);
    // Success and the number of changes are separate results: a run that finds nothing to remove
    // is still done, with changed at 0.
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.changed, 0);
    EXPECT_EQ(inode("Dataquam/X.QLG"), before);
    EXPECT_EQ(platform::ReadWholeFile("Files\\X.QLG"), clean);

    // The third record repeats the first, so deleting it must give back exactly the clean bytes.
    // The backup from the first run is still there and has to be overwritten with the log as it
    // was before this removal.
    const std::string dirty = clean + std::string(Qso("PA3A", "8", "C").Bytes());
    std::ofstream("Dataquam/X.QLG", std::ios::binary | std::ios::trunc) << dirty;
    out = RemoveFromLog("Dataquam\\X.QLG", "Files\\X.QLG", Removal::Delete);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.changed, 1);
    EXPECT_EQ(platform::ReadWholeFile("Dataquam\\X.QLG"), clean);
    EXPECT_EQ(platform::ReadWholeFile("Files\\X.QLG"), dirty);
}
