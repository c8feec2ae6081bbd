// The output buffer of vancal-facts: UTF-8 text, numbers and code page 1256 names, written
// to the stream in large blocks.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/calendar.h"

namespace facts {

// Collects the output and writes it in large blocks. The first write that fails ends the
// writing: what comes after it is dropped, and Failed() tells the caller to stop.
class Output {
  public:
    explicit Output(std::FILE* file) : file_(file) { text_.reserve(BlockSize + 4096); }
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Text(std::string_view utf8) {
        text_ += utf8;
        if (text_.size() >= BlockSize) Flush();
    }
    void Name(std::string_view cp1256) { platform::AppendCp1256AsUtf8(text_, cp1256); }
    void Number(long value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, result.ptr);
    }
    // At least two digits, as "%02d" writes them: a leading zero below 10, a sign below 0,
    // and every digit of a value of 100 or more.
    // The number, or the text standing for a value that was not found.
    void NumberOr(bool found, long value, std::string_view missing) {
        if (found) {
            Number(value);
        } else {
            Text(missing);
        }
    }
    void TwoDigits(int value) {
        if (value >= 0 && value < 10) text_ += '0';
        Number(value);
    }
    void IsoDate(vancal::GregorianDate date) {  // years 1 to 9999
        TwoDigits(date.year / 100);
        TwoDigits(date.year % 100);
        text_ += '-';
        TwoDigits(date.month);
        text_ += '-';
        TwoDigits(date.day);
    }
    // A JSON string of a code page 1256 name; the names hold no quote, backslash or control
    // character, but the escape keeps the output valid whatever a table holds.
    void JsonName(const char* cp1256) {
        if (cp1256 == nullptr) {
            text_ += "null";
            return;
        }
        JsonQuoted(cp1256, true);
    }
    // A JSON string of a UTF-8 text, such as a name read from a data file: quotes,
    // backslashes and control characters escaped.
    void JsonString(std::string_view utf8) { JsonQuoted(utf8, false); }
    // Writes what is collected to the stream, unless a write has failed before.
    void Flush() {
        if (!failed_ && !text_.empty()) {
            errno = 0;
            if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) Fail();
        }
        text_.clear();
    }
    // Writes what is collected and flushes the stream; true when every write succeeded.
    bool Finish() {
        Flush();
        if (!failed_) {
            errno = 0;
            if (std::fflush(file_) != 0 || std::ferror(file_)) Fail();
        }
        return !failed_;
    }
    bool Failed() const { return failed_; }
    // The errno of the failed write; 0 when the stream did not say.
    int Error() const { return error_; }

  private:
    // The text between quotes, with quote, backslash and control characters escaped, and
    // each other byte converted from code page 1256 or, for UTF-8, kept as it is.
    void JsonQuoted(std::string_view text, bool cp1256) {
        text_ += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == '"' || byte == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (byte < 0x20) {
                text_ += "\\u00";
                text_ += "0123456789abcdef"[byte >> 4];
                text_ += "0123456789abcdef"[byte & 15];
            } else if (cp1256) {
                platform::AppendCp1256AsUtf8(text_, std::string_view(&c, 1));
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    void Fail() {
        failed_ = true;
        error_ = errno;
    }

    static constexpr std::size_t BlockSize = 1 << 16;
    std::FILE* file_;
    std::string text_;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace facts
