#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/io/guid.h"
#include "engine/math/random.h"

namespace engine {
namespace {

// Whatever a test or run did to the generators, a reset starts both sequences over.
TEST(EngineResetTest, ReseedsRandomAndGuids) {
    Engine::Reset();
    const float first = Random::value();
    const int second = Random::Range(0, 1000000);
    const std::string guid = Guid::NewGuid();

    Random::InitState(12345);
    Guid::SetSeed(99);
    for (int i = 0; i < 10; ++i) {
        Random::value();
        Guid::NewGuid();
    }
    Engine::Reset();
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::Range(0, 1000000), second);
    EXPECT_EQ(Guid::NewGuid(), guid);
}

}  // namespace
}  // namespace engine
