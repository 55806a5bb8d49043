/*
 * Checks files of fixed-length records, through the RecordFile class and through numbered handles,
 * and the integer fields inside a record. Records are numbered from 1, and a short tail is not
 * counted as a record. Reading past the end gives zeros, but a record number of 0 raises 63. The
 * tests put known bytes in the scratch folder, work on them and compare both the answers and the
 * bytes left on disk.
 */
#include <unistd.h>

#include "platform/files.h"
#include "platform/recordfile.h"
#include "scratch.h"

using namespace platform;

class Records : public ScratchFolder {};

TEST_F(Records, CountIgnoresTheTailAndReadsPastTheEndGiveZeros) {
    Put("d.rec", std::string("AAAABBBBCC", 10));  // two records of 4 and a short tail
    RecordFile f("D.REC", 4);
    EXPECT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Read(2), "BBBB");
    // Record 3 starts at byte 8, where only two bytes are left; the rest is filled with zeros. The
    // explicit length keeps those zeros in the expected string, which would otherwise end at "CC".
    EXPECT_EQ(f.Read(3), std::string("CC\0\0", 4));  // the tail as far as it goes
    EXPECT_EQ(f.Read(9), std::string(4, '\0'));
    EXPECT_RUN_ERROR(f.Read(0), 63);
}

TEST_F(Records, BlockReadGivesOnlyTheWholeRecordsThere) {
    Put("d.rec", std::string("AAAABBBBCCCCDD", 14));  // three records and a short tail
    RecordFile f("d.rec", 4);
    struct Case {
        int64_t first, count;
        const char* bytes;
    };
    // Unlike Read, a block is never padded: nine records from record 2 give just records 2 and 3,
    // and record 4, of which only "DD" exists, gives nothing.
    for (Case c : {Case{1, 3, "AAAABBBBCCCC"}, {2, 1, "BBBB"}, {2, 9, "BBBBCCCC"}, {3, 5, "CCCC"},
                   {4, 1, ""}, {9, 2, ""}, {1, 0, ""}})
        EXPECT_EQ(f.ReadBlock(c.first, c.count), c.bytes) << c.first << "+" << c.count;
    EXPECT_RUN_ERROR(f.ReadBlock(0, 1), 63);
    RecordFile missing("none.rec", 4, RecordFile::Access::ReadOnly);
    EXPECT_EQ(missing.ReadBlock(1, 5), "");
}

// Counts are 32-bit: a file of more records than that raises 6 rather than wrapping.
TEST_F(Records, CountsBeyond32BitsRaiseOverflow) {
    constexpr int64_t kMax = 2147483647;
    struct Case {
        int64_t bytes;
        int length;
        int32_t count;  // -1: overflow
    } cases[] = {{0, 41, 0}, {40, 41, 0}, {41 * 7 + 40, 41, 7}, {kMax * 41 + 40, 41, kMax},
                 {(kMax + 1) * 41, 41, -1}, {90LL << 30, 41, -1}, {90LL << 30, 60, 1610612736}};
    // The limit applies to records, not bytes: 90 GB in records of 60 is 1610612736 and fits,
    // while the same size in records of 41 exceeds 2147483647.
    for (const Case& c : cases) {
        if (c.count < 0)
            EXPECT_RUN_ERROR(RecordCount(c.bytes, c.length), err::Overflow);
        else
            EXPECT_EQ(RecordCount(c.bytes, c.length), c.count) << c.bytes;
    }
    // From the file itself: a 90 GB sparse QSO file, by path and open.
    Put("big.qlg", "");
    // Lengthening by truncate writes no data, so the file takes up hardly any disk space where
    // sparse files are supported.
    ASSERT_EQ(::truncate(Abs("big.qlg").c_str(), 90LL << 30), 0);
    EXPECT_RUN_ERROR(RecordCountOfPath("BIG.QLG", 41), err::Overflow);
    EXPECT_RUN_ERROR(RecordFile("big.qlg", 41, RecordFile::Access::ReadOnly).Count(), err::Overflow);
    OpenFile(1, "big.qlg", FileMode::RandomReadOnly, 41);
    EXPECT_RUN_ERROR(RecordCountOf(1), err::Overflow);
    CloseFile(1);
    EXPECT_EQ(RecordCountOfPath("none.qlg", 41), 0);  // missing: 0, and nothing created
    EXPECT_FALSE(Has("none.qlg"));
}

