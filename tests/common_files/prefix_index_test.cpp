// The prefix index held in memory: every look-up must give the record that a scan of the file
// in record order gives, so the scans are written out here as the reference.
#include <gtest/gtest.h>

#include <random>

#include "common/prefix_index.h"
#include "common/record_text.h"
#include "platform/errors.h"
#include "scratch.h"

using namespace common;

namespace {

IndexFields Rec(const std::string& key, const std::string& country = "", const std::string& cont = "",
                const std::string& cq = "", const std::string& itu = "") {
    IndexFields f;
    f[0] = key;
    f[1] = country;
    f[3] = cont;
    f[5] = cq;
    f[6] = itu;
    return DecodePrefixIndexRecord(EncodePrefixIndexRecord(f));  // full width, as read
}

// The score's and the zone selection's scan: leading parts of the call field of maxLength,
// then one character fewer, compared with each key without trailing blanks; 0 = nothing.
int32_t ScanLongestPrefix(const std::vector<IndexFields>& index, const std::string& callField, size_t maxLength) {
    std::string part = callField.substr(0, maxLength);
    while (!part.empty()) {
        for (size_t n = 0; n < index.size(); ++n) {
            std::string key = TrimTrailingBlanks(index[n][0]);
            if (key.empty() || key[0] != part[0]) continue;
            if (key == part) return static_cast<int32_t>(n + 1);
        }
        part.pop_back();
    }
    return 0;
}

// The country scan: per pass the first record that is the call's exact-call key or equals the
// look-up text, which loses its last character after a pass without a match.
int32_t ScanCallOrPrefix(const std::vector<IndexFields>& index, const std::string& callText) {
    std::string call = TrimTrailingBlanks(callText);
    std::string text = call;
    while (!text.empty()) {
        for (size_t n = 0; n < index.size(); ++n) {
            std::string key = TrimTrailingBlanks(index[n][0]);
            bool exact = !key.empty() && key.back() == '&' && key.substr(0, key.size() - 1) == call;
            if (exact || key == text) return static_cast<int32_t>(n + 1);
        }
        text.pop_back();
    }
    return 0;
}

// The DX information scan: the same passes, the work text becoming "0" once nothing is left of
// it; a pass for "0" without a match is the last.
int32_t ScanDxInfo(const std::vector<IndexFields>& index, const std::string& callText) {
    const std::string call = TrimTrailingBlanks(callText);
    std::string text = call;
    for (;;) {
        for (size_t n = 0; n < index.size(); ++n) {
            std::string key = TrimTrailingBlanks(index[n][0]);
            bool exact = !key.empty() && key.back() == '&' && key.substr(0, key.size() - 1) == call;
            if (exact || key == text) return static_cast<int32_t>(n + 1);
        }
        if (text == "0") return 0;
        if (!text.empty()) text.pop_back();
        if (text.empty()) text = "0";
    }
}

int32_t NumberOf(const PrefixEntry* e) { return e ? e->record : 0; }

}  // namespace

