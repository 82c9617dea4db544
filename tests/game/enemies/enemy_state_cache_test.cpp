// The enemy's kept states: one is handed out again only while nothing else holds it, always as
// a freshly made one, with the buffers it chose to keep.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/enemy_state_cache.h"

namespace tavlin::test {
namespace {

class CachedWalk : public State<EnemyController> {
public:
    explicit CachedWalk(int target) : target(target) {}
    int target;
    int steps = 0;                 // a value the state changes while it runs
    std::vector<int> buffer;       // storage worth keeping
    void KeepStorage(CachedWalk& old) {
        buffer = std::move(old.buffer);
        buffer.clear();
    }
};

TEST(EnemyStateCacheTest, AFreeStateComesBackFreshWithItsStorage) {
    EnemyStateCache cache;
    const int order = 0;
    std::shared_ptr<CachedWalk> first = cache.Take<CachedWalk>(&order, 1);
    first->steps = 7;
    first->canChangeFrom = false;
    first->buffer.assign(32, 5);
    const int* storage = first->buffer.data();
    CachedWalk* address = first.get();
    first.reset();

    std::shared_ptr<CachedWalk> again = cache.Take<CachedWalk>(&order, 2);
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->target, 2);
    EXPECT_EQ(again->steps, 0);
    EXPECT_TRUE(again->canChangeFrom);
    EXPECT_TRUE(again->buffer.empty());
    EXPECT_GE(again->buffer.capacity(), 32u);
    EXPECT_EQ(again->buffer.data(), storage);
}

TEST(EnemyStateCacheTest, AHeldStateIsNeverHandedOutAndEachOrderKeepsItsOwn) {
    EnemyStateCache cache;
    const int east = 0, west = 0;
    std::vector<std::shared_ptr<CachedWalk>> held;
    for (int i = 0; i < 5; ++i) held.push_back(cache.Take<CachedWalk>(&east, i));
    for (size_t i = 0; i < held.size(); ++i)
        for (size_t j = i + 1; j < held.size(); ++j) EXPECT_NE(held[i], held[j]);
    EXPECT_EQ(cache.size(), EnemyStateCache::kPerOrder);
    std::shared_ptr<CachedWalk> other = cache.Take<CachedWalk>(&west, 9);
    EXPECT_EQ(other->target, 9);
    EXPECT_EQ(held[0]->target, 0);
    EXPECT_EQ(cache.size(), EnemyStateCache::kPerOrder + 1);
}

}  // namespace
}  // namespace tavlin::test
