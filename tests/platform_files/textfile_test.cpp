/*
 * Checks text reading and writing at two levels. The first tests run the reader and the line
 * builders on strings in memory. The last one writes a real file through numbered handles and
 * reads it back, so its steps depend on their order.
 */
#include "platform/files.h"
#include "platform/textfile.h"
#include "scratch.h"

using namespace platform;

// Text between a closing quote and the comma is dropped, while nothing between two commas, or an
// empty line, still counts as a field.
TEST(FieldInput, ClassicFieldRules) {
    struct Case {
        const char* data;
        std::vector<std::string> fields;
    } cases[] = {
        {"\"PA3ABC\", 599,\"a,b\"  ,x  \r\nnext\n", {"PA3ABC", "599", "a,b", "x", "next"}},
        {"  lead and inner blanks ,\"q\"junk,last", {"lead and inner blanks", "q", "last"}},
        {"a,,b\n\nc", {"a", "", "b", "", "c"}},
        {"cr only\rlf only\nend", {"cr only", "lf only", "end"}},
        {"\"no closing quote", {"no closing quote"}},
    };
    for (const auto& c : cases) {
        TextReader r(c.data);
        std::vector<std::string> got;
        while (!r.AtEnd()) got.push_back(r.ReadField());
        EXPECT_EQ(got, c.fields) << c.data;
        EXPECT_RUN_ERROR(r.ReadField(), 62);
    }
}

TEST(FieldInput, NumbersEndAtABlank) {
    // A D marks an exponent, so 3D2 reads as 300. The final line end must be consumed with the 2,
    // or the loop would try a seventh read.
    TextReader r(" 16 , -4\r\n3D2 25AB\n1 2\r\n");
    std::vector<double> got;
    while (!r.AtEnd()) got.push_back(r.ReadNumber());
    EXPECT_EQ(got, (std::vector<double>{16, -4, 300, 25, 1, 2}));
    EXPECT_RUN_ERROR(r.ReadNumber(), 62);
}

TEST(LineInput, AnyLineEndAndALastLineWithoutOne) {
    TextReader r("one, \"two\"\r\nthree\nfour\rfive");
    std::vector<std::string> got;
    while (!r.AtEnd()) got.push_back(r.ReadLine());
    EXPECT_EQ(got, (std::vector<std::string>{"one, \"two\"", "three", "four", "five"}));
    EXPECT_RUN_ERROR(r.ReadLine(), 62);

    TextReader c("abc");
    EXPECT_EQ(c.ReadChars(5), "abc");  // a short read gives what was there
    EXPECT_TRUE(c.AtEnd());
    EXPECT_RUN_ERROR(c.ReadChars(1), 62);
}

TEST(TextOutput, CommaLinesAndPrintZones) {
    EXPECT_EQ(CommaLine({std::string("PA3ABC"), 599LL, -4LL, 0.5, std::string("")}),
              "\"PA3ABC\",599,-4,.5,\"\"");
    EXPECT_EQ(PrintLine().Text("QSO's").Number(16).Text("x").str(), "QSO's 16 x");
    // Zones are 14 columns wide: "a" plus 13 blanks, then "-4 " plus 11.
    EXPECT_EQ(PrintLine().Text("a").Zone().Number(-4).Zone().Text("b").str(),
              std::string("a") + std::string(13, ' ') + "-4 " + std::string(11, ' ') + "b");
}

class TextFiles : public ScratchFolder {};

TEST_F(TextFiles, OpenModesAndErrors) {
    EXPECT_RUN_ERROR(OpenFile(1, "missing.txt", FileMode::Input), 53);
    EXPECT_RUN_ERROR(OpenFile(1, "nofolder\\x.txt", FileMode::Input), 76);
    // A failed open must leave the number free, as it is used again below.
    EXPECT_FALSE(IsHandleOpen(1));

    // The folder is Temp on disk but opened as temp, so names must match regardless of case.
    Put("Temp/out.txt", "old contents that must go");
    OpenFile(1, "temp\\out.txt", FileMode::Output);
    WriteCommaLine(1, {std::string("PA3ABC"), 599LL});
    PrintText(1, " 16 ");
    PrintTextLine(1, "end");
    EXPECT_RUN_ERROR(InputField(1), 54);
    CloseFile(1);
    OpenFile(1, "temp\\out.txt", FileMode::Append);
    PrintTextLine(1, "more");
    CloseFile(1);
    EXPECT_EQ(Get("Temp/out.txt"), "\"PA3ABC\",599\r\n 16 end\r\nmore\r\n");

    OpenFile(2, "TEMP\\OUT.TXT", FileMode::Input);
    EXPECT_EQ(InputField(2), "PA3ABC");
    EXPECT_EQ(InputNumber(2), 599);
    // Reading 599 also took its line end, so this starts at the next line and keeps the leading
    // blank.
    EXPECT_EQ(LineInput(2), " 16 end");
    EXPECT_EQ(LineInput(2), "more");
    EXPECT_TRUE(EndOfFile(2));
    EXPECT_RUN_ERROR(LineInput(2), 62);
    EXPECT_RUN_ERROR(PrintText(2, "x"), 54);
    CloseFile(2);
}
