// Whole runs of the log processing program's lists: "QSO's zien", the call search, the selection
// kinds, the zones, the browser and its writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "fixture.h"

using namespace proctest;

namespace {

// The log's path inside the sandbox. ProcessingFolder fills this same file and the tests then
// overwrite it; the path must match the Datadir.ini folder and the log name in WorkLine, or the
// program would read another file.
const char* const kLog = "Dataquam/QUAM2601.QLG";

// The sort file as (key, record number) pairs.
std::vector<std::pair<std::string, int>> SortEntries(const e2e::Sandbox& box) {
    const std::string bytes = box.Read("temp/Datsort1");
    std::vector<std::pair<std::string, int>> out;
    // An entry takes 16 bytes: a 12-character key and a 32-bit record number. The condition asks
    // for a whole entry, so a short rest is skipped: 40 bytes give the entries at 0 and 16, and
    // the last 8 are ignored.
    for (size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        int32_t n = 0;
        // memcpy reads the number in the machine's own byte order and does not depend on the
        // alignment of the string's buffer.
        std::memcpy(&n, bytes.data() + at + 12, 4);
        out.emplace_back(bytes.substr(at, 12), n);
    }
    return out;
}

// Matches anywhere in the row, so blanks inside `text` count but its column does not. DumpCells
// serves the tests that need an exact column.
bool Has(const std::string& row, const std::string& text) { return row.find(text) != std::string::npos; }

// Brings a key to the 12 characters of the sort file: "PA" gets ten blanks, an empty text becomes
// twelve blanks, and a longer text would be cut. Without the padding a comparison with SortEntries
// would fail.
std::string Key(const std::string& text) {
    std::string k = text;
    k.resize(12, ' ');
    return k;
}

}  // namespace

// One run through list, browser, multiplier chooser and result screen, left with F3. Runs in this
// file that leave the program expect status 0; runs whose keys end while one of its screens is
// still open expect 3.
TEST(ProcessingLists, MainRoad) {
    auto box = NewBox();
    ProcessingFolder(*box);
    std::vector<fixture::Qso> qsos;
    // 7 and 25 have no common factor, so i * 7 % 25 gives each of 0 to 24 once and the calls PA10X
    // to PA34X are unique but out of order. For i = 4 it is 28 % 25 = 3, hence PA13X in record 5.
    for (int i = 0; i < 25; ++i)
        qsos.push_back({"PA" + std::to_string((i * 7) % 25 + 10) + "X", "2", "1234", "599001", "599NH", "2", "140226", "C", 0});
    box->Write(kLog, fixture::QsoFileBytes(qsos));
    const std::string before = fixture::QsoFileBytes(qsos);
    box->Write(kLog, before);
    Program(*box, "QUAMTCAB");
    auto r = box->Run("Quamverw", {"key ENTER", "key DOWN", "key DOWN", "key DOWN", "key F7", "text M", "key ENTER",
                                   "key ESC", "key R", "dump result", "key ESC", "key F3"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    // Every QSO by call; the 4th is PA13X, record 5.
    const auto entries = SortEntries(*box);
    ASSERT_EQ(entries.size(), 25u);
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].first, Key("PA" + std::to_string(10 + i) + "X"));
    EXPECT_EQ(entries[3].second, 5);
    // "M" put the bar on M1 (number 1): only the multiplier bytes of that QSO changed.
    std::string expected = before;
    // Record 5 starts at 4 * 41 = 164 and its two multiplier bytes are at 39 and 40, low byte
    // first. Number 1 sets byte 203 to 1 and leaves the next one 0.
    expected[4 * 41 + 39] = 1;
    EXPECT_EQ(box->Read(kLog), expected);
    // The result counts the multiplier chosen earlier in this run: 25 QSOs and 1 multiplier on 20
    // m, and the same in the total because no other band is used.
    EXPECT_TRUE(Has(box->DumpRow("result", 13), "20         25          1"));
    EXPECT_TRUE(Has(box->DumpRow("result", 16), "Totaal       25          1"));
    // Comparing the whole record also proves that no other program was started along the way.
    EXPECT_EQ(box->Record(), Lines{"start QUAMTCAB"});
}

// --- Lists as temp\Datsort1 holds them ---------------------------------------------------------

