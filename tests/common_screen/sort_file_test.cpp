// The sort file: record layout, reset, and the diminishing-gap sort on file number 8.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "common/sort_file.h"
#include "scratch_folder.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"

using namespace common;

namespace {

// Checks the sort file from three sides: the bytes of one record, the reset and closing of file 8,
// and the order the sort leaves. Records go in through a reset and numbered writes, are sorted,
// and are read back as raw bytes once the handle is closed. The result is held against a plain
// in-memory form of the same exchange rule, so the order among equal keys counts as much as the
// order of the keys. The in-memory sort must give that same order.
class SortFileTest : public ScratchFolder {
protected:
    // Writes the records through ResetSortFile and sorts them as the programs do.
    std::vector<SortRecord> SortThroughFile(const std::vector<SortRecord>& in, float n) {
        // The reset comes first because it leaves file 8 open and empty, and the numbered writes
        // below go to that handle.
        ResetSortFile(ctx_, "temp\\Datsort1");
        for (std::size_t i = 0; i < in.size(); ++i)
            platform::PutRecord(SortFileNumber, static_cast<int64_t>(i + 1), EncodeSortRecord(in[i]));
        SortIndexFile(ctx_, n);
        // The sort has to close file 8 itself. The bytes are then read by path, in another case
        // and with another slash, so the platform layer must take both spellings as one file.
        EXPECT_FALSE(platform::IsHandleOpen(SortFileNumber));
        std::string bytes = platform::ReadWholeFile("temp/datsort1");
        EXPECT_EQ(bytes.size(), in.size() * SortRecordLength);
        std::vector<SortRecord> out;
        for (std::size_t at = 0; at + SortRecordLength <= bytes.size(); at += SortRecordLength)
            out.push_back(DecodeSortRecord(std::string_view(bytes).substr(at, SortRecordLength)));
        return out;
    }

    ScreenContext ctx_{Program::Quamverw};
};

// The rule as written for the file, record by record, positions from 1.
std::vector<SortRecord> Reference(std::vector<SortRecord> r) {
    const int64_t n = static_cast<int64_t>(r.size());
    int64_t k = 0;
    while ((int64_t{1} << k) <= n) ++k;
    // 2^k is the first power of two above n, so for n from 1 up the first halving gives a gap
    // below n. For n = 4, k ends at 3 and the value goes 7, 3, 1; for n = 1 it goes 1, 0 and
    // nothing is compared.
    int64_t gap = (int64_t{1} << k) - 1;
    for (gap /= 2; gap != 0; gap /= 2) {
        for (int64_t b = 1; b <= n - gap; ++b) {
            int64_t i = b;
            while (true) {
                int64_t j = i + gap;
                std::string ki = SortKey(r[i - 1].key), kj = SortKey(r[j - 1].key);
                // Only a strictly greater key moves up, so two equal keys are not exchanged with
                // each other. memcmp takes the 12 bytes as unsigned.
                if (!(std::memcmp(ki.data(), kj.data(), 12) > 0)) break;
                std::swap(r[i - 1], r[j - 1]);
                // The smaller record now stands at i, so it is compared again one gap lower until
                // it meets no greater key or would pass position 1.
                i -= gap;
                if (i <= 0) break;
            }
        }
    }
    return r;
}

// Compares keys in their SortKey form, because records read back from the file carry padded keys
// while those sorted in memory keep the key as given.
bool SameRecords(const std::vector<SortRecord>& a, const std::vector<SortRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (SortKey(a[i].key) != SortKey(b[i].key) || a[i].recordNumber != b[i].recordNumber)
            return false;
    return true;
}

}  // namespace

TEST(SortRecordLayout, KeyPaddedOrCutThenLittleEndianNumber) {
    std::string bytes = EncodeSortRecord({"PA3ABC", 0x01020304});
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 12), "PA3ABC      ");
    EXPECT_EQ(bytes.substr(12), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(EncodeSortRecord({"ABCDEFGHIJKLMNOP", -1}).substr(0, 12), "ABCDEFGHIJKL");
    EXPECT_EQ(DecodeSortRecord(EncodeSortRecord({"ON4X", -2})).recordNumber, -2);
}

TEST(SortGapSequence, PowersOfTwoMinusOneHalved) {
    EXPECT_TRUE(SortGaps(0).empty());
    EXPECT_TRUE(SortGaps(1).empty());
    EXPECT_EQ(SortGaps(2), (std::vector<int64_t>{1}));
    EXPECT_EQ(SortGaps(3), (std::vector<int64_t>{1}));
    EXPECT_EQ(SortGaps(4), (std::vector<int64_t>{3, 1}));
    EXPECT_EQ(SortGaps(57), (std::vector<int64_t>{31, 15, 7, 3, 1}));
    EXPECT_EQ(SortGaps(100), (std::vector<int64_t>{63, 31, 15, 7, 3, 1}));
}

TEST_F(SortFileTest, ResetEmptiesAnExistingFileAndLeavesItOpen) {
    // 48 bytes make three whole records, so anything the reset left behind would show in the
    // record count.
    platform::WriteWholeFile("temp/Datsort1", std::string(48, 'x'));
    ResetSortFile(ctx_, "temp\\Datsort1");
    EXPECT_TRUE(platform::IsHandleOpen(SortFileNumber));
    EXPECT_EQ(platform::RecordCountOf(SortFileNumber), 0);
    ResetSortFile(ctx_, "temp\\Datsort1");  // again, with file 8 already open on it
    EXPECT_EQ(platform::FileLength("temp/Datsort1"), 0);
}

