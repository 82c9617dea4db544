/*
 * Converts between bytes and Base64 text in the standard alphabet with padding. Encoding turns
 * each 3 bytes into 4 characters. Decoding is strict: line breaks, missing padding or stray bits
 * make the whole text fail. Both decode functions run through DecodeInto and differ only in the
 * container they fill.
 */
#include "engine/io/base64.h"

#include <array>

namespace engine::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 marks characters outside the alphabet. Indexing by uint8_t keeps characters above 127 from
// becoming negative indices.
constexpr std::array<int8_t, 256> BuildReverse() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr auto kReverse = BuildReverse();

// On failure the output may hold part of the result; the callers discard it.
template <class Out>
bool DecodeInto(std::string_view text, Out& out) {
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    // The size test above guarantees at least 4 characters here, so looking two from the end is in
    // range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    out.reserve(text.size() / 4 * 3 - padding);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t pad = last ? padding : 0;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            int v = 0;
            if (k < 4 - pad) {
                v = kReverse[static_cast<uint8_t>(text[i + k])];
                if (v < 0) return false;  // also a '=' anywhere but the end
            }
            group = group << 6 | static_cast<uint32_t>(v);
        }
        // Bits under the padding must be zero, or two texts would give the same bytes.
        if (pad == 1 && (group & 0xFF) != 0) return false;
        // TQ== gives the group 0x4D0000 and decodes to 0x4D; TR== gives 0x4D1000, which would
        // yield the same byte, and is refused.
        if (pad == 2 && (group & 0xFFFF) != 0) return false;
        out.push_back(static_cast<typename Out::value_type>(group >> 16));
        if (pad < 2) out.push_back(static_cast<typename Out::value_type>(group >> 8 & 0xFF));
        if (pad < 1) out.push_back(static_cast<typename Out::value_type>(group & 0xFF));
    }
    return true;
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t group = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        out += kAlphabet[group >> 18];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The absent bytes count as zero: the single byte 0x4D becomes TQ==, and the two bytes
        // 0x4D 0x61 become TWE=.
        uint32_t group = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        out += kAlphabet[group >> 18];
        out += kAlphabet[group >> 12 & 63];
        out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}

std::optional<std::string> DecodeToString(std::string_view text) {
    std::string out;
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}

}  // namespace engine::Base64