namespace {

// Nine QSOs with start time 1200: calls, time keys and multiplier keys written out by hand.
struct Row {
    const char* call;
    // The QSO's time, plus 2500 when it lies before the contest start at 1200, so that hours after
    // midnight sort behind the first day: 1130 becomes 3630 and 0015 becomes 2515.
    const char* timeKey;
    // The name of the list entry with the QSO's multiplier number. It is empty where no entry
    // carries the number, as for 0, 1000 and the 5 of PA1BBB.
    const char* multiplierKey;
};
// Row r - 1 belongs to record r of KindsLog, so both tables must keep the same order and length.
const Row kRows[] = {
    {"PA3AAA", "1430", ""},   {"DL1ABC", "3630", "M2"}, {"PA0ZZZ", "2359", ""},
    {"ON4XX", "1205", "M1"},  {"G3ABC", "2515", "M3"},  {"PA1BBB", "1215", ""},
    {"SPA2CC", "1250", ""},   {"PA9MM", "1300", "M4"},  {"K1AB", "1310", ""},
};

// The values keep the selections apart. SPA2CC has "PA" inside the call but not in front, ON4XX
// has a blank band, and PA0ZZZ and SPA2CC carry the mark "q" as sixth sent character. The
// multiplier numbers cover 0, the listed 1 to 4, the unlisted 5, and 1000.
std::vector<fixture::Qso> KindsLog() {
    return {
        {"PA3AAA", "2", "1430", "59NH", "599001", "1", "140226", "C", 0},
        {"DL1ABC", "4", "1130", "599", "599002", "2", "140226", "S", 2},
        {"PA0ZZZ", "2", "2359", "59UT", "59900q", "1", "140226", "S", 1000},  // marked and 1000
        {"ON4XX", " ", "1205", "599", "599004", "2", "140226", "C", 1},
        {"G3ABC", "8", "0015", "599NH", "599005", "1", "140226", "C", 3},
        {"PA1BBB", "4", "1215", "599", "599006", " ", "140226", "C", 5},  // 5: no entry carries it
        {"SPA2CC", "2", "1250", "599", "59907q", "2", "140226", "S", 0},
        {"PA9MM", "2", "1300", "599", "599008", "1", "140226", "C", 4},
        {"K1AB", "2", "1310", "599", "599009", "2", "140226", "S", 0},
    };
}

// Starts from ProcessingFolder and then overwrites the work file, the multiplier list and the log,
// so that call must come first. `clockMode` goes into the fourth field of the work line.
void KindsFolder(e2e::Sandbox& box, int clockMode = 1) {
    ProcessingFolder(box);
    std::string work = WorkLine("E");
    // The first ",1," in the line is the field after the log name. Were WorkLine to change so that
    // it is gone, find would return npos and replace would throw.
    work.replace(work.find(",1,"), 3, "," + std::to_string(clockMode) + ",");
    box.Write("Inifiles/Werkfile.ini", work);
    // Four entries, so that numbers 1 to 4 have a name and number 5 in the log has none.
    box.Write("MPL/Muinfo.ZMT", MultiplierList(4, 4));
    box.Write(kLog, fixture::QsoFileBytes(KindsLog()));
    // SPA2CC falls under SP with zone 15: it is left out of CQ zone 14 but belongs to continent
    // EU.
    box.Write("Inifiles/Indexfle.ini",
              fixture::PrefixIndexRecordBytes("PA", "EU", "14", "27") + fixture::PrefixIndexRecordBytes("DL", "EU", "14", "28") +
                  fixture::PrefixIndexRecordBytes("ON", "EU", "14", "27") + fixture::PrefixIndexRecordBytes("G", "EU", "14", "27") +
                  fixture::PrefixIndexRecordBytes("SP", "EU", "15", "28") + fixture::PrefixIndexRecordBytes("K", "NA", "05", "08"));
}

using Entries = std::vector<std::pair<std::string, int>>;

// The entries of the records taken, keyed as the order says, in file order or sorted.
enum class Order { Call, Time, File };
// Takes record numbers counted from 1, in file order, and gives the entries the sort file should
// hold.
Entries Expected(const std::vector<int>& records, Order order, bool multiplierKinds) {
    Entries out;
    for (int r : records) {
        const Row& row = kRows[r - 1];
        // Time order wins over all else. The multiplier name is the key only in call order; a
        // multiplier kind in file order keeps the call.
        const char* key = order == Order::Time ? row.timeKey : multiplierKinds && order == Order::Call ? row.multiplierKey : row.call;
        out.emplace_back(Key(key), r);
    }
    // Comparing keys alone with a stable sort leaves equal keys in file order. Kind 5 in call
    // order takes records 2, 4, 5, 6, 8 with keys M2, M1, M3, blank, M4 and so becomes 6, 4, 2, 5,
    // 8.
    if (order != Order::File)
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Expects the selection menu with its bar on item 1. Up wraps to item 10, the sort order, and
// Enter opens its choices, which start on call; that order is the default and needs no keys.
// KindKeys can follow directly, as the bar is then back on item 1.
Lines OrderKeys(Order order) {
    switch (order) {
        case Order::Call: return {};
        case Order::Time: return {"key UP", "key ENTER", "key DOWN", "key ENTER"};
        case Order::File: return {"key UP", "key ENTER", "key DOWN", "key DOWN", "key ENTER"};
    }
    return {};
}

// The steps are relative: kind 1 is just Enter, kind 3 two Downs and Enter. From a bar that stands
// on 5, KindKeys(3) therefore opens kind 7.
Lines KindKeys(int kind) {
    Lines keys;
    for (int i = 1; i < kind; ++i) keys.push_back("key DOWN");
    keys.push_back("key ENTER");
    return keys;
}

// Keeps the order of the parts and skips empty ones, so OrderKeys(Order::Call) can be passed like
// the others.
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

// Runs eight kinds in three orders, 24 runs in all. Kind 7 has its own test below, as it leads to
// several further choices, and item 10 is the order itself.
TEST(ProcessingLists, KindsInEveryOrder) {
    const Lines band20 = {"key DOWN", "key DOWN", "key DOWN", "key ENTER"};  // the chooser opens on 160
    struct Case {
        int kind;
        // The answers after the kind is opened. In kind 1 the second Enter accepts the band on
        // which its chooser opens, which is all bands: record 6 is taken though it is not on 20 m.
        Lines input;
        std::vector<int> taken;  // record numbers in file order
    } cases[] = {
        {1, {"text PA", "key ENTER", "key ENTER"}, {1, 3, 6, 8}},
        {2, {"text PA", "key ENTER"}, {1, 3, 6, 7, 8}},
        {3, band20, {1, 3, 7, 8, 9}},
        {4, band20, {3, 8}},  // 1000 passes, 0 does not
        {5, {}, {2, 4, 5, 6, 8}},  // never 1000
        {6, {"text 12", "key ENTER"}, {4, 6, 7}},
        {8, {"text 1", "key ENTER"}, {1, 3, 5, 8}},
        {9, {}, {3, 7}},  // the marked QSO with 1000 once
    };
    for (const Case& c : cases) {
        for (Order order : {Order::Call, Order::Time, Order::File}) {
            auto box = NewBox();
            KindsFolder(*box);
            auto r = box->Run("Quamverw", Join({{"key F2"}, OrderKeys(order), KindKeys(c.kind), c.input}));
            EXPECT_EQ(r.status, 3) << c.kind << r.stderrText;
            // Two kinds ignore the chosen order: kind 6 is always sorted by time and kind 8 always
            // stays in file order.
            const Order keyed = c.kind == 6 ? Order::Time : c.kind == 8 ? Order::File : order;
            Entries expected = Expected(c.taken, keyed, c.kind == 4 || c.kind == 5);
            // Kind 8 keys its entries by the value typed, here "1", and not by the call.
            if (c.kind == 8)
                for (auto& e : expected) e.first = Key("1");
            // The order of the entries is compared too, not just which records were taken.
            EXPECT_EQ(SortEntries(*box), expected) << "kind " << c.kind << " order " << static_cast<int>(order);
        }
    }
}

// The call search and the kinds with further choices. In the call search a second F1 limits it to
// CW and a third to SSB. In kind 7 the first F1 goes from continent to CQ zone and the third to
// province.
TEST(ProcessingLists, SearchZonesProvinceAndSerials) {
    struct Case {
        const char* what;
        // The band choosers run 160, 80, 40, 20, 15, 10, Ong, All. Kind 1 opens on All, so seven
        // Downs reach Ong; kind 3 opens on 160 and needs six.
        Lines keys;
        // Zone entries are keyed by the matched prefix, not by the call. Serial keys drop the
        // report: three characters in CW, so "599001" gives "001", but two in SSB, so "599002"
        // gives "9002". Digits sort before letters, which puts "9009" ahead of "900q".
        Entries expected;
        // With 3, kind 7 lists the serial numbers at once instead of asking for zone or province.
        int clockMode = 1;
    } cases[] = {
        {"QSO's zien", {"key ENTER"}, Expected({1, 2, 3, 4, 5, 6, 7, 8, 9}, Order::Call, false)},
        {"search PA", {"key F1", "text PA", "key ENTER"}, Expected({1, 3, 6, 7, 8}, Order::Call, false)},
        {"search PA in CW", {"key F1", "key F1", "text PA", "key ENTER"}, Expected({1, 6, 8}, Order::Call, false)},
        {"search PA in SSB", {"key F1", "key F1", "key F1", "text PA", "key ENTER"}, Expected({3, 7}, Order::Call, false)},
        {"kind 1 Ong", Join({{"key F2", "key ENTER", "key ENTER"}, Lines(7, "key DOWN"), {"key ENTER"}}),
         Expected({4}, Order::Call, false)},
        {"kind 3 Ong", Join({{"key F2"}, KindKeys(3), {"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key ENTER"}}),
         Expected({4}, Order::Call, false)},
        {"CQ zone 14", Join({{"key F2"}, OrderKeys(Order::File), KindKeys(7), {"key F1", "text 14", "key ENTER"}}),
         {{Key("PA"), 1}, {Key("DL"), 2}, {Key("PA"), 3}, {Key("ON"), 4}, {Key("G"), 5}, {Key("PA"), 6}, {Key("PA"), 8}}},
        {"CQ zone 5", Join({{"key F2"}, KindKeys(7), {"key F1", "text 5", "key ENTER"}}), {{Key("K"), 9}}},
        {"WAC EU", Join({{"key F2"}, OrderKeys(Order::File), KindKeys(7), {"text EU", "key ENTER"}}),
         {{Key("PA"), 1}, {Key("DL"), 2}, {Key("PA"), 3}, {Key("ON"), 4}, {Key("G"), 5}, {Key("PA"), 6}, {Key("SP"), 7}, {Key("PA"), 8}}},
        {"province NH", Join({{"key F2"}, KindKeys(7), {"key F1", "key F1", "key F1", "text NH", "key ENTER"}}),
         Expected({1, 5}, Order::Call, false)},
        {"serial numbers", Join({{"key F2"}, KindKeys(7)}),
         {{Key("001"), 1}, {Key("004"), 4}, {Key("005"), 5}, {Key("006"), 6}, {Key("008"), 8}, {Key("9002"), 2}, {Key("9009"), 9},
          {Key("900q"), 3}, {Key("907q"), 7}},
         3},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that no log, table or sort file of an earlier case can
        // influence the result.
        auto box = NewBox();
        KindsFolder(*box, c.clockMode);
        auto r = box->Run("Quamverw", c.keys);
        EXPECT_EQ(r.status, 3) << c.what << r.stderrText;
        EXPECT_EQ(SortEntries(*box), c.expected) << c.what;
    }
}

// --- Writes from the browser -----------------------------------------------------------------------

namespace {

// By default the sixth sent character of record 1 is blank and can take the mark, and 23 is a
// number that no entry of the WritesFolder list carries. PA1AA is first in the file as well as by
// call, so the first Enter of a run puts the cursor on record 1.
std::vector<fixture::Qso> ThreeQsos(const std::string& firstSent = "599NH", int multiplier = 23) {
    return {
        {"PA1AA", "2", "1230", "59NH", firstSent, "1", "140226", "C", multiplier},
        {"PA2BB", "4", "1240", "59UT", "599002", "1", "140226", "C", 0},
        {"PA3CC", "8", "1250", "59GR", "599003", "1", "140226", "S", 0},
    };
}

void WritesFolder(e2e::Sandbox& box, const std::vector<fixture::Qso>& qsos) {
    ProcessingFolder(box);
    box.Write(kLog, fixture::QsoFileBytes(qsos));
    // PA is the second entry but carries 17, so storing its position instead of its number would
    // show up. ZZ carries 0, the value that also means no multiplier.
    box.Write("MPL/Muinfo.ZMT", "\"QUAM\",3\r\n\"DL\",4\r\n\"PA\",17\r\n\"ZZ\",0\r\n");
}

// The log with `change` applied to the bytes of record 1.
std::string Changed(const std::vector<fixture::Qso>& qsos, const std::function<void(std::string&)>& change) {
    // Works on a copy of the 41 bytes of record 1 and puts them back. `change` must keep that
    // length, or the later records would shift.
    std::string bytes = fixture::QsoFileBytes(qsos);
    std::string first = bytes.substr(0, 41);
    change(first);
    return bytes.replace(0, 41, first);
}

}  // namespace

TEST(ProcessingWrites, MarkTogglesOnlyTheSixthSentCharacter) {
    auto box = NewBox();
    WritesFolder(*box, ThreeQsos());
    auto r = box->Run("Quamverw", {"key ENTER", "key Q"});
    EXPECT_EQ(r.status, 3) << r.stderrText;
    // The sent field starts at byte 25. "599NH" fills 25 to 29, which leaves the blank at 30 for
    // the "q".
    EXPECT_EQ(box->Read(kLog), Changed(ThreeQsos(), [](std::string& b) { b[30] = 'q'; }));
    // The second run starts from the file as the first left it, so the mark is read back from disk
    // and the same key takes it away again.
    r = box->Run("Quamverw", {"key ENTER", "key Q", "dump second"});
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_EQ(box->Read(kLog), fixture::QsoFileBytes(ThreeQsos()));

    // A serial's last digit is never overwritten.
    auto serial = NewBox();
    // Here the sixth character is the "2" of serial 042. Marking would destroy it, so the key has
    // to be refused with a message.
    WritesFolder(*serial, ThreeQsos("599042"));
    r = serial->Run("Quamverw", {"key ENTER", "key Q", "wait 1", "dump refused"});
    EXPECT_EQ(serial->Read(kLog), fixture::QsoFileBytes(ThreeQsos("599042")));
    EXPECT_TRUE(Has(serial->DumpRow("refused", 25), "QSO niet gemerkt: het 6e teken van Rsts is in gebruik."));
}

// The log starts with number 23, so the outcomes can be told apart: 17 was chosen, 0 was removed,
// 23 was left alone. The bar opens on PA because the call begins with P.
TEST(ProcessingWrites, MultiplierChooserStoresOnlyOnAChoice) {
    struct Case {
        const char* what;
        Lines keys;
        int16_t stored;  // -1: the log unchanged
        // Repeats the WritesFolder list so that a case can replace it, as the empty list does.
        std::string list = "\"QUAM\",3\r\n\"DL\",4\r\n\"PA\",17\r\n\"ZZ\",0\r\n";
    } cases[] = {
        {"ENTER on the entry numbered 17", {"key ENTER"}, 17},
        {"F7 takes it away", {"key F7"}, 0},
        {"ESC keeps it", {"key ESC"}, -1},
        {"ENTER on an entry numbered 0", {"text Z", "key ENTER"}, -1},
        {"ENTER on an empty list", {"key ENTER"}, -1, "\"QUAM\",0\r\n"},
    };
    for (const Case& c : cases) {
        auto box = NewBox();
        WritesFolder(*box, ThreeQsos());
        box->Write("MPL/Muinfo.ZMT", c.list);
        Lines keys = {"key ENTER", "key F7"};
        // The first two keys open the list and the chooser for record 1; the case adds what
        // happens inside the chooser.
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        auto r = box->Run("Quamverw", keys);
        EXPECT_EQ(r.status, 3) << c.what << r.stderrText;
        // An entry numbered 0 must leave the log at 23. It is not the same as F7, which does write
        // 0.
        if (c.stored < 0)
            EXPECT_EQ(box->Read(kLog), fixture::QsoFileBytes(ThreeQsos())) << c.what;
        else
            EXPECT_EQ(box->Read(kLog), fixture::QsoFileBytes(ThreeQsos("599NH", c.stored))) << c.what;
    }
}

TEST(ProcessingWrites, MultiplierChooserNamesTheCountryOfTheEntryUnderTheBar) {
    auto box = NewBox();
    WritesFolder(*box, ThreeQsos());
    box->CopyIn("Inifiles/Indexfle.ini");
    // The first dump shows the chooser as it opens, on PA for PA1AA. After "D" the bar is on DL
    // while the QSO is still the same, so the country shown must follow the bar and not the call.
    auto r = box->Run("Quamverw", {"key ENTER", "key F7", "wait 1", "dump pa", "text D", "wait 1", "dump dl", "key ESC"});
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("dl", 18), "Fed. Rep. of Germany")) << box->DumpRow("dl", 18);
    EXPECT_TRUE(Has(box->DumpRow("pa", 18), "Netherlands")) << box->DumpRow("pa", 18);
}

