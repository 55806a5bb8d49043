/*
 * Reads fields, numbers, lines and raw characters from text held in memory, and builds lines for
 * output. The TextReader methods share the position pos_, which each read moves past what it took,
 * so different kinds of read can be mixed. CommaLine writes the quoted, comma-separated form that
 * ReadField and ReadNumber take apart, while PrintLine gathers print output piece by piece.
 */
#include "platform/textfile.h"

#include "platform/errors.h"
#include "platform/numtext.h"

namespace platform {

namespace {
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

void TextReader::SkipBlanks() {
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
}

// Takes at most one separator, with CR LF counting as one, so two commas in a row leave an empty
// field between them.
void TextReader::ConsumeSeparator() {
    if (pos_ >= data_.size()) return;
    if (data_[pos_] == ',') {
        ++pos_;
    } else if (data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    } else if (data_[pos_] == '\n') {
        ++pos_;
    }
}

std::string TextReader::ReadField() {
    if (AtEnd()) throw RunError(err::InputPastEnd);
    SkipBlanks();
    std::string field;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        size_t close = data_.find('"', pos_ + 1);
        // Without a closing quote the field runs to the end of the data, across commas and line
        // ends.
        if (close == std::string::npos) close = data_.size();
        field = data_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close < data_.size() ? close + 1 : close;
        // Whatever follows the closing quote up to the separator is not part of the field.
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
        field = data_.substr(start, pos_ - start);
        size_t last = field.find_last_not_of(" \t");
        // A field of blanks alone finds no last character and is erased from 0, giving an empty
        // string.
        field.erase(last == std::string::npos ? 0 : last + 1);
    }
    ConsumeSeparator();
    return field;
}

double TextReader::ReadNumber() {
    if (AtEnd()) throw RunError(err::InputPastEnd);
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != ' ' && data_[pos_] != '\t' &&
           !IsLineEnd(data_[pos_]))
        ++pos_;
    std::string field = data_.substr(start, pos_ - start);
    // A number that ended at a blank still owns the comma or line end that follows the blanks.
    size_t save = pos_;
    SkipBlanks();
    // In "12 34" the position returns to the blank, leaving 34 for the next read; in "12 , 5" the
    // comma is taken as well.
    if (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) pos_ = save;
    if (pos_ < data_.size() && (data_[pos_] == ',' || IsLineEnd(data_[pos_]))) ConsumeSeparator();
    return Val(field);
}

std::string TextReader::ReadLine() {
    if (AtEnd()) throw RunError(err::InputPastEnd);
    size_t start = pos_;
    while (pos_ < data_.size() && !IsLineEnd(data_[pos_])) ++pos_;
    std::string line = data_.substr(start, pos_ - start);
    ConsumeSeparator();
    return line;
}

std::string TextReader::ReadChars(size_t n) {
    // Asking for 0 characters at the end gives an empty string; asking for more than remain gives
    // what is left.
    if (AtEnd() && n > 0) throw RunError(err::InputPastEnd);
    std::string out = data_.substr(pos_, n);
    pos_ += out.size();
    return out;
}

std::string CommaLine(const std::vector<CommaItem>& items) {
    std::string line;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) line += ',';
        if (auto s = std::get_if<std::string>(&items[i])) {
            line += '"' + *s + '"';
        } else {
            std::string n = std::holds_alternative<double>(items[i])
                                ? Str(std::get<double>(items[i]))
                                : Str(static_cast<int64_t>(std::get<long long>(items[i])));
            // Drops the leading blank Str may put before a number, so the items "ab" and 5 give
            // "ab",5.
            if (!n.empty() && n[0] == ' ') n.erase(0, 1);
            line += n;
        }
    }
    return line;
}

PrintLine& PrintLine::Text(std::string_view text) {
    line_ += text;
    return *this;
}

PrintLine& PrintLine::Number(double value) {
    line_ += NumberText(value);
    return *this;
}

PrintLine& PrintLine::Number(long long value) {
    line_ += NumberText(static_cast<int64_t>(value));
    return *this;
}

PrintLine& PrintLine::Zone() {
    constexpr size_t width = 14;
    // Adds at least one blank: length 5 is filled up to 14, while length 14 goes on to 28.
    line_.append(width - line_.size() % width, ' ');
    return *this;
}

}  // namespace platform