TEST_F(Records, WritesExtendLeaveZeroGapsAndNeverShortenOnOpen) {
    Put("d.rec", "AAAABBBB");
    {
        RecordFile f("d.rec", 4);  // opening must not truncate
        EXPECT_EQ(f.Count(), 2);
        // Record 5 starts at byte 16 and the file ended at byte 8, so bytes 8 to 15 must read as
        // zeros. Append then takes the next number, 6.
        f.Write(5, "EE");          // padded with zeros, gap 3..4
        f.Write(1, "aaaaXXXX");    // cut to the record length
        EXPECT_EQ(f.Append("FFFF"), 6);
    }
    std::string expect = std::string("aaaaBBBB") + std::string(8, '\0') + std::string("EE\0\0", 4) + "FFFF";
    EXPECT_EQ(Get("d.rec"), expect);
    RecordFile created("new.rec", 41);  // a missing file is created empty
    EXPECT_TRUE(Has("new.rec"));
    EXPECT_EQ(created.Count(), 0);
}

// A missing file opened read-only behaves as an empty one. Not even its parent folder may appear,
// and writing raises 54.
TEST_F(Records, ReadOnlyOpenCreatesNothingAndReadsMissingAsEmpty) {
    RecordFile f("Inifiles/Index.ini", 15, RecordFile::Access::ReadOnly);
    EXPECT_TRUE(f.IsOpen());
    EXPECT_EQ(f.Count(), 0);
    EXPECT_EQ(f.Read(1), std::string(15, '\0'));
    EXPECT_RUN_ERROR(f.Write(1, "x"), 54);
    EXPECT_FALSE(Has("Inifiles"));
    EXPECT_FALSE(Has("Inifiles/Index.ini"));
}

TEST(RecordIntegers, LittleEndian) {
    std::string r(8, '\0');
    PutI16(r, 0, -2);
    // The field starts at offset 2, so access must not depend on alignment to four bytes.
    PutI32(r, 2, 0x12345678);
    EXPECT_EQ(r.substr(0, 6), std::string("\xFE\xFF\x78\x56\x34\x12", 6));
    EXPECT_EQ(GetI16(r, 0), -2);
    EXPECT_EQ(GetU16(r, 0), 65534);
    EXPECT_EQ(GetI32(r, 2), 0x12345678);
    // Four bytes from offset 6 would end at 10, beyond the 8 of the record.
    EXPECT_RUN_ERROR(GetI32(r, 6), 63);  // a field that would run off the record
}

TEST_F(Records, NumberedHandles) {
    Put("q.qlg", "0123456789");
    OpenFile(3, "Q.QLG", FileMode::Random, 5);
    EXPECT_RUN_ERROR(OpenFile(3, "q.qlg", FileMode::Random, 5), 55);
    EXPECT_EQ(RecordCountOf(3), 2);
    EXPECT_EQ(GetRecord(3, 2), "56789");
    // Having read the last record is not yet the end: EndOfFile turns true only after a read that
    // finds nothing, here the one for record 3.
    EXPECT_FALSE(EndOfFile(3));
    EXPECT_EQ(GetNextRecord(3), std::string(5, '\0'));
    EXPECT_TRUE(EndOfFile(3));
    PutRecord(3, 3, "abcde");
    EXPECT_EQ(FileLengthOf(3), 15);
    // A handle opened for records refuses line input with 54, the same error as writing to a
    // read-only one.
    EXPECT_RUN_ERROR(LineInput(3), 54);
    CloseFile(3);
    EXPECT_RUN_ERROR(GetRecord(3, 1), 52);
    EXPECT_RUN_ERROR(CloseFile(3), 52);
    EXPECT_RUN_ERROR(OpenFile(0, "q.qlg", FileMode::Random, 5), 52);

    OpenFile(4, "absent.ini", FileMode::RandomReadOnly, 66);
    EXPECT_EQ(RecordCountOf(4), 0);
    EXPECT_RUN_ERROR(PutRecord(4, 1, "x"), 54);
    OpenFile(5, "q.qlg", FileMode::Input);
    CloseAllFiles();
    EXPECT_FALSE(IsHandleOpen(4));
    EXPECT_FALSE(IsHandleOpen(5));
    EXPECT_FALSE(Has("absent.ini"));
    EXPECT_EQ(FreeHandle(), 1);
}