// The test changes the log while the program is running. A dump signals that the program has
// reached the right screen, and the "wait" after it leaves time for the change before the next
// key.
TEST(ProcessingWrites, AnotherWorkstationWins) {
    e2e::RunOptions realClock;
    realClock.clock = "";
    auto waitFor = [](e2e::Sandbox& box, e2e::Sandbox::Running& run, const std::string& dump) {
        // Polls every 20 ms for at most 3000 rounds, about a minute, and stops early when the
        // program has ended, so a failed start does not use up the whole time.
        for (int i = 0; i < 3000 && !box.DumpExists(dump) && !run.Finished(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Looks once more, since the dump may have been written just before the program ended.
        return box.DumpExists(dump);
    };

    // The QSO under the open chooser is changed by another workstation: nothing is written.
    auto box = NewBox();
    WritesFolder(*box, ThreeQsos());
    Program(*box, "QUAMBEG");
    auto run = box->Start("Quamverw", {"key ENTER", "key F7", "dump open", "wait 3", "key ENTER", "dump after", "key ESC", "key ESC", "key ESC"},
                          realClock);
    ASSERT_TRUE(waitFor(*box, run, "open")) << run.Wait().stderrText;
    const std::string other = Changed(ThreeQsos(), [](std::string& b) { b[14] = '0'; });
    {
        // in together with out opens the existing file without emptying it; out alone would cut
        // the log to nothing. The block closes the stream, which brings the bytes into the file
        // before the program's wait is over.
        std::ofstream f(box->Path(kLog), std::ios::binary | std::ios::in | std::ios::out);
        f.write(other.data(), 41);
    }
    EXPECT_EQ(run.Wait().status, 0);
    // Neither multiplier 17 nor the old contents of record 1 may replace what the other
    // workstation wrote.
    EXPECT_EQ(box->Read(kLog), other);
    EXPECT_TRUE(Has(box->DumpRow("after", 25), "QSO is intussen door een ander werkstation gewijzigd."));

    // The log is compacted after the list was built: "Q" writes nothing, the main screen follows,
    // and "QSO's zien" lists the new file.
    auto second = NewBox();
    WritesFolder(*second, ThreeQsos());
    Program(*second, "QUAMBEG");
    auto run2 = second->Start("Quamverw", {"key ENTER", "dump built", "wait 3", "key Q", "dump refused", "wait 4", "dump main",
                                           "key ENTER", "key ESC", "key ESC"},
                              realClock);
    ASSERT_TRUE(waitFor(*second, run2, "built")) << run2.Wait().stderrText;
    auto compacted = ThreeQsos();
    // Without the first QSO the later ones move up, so record 1 is now PA2BB. A write by the old
    // record number would mark the wrong QSO.
    compacted.erase(compacted.begin());
    second->Write("Dataquam/new.tmp", fixture::QsoFileBytes(compacted));
    // The new log is written under another name and then renamed over the old one, so the path
    // leads to a different file and not to changed bytes in the same one.
    std::filesystem::rename(second->Path("Dataquam/new.tmp"), second->Path(kLog));
    EXPECT_EQ(run2.Wait().status, 0);
    EXPECT_EQ(second->Read(kLog), fixture::QsoFileBytes(compacted));
    EXPECT_TRUE(Has(second->DumpRow("refused", 25), "QSO is intussen door een ander werkstation gewijzigd."));
    EXPECT_TRUE(Has(second->DumpRow("main", 1), "QUAM QSO's bewerken"));
    // The sort file was built anew from the compacted log: the remaining two calls carry numbers 1
    // and 2, not 2 and 3.
    EXPECT_EQ(SortEntries(*second), (Entries{{Key("PA2BB"), 1}, {Key("PA3CC"), 2}}));
}

// --- Not found, damaged and missing input, menus, paging ---------------------------------------------

TEST(ProcessingLists, NothingFoundGoesBackWhereItCameFrom) {
    // Neither log holds a whole 41-byte record: one is empty, the other has just a 17-byte tail.
    // Both must lead to the same message.
    for (const std::string& log : {std::string(), std::string(17, 'x')}) {
        auto box = NewBox();
        ProcessingFolder(*box);
        box->Write(kLog, log);
        // Escape goes back in steps: from the message to the call search, and from there to the
        // main screen.
        auto r = box->Run("Quamverw", {"key ENTER", "wait 1", "dump none", "key ESC", "wait 1", "dump dialog", "key ESC", "wait 1", "dump main"});
        EXPECT_EQ(r.status, 3) << r.stderrText;
        EXPECT_TRUE(Has(box->DumpRow("none", 19), "Niet gevonden")) << log.size();
        EXPECT_TRUE(Has(box->DumpRow("dialog", 16), "Call zoeken in allen")) << log.size();
        EXPECT_TRUE(Has(box->DumpRow("main", 1), "QUAM QSO's bewerken")) << log.size();
        EXPECT_EQ(box->Read(kLog), log);
    }
    auto box = NewBox();
    ProcessingFolder(*box);  // seven QSOs, none with a multiplier, none in CQ zone 33
    // Kind 5 finds nothing and Escape returns to the selection menu. From 5 the two Downs of
    // KindKeys(3) reach 7, where zone 33 finds nothing either and Escape returns to the zone
    // question.
    auto r = box->Run("Quamverw", Join({{"key F2"}, KindKeys(5), {"wait 1", "dump kind", "key ESC", "wait 1", "dump menu"}, KindKeys(3),  // the bar stays on 5
                                        {"key F1", "text 33", "key ENTER", "wait 1", "dump zone", "key ESC", "wait 1", "dump zones"}}));
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("kind", 20), "Niet gevonden"));
    EXPECT_TRUE(Has(box->DumpRow("menu", 18), "Selectiekeuze"));
    EXPECT_TRUE(Has(box->DumpRow("zone", 20), "Niet gevonden"));
    EXPECT_TRUE(Has(box->DumpRow("zones", 18), "CQ zone"));
}

