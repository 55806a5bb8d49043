// The supplied prefix index and its key list, read from the built program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data_files.h"

namespace {

using namespace datatest;

// Checks the prefix index and its sorted key list as data: record layout, unique keys, matching
// record numbers and sensible zones and bearings. The index is cut into entries once, and the
// tests share that one list. Known calls are then looked up the way the entry program does it,
// from the whole call down to shorter prefixes, and the entry found is compared with expected
// values. The last test makes sure that an entry for one exact call differs from what its prefix
// already gives.
struct Entry {
    std::string raw;  // the whole 60-byte record
    std::string key, country, bearing, continent, cq, itu;
};

// Builds the list on the first call and keeps it until the program ends, so pointers into it stay
// valid. A file that cannot be read gives an empty list.
const std::vector<Entry>& Index() {
    static const std::vector<Entry> index = [] {
        std::vector<Entry> out;
        const auto data = ReadFile(ProgramPath("Inifiles/Indexfle.ini"));
        if (!data) return out;
        for (const auto& r : Records(*data, 60)) {
            // The zones are not trimmed, so they keep both characters and a leading zero, as in
            // "05"; the layout test relies on that when it looks at each digit.
            out.push_back({r, TrimRight(r.substr(0, 13)), TrimRight(r.substr(13, 35)), TrimRight(r.substr(48, 3)),
                           TrimRight(r.substr(51, 3)), r.substr(54, 2), r.substr(56, 2)});
        }
        return out;
    }();
    return index;
}

// An exact-call key ends in "&"; the empty test must come first because back() needs a character.
bool IsExactCall(const std::string& key) { return !key.empty() && key.back() == '&'; }

// The entry program's look-up: the exact call or a key equal to the whole call, then ever
// shorter leading parts, then the default entry "0".
const Entry* LookUp(const std::string& call) {
    // The exact form is held against the whole call in each round, while only text gets shorter.
    // Q1ABC goes through Q1AB, Q1A, Q1 and Q and then becomes "0"; if that is missing too, the
    // result is null. The call must not be empty, since a character is removed before the test for
    // empty.
    std::string text = call;
    for (;;) {
        for (const auto& e : Index()) {
            if (IsExactCall(e.key) && e.key.substr(0, e.key.size() - 1) == call) return &e;
            if (e.key == text) return &e;
        }
        if (text == "0") return nullptr;
        text.pop_back();
        if (text.empty()) text = "0";
    }
}

// Takes the shorter way round the circle: 350 and 10 differ by 340, which gives 20.
int AngleBetween(int a, int b) {
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

TEST(SuppliedPrefixIndex, EveryRecordKeepsTheLayoutTheReadersExpect) {
    const auto data = ReadFile(ProgramPath("Inifiles/Indexfle.ini"));
    ASSERT_TRUE(data) << "no prefix index in the program folder";
    // Records drops a short tail without a word, so the length is checked here.
    ASSERT_EQ(data->size() % 60, 0u);
    const auto& index = Index();
    ASSERT_GT(index.size(), 1000u);
    EXPECT_LT(index.size(), 10000u);

    const std::set<std::string> continents{"AF", "AZ", "NA", "ZA", "OC", "EU"};
    std::set<std::string> keys;
    bool has_default = false;
    for (const auto& e : index) {
        SCOPED_TRACE(e.raw);
        EXPECT_TRUE(keys.insert(e.key).second) << "key twice";
        EXPECT_EQ(e.raw.substr(58, 2), "  ");
        const bool exact = IsExactCall(e.key);
        const std::string call = exact ? e.key.substr(0, e.key.size() - 1) : e.key;
        ASSERT_FALSE(call.empty());
        // The key field has 13 bytes, and the closing "&" takes one of them.
        EXPECT_LE(call.size(), exact ? 12u : 13u);
        if (exact) {
            EXPECT_TRUE(std::any_of(call.begin(), call.end(), ::isdigit)) << "no call without a digit";
        }
        EXPECT_TRUE(std::all_of(call.begin(), call.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
        }));
        EXPECT_FALSE(e.country.empty());
        EXPECT_NE(e.raw[13], ' ') << "country text must be left-aligned";
        // The default entry has no need of a continent, zones or bearing, so the checks below skip
        // it.
        if (e.key == "0") {
            has_default = true;
            continue;
        }
        EXPECT_TRUE(continents.count(e.continent)) << "continent " << e.continent;
        EXPECT_EQ(e.raw[53], ' ');
        // Digits are checked before the conversion, because stoi throws on text without a number.
        ASSERT_TRUE(isdigit(e.cq[0]) && isdigit(e.cq[1]) && isdigit(e.itu[0]) && isdigit(e.itu[1]));
        const int cq = std::stoi(e.cq), itu = std::stoi(e.itu);
        EXPECT_TRUE(cq >= 1 && cq <= 40) << "CQ zone " << cq;
        EXPECT_TRUE(itu >= 1 && itu <= 90) << "ITU zone " << itu;
        if (e.bearing != "-") {
            ASSERT_FALSE(e.bearing.empty());
            ASSERT_TRUE(std::all_of(e.bearing.begin(), e.bearing.end(), ::isdigit)) << "bearing " << e.bearing;
            EXPECT_LT(std::stoi(e.bearing), 360);
        }
    }
    EXPECT_TRUE(has_default) << "no default entry \"0\"";
}

TEST(SuppliedPrefixIndex, KeyListHoldsEveryKeySortedByBytesWithItsRecordNumber) {
    const auto data = ReadFile(ProgramPath("Inifiles/Index.ini"));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size() % 15, 0u);
    const auto list = Records(*data, 15);
    const auto& index = Index();
    ASSERT_EQ(list.size(), index.size());
    // Record numbers start at 1, so slot 0 stays unused. With equal counts, numbers in range and
    // none listed twice, every record is listed exactly once.
    std::vector<bool> seen(index.size() + 1, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& r = list[i];
        // The number is 16 bits, low byte first, with a signed high byte: E8 03 gives 1000, while
        // a high byte of 80 or more gives a negative number and fails the next check.
        const int number = static_cast<unsigned char>(r[13]) | (static_cast<signed char>(r[14]) << 8);
        ASSERT_GE(number, 1);
        ASSERT_LE(static_cast<std::size_t>(number), index.size());
        EXPECT_FALSE(seen[number]) << "record " << number << " listed twice";
        seen[number] = true;
        EXPECT_EQ(r.substr(0, 13), index[number - 1].raw.substr(0, 13));
        if (i > 0) {
            // Plain unsigned byte order over all 13 bytes, as the editor's sort leaves it.
            EXPECT_LT(std::string_view(list[i - 1]).substr(0, 13), std::string_view(r).substr(0, 13));
        }
    }
}

