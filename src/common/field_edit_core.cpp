// The key half of the field editors: FieldEditCore turns one key at a time into a change of a
// fixed-width buffer, a cursor move or an exit code, and draws nothing. Every member of the
// family shares it unchanged; what differs between them comes in through FieldKeyRules only,
// so RunFieldKeys can try any member's keys without a screen.
#include "common/field_editor.h"

#include <algorithm>

namespace common {

namespace {
constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr int kTab = 9;
constexpr int kBackspace = 8;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;

bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

// From here on buffer_ holds exactly maxLength_ characters, padded with blanks, and cursor_ runs
// from 0 to maxLength_, the last meaning just past the field. A length below 1 is raised to 1.
FieldEditCore::FieldEditCore(int maxLength, const std::string& initial, bool upperCase,
                             const FieldKeyRules& rules, bool cursorAtEnd)
    : maxLength_(std::max(1, maxLength)),
      upperCase_(upperCase),
      cursorAtEnd_(cursorAtEnd),
      rules_(rules) {
    buffer_ = initial.substr(0, std::min<size_t>(initial.size(), maxLength_));
    buffer_.resize(maxLength_, ' ');
    // Comes after the padding, because TextLength reads the buffer up to maxLength_.
    PlaceCursorAtStart();
}

void FieldEditCore::PlaceCursorAtStart() { cursor_ = cursorAtEnd_ ? TextLength() : 0; }

bool FieldEditCore::Typeable(unsigned char c) const {
    const char ch = static_cast<char>(c);
    return rules_.refusedChars.find(ch) == std::string::npos &&
           rules_.ignoredChars.find(ch) == std::string::npos;
}

// The clipboard text replaces the whole field: control codes (line breaks, tabs) become
// blanks, then every character is taken as if typed (letters upper-cased where the field does
// that, characters the field cannot take left out), cut to the field.
FieldKeyResult FieldEditCore::Paste() {
    std::string text = rules_.readClipboard();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::string taken;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32) c = ' ';
        // Tested before upper-casing, as in TypeChar, so a rule that lists a small letter still
        // catches it in an upper-case field.
        if (!Typeable(c)) continue;
        if (upperCase_ && IsLower(c)) c = static_cast<unsigned char>(c - 32);
        taken += static_cast<char>(c);
    }
    buffer_ = taken.substr(0, std::min<size_t>(taken.size(), maxLength_));
    buffer_.resize(maxLength_, ' ');
    PlaceCursorAtStart();
    return FieldKeyResult::Changed;
}

// Trailing blanks are taken as padding, so blanks typed at the end are not part of the value;
// blanks between characters are.
int FieldEditCore::TextLength() const {
    int n = maxLength_;
    while (n > 0 && buffer_[n - 1] == ' ') --n;
    return n;
}

std::string FieldEditCore::Value() const { return buffer_.substr(0, TextLength()); }

// Leaves buffer and cursor alone: EditFieldWith may turn an Enter that acceptAtEnter rejects into
// Refused and go on with the same core.
FieldKeyResult FieldEditCore::End(int code) {
    exitCode_ = code;
    return FieldKeyResult::Exit;
}