TEST(ProcessingLists, DamagedLogIsReadAndLeftAsItIs) {
    // A record of zero bytes, two with values out of range (band "X", times 2500 and 1E99,
    // multipliers -1 and 1000, a 0xFF byte) and a tail too short to be a record.
    std::string log = std::string(41, '\0');
    log += fixture::QsoRecordBytes({"PA1XX", "X", "2500", "59", "599001", "1", "140226", "C", -1});
    log += fixture::QsoRecordBytes({"PA2YY", "2", "1E99", "59", "59900q", "\xFF", "140226", "S", 1000});
    log += std::string(17, '\x7F');
    // The runs cover the browser with its zone column and chooser, the Ong band, the time
    // selection with an empty answer, the marked QSOs and the continent. None of them stores
    // anything, so the log must stay the same byte for byte.
    const Lines runs[] = {
        {"key ENTER", "key Z", "key Z", "key DOWN", "key DOWN", "key F7", "key ESC"},
        Join({{"key F2"}, KindKeys(3), Lines(6, "key DOWN"), {"key ENTER"}}),
        Join({{"key F2"}, KindKeys(6), {"key ENTER"}}),
        Join({{"key F2"}, KindKeys(9)}),
        Join({{"key F2"}, KindKeys(7), {"text EU", "key ENTER"}}),
    };
    for (const Lines& keys : runs) {
        auto box = NewBox();
        ProcessingFolder(*box);
        box->Write("Inifiles/Indexfle.ini", fixture::PrefixIndexRecordBytes("PA", "EU", "14", "27"));
        box->Write(kLog, log);
        auto r = box->Run("Quamverw", keys);
        // Status 3 shows that the program was still running when the keys ran out and did not stop
        // on the damaged records.
        EXPECT_EQ(r.status, 3) << keys.back() << r.stderrText;
        EXPECT_EQ(box->Read(kLog), log);
    }
}

