// Fixed-length records: the QSO record, code lists, the category table, the prefix index and
// its key list.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/category_table.h"
#include "common/code_list.h"
#include "common/prefix_index.h"
#include "common/qso_record.h"
#include "common/record_rewrite.h"
#include "common/record_text.h"
#include "platform/errors.h"
#include "scratch.h"

using namespace common;

// The fill is checked on the raw bytes and then read back through CopyRecordToFields, so a wrong
// offset cannot hide behind an equally wrong reader.
TEST(QsoRecord, StoresTheEntryFieldsAtTheirOffsets) {
    QsoFields f;
    f[1] = "PA3ABCDEFGHIJKL";  // 15 characters: cut at 13
    f[2] = "160";
    f[3] = "0907";
    f[4] = "5990123";
    f[5] = "5991234";  // 7 characters: the sent field keeps 6
    f[6] = "140226";
    f[10] = "C";
    QsoRecord buffer;
    buffer.SetMultiplier(1000);  // set by the caller, kept by the fill
    FillRecordFromFields(f, "", buffer);

    // The pieces stand in record order with widths 13, 1, 4, 7, 6, 1, 6 and 1, and the two
    // multiplier bytes bring the record to 41. Band "160" is stored as its code "6", and the empty
    // workstation as one blank.
    std::string expected = "PA3ABCDEFGHIJ" "6" "0907" "5990123" "599123" " " "140226" "C";
    // 1000 is 0x03E8 and is stored low byte first.
    expected += std::string("\xE8\x03", 2);
    EXPECT_EQ(buffer.Bytes(), expected);
    // The fill also writes to the fields it is given: the band code lands in field 7.
    EXPECT_EQ(f[7], "6");

    QsoFields back;
    // A value unlike the record's band, so that an overwrite by the copy would show.
    back[2] = "40";
    CopyRecordToFields(buffer, back);
    EXPECT_EQ(back[1], "PA3ABCDEFGHIJ");
    // On a read the band code goes to field 0, not to field 7 where the fill leaves it.
    EXPECT_EQ(back[0], "6");
    EXPECT_EQ(back[5], "599123");
    EXPECT_EQ(back[21], " ");
    EXPECT_EQ(back[2], "40");  // the screen's band is not touched by a read

    // Filling the same record again replaces the blank workstation; of "B7" only the first
    // character fits.
    FillRecordFromFields(f, "B7", buffer);
    EXPECT_EQ(buffer.Get(QsoField::Workstation), "B");
}

// Two conversions are compared on the same texts, because they agree on the plain band names but
// part on odd input such as leading blanks or zeros.
TEST(QsoRecord, BandCodeOfBandTexts) {
    struct Case {
        const char* text;
        const char* code;
        const char* processing;  // 15 m only as "15" and trailing blanks
    };
    // "160 " gives "1" in both: the trailing blank spoils the match with "160" and the first
    // character is left. " 15", "015" and "15.0" still count as 15 m in BandCodeOf, while the
    // processing variant falls back to their first character: a blank, "0" and "1".
    for (Case c : {Case{"160", "6", "6"}, {"80", "8", "8"}, {"40", "4", "4"}, {"20", "2", "2"},
                   {"15", "5", "5"}, {"10", "1", "1"}, {"160 ", "1", "1"}, {"15 ", "5", "5"},
                   {"", "", ""}, {"Ong", "O", "O"}, {" 15", "5", " "}, {"015", "5", "0"},
                   {"15.0", "5", "1"}}) {
        EXPECT_EQ(BandCodeOf(c.text), c.code) << "'" << c.text << "'";
        EXPECT_EQ(BandCodeOfProcessing(c.text), c.processing) << "'" << c.text << "'";
    }
}

