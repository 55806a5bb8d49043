// Small standalone readers of the supplied files, kept apart from the programs' own readers so
// that a fault in either shows up as a disagreement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace datatest {

inline std::string ProgramPath(const std::string& relative) {
    return std::string(QUAM_PROGRAM_DIR) + "/" + relative;
}

inline std::string SourcePath(const std::string& relative) {
    return std::string(QUAM_SOURCE_DIR) + "/" + relative;
}

// Whole file as bytes; nullopt when it cannot be opened.
inline std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Fixed-length records; a short tail is not a record.
inline std::vector<std::string> Records(const std::string& data, std::size_t length) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + length <= data.size(); at += length) out.push_back(data.substr(at, length));
    return out;
}

// The classic sequential reader of the multiplier lists: a field skips leading blanks, runs to
// a closing quote or to a comma or line end (which it consumes); a line runs to its end.
class TextReader {
public:
    explicit TextReader(std::string data) : data_(std::move(data)) {}

    bool AtEnd() const { return pos_ >= data_.size(); }

    std::optional<std::string> Field() {
        while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
        if (AtEnd()) return std::nullopt;
        std::string value;
        if (data_[pos_] == '"') {
            const std::size_t close = data_.find('"', pos_ + 1);
            if (close == std::string::npos) return std::nullopt;
            value = data_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
        } else {
            while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n')
                value += data_[pos_++];
        }
        SkipSeparator();
        return value;
    }

    std::optional<long> Number() {
        auto text = Field();
        if (!text) return std::nullopt;
        try {
            std::size_t used = 0;
            const long value = std::stol(*text, &used);
            return used == TrimRight(*text).size() ? std::optional<long>(value) : std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    }

    std::optional<std::string> Line() {
        if (AtEnd()) return std::nullopt;
        std::string value;
        while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') value += data_[pos_++];
        SkipLineEnd();
        return value;
    }

private:
    void SkipSeparator() {
        if (pos_ < data_.size() && data_[pos_] == ',') ++pos_;
        else SkipLineEnd();
    }
    void SkipLineEnd() {
        if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }

    std::string data_;
    std::size_t pos_ = 0;
};

}  // namespace datatest