TEST(ProcessingLists, AGraphThatFoundNothingDoesNotComeBeforeTheNextList) {
    auto box = NewBox();
    ProcessingFolder(*box);  // seven QSOs on 20 m, none with a multiplier
    // Item 10 again, as in OrderKeys, but three Downs lead to the fourth order, the graph.
    const Lines graphOrder = {"key UP", "key ENTER", "key DOWN", "key DOWN", "key DOWN", "key ENTER"};
    const Lines band20 = {"key DOWN", "key DOWN", "key DOWN", "key ENTER"};
    // A call search that finds nothing leads, through F2, to the selection; the graph selection
    // that finds nothing goes back to the call search, and ESC there to the main screen.
    auto r = box->Run("Quamverw", Join({{"key F1", "text XX", "key ENTER", "wait 1", "key ESC", "key F2"}, graphOrder,
                                        KindKeys(4), band20,
                                        {"wait 1", "dump none", "key ESC", "wait 1", "key ESC", "wait 1", "dump main",
                                         "key ENTER", "wait 1", "dump list"}}));
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("none", 20), "Niet gevonden"));
    EXPECT_TRUE(Has(box->DumpRow("main", 11), "QSO's zien"));
    // The list appears at once with the seven whole records; the graph order left over from the
    // selection plays no part and the 17-byte tail is not counted.
    EXPECT_TRUE(Has(box->DumpRow("list", 3), "Records : 7")) << box->DumpRow("list", 3);
}