TEST(QsoRecord, ScoreCountsValidQsosTimesMultiplierQsos) {
    auto rec = [](char band, int16_t mult) {
        QsoRecord r;
        r.Set(QsoField::Band, std::string(1, band));
        r.SetMultiplier(mult);
        return r;
    };
    // Valid: 1, 8, 6 (3). Multipliers: 7 and -2 (1000 and 0 do not count), also on an invalid QSO.
    std::vector<QsoRecord> log = {rec('1', 7), rec('8', 1000), rec('6', 0), rec(' ', -2), rec('3', 0)};
    // The two figures are counted independently: the QSO with a blank band adds nothing to the
    // valid ones, but its -2 makes it a multiplier QSO. The points are the product, 3 x 2 = 6.
    QsoScore s = ScoreOf(log);
    EXPECT_EQ(s.validQsos, 3);
    EXPECT_EQ(s.multiplierQsos, 2);
    EXPECT_EQ(s.points(), 6);
}

// One input byte can become two letters, so folding may lengthen a text. "Gr" with two sharp s
// bytes folds to the six characters "Grssss", and padding to 5 afterwards cuts it to "Grsss";
// padding first would leave a field that is too wide.
TEST(RecordText, FoldToAsciiKeepsTheWidthRuleToTheCaller) {
    struct Case {
        std::string in, out;
    };
    // The inputs are bytes of the DOS code page, not UTF-8. The literal with \xE1 is split before
    // its "e" because a hex escape would otherwise take that letter in as another digit.
    const Case cases[] = {
        {"PA3ABC 599", "PA3ABC 599"},
        {"Andr\x82 Dani\x89l", "Andre Daniel"},           // é ë
        {"\x80\x87\xA4\xA5\x81\x9A\x8F", "CcnNuUA"},     // Ç ç ñ Ñ ü Ü Å
        {"Stra\xE1" "e", "Strasse"},                       // ß is two letters
        {"a\tb\x7F\x01\x91\xB3\xFF~", "a?b?????~"},      // controls, DEL, æ, box, 255
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FoldToAscii(c.in), c.out) << c.in;
    // Folded first, then padded: the width holds.
    EXPECT_EQ(PadText(FoldToAscii("Gr\xE1\xE1"), 5), "Grsss");
}

using CodeListFiles = ScratchFolder;

TEST_F(CodeListFiles, LookupIgnoresTrailingBlanksOnly) {
    // The order matters: "A " stands before a second "A", and the first match must win. The last
    // record has a blank code, and the four bytes of "tail" are too few to make a record.
    std::string list = EncodeCodeListRecord({"A ", "Alfa"}) + EncodeCodeListRecord({" B", "Bravo"}) +
                       EncodeCodeListRecord({"A", "second A"}) + EncodeCodeListRecord({"  ", "blank"});
    Put("Inifiles/Categqu.ini", list + "tail");
    struct Case {
        const char* code;
        const char* text;  // "==" when nothing matches
    };
    // Codes are compared after trimming at the end only. An empty code therefore equals the blank
    // one and finds "blank", while "B" does not find " B", nor " A" the record "A ".
    for (Case c : {Case{"A", "Alfa"}, {"A ", "Alfa"}, {" A", "=="}, {" B", "Bravo"}, {"B", "=="},
                   {"", "blank"}, {"  ", "blank"}, {"Z", "=="}}) {
        // The old text shows that a miss overwrites the second element too, instead of leaving the
        // previous description standing.
        std::array<std::string, 2> pick{c.code, "old"};
        LookupCodeText("Inifiles\\Categqu.ini", pick);
        std::string expected = c.text;
        // A hit returns the text at its full stored width of 64, padding included; the "==" of a
        // miss is not padded.
        if (expected != "==") expected.resize(64, ' ');
        EXPECT_EQ(pick[1], expected) << "'" << c.code << "'";
        EXPECT_EQ(pick[0], c.code);
    }
    // The name is given in capitals and with a backslash, yet must find Categqu.ini in the folder
    // Inifiles.
    EXPECT_EQ(ReadCodeList("Inifiles\\CATEGQU.INI").size(), 4u);  // the tail is no record
}

// Each reader has its own answer for a missing file: "==", no value, or an empty list. None of
// them throws, not even when the folder is missing as well.
TEST_F(CodeListFiles, MissingTablesReadAsEmptyAndAreNotCreated) {
    std::array<std::string, 2> pick{"A", ""};
    LookupCodeText("Inifiles\\Regiolst.ini", pick);
    EXPECT_EQ(pick[1], "==");
    EXPECT_FALSE(FindCategoryRecord("A").has_value());
    EXPECT_TRUE(ReadPrefixIndex().empty());
    EXPECT_TRUE(ReadCodeList("Missing\\Afdeling.ini").empty());
    // A reader that opened its file in a creating mode would leave an empty table behind.
    EXPECT_FALSE(Exists("Inifiles/Regiolst.ini"));
    EXPECT_FALSE(Exists("Inifiles/Cabrill3.ini"));
    EXPECT_FALSE(Exists("Inifiles/Indexfle.ini"));
}