TEST(PrefixIndexLookups, ChosenCasesFindTheRecordTheScansFind) {
    const std::vector<IndexFields> records = {
        Rec("PA", "Nederland"), Rec("PA3XYZ&", "De ene call"), Rec("P", "P land"), Rec("K1A"),
        Rec("K", "USA"),        Rec("PA"),                      Rec("G4ABC"),      Rec("G4ABC&"),
        Rec("0", "default"),    Rec(""),                        Rec("PY"),
    };
    const PrefixIndex index(records);
    struct Case {
        const char* call;
        int32_t prefix4, country;  // record numbers, 0 = none
    };
    for (Case c : {Case{"PA3XYZ", 1, 2},  // the exact-call key only in the country look-up
                   {"PA3ABC", 1, 1},     // the first PA, not the sixth record
                   {"PY1AB", 11, 11},    {"PZ1AB", 3, 3},
                   {"K1A", 4, 4},        // "K1A " with its blank matches nothing, then K1A
                   {"K1AB", 4, 4},       {"K2X", 5, 5},
                   {"G4ABC", 0, 7},      // plain key first in the file wins the first pass
                   {"0", 9, 9},          {"XX9ZZZ", 0, 0},
                   {"", 0, 0},           {" PA", 0, 0}}) {
        const std::string field = PadText(c.call, 13);
        EXPECT_EQ(NumberOf(index.FindLongestPrefix(field, 4)), c.prefix4) << c.call;
        EXPECT_EQ(ScanLongestPrefix(records, field, 4), c.prefix4) << c.call;
        EXPECT_EQ(NumberOf(index.FindCallOrPrefix(field)), c.country) << c.call;
        EXPECT_EQ(ScanCallOrPrefix(records, field), c.country) << c.call;
        EXPECT_EQ(NumberOf(LookupCallEntry(index, field, DefaultEntry::Use)), ScanDxInfo(records, field)) << c.call;
    }
    // The DX look-up falls back on "0", and an empty call finds the blank key.
    EXPECT_EQ(NumberOf(LookupCallEntry(index, "XX9ZZZ", DefaultEntry::Use)), 9);
    EXPECT_EQ(NumberOf(LookupCallEntry(index, "", DefaultEntry::Use)), 10);
    EXPECT_EQ(LookupCallEntry(PrefixIndex(std::vector<IndexFields>{Rec("PA")}), "DL1ABC", DefaultEntry::Use), nullptr);
    EXPECT_EQ(index.Find("PA")->Country(), "Nederland");
    EXPECT_EQ(index.Find("PA ") , nullptr);
}

TEST(PrefixIndexLookups, RandomIndexesAndCallsAgreeWithTheScans) {
    // Keys and calls from a small alphabet, so repeats, "&" keys, "P"/"PA" in both orders and
    // calls of 1 to 13 characters meet often.
    std::mt19937 rng(18);
    const std::string alphabet = "PAK1&0 ";
    auto randomText = [&](size_t maxLength) {
        std::string s(1 + rng() % maxLength, ' ');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<IndexFields> records;
        for (size_t n = rng() % 30; n > 0; --n) records.push_back(Rec(randomText(6)));
        const PrefixIndex index(records);
        for (int c = 0; c < 40; ++c) {
            const std::string field = PadText(randomText(13), 13);
            for (size_t maxLength : {4u, 5u})
                ASSERT_EQ(NumberOf(index.FindLongestPrefix(field, maxLength)),
                          ScanLongestPrefix(records, field, maxLength))
                    << "'" << field << "' " << maxLength;
            ASSERT_EQ(NumberOf(index.FindCallOrPrefix(field)), ScanCallOrPrefix(records, field)) << "'" << field << "'";
            ASSERT_EQ(NumberOf(LookupCallEntry(index, field, DefaultEntry::Use)), ScanDxInfo(records, field)) << "'" << field << "'";
        }
    }
}

using PrefixIndexLoad = ScratchFolder;

TEST_F(PrefixIndexLoad, ReadsTheWholeFileAndCreatesNothing) {
    EXPECT_TRUE(PrefixIndex::Load().Empty());
    EXPECT_FALSE(Exists("Inifiles/Indexfle.ini"));

    IndexFields a = Rec("DL", "Duitsland", "EU", "14", "28");
    Put("Inifiles/indexfle.ini", EncodePrefixIndexRecord(a) + EncodePrefixIndexRecord(Rec("DL", "second")) +
                                     EncodePrefixIndexRecord(Rec("G")) + "short tail");
    const PrefixIndex index = PrefixIndex::Load();
    ASSERT_EQ(index.Count(), 3);
    const PrefixEntry* dl = index.Find("DL");
    ASSERT_NE(dl, nullptr);
    EXPECT_EQ(dl->record, 1);
    EXPECT_EQ(dl->fields, a);
    EXPECT_EQ(dl->Continent(), "EU");
    EXPECT_EQ(dl->CqZone(), "14");
    EXPECT_EQ(index.Record(3).Key(), "G");
    EXPECT_EQ(ReadPrefixIndex().size(), 3u);
}