TEST(ProcessingLists, MissingTablesAreNotCreated) {
    auto box = NewBox();
    ProcessingFolder(*box);
    // ProcessingFolder writes no prefix index. The one Z in the browser also leaves the CQ zone
    // chosen for kind 7, so "14" is typed without F1; with no index, no call has a zone and
    // nothing is found.
    auto r = box->Run("Quamverw", Join({{"key ENTER", "key Z", "wait 1", "dump zones", "key ESC", "key F2"}, KindKeys(7),
                                        {"text 14", "key ENTER", "wait 1", "dump none"}}));
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("zones", 4), " CQ  Mp")) << box->DumpRow("zones", 4);
    EXPECT_TRUE(Has(box->DumpRow("none", 20), "Niet gevonden"));
    EXPECT_FALSE(box->Exists("Inifiles/Indexfle.ini"));

    auto noList = NewBox();
    WritesFolder(*noList, ThreeQsos());
    noList->Remove("MPL/Muinfo.ZMT");
    r = noList->Run("Quamverw", {"key ENTER", "key ENTER", "key F7", "key ENTER"});  // the list's error screen first
    EXPECT_EQ(r.status, 3) << r.stderrText;
    // The last Enter falls in a chooser without a list and must not store anything: record 1 keeps
    // its 23.
    EXPECT_EQ(noList->Read(kLog), fixture::QsoFileBytes(ThreeQsos()));
    EXPECT_FALSE(noList->Exists("MPL/Muinfo.ZMT"));
}