using CategoryTable = ScratchFolder;

TEST_F(CategoryTable, FirstRecordWhoseCodeMatchesWithoutTrailingBlanks) {
    auto rec = [](const char* code, const char* overlay, const char* name) {
        CategoryRecord r;
        r.code = code;
        r.values = {"SINGLE-OP", "NON-ASSISTED", "ALL", "MIXED", "LOW", "FIXED", "ONE", overlay};
        r.name = name;
        return EncodeCategoryRecord(r);
    };
    // " A" and "a" come first so that a search which ignored leading blanks or case would stop at
    // the wrong record. "A " then has to win over the later "A". The record for "B" is cut to 199
    // of its 200 bytes and so does not count.
    Put("Inifiles/Cabrill3.ini", rec(" A", "", "leading blank") + rec("a", "", "small a") +
                                     rec("A ", "ROOKIE", "Enkel A") + rec("A", "", "second A") +
                                     rec("B", "", "B").substr(0, 199));
    auto found = FindCategoryRecord("A");
    ASSERT_TRUE(found.has_value());
    // Decoded names and values keep their padding, so the expected texts carry the blanks.
    EXPECT_EQ(found->name, "Enkel A           ");
    EXPECT_EQ(found->values[7], "ROOKIE              ");
    EXPECT_EQ(found->values[0], "SINGLE-OP           ");
    EXPECT_TRUE(FindCategoryRecord("A   ").has_value());
    EXPECT_EQ(FindCategoryRecord(" A")->name.substr(0, 13), "leading blank");
    EXPECT_FALSE(FindCategoryRecord("B").has_value());  // only in the incomplete last record
    EXPECT_EQ(EncodeCategoryRecord(*found).size(), 200u);
}

using PrefixIndexFiles = ScratchFolder;

TEST_F(PrefixIndexFiles, RecordRoundTripWritesTheSpareAsBlanks) {
    // The layout is key 13, name 35, then fields of 3, 3, 2, 2 and 2 bytes. The field numbers do
    // not follow that order at the end: the spare "XY" in the last two bytes is field 4, while
    // "14" and "27" before it are fields 5 and 6.
    std::string raw = "PA           Nederland                          45 EU 1427XY";
    ASSERT_EQ(raw.size(), 60u);
    IndexFields f = DecodePrefixIndexRecord(raw);
    EXPECT_EQ(f[0], "PA           ");
    EXPECT_EQ(f[3], "EU ");
    EXPECT_EQ(f[4], "XY");
    EXPECT_EQ(f[5], "14");
    EXPECT_EQ(f[6], "27");
    std::string back = EncodePrefixIndexRecord(f);
    EXPECT_EQ(back.substr(0, 58), raw.substr(0, 58));
    EXPECT_EQ(back.substr(58), "  ");

    f[1] = std::string(40, 'x');  // cut at 35
    // The byte after the 35 is still the "4" of "45", so an overlong name does not shift the
    // fields behind it.
    EXPECT_EQ(EncodePrefixIndexRecord(f).substr(13, 36), std::string(35, 'x') + "4");
}

