/*
 * Runs particle emitters: once per frame a hook steps the registered systems whose object is
 * active, and a step emits, moves and expires particles. Systems are registered from Awake to
 * OnDestroy, so one on an inactive object stays listed and is skipped. The play controls only set
 * state and timers or clear particles; Step does the rest. ForTree applies a control to one system
 * or to those found in the object's tree.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/object/game_object.h"
#include "engine/render/render_registry.h"

namespace engine {

void ParticleSystem::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::AddHook(Phase::Animation, "render.particles", [] {
        const float dt = Time::deltaTime();
        // Index walk: a step never adds or removes systems, but be safe with the list size.
        const auto& list = RenderRegistry::particleSystems();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->gameObject()->activeInHierarchy()) list[i]->Step(dt);
    });
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> tree;
    gameObject()->GetComponentsInChildren(tree, true);
    for (ParticleSystem* p : tree) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A paused system keeps its time and resumes mid-cycle; only a stopped one starts again
        // from 0.
        if (p.state_ == State::Stopped) p.time_ = 0;
        p.state_ = State::Playing;
        p.emitting_ = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.state_ = State::Stopped;
        p.emitting_ = false;
        // Drops the leftover fraction of a particle. Unless the particles are cleared below, they
        // fly on, since Step still moves them while stopped.
        p.emitDebt_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForTree(withChildren, [t, restart](ParticleSystem& p) {
        // Without restart the state stays as it is, so a paused system does not advance.
        if (restart) {
            p.particles_.clear();
            p.time_ = 0;
            p.state_ = State::Playing;
            p.emitting_ = true;
        }
        p.Step(t);
    });
}

void ParticleSystem::EmitOne() {
    // A full system drops the request; a negative limit counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
    if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::clamp(main.maxParticles, 0, 1000)));
    Particle p;
    // World values are taken once, so a particle does not follow the emitter afterwards.
    p.position = transform()->position();
    p.velocity = transform()->up() * main.startSpeed;
    p.lifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (state_ == State::Paused || dt <= 0) return;
    dt *= main.simulationSpeed;
    if (state_ == State::Playing && emitting_) {
        time_ += dt;
        if (emission.enabled && emission.rateOverTime > 0) {
            // Carries fractions between steps: at 10 per second and a dt of 0.25 the debt is 2.5,
            // two are emitted and 0.5 waits. A full system still pays its debt, so no burst
            // follows when room appears.
            emitDebt_ += emission.rateOverTime * dt;
            while (emitDebt_ >= 1) {
                emitDebt_ -= 1;
                EmitOne();
            }
        }
        if (time_ >= main.duration) {
            if (main.loop) {
                // Keeps the overshoot: duration 5 and time 12 give 12 - 5 * 2 = 2. The test
                // against 0 avoids a division by zero.
                time_ = main.duration > 0 ? time_ - main.duration * static_cast<int>(time_ / main.duration) : 0;
            } else {
                emitting_ = false;
            }
        }
    }
    Vector3 extra;
    if (velocityOverLifetime.enabled) {
        const Vector3& v = velocityOverLifetime.velocity;
        // Kept apart from p.velocity, so it shifts particles at a steady rate while gravity builds
        // up.
        extra = {v.x * velocityOverLifetime.xMultiplier, v.y * velocityOverLifetime.yMultiplier,
                 v.z * velocityOverLifetime.zMultiplier};
    }
    const float gravity = -9.81f * main.gravityModifier;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += (p.velocity + extra) * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // A finished one-shot system stops once its last particle is gone.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Awake() { RenderRegistry::Add(this); }

void ParticleSystem::OnEnable() {
    // Starts only this system, as each one has its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDestroy() { RenderRegistry::Remove(this); }

}  // namespace engine