TEST(ProcessingLists, PointerOnAMenuItemMovesTheBar) {
    auto box = NewBox();
    ProcessingFolder(*box);
    // Two Downs alone would leave the bar on kind 3, which asks for a band. That Enter asks for a
    // prefix shows that the pointer moved the bar.
    auto r = box->Run("Quamverw", {"key F2", "key DOWN", "key DOWN", "move 7 35", "key ENTER", "wait 1", "dump prefix"});
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_TRUE(Has(box->DumpRow("prefix", 18), "Prefix"));
}

TEST(ProcessingLists, PagingShowsTheCursorQsoInTheInfoPanel) {
    auto box = NewBox();
    ProcessingFolder(*box);
    std::vector<fixture::Qso> qsos;
    // Zero-padded numbers make call order equal to file order, so entry n of the list is the call
    // numbered n - 1.
    for (int i = 0; i < 100; ++i) {
        char call[8];
        std::snprintf(call, sizeof call, "C%03d", i);
        qsos.push_back({call, "2", "1234", "599", "599001", "1", "140226", "C", 0});
    }
    box->Write(kLog, fixture::QsoFileBytes(qsos));
    auto r = box->Run("Quamverw", {"key ENTER", "key 5", "key PGDN", "key DOWN", "wait 1", "dump page"});
    EXPECT_EQ(r.status, 3) << r.stderrText;
    // "5" shows 45-62, PgDn 63-80, Down puts the cursor on entry 64.
    EXPECT_EQ(box->DumpCells("page", 22, 14, 4), "C063");
    EXPECT_TRUE(Has(box->DumpRow("page", 19), "64"));
}

