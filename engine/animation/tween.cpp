/*
 * Builds tween descriptions and steps the running ones from a pool of reusable slots. Starting a
 * spec copies it into a slot; Advance hands the live top-level slots to Step, which waits out the
 * delay, reads the start value through Begin, then writes eased values through Apply until Finish
 * ends the tween. A sequence creates child slots on its first step and feeds them the frame's time
 * itself, passing what one leaves over to the next. Ended slots wait in pendingFree_ for Collect,
 * which is held back during a pass so that callbacks can start and kill tweens.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Brings an angle difference into -180..180: going from 350 to 10, the difference -340 rounds to
// -1 turn and becomes +20. Exactly 180 comes out as -180, because std::round goes away from zero.
float TweenWrap180(float deg) { return deg - 360 * std::round(deg / 360); }

void Store(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = 0;
}

// Setters and completions run through here: a std::exception from one is logged and the pass goes
// on with the other tweens.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
}

}  // namespace

// ---- specs ----

TweenSpec TweenSpec::MoveTo(Vector3Access target, Vector3 to, TweenOptions options, uint8_t axes) {
    TweenSpec s;
    s.kind_ = Kind::Vector;
    s.vector_ = std::move(target);
    Store(s.values_, to);
    s.axes_ = axes;
    s.options_ = std::move(options);
    return s;
}

TweenSpec TweenSpec::MoveBy(Vector3Access target, Vector3 offset, TweenOptions options, uint8_t axes) {
    TweenSpec s = MoveTo(std::move(target), offset, std::move(options), axes);
    // Begin adds values_ to the start value it reads, so a replayed spec moves on from wherever
    // the target is by then.
    s.relative_ = true;
    return s;
}

TweenSpec TweenSpec::ScaleTo(Vector3Access target, Vector3 to, TweenOptions options) {
    return MoveTo(std::move(target), to, std::move(options));
}

TweenSpec TweenSpec::RotateTo(Vector3Access euler, Vector3 to, TweenOptions options) {
    TweenSpec s = MoveTo(std::move(euler), to, std::move(options));
    s.kind_ = Kind::Euler;
    // Begin picks the equivalent angle nearest the start, so the end value may leave 0..360: from
    // 350 to 10 it ends on 370.
    s.shortWay_ = true;
    return s;
}

// The short way is not taken here, so 720 degrees really makes two turns.
TweenSpec TweenSpec::RotateBy(Vector3Access euler, Vector3 degrees, TweenOptions options) {
    TweenSpec s = MoveBy(std::move(euler), degrees, std::move(options));
    s.kind_ = Kind::Euler;
    return s;
}

TweenSpec TweenSpec::RotateByTurns(Vector3Access euler, Vector3 turns, TweenOptions options) {
    return RotateBy(std::move(euler), turns * 360.f, std::move(options));
}

TweenSpec TweenSpec::ShakeRotation(Vector3Access euler, Vector3 amount, TweenOptions options) {
    TweenSpec s = MoveTo(std::move(euler), amount, std::move(options));
    // The amount reaches the slot's `to` array, which Apply reads as an amplitude for this kind
    // and not as an end value.
    s.kind_ = Kind::Shake;
    return s;
}

TweenSpec TweenSpec::ColorTo(ColorAccess target, Color to, TweenOptions options) {
    TweenSpec s;
    s.kind_ = Kind::Color;
    s.color_ = std::move(target);
    s.values_[0] = to.r;
    s.values_[1] = to.g;
    s.values_[2] = to.b;
    s.values_[3] = to.a;
    s.options_ = std::move(options);
    return s;
}

TweenSpec TweenSpec::AlphaTo(FloatAccess alpha, float to, TweenOptions options) {
    TweenSpec s;
    s.kind_ = Kind::Float;
    s.float_ = std::move(alpha);
    s.values_[0] = to;
    s.options_ = std::move(options);
    return s;
}

TweenSpec TweenSpec::Value(float from, float to, std::function<void(float)> onUpdate, TweenOptions options) {
    TweenSpec s;
    s.kind_ = Kind::Value;
    // The start is fixed when the spec is built, while the kinds with a getter read theirs in
    // Begin.
    s.from_ = from;
    s.values_[0] = to;
    s.onUpdate_ = std::move(onUpdate);
    s.options_ = std::move(options);
    return s;
}

TweenSpec TweenSpec::Timer(TweenOptions options) {
    TweenSpec s;
    s.kind_ = Kind::Timer;
    s.options_ = std::move(options);
    return s;
}

TweenSpec TweenSpec::Call(std::function<void()> fn) {
    TweenOptions o;
    // Replaces the default of one second, so the call happens on its first step and the whole step
    // time passes to the next one in a sequence.
    o.duration = 0;
    o.onComplete = std::move(fn);
    return Timer(std::move(o));
}

TweenSpec TweenSpec::Sequence(std::vector<TweenSpec> steps, TweenOptions options) {
    TweenSpec s;
    s.kind_ = Kind::Sequence;
    s.steps_ = std::move(steps);
    s.options_ = std::move(options);
    return s;
}

// ---- runner ----

TweenRunner::TweenRunner() {
    free_.reserve(64);
    pendingFree_.reserve(64);
    active_.reserve(64);
}

// The low 32 bits of an id are the slot index, the high 32 the generation. An id kept after its
// tween ended fails the live or id test, even when the slot already runs another tween.
TweenRunner::Slot* TweenRunner::Find(TweenId id) {
    uint32_t index = static_cast<uint32_t>(id & 0xFFFFFFFFu);
    if (id == 0 || index >= slotCount_) return nullptr;
    Slot& s = At(index);
    return s.live && s.id == id ? &s : nullptr;
}

const TweenRunner::Slot* TweenRunner::Find(TweenId id) const {
    return const_cast<TweenRunner*>(this)->Find(id);
}

TweenRunner::Slot& TweenRunner::NewSlot(const TweenSpec& spec, bool child) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = slotCount_++;
        // Index 64 is the first of the second chunk (64 >> 6 = 1). Growing chunks_ moves only the
        // chunk pointers, so Slot references held by callers stay valid.
        if ((index >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Slot[]>(kChunk));
    }
    Slot& s = At(index);
    s.spec = spec;
    s.kind = spec.kind_;
    s.loop = spec.options_.loop;
    s.unscaled = spec.options_.unscaledTime;
    s.hasAlive = static_cast<bool>(spec.options_.alive);
    // The generation starts at 1, so the first tween in slot 0 does not get the id 0, which means
    // no tween.
    s.id = (static_cast<TweenId>(s.generation) << 32) | index;
    s.live = true;
    s.started = false;
    s.child = child;
    s.backward = false;
    s.delayLeft = spec.options_.delay;
    s.elapsed = 0;
    s.duration = 0;
    s.children.clear();
    s.step = 0;
    // Children count as running too, but only top-level tweens enter active_; a child there would
    // be stepped twice a frame.
    ++running_;
    if (!child) active_.push_back(index);
    return s;
}

TweenId TweenRunner::Start(const TweenSpec& spec) { return NewSlot(spec, false).id; }

TweenId TweenRunner::Timer(float seconds, std::function<void()> onDone, bool unscaledTime, std::string name) {
    TweenOptions o;
    o.name = std::move(name);
    o.duration = seconds;
    o.ease = EaseType::linear;
    o.unscaledTime = unscaledTime;
    o.onComplete = std::move(onDone);
    return Start(TweenSpec::Timer(std::move(o)));
}

// Runs once, on the first step after the delay, so the start value is what the target holds then.
// In a sequence, each step thus starts from where the earlier ones left the target.
void TweenRunner::Begin(Slot& s) {
    const TweenSpec& spec = s.spec;
    const TweenOptions& o = spec.options_;
    s.ease = GetUnitEase(o.ease);
    s.duration = o.duration;
    int n = 0;  // components that carry a distance for a speed
    switch (spec.kind_) {
        case TweenSpec::Kind::Vector:
        case TweenSpec::Kind::Euler:
        case TweenSpec::Kind::Shake: {
            Store(s.from, spec.vector_.get ? spec.vector_.get() : Vector3{});
            for (int i = 0; i < 3; ++i) {
                float v = spec.values_[i];
                if (spec.shortWay_) s.to[i] = s.from[i] + TweenWrap180(v - s.from[i]);
                else s.to[i] = spec.relative_ ? s.from[i] + v : v;
                // A masked axis gets no distance, so it does not lengthen a tween timed by speed:
                // x only, from (0,5,0) to (10,0,0) at speed 5, takes 2 seconds.
                if (!(spec.axes_ & (1 << i))) s.to[i] = s.from[i];
            }
            // A shake's `to` is no destination, so speed is ignored and its duration option
            // stands.
            n = spec.kind_ == TweenSpec::Kind::Shake ? 0 : 3;
            break;
        }
        case TweenSpec::Kind::Color: {
            Color c = spec.color_.get ? spec.color_.get() : Color::white();
            s.from[0] = c.r;
            s.from[1] = c.g;
            s.from[2] = c.b;
            s.from[3] = c.a;
            std::copy(spec.values_, spec.values_ + 4, s.to);
            n = 4;
            break;
        }
        case TweenSpec::Kind::Float:
            s.from[0] = spec.float_.get ? spec.float_.get() : 0.f;
            s.to[0] = spec.values_[0];
            n = 1;
            break;
        case TweenSpec::Kind::Value:
            s.from[0] = spec.from_;
            s.to[0] = spec.values_[0];
            n = 1;
            break;
        case TweenSpec::Kind::Sequence:
            s.children.reserve(spec.steps_.size());
            // The slots are made now, but each child runs its own Begin only when its turn comes.
            for (const TweenSpec& step : spec.steps_) s.children.push_back(NewSlot(step, true).id);
            break;
        case TweenSpec::Kind::Timer:
            break;
    }
    if (o.speed > 0 && n > 0) {
        float d2 = 0;
        for (int i = 0; i < n; ++i) d2 += (s.to[i] - s.from[i]) * (s.to[i] - s.from[i]);
        // A target already reached gives duration 0, which completes on this very step, even for a
        // looping tween.
        s.duration = std::sqrt(d2) / o.speed;
    }
}

void TweenRunner::Apply(Slot& s, float t) {
    const TweenSpec& spec = s.spec;
    if (spec.kind_ == TweenSpec::Kind::Shake) {
        Vector3 v{s.from[0], s.from[1], s.from[2]};
        // The offset is drawn anew each step and shrinks linearly: with amount 10 at t = 0.25 it
        // stays within 7.5 degrees of the start. At t = 1 the start value itself is written.
        if (t < 1) {
            float f = 1 - t;
            v.x += s.to[0] * (Random() * 2 - 1) * f;
            v.y += s.to[1] * (Random() * 2 - 1) * f;
            v.z += s.to[2] * (Random() * 2 - 1) * f;
        }
        if (spec.vector_.set) spec.vector_.set(v);
        return;
    }
    // Going back mirrors the time before easing, so the return retraces the same curve in reverse.
    float k = s.ease(s.backward ? 1 - t : t);
    auto at = [&](int i) { return s.from[i] + (s.to[i] - s.from[i]) * k; };
    switch (spec.kind_) {
        case TweenSpec::Kind::Vector:
        case TweenSpec::Kind::Euler: {
            if (!spec.vector_.set) return;
            Vector3 v{at(0), at(1), at(2)};
            if (spec.axes_ != kTweenAllAxes && spec.vector_.get) {
                // Axes left out keep whatever else moves them.
                Vector3 cur = spec.vector_.get();
                if (!(spec.axes_ & kTweenX)) v.x = cur.x;
                if (!(spec.axes_ & kTweenY)) v.y = cur.y;
                if (!(spec.axes_ & kTweenZ)) v.z = cur.z;
            }
            spec.vector_.set(v);
            break;
        }
        case TweenSpec::Kind::Color:
            if (spec.color_.set) spec.color_.set(Color(at(0), at(1), at(2), at(3)));
            break;
        case TweenSpec::Kind::Float:
            if (spec.float_.set) spec.float_.set(at(0));
            break;
        case TweenSpec::Kind::Value:
            if (spec.onUpdate_) spec.onUpdate_(at(0));
            break;
        default:
            break;
    }
}

float TweenRunner::Step(Slot& s, float dt) {
    if (!s.live) return dt;
    // Tested before the delay and before any accessor is used, so a tween can also be dropped
    // while still waiting.
    if (s.hasAlive && !s.spec.options_.alive()) {
        Finish(s, false);
        return dt;
    }
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return -1;
        // The part of the step beyond the delay is played at once: 0.05 left and a step of 0.08
        // start the tween with 0.03.
        dt = -s.delayLeft;
        s.delayLeft = 0;
    }
    if (!s.started) {
        s.started = true;
        Begin(s);
    }
    if (s.kind == TweenSpec::Kind::Sequence) return StepSequence(s, dt);
    s.elapsed += dt;
    if (s.duration > 0 && s.elapsed < s.duration) {
        Guarded([&] { Apply(s, s.elapsed / s.duration); });
        return -1;
    }
    if (s.loop != TweenLoop::None && s.duration > 0) {
        // One long step may cover several passes, and only an odd number turns a ping-pong round:
        // duration 1 and elapsed 3.25 give 3 passes, leave 0.25 and flip the direction.
        float passes = std::floor(s.elapsed / s.duration);
        s.elapsed -= passes * s.duration;
        if (s.loop == TweenLoop::PingPong && std::fmod(passes, 2.f) == 1.f) s.backward = !s.backward;
        Guarded([&] { Apply(s, s.elapsed / s.duration); });
        return -1;
    }
    // Writes the exact end value, also for a zero duration, before the completion runs.
    Guarded([&] { Apply(s, 1); });
    if (!s.live) return dt;  // a setter killed it
    float over = s.elapsed - std::max(0.f, s.duration);
    Finish(s, true);
    // Clamped because a negative result tells StepSequence that the child is still running.
    return std::max(0.f, over);
}

// Plays as many steps as the time allows: after a 0.1 second timer, a step of 0.16 leaves 0.06 for
// the next one. Steps of zero duration all run within the same frame.
float TweenRunner::StepSequence(Slot& s, float dt) {
    float left = dt;
    while (s.step < s.children.size()) {
        Slot* c = Find(s.children[s.step]);
        if (!c) {  // killed on its own
            ++s.step;
            continue;
        }
        float over = Step(*c, left);
        // A callback of the child may have killed this sequence, which has then already been
        // finished.
        if (!s.live) return dt;
        if (over < 0) return -1;
        left = over;
        ++s.step;
    }
    Finish(s, true);
    return left;
}

// The slot is marked dead and its generation moved on before the callback, so a completion that
// kills its own id does nothing. Children still alive end with their sequence, without completion.
void TweenRunner::Finish(Slot& s, bool complete) {
    if (!s.live) return;
    s.live = false;
    ++s.generation;  // old ids stop matching
    --running_;
    pendingFree_.push_back(static_cast<uint32_t>(s.id & 0xFFFFFFFFu));
    for (TweenId child : s.children)
        if (Slot* c = Find(child)) Finish(*c, false);
    // The slot is not reused before the pass ends, so the callback stays alive while it runs.
    if (complete && s.spec.options_.onComplete) Guarded([&] { s.spec.options_.onComplete(); });
}

void TweenRunner::KillSlot(Slot& s) {
    Finish(s, false);
    if (!stepping_) Collect();
}

bool TweenRunner::Kill(TweenId id) {
    Slot* s = Find(id);
    if (!s) return false;
    KillSlot(*s);
    return true;
}

// Steps of a started sequence match by name as well; killing one alone makes the sequence go on
// with the next.
int TweenRunner::KillByName(std::string_view name) {
    int n = 0;
    for (uint32_t i = 0; i < slotCount_; ++i)
        if (Slot& s = At(i); s.live && s.spec.options_.name == name) {
            Finish(s, false);
            ++n;
        }
    if (!stepping_) Collect();
    return n;
}

int TweenRunner::KillOwner(const void* owner) {
    int n = 0;
    for (uint32_t i = 0; i < slotCount_; ++i)
        if (Slot& s = At(i); s.live && owner && s.spec.options_.owner == owner) {
            Finish(s, false);
            ++n;
        }
    if (!stepping_) Collect();
    return n;
}

int TweenRunner::KillAll() {
    int n = 0;
    for (uint32_t i = 0; i < slotCount_; ++i)
        if (Slot& s = At(i); s.live && !s.child) {
            Finish(s, false);
            ++n;
        }
    if (!stepping_) Collect();
    return n;
}

bool TweenRunner::IsRunning(TweenId id) const { return Find(id) != nullptr; }

bool TweenRunner::IsRunning(std::string_view name) const {
    for (uint32_t i = 0; i < slotCount_; ++i)
        if (const Slot& s = At(i); s.live && s.spec.options_.name == name) return true;
    return false;
}

// Must not run during a pass: it destroys callbacks that may be executing and shortens the list
// Advance is walking. Erasing in place keeps active_ in start order.
void TweenRunner::Collect() {
    if (pendingFree_.empty()) return;
    for (uint32_t index : pendingFree_) {
        At(index).spec = TweenSpec();  // lets go of the callbacks' captures
        At(index).children.clear();
        free_.push_back(index);
    }
    pendingFree_.clear();
    std::erase_if(active_, [this](uint32_t i) { return !At(i).live; });
}

// A xorshift generator, whose state must never be zero or it would stay there. The top 24 bits
// divided by 2^24 give a value in [0, 1) that a float holds exactly.
float TweenRunner::Random() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / 16777216.f;
}

void TweenRunner::Advance(float scaledDt, float unscaledDt) {
    // An Advance called from a callback does nothing.
    if (stepping_) return;
    Collect();
    stepping_ = true;
    const size_t count = active_.size();  // tweens started meanwhile wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Looked up by index each time, since a callback that starts a tween may reallocate
        // active_.
        Slot& s = At(active_[i]);
        if (s.live) Step(s, s.unscaled ? unscaledDt : scaledDt);
    }
    stepping_ = false;
    Collect();
}

}  // namespace engine