TEST(SuppliedPrefixIndex, KnownCallsFindTheirContinentZonesAndBearing) {
    struct Case {
        const char* call;
        const char* continent;
        const char* cq;
        const char* itu;
        int bearing;  // -1: not checked
    };
    const Case cases[] = {
        {"PA3ABC", "EU", "14", "27", -1},  {"DL1ABC", "EU", "14", "28", 109}, {"W1AW", "NA", "05", "08", 300},
        {"JA1ABC", "AZ", "25", "45", 36},  {"PY1ABC", "ZA", "11", "15", 238}, {"ZS6ABC", "AF", "38", "57", 165},
        {"VK2ABC", "OC", "30", "59", 76},  {"K0ABC", "NA", "04", "07", 300},  {"UA9ABC", "AZ", "17", "30", 52},
        // The zones of these come from the prefix's own overrides or from another entity.
        {"VE3ABC", "NA", "04", "04", 295}, {"KH6ABC", "OC", "31", "61", 345}, {"EA8ABC", "AF", "33", "36", 220},
        {"KL7ABC", "NA", "01", "01", 345}, {"4X4ABC", "AZ", "20", "39", 120}, {"TF3ABC", "EU", "40", "17", 325},
        {"LU1ABC", "ZA", "13", "14", 235}, {"VU2ABC", "AZ", "22", "41", 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const Entry* e = LookUp(c.call);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->continent, c.continent);
        EXPECT_EQ(e->cq, c.cq);
        EXPECT_EQ(e->itu, c.itu);
        if (c.bearing >= 0) {
            ASSERT_NE(e->bearing, "-");
            // The margin works across north as well: for an expected 345, bearings from 325
            // through 0 to 5 pass.
            EXPECT_LE(AngleBetween(std::stoi(e->bearing), c.bearing), 20) << "bearing " << e->bearing;
        }
    }
    // Own country: no heading to turn the antenna to.
    EXPECT_EQ(LookUp("PA3ABC")->bearing, "-");
    // A call that begins with no prefix falls back to the default entry.
    const Entry* unknown = LookUp("Q1ABC");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->key, "0");
}

TEST(SuppliedPrefixIndex, ExactCallEntriesExistOnlyWhereTheirPrefixGivesOtherZones) {
    std::map<std::string, const Entry*> prefixes;
    // Keeps pointers into the shared list, which does not change after it is built.
    for (const auto& e : Index())
        if (!IsExactCall(e.key) && e.key != "0") prefixes[e.key] = &e;
    int exact = 0;
    for (const auto& e : Index()) {
        if (!IsExactCall(e.key)) continue;
        ++exact;
        const std::string call = e.key.substr(0, e.key.size() - 1);
        const Entry* prefix = nullptr;
        // Tries the longest part first and stops at the first hit, so the entry is compared with
        // the prefix the look-up would otherwise reach.
        for (std::size_t n = call.size(); n > 0 && !prefix; --n) {
            const auto it = prefixes.find(call.substr(0, n));
            if (it != prefixes.end()) prefix = it->second;
        }
        if (!prefix) continue;
        // Only continent and zones count here; an entry that differs just in country or bearing
        // fails.
        EXPECT_FALSE(prefix->continent == e.continent && prefix->cq == e.cq && prefix->itu == e.itu)
            << e.key << " says no more than its prefix " << prefix->key;
    }
    EXPECT_GT(exact, 0);
}

}  // namespace