TEST_F(SortFileTest, ResetWithoutTempFolderIsARunError) {
    std::filesystem::remove_all("temp");
    try {
        ResetSortFile(ctx_, "temp\\Datsort1");
        FAIL() << "no error";
    } catch (const platform::RunError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

TEST_F(SortFileTest, SmallCasesAndEqualKeyOrder) {
    auto two = SortThroughFile({{"PA", 1}, {"ON", 2}}, 2);
    EXPECT_EQ(two[0].key, SortKey("ON"));
    EXPECT_EQ(two[0].recordNumber, 2);

    // Gaps 3 then 1 carry the last "A" past the other two: equal keys keep this order.
    auto four = SortThroughFile({{"B", 1}, {"A", 2}, {"A", 3}, {"A", 4}}, 4);
    std::vector<int32_t> numbers;
    for (auto& r : four) numbers.push_back(r.recordNumber);
    // Gap 3 compares positions 1 and 4 and exchanges "B" with the "A" of record 4. Gap 1 then
    // finds no strictly greater key, so record 4 stays first.
    EXPECT_EQ(numbers, (std::vector<int32_t>{4, 2, 3, 1}));

    // A count of 0 must still close the file that the reset left open; the helper checks this.
    auto none = SortThroughFile({{"Z", 1}}, 0);
    EXPECT_EQ(none[0].recordNumber, 1);

    // Nothing to sort needs no open file 8.
    ASSERT_FALSE(platform::IsHandleOpen(SortFileNumber));
    EXPECT_NO_THROW(SortIndexFile(ctx_, 0));
    EXPECT_NO_THROW(SortIndexFile(ctx_, 1));
}

TEST_F(SortFileTest, KeysCompareAsUnsignedBytes) {
    // The literal is split because the A would otherwise be read as part of the hex escape.
    std::vector<SortRecord> in = {{"abc", 1},   {"\x82" "A", 2}, {"ZZZ", 3}, {"3000", 4},
                                  {"2630", 5},  {"   ", 6},      {"2359", 7}, {"A B", 8},
                                  {"AAB", 9}};
    auto out = SortThroughFile(in, static_cast<float>(in.size()));
    std::vector<int32_t> numbers;
    for (auto& r : out) numbers.push_back(r.recordNumber);
    // blank first, digits as text, upper case, lower case, then bytes above 127
    EXPECT_EQ(numbers, (std::vector<int32_t>{6, 7, 5, 4, 8, 9, 3, 1, 2}));
}

TEST_F(SortFileTest, CountAboveTheRecordsPresentSortsWhatIsThere) {
    auto out = SortThroughFile({{"K", 1}, {"C", 2}, {"F", 3}}, 10);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].recordNumber, 2);
    EXPECT_EQ(out[2].recordNumber, 1);
}

TEST_F(SortFileTest, EveryCountUpTo300MatchesTheRuleOnTheFile) {
    std::mt19937 random(1945);
    // Modulo 5 picks one of the five characters and leaves out the closing null.
    const char letters[] = "AB a\x90";
    for (int n = 0; n <= 300; ++n) {
        std::vector<SortRecord> in;
        for (int i = 1; i <= n; ++i) {
            std::string key;  // few distinct keys, so many are equal
            for (int c = 0; c < 2; ++c) key += letters[random() % 5];
            in.push_back({key, i});
        }
        auto out = SortThroughFile(in, static_cast<float>(n));
        ASSERT_TRUE(SameRecords(out, Reference(in))) << "n = " << n;
        std::vector<SortRecord> memory = in;
        ShellSortRecords(memory);
        ASSERT_TRUE(SameRecords(memory, out)) << "n = " << n;
    }
}

// Keys as the programs hand them over: shorter than 12 bytes, blank-padded already, or longer
// with tails past byte 12 that the sort must not see. Few distinct keys, so most are equal and
// only the exact exchange sequence gives the order of the record numbers.
TEST(ShellSortInMemory, LargeRandomInputsKeepTheOrderOfTheRuleAmongEqualKeys) {
    std::mt19937 random(37);
    // Nine spellings come down to six keys once padded or cut to 12 bytes: the three "0930" forms
    // are one key, and so are the two "PA3ABC/P" forms.
    const std::vector<std::string> keys = {"0930", "0930    ", "0930        tail", "1200", "",
                                           "PA3ABC/P    X", "PA3ABC/P    Y", "\xC9Z", " 1200"};
    // 4095 and 4096 lie on either side of a step in the gaps: the first gap goes from 2047 to
    // 4095.
    for (int n : {1000, 4095, 4096, 20000}) {
        std::vector<SortRecord> in;
        for (int i = 1; i <= n; ++i) in.push_back({keys[random() % keys.size()], i});
        std::vector<SortRecord> memory = in;
        ShellSortRecords(memory);
        ASSERT_TRUE(SameRecords(memory, Reference(in))) << "n = " << n;
        for (const SortRecord& r : memory)  // each record keeps its key exactly as given
            ASSERT_EQ(r.key, in[static_cast<std::size_t>(r.recordNumber - 1)].key);
    }
}

TEST_F(SortFileTest, ShowsTheWaitLineWhereTheProgramDoes) {
    std::string shown;
    ScreenContext entry(Program::Quaminpt);
    entry.HelpLineOverride = [&](ScreenContext&, std::string_view text) { shown = text; };
    ResetSortFile(entry, "temp\\Inputdat.tmp");
    SortIndexFile(entry, 0);
    EXPECT_EQ(shown, "Moment geduld. [Sorteren");

    // Without clearing, the text from the first context would still be here and the last check
    // would fail.
    shown.clear();
    ScreenContext processing(Program::Quamverw);
    processing.HelpLineOverride = entry.HelpLineOverride;
    ResetSortFile(processing, "temp\\Datsort1");
    SortIndexFile(processing, 0);
    EXPECT_EQ(shown, "");
}
