/*
 * Turns the bytes of JSON strings and numbers into values while one cursor, p_, moves towards
 * end_. String copies plain characters itself, hands a backslash to Escape and a byte of 0x80 or
 * above to Utf8; Escape reads its hex digits through Hex4. A method that succeeds leaves p_ just
 * past what it took. After a false, p_ and the output may be left part-way, so the caller has to
 * give up the read instead of trying something else from there.
 */
#include "engine/core/json_scanner.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// The default range fits any continuation byte; Utf8 passes a narrower one for a second byte that
// has to be checked more strictly.
bool JsonScannerContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

bool JsonScannerDigit(char c) { return c >= '0' && c <= '9'; }

// Each following byte carries six bits, the lead byte the rest: 0xE9 gives 0xC3 (0xC0 | 3) and
// 0xA9 (0x80 | 0x29). Surrogates and values above 0x10FFFF are not checked here; Escape passes
// neither.
void JsonScannerAppendCodePoint(std::string& s, unsigned cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

// Text without the mark succeeds with nothing taken, so this can be called on any text, empty text
// included.
bool JsonScanner::SkipByteOrderMark() {
    if (p_ == end_ || static_cast<unsigned char>(*p_) != 0xEF) return true;
    if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
        return false;
    p_ += 3;
    return true;
}

// One UTF-8 sequence starting at p_ (its first byte 0x80 or above), as the library checks them.
bool JsonScanner::Utf8(std::string& s) {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    std::size_t left = static_cast<std::size_t>(end_ - p_);
    unsigned char c = u[0];
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // The narrowed second byte keeps out what plain length rules would let through: after 0xE0 and
    // 0xF0, forms longer than needed; after 0xED, surrogates; after 0xF4, values above 0x10FFFF.
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall to the refusal with stray
    // continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, low = 0xA0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 3;
    else if (c == 0xED) n = 3, high = 0x9F;
    else if (c == 0xF0) n = 4, low = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, high = 0x8F;
    else return false;
    // The length is tested first, so a sequence cut off by the end of the text is refused before
    // any byte past it is read.
    if (left < n || !JsonScannerContinuation(u[1], low, high)) return false;
    for (std::size_t i = 2; i < n; ++i)
        if (!JsonScannerContinuation(u[i])) return false;
    s.append(p_, n);
    p_ += n;
    return true;
}

// Takes exactly four digits of either case: "00e9" runs through 0, 0, 14 and 14 * 16 + 9 = 233. On
// a bad digit, out holds only the part read so far.
bool JsonScanner::Hex4(unsigned& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        char c = *p_++;
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        out = out * 16 + d;
    }
    return true;
}

bool JsonScanner::Escape(std::string& s) {
    ++p_;  // the backslash
    if (p_ == end_) return false;
    char c = *p_++;
    switch (c) {
        case '"': s.push_back('"'); return true;
        case '\\': s.push_back('\\'); return true;
        case '/': s.push_back('/'); return true;
        case 'b': s.push_back('\b'); return true;
        case 'f': s.push_back('\f'); return true;
        case 'n': s.push_back('\n'); return true;
        case 'r': s.push_back('\r'); return true;
        case 't': s.push_back('\t'); return true;
        case 'u': break;
        default: return false;
    }
    unsigned cp;
    if (!Hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        unsigned low;
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
        p_ += 2;
        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        cp = ((cp - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
    }
    JsonScannerAppendCodePoint(s, cp);
    return true;
}

bool JsonScanner::String(std::string& s) {
    ++p_;  // the opening quote
    const char* run = p_;
    // Plain printable ASCII is taken in one piece.
    while (p_ != end_) {
        auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            s.assign(run, p_);
            ++p_;
            return true;
        }
        if (c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
    }
    // Keeps what the fast loop passed before it met an escape, a control character or a non-ASCII
    // byte; the loop below goes on from that same byte. Assigning also drops whatever s held
    // before the call, so a caller can reuse one string.
    s.assign(run, p_);
    while (p_ != end_) {
        auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            return true;
        }
        if (c < 0x20) return false;  // control characters must be escaped
        if (c == '\\') {
            if (!Escape(s)) return false;
        } else if (c >= 0x80) {
            if (!Utf8(s)) return false;
        } else {
            s.push_back(static_cast<char>(c));
            ++p_;
        }
    }
    // The text ended before a closing quote.
    return false;
}

bool JsonScanner::Number(json& out) {
    if (p_ == end_) return false;
    const char* start = p_;
    if (*p_ == '-') ++p_;
    if (p_ == end_) return false;
    // A leading zero ends the whole part. For "01" only the 0 is taken and the call succeeds with
    // p_ on the 1, which the caller then finds where a separator or the end should be.
    if (*p_ == '0') {
        ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
        while (p_ != end_ && JsonScannerDigit(*p_)) ++p_;
    } else {
        return false;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
        whole = false;
        ++p_;
        // At least one digit has to follow the point, and likewise the exponent, so "1." and "1e+"
        // are refused.
        if (p_ == end_ || !JsonScannerDigit(*p_)) return false;
        while (p_ != end_ && JsonScannerDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
        whole = false;
        ++p_;
        if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (p_ == end_ || !JsonScannerDigit(*p_)) return false;
        while (p_ != end_ && JsonScannerDigit(*p_)) ++p_;
    }
    // As the library: whole numbers are unsigned when not negative, signed when negative,
    // and a double once they overflow 64 bits.
    if (whole) {
        // A failed conversion here is no refusal: 18446744073709551615 still fits the unsigned
        // type, while 18446744073709551616 falls through and is read again as a double.
        if (*start == '-') {
            json::number_integer_t v;
            if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                out = v;
                return true;
            }
        } else {
            json::number_unsigned_t v;
            if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                out = v;
                return true;
            }
        }
    }
    // Out of range (overflow to infinity, underflow) goes the full way, which knows the
    // library's answer for each.
    double d;
    auto r = std::from_chars(start, p_, d);
    if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
    out = d;
    return true;
}

}  // namespace engine
