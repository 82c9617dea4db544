// Particle systems: playing, stopping with and without children, clearing, emitting.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/particle_system.h"
#include "tests/engine_fixture.h"

namespace engine::test {
namespace {

// Drives a particle system and a second one on a child object through playing, stopping, clearing
// and emitting. Both start by themselves, so tests that need an exact count stop and clear them
// first. Time moves in two ways: the fixture's Step(n) runs n frames, while parent_->Step(seconds)
// advances that one system directly.
class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Dust");
        parent_ = root->AddComponent<ParticleSystem>();
        GameObject* child = GameObject::Create("Sparks");
        child->transform()->SetParent(root->transform());
        child_ = child->AddComponent<ParticleSystem>();
    }
    ParticleSystem* parent_ = nullptr;
    ParticleSystem* child_ = nullptr;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRate) {
    EXPECT_TRUE(parent_->isPlaying());
    Step(30);  // one second at 10 per second
    EXPECT_NEAR(parent_->particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, StopWithAndWithoutChildren) {
    parent_->Stop(false);
    EXPECT_FALSE(parent_->isPlaying());
    EXPECT_TRUE(child_->isPlaying());
    parent_->Play();
    // The true carries the stop down to the child, and the clearing behaviour drops live particles
    // at once instead of letting them live out.
    parent_->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child_->isPlaying());
    EXPECT_EQ(child_->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StoppedParticlesLiveOutUnlessCleared) {
    Step(10);
    int alive = parent_->particleCount();
    ASSERT_GT(alive, 0);
    parent_->Stop();
    // Three frames are a tenth of a second, too short for the particles to reach the end of their
    // lives.
    Step(3);
    EXPECT_EQ(parent_->particleCount(), alive);  // no new ones, the old ones stay
    parent_->Clear();
    EXPECT_EQ(parent_->particleCount(), 0);
    // Emit works on a stopped system too and adds exactly the number asked for.
    parent_->Emit(4);
    EXPECT_EQ(parent_->particleCount(), 4);
}

TEST_F(ParticleSystemTest, VelocityMultiplierMovesParticles) {
    parent_->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // With no start speed the velocity module is the only motion: 1 * -3 * 0.5 s = -1.5.
    parent_->main.startSpeed = 0;
    parent_->velocityOverLifetime.enabled = true;
    parent_->velocityOverLifetime.velocity = {1, 0, 0};
    parent_->velocityOverLifetime.xMultiplier = -3;
    parent_->Emit(1);
    parent_->Step(0.5f);
    EXPECT_NEAR(parent_->particles()[0].position.x, -1.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, OneShotStopsWhenItsLastParticleDies) {
    parent_->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    parent_->main.loop = false;
    parent_->main.duration = 0.1f;
    parent_->main.startLifetime = 0.2f;
    parent_->emission.rateOverTime = 100;
    parent_->Play(false);
    // Uses up the 0.1 s duration: emission ends, but particles that live 0.2 s keep the system
    // playing. The next 0.25 s outlasts them all, and only then does it count as stopped.
    parent_->Step(0.1f);
    EXPECT_TRUE(parent_->isPlaying());
    EXPECT_FALSE(parent_->isEmitting());
    parent_->Step(0.25f);
    EXPECT_EQ(parent_->particleCount(), 0);
    EXPECT_TRUE(parent_->isStopped());
}

}  // namespace
}  // namespace engine::test
