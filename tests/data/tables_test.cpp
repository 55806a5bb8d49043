// The supplied code lists, category tables and multiplier lists, read from the program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/category_table.h"
#include "data_files.h"

namespace {

using namespace datatest;

// One fixed-length record of a code list. Checks on the columns behind the code use raw, because
// its offsets count from the start of the record, code included.
struct Code {
    std::string code;  // trailing blanks removed
    std::string raw;
};

// Cuts the file into records of the given length and takes the first two characters of each as its
// code, so "E " becomes "E". A missing file fails the test but still returns an empty list, so a
// caller that only loops over the result checks nothing further.
std::vector<Code> CodeList(const std::string& name, std::size_t length = 66) {
    std::vector<Code> out;
    const auto data = ReadFile(ProgramPath("Inifiles/" + name));
    EXPECT_TRUE(data) << name << " missing";
    if (!data) return out;
    EXPECT_EQ(data->size() % length, 0u) << name;
    for (const auto& r : Records(*data, length)) out.push_back({TrimRight(r.substr(0, 2)), r});
    return out;
}

// Duplicates collapse in the set, so callers find a repeated code by comparing its size with that
// of the list.
std::set<std::string> Codes(const std::vector<Code>& list) {
    std::set<std::string> out;
    for (const auto& c : list) out.insert(c.code);
    return out;
}

// The Cabrillo and ADIF programs take the first record whose code begins with the key.
const Code* FirstBeginningWith(const std::vector<Code>& list, const std::string& key) {
    // The result points into the caller's list, so the list must outlive it. Callers compare this
    // address with that of the record they started from, which shows that the lookup lands on that
    // very record and not on an earlier one with the same beginning.
    for (const auto& c : list)
        if (c.raw.compare(0, key.size(), key) == 0) return &c;
    return nullptr;
}

// Compares whole words, so "SINGLE" does not pass for "SINGLE-OP", and an empty word passes only
// where "" is listed.
bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

TEST(SuppliedCodeLists, ProvinceListHoldsTheTwelveProvinces) {
    const auto list = CodeList("Regiolst.ini");
    std::set<std::string> names;
    for (const auto& p : list) {
        EXPECT_TRUE(p.code.size() == 2 && isupper(p.code[0]) && isupper(p.code[1])) << "code " << p.code;
        names.insert(TrimRight(p.raw.substr(2)));
    }
    EXPECT_EQ(Codes(list).size(), list.size()) << "a province code twice";
    const std::set<std::string> provinces{"Drenthe",   "Flevoland",     "Friesland",     "Gelderland",
                                          "Groningen", "Limburg",       "Noord-Brabant", "Noord-Holland",
                                          "Overijssel", "Utrecht",      "Zuid-Holland",  "Zeeland"};
    // Comparing sets catches both a missing and an unknown name, whatever the order in the file.
    EXPECT_EQ(names, provinces);
}

TEST(SuppliedCodeLists, SectionCodesAreNonZeroNumbersFoundByTheirOwnKey) {
    const auto list = CodeList("Afdeling.ini");
    // An empty list would pass the loop below without a single check.
    ASSERT_FALSE(list.empty());
    for (const auto& s : list) {
        SCOPED_TRACE(s.raw);
        ASSERT_TRUE(s.code.size() == 2 && isdigit(s.code[0]) && isdigit(s.code[1]));
        EXPECT_NE(s.code, "00") << "a code of value 0 means no section";
        EXPECT_FALSE(TrimRight(s.raw.substr(2)).empty());
        // All codes here have two digits, so only an earlier record with the same code can make
        // this fail.
        EXPECT_EQ(FirstBeginningWith(list, s.code), &s);
    }
}

TEST(SuppliedCategoryTables, EveryCategoryHasExactlyOneRecordInEachTable) {
    const auto categqu = CodeList("Categqu.ini");
    const auto categ = CodeList("Categ.ini");
    const auto cabrill3 = CodeList("Cabrill3.ini", 200);
    ASSERT_FALSE(categqu.empty());
    // Equal code sets without repeats in any table together give exactly one record per category
    // in each. The first table also runs through the loop, for its own repeats and order.
    for (const auto* table : {&categqu, &categ, &cabrill3}) {
        EXPECT_EQ(Codes(*table).size(), table->size()) << "a category code twice";
        EXPECT_EQ(Codes(*table), Codes(categqu));
        // A shorter code that begins a longer one must come first ("D" before "D1").
        for (const auto& c : *table) EXPECT_EQ(FirstBeginningWith(*table, c.code), &c) << c.code;
    }
    EXPECT_TRUE(Codes(categqu).count("D1"));
    EXPECT_TRUE(Codes(categqu).count("E"));
    for (const auto& c : categqu) EXPECT_FALSE(TrimRight(c.raw.substr(2)).empty()) << c.code;
}

TEST(SuppliedCategoryTables, CabrilloValuesAreCabrilloWordsAndAgreeBetweenVersions) {
    // Filled from Categ.ini in the first loop and read in the second, so the loops must stay in
    // this order. A code absent from Categ.ini reads as an empty overlay.
    std::map<std::string, std::string> overlay2;
    for (const auto& c : CodeList("Categ.ini")) {
        SCOPED_TRACE(c.raw);
        const std::string text = c.raw.substr(2);
        // The Cabrillo 2.0 writer splits the text at ROOKIE, else at NOVICE-TECH.
        std::size_t at = text.find("ROOKIE");
        if (at == std::string::npos) at = text.find("NOVICE-TECH");
        const std::string category = at == std::string::npos ? text : text.substr(0, at);
        // Takes everything from the overlay word to the end of the record, so other text behind
        // that word fails the next check. "SINGLE-OP ALL LOW ROOKIE" gives the category "SINGLE-OP
        // ALL LOW " and the overlay "ROOKIE".
        overlay2[c.code] = at == std::string::npos ? "" : TrimRight(text.substr(at));
        EXPECT_TRUE(OneOf(overlay2[c.code], {"", "ROOKIE", "NOVICE-TECH"})) << overlay2[c.code];
        std::istringstream words(category);
        std::string word;
        // The first word must be the operator category. A blank text stops the test here, as there
        // is no word to judge.
        ASSERT_TRUE(words >> word);
        EXPECT_TRUE(OneOf(word, {"SINGLE-OP", "SINGLE-OP-ASSISTED", "MULTI-ONE", "MULTI-TWO", "MULTI-MULTI",
                                 "SCHOOL-CLUB", "SWL", "CHECKLOG"}))
            << word;
        // The remaining words may come in any order, and band, power and mode may each be left
        // out.
        while (words >> word)
            EXPECT_TRUE(OneOf(word, {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "HIGH", "LOW", "QRP", "CW",
                                     "SSB", "MIXED"}))
                << word;
    }
    for (const auto& c : CodeList("Cabrill3.ini", 200)) {
        SCOPED_TRACE(c.code);
        // Column i starts behind the two-character code and i columns of 20: column 3 covers
        // offsets 62 to 81. The eight columns end at 162, followed by 20 blanks and the 18
        // characters of the category name, 200 in all.
        auto value = [&](int i) { return TrimRight(c.raw.substr(2 + 20 * i, 20)); };
        EXPECT_TRUE(OneOf(value(0), {"SINGLE-OP", "MULTI-OP", "CHECKLOG"})) << value(0);
        EXPECT_TRUE(OneOf(value(1), {"ASSISTED", "NON-ASSISTED"})) << value(1);
        EXPECT_TRUE(OneOf(value(2), {"ALL", "160M", "80M", "40M", "20M", "15M", "10M"})) << value(2);
        EXPECT_TRUE(OneOf(value(3), {"CW", "SSB", "MIXED"})) << value(3);
        EXPECT_TRUE(OneOf(value(4), {"HIGH", "LOW", "QRP"})) << value(4);
        EXPECT_TRUE(OneOf(value(5), {"FIXED", "MOBILE", "PORTABLE", "ROVER", "EXPEDITION", "HQ", "SCHOOL",
                                     "DISTRIBUTED", "EXPLORER"}))
            << value(5);
        EXPECT_TRUE(OneOf(value(6), {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"})) << value(6);
        EXPECT_EQ(value(7), overlay2[c.code]) << "overlay differs from Categ.ini";
        EXPECT_EQ(TrimRight(c.raw.substr(162, 20)), "");
        EXPECT_FALSE(TrimRight(c.raw.substr(182, 18)).empty()) << "no category name";
    }
}

// The QSO entry program allows only CW under an "A" code and only SSB under a "B" code: the
// supplied table must give such a code that one mode, and any code with one mode must be one the
// program holds to it, or a station logs a mode its category does not allow (or cannot log one
// it does).
TEST(SuppliedCategoryTables, ModeColumnsAgreeWithTheEntryProgramsSingleModeRule) {
    std::map<std::string, std::string> mode2;
    for (const auto& c : CodeList("Categ.ini")) {
        std::istringstream words(c.raw.substr(2));
        std::string word;
        // Only a code whose text has a mode word gets an entry; with several such words the last
        // one counts.
        while (words >> word)
            if (OneOf(word, {"CW", "SSB", "MIXED"})) mode2[c.code] = word;
    }
    const auto table = CodeList("Cabrill3.ini", 200);
    ASSERT_FALSE(table.empty());
    for (const auto& c : table) {
        SCOPED_TRACE(c.code);
        const std::string only(common::CategoryOnlyMode(c.code));
        const std::string mode3 = TrimRight(c.raw.substr(2 + 20 * 3, 20));
        // An empty result from CategoryOnlyMode means no restriction, which the table must show as
        // MIXED.
        EXPECT_EQ(mode3, only.empty() ? "MIXED" : only);
        // A Cabrillo 2.0 text without a mode word (CHECKLOG) names no single mode either.
        EXPECT_EQ(mode2[c.code].empty() ? "MIXED" : mode2[c.code], mode3) << "Categ.ini and Cabrill3.ini differ";
    }
}

// ReadList fills this type and PrefixEntry by position, so the text must stay the first field and
// the number the second.
struct Multiplier {
    std::string name;
    long number;
};

// The number refers to a Multiplier, and several prefixes may share one.
struct PrefixEntry {
    std::string prefix;
    long number;
};

// Reads a multiplier list as the programs do: title, count, then count pairs; the file holds
// nothing more and every line ends in CR LF.
template <typename Item, typename ReadFirst>
std::vector<Item> ReadList(const std::string& name, ReadFirst read_first) {
    std::vector<Item> out;
    const auto data = ReadFile(ProgramPath("MPL/" + name));
    EXPECT_TRUE(data) << name << " missing";
    if (!data) return out;
    for (std::size_t at = data->find('\n'); at != std::string::npos; at = data->find('\n', at + 1))
        EXPECT_TRUE(at > 0 && (*data)[at - 1] == '\r') << name << ": line end without CR at byte " << at;
    // The size is tested first because size() - 2 would wrap around on a shorter file.
    EXPECT_TRUE(data->size() >= 2 && data->compare(data->size() - 2, 2, "\r\n") == 0) << name;
    TextReader in(*data);
    EXPECT_TRUE(in.Field()) << name << ": no title";
    const auto count = in.Number();
    EXPECT_TRUE(count && *count >= 0) << name << ": no count";
    // The expectation above does not stop the function, so the loop tests the count again before
    // using it.
    for (long i = 0; count && i < *count; ++i) {
        auto first = read_first(in);
        auto number = in.Number();
        EXPECT_TRUE(first && number) << name << ": entry " << i + 1 << " of " << *count << " missing";
        // Stops at the first incomplete entry, so a count that is too high gives one failure and
        // not one for each entry lacking.
        if (!first || !number) break;
        out.push_back({*first, *number});
    }
    // Catches a count that is too low: with count 2 and three pairs, the third is still unread
    // here.
    EXPECT_TRUE(in.AtEnd()) << name << ": more entries than its count";
    return out;
}

TEST(SuppliedMultiplierLists, NamesAndPrefixesAgreeWithEachOtherAndWithThePrefixIndex) {
    const auto names = ReadList<Multiplier>("Muinfo.ZMT", [](TextReader& in) { return in.Field(); });
    const auto prefixes = ReadList<PrefixEntry>("Multi.ZMT", [](TextReader& in) { return in.Line(); });
    ASSERT_FALSE(names.empty());
    ASSERT_FALSE(prefixes.empty());
    EXPECT_LE(names.size(), 600u) << "the text log keeps at most 600 names";

    std::set<std::string> index_keys;
    // The key is the first 13 characters of each 60-character record. Without the index file the
    // set stays empty and every name fails its lookup below.
    if (const auto index = ReadFile(ProgramPath("Inifiles/Indexfle.ini")))
        for (const auto& r : Records(*index, 60)) index_keys.insert(TrimRight(r.substr(0, 13)));

    // Must be complete before the prefixes are checked, as each of their numbers is looked up
    // here.
    std::set<long> numbers;
    for (const auto& m : names) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(m.number >= 1 && m.number <= 599) << m.number << " (0 and 1000 are no multipliers)";
        EXPECT_TRUE(numbers.insert(m.number).second) << "number " << m.number << " twice";
        EXPECT_TRUE(!m.name.empty() && m.name.size() <= 3);
        EXPECT_TRUE(index_keys.count(m.name)) << "name is no key of the prefix index";
    }

    std::set<long> reached;
    // Runs by index because each prefix is compared only with those before it. "P" before "PA"
    // fails, as does the same prefix twice, while "PA" before "P" is allowed.
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const auto& p = prefixes[i];
        SCOPED_TRACE(p.prefix);
        EXPECT_TRUE(!p.prefix.empty() && p.prefix.size() <= 5);
        EXPECT_TRUE(std::none_of(p.prefix.begin(), p.prefix.end(), [](char c) { return c == ' ' || islower(c); }));
        EXPECT_TRUE(numbers.count(p.number)) << "number " << p.number << " not in Muinfo.ZMT";
        // The first prefix in file order that begins a call decides: an earlier prefix that
        // begins this one would hide it.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(p.prefix.compare(0, prefixes[j].prefix.size(), prefixes[j].prefix), 0)
                << "hidden behind " << prefixes[j].prefix;
        reached.insert(p.number);
    }
    // Unknown numbers were already reported one by one above; what this adds is a number in
    // Muinfo.ZMT that no prefix leads to.
    EXPECT_EQ(reached, numbers) << "a multiplier that no prefix gives";
}

}  // namespace