// The build numbers the records from 1 in file order, sorts them by key and stores the result,
// which ReadPrefixKeyList must return unchanged.
TEST_F(PrefixIndexFiles, KeyListIsBuiltAndSortedByBytes) {
    auto rec = [](const char* key) {
        IndexFields f;
        f[0] = key;
        return EncodePrefixIndexRecord(f);
    };
    // Six whole records and one stray byte, which must not give a seventh key.
    Put("Inifiles/Indexfle.ini", rec("ZA") + rec("0") + rec("A") + rec("ab") + rec("ZZ") + rec("") + "x");
    auto keys = BuildPrefixKeyList();
    std::vector<std::pair<std::string, int16_t>> got;
    for (auto& k : keys) got.emplace_back(TrimTrailingBlanks(k.key), k.record);
    // In byte order a blank precedes digits, digits precede capitals and capitals precede small
    // letters. That puts the empty key first and "ab" after "ZZ"; the numbers still point to the
    // places in the unsorted file.
    std::vector<std::pair<std::string, int16_t>> want = {{"", 6}, {"0", 2}, {"A", 3}, {"ZA", 1}, {"ZZ", 5}, {"ab", 4}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(ReadPrefixKeyList(), keys);

    std::string file = Get("Inifiles/Index.ini");
    // An entry takes 15 bytes: 13 for the key and 2 for the record number, low byte first.
    ASSERT_EQ(file.size(), 6u * 15);
    // The length is passed explicitly because the text ends in a zero byte, where a plain C string
    // would stop.
    EXPECT_EQ(file.substr(15, 15), std::string("0            \x02\x00", 15));
}

TEST_F(PrefixIndexFiles, RecordWritesInPlaceOrAppendAndNowhereElse) {
    auto fields = [](const char* key, const char* info) {
        IndexFields f;
        f[0] = key;
        f[1] = info;
        f[4] = "xx";  // the spare is never written back
        return f;
    };
    WritePrefixRecord(fields("PA", "Nederland"), 1);  // the first record creates the file
    WritePrefixRecord(fields("DL", "Duitsland"), 2);
    // The first 118 bytes end just before the spare of record 2. That spare becomes "yy" and four
    // stray bytes follow, so the file is 124 bytes long with two whole records.
    Put("Inifiles/Indexfle.ini", Get("Inifiles/Indexfle.ini").substr(0, 118) + "yy" + "tail");
    WritePrefixRecord(fields("ON", "Belgie"), 1);
    const std::string file = Get("Inifiles/Indexfle.ini");
    ASSERT_EQ(file.size(), 124u);
    EXPECT_EQ(file.substr(0, 60), EncodePrefixIndexRecord(fields("ON", "Belgie")));
    EXPECT_EQ(file.substr(58, 2), "  ");
    // Record 2 keeps its "yy": rewriting record 1 must not touch its neighbour.
    EXPECT_EQ(file.substr(60, 60), EncodePrefixIndexRecord(fields("DL", "Duitsland")).substr(0, 58) + "yy");

    // Only 1 .. count in place and count + 1 as an append: anything else writes nothing.
    for (int32_t bad : {0, -1, 4}) {
        try {
            // With two whole records 3 would be the append, so 4 would leave a gap. The incomplete
            // tail does not raise the count.
            WritePrefixRecord(fields("X", "x"), bad);
            ADD_FAILURE() << bad;
        } catch (const platform::RunError& e) {
            EXPECT_EQ(e.number(), 63) << bad;
        }
    }
    // The append starts at byte 120, right after the last whole record, and so replaces the tail;
    // 3 x 60 gives 180 bytes.
    WritePrefixRecord(fields("F", "Frankrijk"), 3);  // over the incomplete tail
    EXPECT_EQ(Get("Inifiles/Indexfle.ini").size(), 180u);
    EXPECT_EQ(Get("Inifiles/Indexfle.ini").substr(120, 1), "F");

    // The key list numbers at most 32767 records: a further one is never written.
    std::filesystem::resize_file("Inifiles/Indexfle.ini", 32767u * 60);
    try {
        // 32768 is count + 1 here and would be a valid append, but it does not fit the signed
        // 16-bit number of the key list. The error number therefore differs from that of a number
        // outside the file.
        WritePrefixRecord(fields("X", "x"), 32768);
        ADD_FAILURE();
    } catch (const platform::RunError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(std::filesystem::file_size("Inifiles/Indexfle.ini"), 32767u * 60);
}

TEST(RecordRewrite, TheOtherRecordsByteForByte) {
    std::string bytes;
    // Records of 60 bytes ending in a control byte, so that trimming or text handling would show.
    for (char c : {'a', 'b', 'c'}) bytes += std::string(58, c) + c + '\x01';
    EXPECT_EQ(WholeRecordsWithout(bytes, 60, 1), bytes.substr(60));
    EXPECT_EQ(WholeRecordsWithout(bytes, 60, 3), bytes.substr(0, 120));
    EXPECT_EQ(WholeRecordsWithout(bytes, 60, 2), bytes.substr(0, 60) + bytes.substr(120));
    // An incomplete tail is dropped together with the record.
    EXPECT_EQ(WholeRecordsWithout(bytes + "tail", 60, 2), bytes.substr(0, 60) + bytes.substr(120));
    // A number past the end removes nothing; refusing it is left to the caller.
    EXPECT_EQ(WholeRecordsWithout(bytes, 60, 4), bytes);
    EXPECT_EQ(WholeRecordsWithout(bytes.substr(0, 66), 66, 1), "");
}

TEST_F(PrefixIndexFiles, RecordFileWritesStayInsideTheFile) {
    const std::string list = "Inifiles/Regiolst.ini";
    auto rec = [](const char* code, const char* text) { return EncodeCodeListRecord({code, text}); };
    // The result is the 1-based number of the new record.
    EXPECT_EQ(AppendRecord(list, 66, rec("DR", "Drenthe")), 1);  // creates the file
    Put(list, Get(list) + rec("FL", "Flevoland") + "tail");
    EXPECT_EQ(AppendRecord(list, 66, rec("FR", "Friesland")), 3);  // over the incomplete tail
    ReplaceRecord(list, 66, 2, rec("FL", "Flevo"));
    EXPECT_EQ(Get(list), rec("DR", "Drenthe") + rec("FL", "Flevo") + rec("FR", "Friesland"));

    // Numbers outside the file are refused and nothing is written.
    for (int32_t bad : {0, 4}) {
        // Three records are present, so 0 and 4 lie just outside the range on either side.
        EXPECT_THROW(ReplaceRecord(list, 66, bad, rec("XX", "x")), platform::RunError) << bad;
        EXPECT_THROW(DeleteRecordByRewrite(list, 66, bad), platform::RunError) << bad;
    }
    // Unlike an append, a replace needs an existing file and must not create one.
    EXPECT_THROW(ReplaceRecord("Inifiles/none.ini", 66, 1, rec("XX", "x")), platform::RunError);
    EXPECT_FALSE(Exists("Inifiles/none.ini"));
    EXPECT_EQ(Get(list).size(), 3u * 66);

    // A stale scratch file plays no part; the only record gone leaves 0 bytes.
    Put("HULP.lst", rec("ZZ", "stale") + rec("YY", "stale"));
    DeleteRecordByRewrite(list, 66, 1);
    EXPECT_EQ(Get(list), rec("FL", "Flevo") + rec("FR", "Friesland"));
    // Each delete renumbers what follows: Friesland was record 3 and is now 2. Removing 2 before 1
    // empties the list.
    DeleteRecordByRewrite(list, 66, 2);
    DeleteRecordByRewrite(list, 66, 1);
    EXPECT_TRUE(Exists(list));
    EXPECT_EQ(Get(list), "");
    EXPECT_EQ(Get("HULP.lst"), rec("ZZ", "stale") + rec("YY", "stale"));
}

TEST(PrefixKeySort, MatchesAPlainSortOnManyKeysAndKeepsEveryRecord) {
    std::vector<PrefixKeyRecord> keys;
    // A fixed seed gives the same keys on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int16_t n = 1; n <= 300; ++n) {
        seed = seed * 1103515245u + 12345u;
        // A key is one letter repeated 1 to 5 times. That gives fewer different keys than the 300
        // records, so duplicates are certain to occur.
        std::string key(1 + seed % 5, 'A' + static_cast<char>((seed >> 8) % 26));
        if (seed & 0x10000) key[0] = static_cast<char>(0xE9);  // bytes above 127 sort last
        keys.push_back({PadText(key, 13), n});
    }
    auto sorted = keys;
    SortPrefixKeys(sorted);
    // string_view compares characters as unsigned bytes, which puts 0xE9 after the letters as the
    // sort must do.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](auto& a, auto& b) {
        return std::string_view(a.key) < std::string_view(b.key);
    }));
    // Order alone would not reveal a record that was lost or copied twice. Equal keys may end up
    // in any order among themselves.
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), keys.begin()));
}
