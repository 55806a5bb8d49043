// Whole runs of the log processing program's lists: "QSO's zien", the call search, the selection
// kinds, the zones, the browser and its writes.
#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"

using namespace proctest;

namespace {

const char* const kLog = "Dataquam/QUAM2601.QLG";

// The sort file as (key, record number) pairs.
std::vector<std::pair<std::string, int>> SortEntries(const e2e::Sandbox& box) {
    const std::string bytes = box.Read("temp/Datsort1");
    std::vector<std::pair<std::string, int>> out;
    for (size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        int32_t n = 0;
        std::memcpy(&n, bytes.data() + at + 12, 4);
        out.emplace_back(bytes.substr(at, 12), n);
    }
    return out;
}

bool Has(const std::string& row, const std::string& text) { return row.find(text) != std::string::npos; }

std::string Key(const std::string& text) {
    std::string k = text;
    k.resize(12, ' ');
    return k;
}

}  // namespace

TEST(ProcessingLists, MainRoad) {
    auto box = NewBox();
    ProcessingFolder(*box);
    std::vector<fixture::Qso> qsos;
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
    expected[4 * 41 + 39] = 1;
    EXPECT_EQ(box->Read(kLog), expected);
    EXPECT_TRUE(Has(box->DumpRow("result", 13), "20         25          1"));
    EXPECT_TRUE(Has(box->DumpRow("result", 16), "Totaal       25          1"));
    EXPECT_EQ(box->Record(), Lines{"start QUAMTCAB"});
}