FieldKeyResult FieldEditCore::HandleKey(const std::string& keyIn) {
    if (keyIn.empty()) return FieldKeyResult::Ignored;
    std::string key = keyIn;
    // Any non-empty key uses this up, a cursor key included; a restart arms it again.
    if (firstKey_) {
        firstKey_ = false;
        // The very first letter typed is always a capital: calls and names start that way.
        if (key.size() == 1 && IsLower(key[0])) key[0] = static_cast<char>(key[0] - 32);
    }
    const unsigned char k = static_cast<unsigned char>(key[0]);
    // A zero first character marks a two-character key whose second character holds the code. The
    // order of the tests below matters: restart and clear come before the exit codes, and a
    // member's extra exit codes come before the switch, so a member can make a cursor or editing
    // key leave the field.
    if (k == 0) {
        if (key.size() < 2) return FieldKeyResult::Ignored;
        const int code = static_cast<unsigned char>(key[1]);
        if (code == rules_.restartKey) {
            buffer_.assign(maxLength_, ' ');
            cursor_ = 0;
            firstKey_ = true;
            exitCode_ = 0;
            return FieldKeyResult::Restarted;
        }
        if (code == rules_.clearKey || code == 21) {
            if (rules_.clear == FieldClearRule::WholeField) {
                buffer_.assign(maxLength_, ' ');
                cursor_ = 0;
            } else {
                // Blanks from the cursor to the end and leaves the cursor where it is; past the
                // last cell there is nothing to fill.
                std::fill(buffer_.begin() + std::min(cursor_, maxLength_), buffer_.end(), ' ');
            }
            return FieldKeyResult::Changed;
        }
        if ((code >= 59 && code <= 68) || (code >= 94 && code <= 134) ||
            code == 15 || code == 73 || code == 81)
            return End(code);
        if (std::find(rules_.extraExitCodes.begin(), rules_.extraExitCodes.end(), code) !=
            rules_.extraExitCodes.end())
            return End(code);
        switch (code) {
            case 72: return End(2);
            case 80:
                // A negative downExitCode means that this key does not leave the field.
                if (rules_.downExitCode < 0) return FieldKeyResult::Ignored;
                return End(rules_.downExitCode);
            case 77:
                if (cursor_ >= maxLength_) return FieldKeyResult::Ignored;
                ++cursor_;
                return FieldKeyResult::Changed;
            case 75:
                if (cursor_ == 0) return FieldKeyResult::Ignored;
                --cursor_;
                return FieldKeyResult::Changed;
            case 71: cursor_ = 0; return FieldKeyResult::Changed;
            case 79: cursor_ = TextLength(); return FieldKeyResult::Changed;
            case 83:
                if (cursor_ < maxLength_) {
                    buffer_.erase(cursor_, 1);
                    // Each erase is paired with a blank at the end, here and for backspace, to
                    // keep the buffer at maxLength_ characters.
                    buffer_.push_back(' ');
                }
                return FieldKeyResult::Changed;
            case 82: insert_ = !insert_; return FieldKeyResult::Changed;
            default: return FieldKeyResult::Ignored;
        }
    }
    if (k == kEsc) return End(1);
    if (k == kEnter) return End(0);
    if (k == kTab) return End(9);
    if (k == kBackspace) {
        if (cursor_ == 0) return FieldKeyResult::Ignored;
        buffer_.erase(cursor_ - 1, 1);
        buffer_.push_back(' ');
        --cursor_;
        return FieldKeyResult::Changed;
    }
    // Without a clipboard function in the rules, both clipboard keys fall through to the control
    // character test below.
    if (k == kCtrlV && rules_.readClipboard) return Paste();
    if (k == kCtrlC && rules_.writeClipboard) {
        rules_.writeClipboard(Value());
        // Copying changes nothing on the screen, so the caller need not redraw.
        return FieldKeyResult::Ignored;
    }
    if (k < 32) return rules_.refuseControlChars ? FieldKeyResult::Refused : FieldKeyResult::Ignored;
    return TypeChar(k);
}

// A character on both lists is ignored rather than refused; the difference matters to
// EditFieldWith, which can sound a beep or tones for a refusal.
FieldKeyResult FieldEditCore::TypeChar(unsigned char c) {
    if (rules_.ignoredChars.find(static_cast<char>(c)) != std::string::npos)
        return FieldKeyResult::Ignored;
    if (rules_.refusedChars.find(static_cast<char>(c)) != std::string::npos)
        return FieldKeyResult::Refused;
    if (cursor_ >= maxLength_) return FieldKeyResult::Refused;
    // Inserting drops the last cell, so it is allowed only while that cell is a blank. With length
    // 6, "PA3" and the cursor at 2, typing X gives "PAX3" and cursor 3; "PA3XYZ" refuses it.
    if (insert_ && TextLength() >= maxLength_) return FieldKeyResult::Refused;
    if (insert_) {
        buffer_.insert(buffer_.begin() + cursor_, ' ');
        buffer_.pop_back();
    }
    if (upperCase_ && IsLower(c)) c = static_cast<unsigned char>(c - 32);
    buffer_[cursor_] = static_cast<char>(c);
    ++cursor_;
    return FieldKeyResult::Changed;
}

// Keys after the one that exits are not handled. If the keys run out first the code is -1, which
// no exit can give, since HandleKey's exit codes are 0 or higher.
FieldRunResult RunFieldKeys(int maxLength, const std::string& initial, bool upperCase,
                            const FieldKeyRules& rules, const std::vector<std::string>& keys,
                            bool cursorAtEnd) {
    FieldEditCore core(maxLength, initial, upperCase, rules, cursorAtEnd);
    for (const auto& k : keys)
        if (core.HandleKey(k) == FieldKeyResult::Exit) return {core.Value(), core.ExitCode()};
    return {core.Value(), -1};
}

}  // namespace common
