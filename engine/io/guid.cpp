/*
 * Makes and checks GUID text. One generator, guarded by a mutex, serves the whole process: NewGuid
 * draws four 32-bit numbers from it, and SetSeed reseeds it under the same lock.
 */
#include "engine/io/guid.h"

#include <chrono>
#include <mutex>

#include "engine/math/pcg32.h"

namespace engine {
namespace {

struct GuidSource {
    std::mutex mutex;  // worker threads name files too
    Pcg32 generator{Guid::kDefaultSeed};
};

// Built on first use, which C++ makes thread-safe, so it also works during static initialisation.
GuidSource& Source() {
    static GuidSource s;
    return s;
}

constexpr bool IsDashAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::string Guid::NewGuid() {
    std::uint8_t bytes[16];
    {
        // Held for all four draws, so threads cannot interleave within one GUID, and released
        // before the text is built.
        std::lock_guard lock(Source().mutex);
        for (int i = 0; i < 16; i += 4) {
            std::uint32_t r = Source().generator.Next();
            // Lowest byte first: 0x11223344 gives 44 33 22 11, independent of the machine's byte
            // order.
            for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, as IsDashAt
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}

// Upper-case hex digits are refused.
bool Guid::IsGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsDashAt(i) ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

void Guid::SetSeed(std::uint64_t seed) {
    std::lock_guard lock(Source().mutex);
    Source().generator.Seed(seed);
}

// Takes no lock itself: SetSeed does, and locking std::mutex twice from one thread is undefined.
void Guid::SeedFromClock() {
    SetSeed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

}  // namespace engine
