#pragma once
// Random (version 4) GUIDs as 36 lower-case hex characters, 8-4-4-4-12. They come from their
// own generator, fixed-seeded like the game's random so headless runs repeat; the windowed
// game reseeds it from the clock.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x6775696473ULL;

    static std::string NewGuid();
    // The text layout only (any version), as ids written elsewhere are accepted too.
    static bool IsGuid(std::string_view text);
    static void SetSeed(std::uint64_t seed);
    static void SeedFromClock();
};

}  // namespace engine
