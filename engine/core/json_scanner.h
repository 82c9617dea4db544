#pragma once
// Reads well-formed JSON text piece by piece, straight from the bytes: white space, strings
// (escapes and UTF-8 checked as the library checks them) and numbers (of the kinds the
// library gives). Every refusal is a plain false: the library's full parse finds and words
// the fault, so no message ever depends on this reader.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonScanner {
public:
    JsonScanner(const char* begin, const char* end) : p_(begin), end_(end) {}

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool AtEnd() const { return p_ == end_; }
    // Whether the next byte is c (no white space skipped).
    bool At(char c) const { return p_ != end_ && *p_ == c; }
    // White space, then c, which is taken; false (nothing taken) for anything else.
    bool Take(char c) {
        SkipSpace();
        if (!At(c)) return false;
        ++p_;
        return true;
    }
    // A UTF-8 byte-order mark at the start, which the library skips too; false for a cut-off one.
    bool SkipByteOrderMark();
    // The string whose opening quote is the next byte.
    bool String(std::string& s);
    // The number that starts at the next byte: whole numbers unsigned when not negative,
    // signed when negative, a double otherwise or once they overflow 64 bits.
    bool Number(nlohmann::ordered_json& out);

protected:
    const char* p_;
    const char* end_;

private:
    bool Utf8(std::string& s);
    bool Hex4(unsigned& out);
    bool Escape(std::string& s);
};

}  // namespace engine
