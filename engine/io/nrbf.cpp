/*
 * Turns one string into a fixed-layout byte stream and back. The writer checks size and encoding
 * before it builds anything, then appends the fields in order. The reader moves a cursor over the
 * input in the same order and stops at the first field that differs. Both sides use the same
 * constants, so changing one alters what is written and what is accepted together, and older
 * streams would then be refused.
 */
#include "engine/io/nrbf.h"

#include "engine/core/log.h"
#include "engine/io/utf8.h"

namespace engine::Nrbf {
namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kStringObjectId = 1;

// Shifts an unsigned copy, so the lowest byte goes out first whatever the sign: 1 becomes 01 00 00
// 00 and -1 becomes FF FF FF FF.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Reads the stream front to back; every Take* fails once the data runs out.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool TakeByte(std::uint8_t& out) {
        if (pos_ >= bytes_.size()) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool TakeInt32(std::int32_t& out) {
        // Compares what is left instead of adding to pos_, so nothing can wrap. A short read
        // consumes nothing.
        if (bytes_.size() - pos_ < 4) return false;
        std::uint32_t u = 0;
        // Each byte is widened to unsigned before the shift; as a promoted int, a top byte of 0x80
        // or more would be shifted into the sign bit.
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += 4;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    // The 7-bit length prefix: low groups first, high bit set on all but the last byte, at
    // most 5 bytes, in its shortest form, no larger than a non-negative int32.
    bool TakeLength(std::uint32_t& out, const char*& why) {
        // For example, AC 02 gives 0x2C from the first byte plus 2 << 7 from the second, 44 + 256
        // = 300.
        std::uint32_t value = 0;
        for (int i = 0; i < 5; ++i) {
            std::uint8_t b = 0;
            if (!TakeByte(b)) {
                why = "the string length is cut off";
                return false;
            }
            value |= std::uint32_t{b & 0x7Fu} << (7 * i);
            // A fifth byte with the high bit still set ends the loop and reaches the error below
            // it.
            if (b & 0x80) continue;
            // A closing zero byte adds nothing, so 85 00 would be a second spelling of 5. A lone
            // 00 is the empty string's length, hence i > 0.
            if (i > 0 && b == 0) {
                why = "the string length is not in its shortest form";
                return false;
            }
            // The fifth group starts at bit 28, which leaves three bits below the sign bit of an
            // int32; 7 is the largest value that fits.
            if (i == 4 && b > 0x07) {
                why = "the string length is larger than 2^31 - 1";
                return false;
            }
            out = value;
            return true;
        }
        why = "the string length runs over five bytes";
        return false;
    }
    bool TakeBytes(std::size_t count, std::string& out) {
        // Checked before the copy, so a length larger than the data never causes an allocation of
        // that size.
        if (bytes_.size() - pos_ < count) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), count);
        pos_ += count;
        return true;
    }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    // Never passes bytes_.size(), which keeps the subtractions above from wrapping.
    std::size_t pos_ = 0;
};

// Returns the empty optional itself, so each check in ReadString can log and leave in one
// statement.
std::optional<std::string> Fail(std::string_view source, std::string_view why) {
    Log::Error(std::string(source) + ": not a string record: " + std::string(why));
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WriteString(std::string_view text) {
    if (text.size() > kMaxStringBytes) {
        Log::Error("String record of " + std::to_string(text.size()) + " bytes is over the limit of " +
                   std::to_string(kMaxStringBytes));
        return std::nullopt;
    }
    if (!IsValidUtf8(text)) {
        Log::Error("String record refused: the text is not valid UTF-8");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    // 17 is the header's type byte and four integers, the first 5 the string's type byte and
    // object id, the next 5 the longest length prefix, and 1 the end byte.
    out.reserve(17 + 5 + 5 + text.size() + 1);
    out.push_back(kSerializedStreamHeader);
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out.push_back(kBinaryObjectString);
    PutInt32(out, kStringObjectId);
    auto length = static_cast<std::uint32_t>(text.size());
    // Runs at least once, so an empty text still gets its 00 length byte. 200 goes out as C8 01:
    // the low seven bits, 0x48, with the high bit set, then 1.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        out.push_back(length ? static_cast<std::uint8_t>(b | 0x80) : b);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(kMessageEnd);
    return out;
}

std::optional<std::string> ReadString(std::span<const std::uint8_t> bytes, std::string_view source) {
    Reader in(bytes);
    std::uint8_t record = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0, objectId = 0;
    if (!in.TakeByte(record)) return Fail(source, "the file is empty");
    if (record != kSerializedStreamHeader) return Fail(source, "it does not start with a serialization header");
    // The || chain evaluates left to right, which is what matches each integer to its place in the
    // stream.
    if (!in.TakeInt32(rootId) || !in.TakeInt32(headerId) || !in.TakeInt32(major) || !in.TakeInt32(minor))
        return Fail(source, "the header is cut off");
    if (rootId != kRootId) return Fail(source, "the root id is " + std::to_string(rootId) + ", not 1");
    if (headerId != kHeaderId) return Fail(source, "the header id is " + std::to_string(headerId) + ", not -1");
    if (major != kMajorVersion || minor != kMinorVersion)
        return Fail(source, "version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");

    if (!in.TakeByte(record)) return Fail(source, "the string record is missing");
    if (record != kBinaryObjectString) return Fail(source, "record type " + std::to_string(record) + " where the string belongs");
    if (!in.TakeInt32(objectId)) return Fail(source, "the string record is cut off");
    if (objectId != kStringObjectId) return Fail(source, "the string's object id is " + std::to_string(objectId) + ", not 1");
    std::uint32_t length = 0;
    const char* why = "";
    if (!in.TakeLength(length, why)) return Fail(source, why);
    // Tested before the bytes are taken, so an oversized length is reported as such even when the
    // data is also cut off.
    if (length > kMaxStringBytes)
        return Fail(source, "the string of " + std::to_string(length) + " bytes is over the limit of " +
                                std::to_string(kMaxStringBytes));
    std::string text;
    if (!in.TakeBytes(length, text)) return Fail(source, "the string is cut off");
    if (!IsValidUtf8(text)) return Fail(source, "the string is not valid UTF-8");

    if (!in.TakeByte(record)) return Fail(source, "the message end is missing");
    if (record != kMessageEnd) return Fail(source, "record type " + std::to_string(record) + " where the message should end");
    if (in.remaining() != 0) return Fail(source, std::to_string(in.remaining()) + " bytes follow the message end");
    return text;
}

}  // namespace engine::Nrbf
