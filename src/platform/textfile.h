// The classic text-file formats, on byte buffers (the numbered handles of files.h use them).
//
// Field input: blanks (and tabs) before a field are skipped; a field that begins with a double
// quote runs to the closing quote (and may hold commas), anything after it up to the comma or the
// line end is dropped; otherwise a text field ends at a comma or a line end (trailing blanks
// dropped), and a number field ends at a comma, a blank or a line end. The separator after a
// field is consumed (comma, CR LF, LF or CR). Reading when nothing is left raises 62.
// Line input: everything up to CR LF, LF or CR; a last line without line end counts.
// Output: lines end with CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Reads fields and lines from a text held in memory.
class TextReader {
public:
    TextReader() = default;
    explicit TextReader(std::string data) : data_(std::move(data)) {}

    bool AtEnd() const { return pos_ >= data_.size(); }  // the classic EOF
    std::string ReadField();                              // 62 at the end
    double ReadNumber();                                  // Val of the field; 62 at the end
    std::string ReadLine();                               // 62 at the end
    // Up to n bytes: a short read at the end returns what was there (AtEnd is then true);
    // reading when nothing is left raises 62.
    std::string ReadChars(size_t n);
    size_t Position() const { return pos_; }

private:
    void SkipBlanks();
    void ConsumeSeparator();
    std::string data_;
    size_t pos_ = 0;
};

// One item of a comma line: a text (written in double quotes) or a number (bare).
using CommaItem = std::variant<std::string, double, long long>;
// "\"PA3ABC\",599, 12" style line, without the line end. Numbers as Str without the leading
// blank of positive values: WRITE gives 16, not " 16".
std::string CommaLine(const std::vector<CommaItem>& items);

// Builds one print line: texts as they are, numbers as number texts (" 16 "), Zone() moves on to
// the next 14-column print zone (the "," of a print list).
class PrintLine {
public:
    PrintLine& Text(std::string_view text);
    PrintLine& Number(double value);
    PrintLine& Number(long long value);
    PrintLine& Number(int value) { return Number(static_cast<long long>(value)); }
    PrintLine& Zone();
    const std::string& str() const { return line_; }

private:
    std::string line_;
};

inline constexpr const char* LineEnd = "\r\n";

}  // namespace platform
