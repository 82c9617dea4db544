#pragma once
// A particle emitter with the few modules the game touches. Particles are simulated
// simply (straight flight, no randomness, so headless runs repeat); the window draws them
// as dots. Stepped on scaled time in the animation phase.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;        // seconds of one emission cycle
        bool loop = true;          // start the cycle again when it ends
        bool playOnAwake = true;   // play whenever the object becomes active
        float startLifetime = 5;   // seconds a particle lives
        float startSpeed = 5;      // units per second along the emitter's up
        float startSize = 1;       // world units
        Color startColor = Color::white();
        float simulationSpeed = 1; // time multiplier
        float gravityModifier = 0; // times 9.81 units per second squared, downwards
        int maxParticles = 1000;
        template <class V> void Fields(V& v) {
            v("duration", duration); v("loop", loop); v("playOnAwake", playOnAwake);
            v("startLifetime", startLifetime); v("startSpeed", startSpeed); v("startSize", startSize);
            v("startColor", startColor); v("simulationSpeed", simulationSpeed);
            v("gravityModifier", gravityModifier); v("maxParticles", maxParticles);
        }
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        template <class V> void Fields(V& v) { v("enabled", enabled); v("rateOverTime", rateOverTime); }
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        Vector3 velocity;              // units per second, added to each particle
        float xMultiplier = 1;         // scales velocity.x (the game's wind and direction)
        float yMultiplier = 1;
        float zMultiplier = 1;
        template <class V> void Fields(V& v) {
            v("enabled", enabled); v("velocity", velocity);
            v("xMultiplier", xMultiplier); v("yMultiplier", yMultiplier); v("zMultiplier", zMultiplier);
        }
    };
    struct Particle {
        Vector3 position;  // world
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 1;
        Color color;
    };

    MainModule main;
    EmissionModule emission;
    VelocityOverLifetimeModule velocityOverLifetime;

    // withChildren: also the particle systems below this object.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits particles at once, playing or not.
    void Emit(int count);
    // Advances by t seconds (and plays when restart).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of dt scaled seconds (the engine calls it; tests may too).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("main", main);
        v("emission", emission);
        v("velocityOverLifetime", velocityOverLifetime);
    }

    // Adds the frame step (once).
    static void Install();

private:
    friend class RenderRegistry;
    template <class T> friend class RegistryList;
    int registryIndex_ = -1;
    enum class State { Stopped, Playing, Paused };
    template <class F> void ForTree(bool withChildren, F&& f);
    void EmitOne();
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