TEST(ProcessingLists, SuppliedIndexAnswersForCallsBeginningWithR) {
    auto box = NewBox();
    ProcessingFolder(*box);
    box->CopyIn("Inifiles/Indexfle.ini");
    box->Write(kLog, fixture::QsoFileBytes({{"PA1AA", "2", "1230", "59NH", "599NH", "1", "140226", "C", 0},
                                            {"R9ABC", "2", "1240", "59", "599NH", "1", "140226", "C", 0}}));
    // The country panel, the zone column and the zone selection each look up R9ABC and must agree
    // on R9. Z has already chosen the CQ zone, so kind 7 takes "17" without F1.
    auto r = box->Run("Quamverw", Join({{"key ENTER", "key DOWN", "wait 1", "dump country", "key Z", "wait 1", "dump column",
                                         "key ESC", "key F2"},
                                        KindKeys(7), {"text 17", "key ENTER", "wait 1"}}));
    EXPECT_EQ(r.status, 3) << r.stderrText;
    EXPECT_EQ(box->DumpCells("country", 22, 40, 9), "AZ 17 30");
    EXPECT_TRUE(Has(box->DumpRow("country", 19), "Asiatic Russia")) << box->DumpRow("country", 19);
    EXPECT_EQ(box->DumpCells("column", 22, 40, 9), "AZ 17 30");
    EXPECT_EQ(SortEntries(*box), (Entries{{Key("R9"), 2}}));
}

TEST(ProcessingWrites, MarkDeepInALargeLog) {
    auto box = NewBox();
    ProcessingFolder(*box);
    std::vector<fixture::Qso> qsos;
    // Five digits keep the calls in file order, so entry n is also record n. That makes both the
    // cursor's call and the byte to be changed easy to work out.
    for (int i = 1; i <= 50000; ++i) {
        char call[8];
        std::snprintf(call, sizeof call, "C%05d", i);
        qsos.push_back({call, "2", "1234", "599", "599NH", "1", "140226", "C", 0});
    }
    const std::string before = fixture::QsoFileBytes(qsos);
    box->Write(kLog, before);
    // "8" shows entries 38,889 on, 61 pages of 18 lead to 39,987, 13 rows down to 40,000.
    Lines keys = {"key ENTER", "key 8"};
    keys.insert(keys.end(), 61, "key PGDN");
    keys.insert(keys.end(), 13, "key DOWN");
    keys.insert(keys.end(), {"wait 1", "dump cursor", "key Q"});
    auto r = box->Run("Quamverw", keys);
    EXPECT_EQ(r.status, 3) << r.stderrText;
    // Checks that the counted keys really reached entry 40,000 before the mark is judged.
    EXPECT_EQ(box->DumpCells("cursor", 22, 14, 6), "C40000");
    std::string expected = before;
    // Record 40,000 starts at byte 39,999 * 41 = 1,639,959 and its sixth sent character is at
    // 1,639,989. Both numbers are too large for 16 bits signed, which the small logs would not
    // bring out.
    expected[39999 * 41 + 30] = 'q';
    EXPECT_EQ(box->Read(kLog), expected);
}
