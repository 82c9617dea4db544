#pragma once
// A request to the animation layer: which record to play and how (loop, transitions, root
// motion, restart, mixing), with the callbacks to run at its start, at each loop and at its
// end. Requests are made where needed and live as long as a track entry refers to them;
// callbacks may be shared by several requests.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vector2.h"
#include "game/characters/animation_data.h"

namespace engine {
class TrackEntry;
}

namespace tavlin {

class AnimationCallback {
public:
    explicit AnimationCallback(std::function<void()> callback = {}, bool oneTime = true)
        : callback(std::move(callback)), oneTime(oneTime) {}
    virtual ~AnimationCallback() = default;

    std::function<void()> callback;
    bool oneTime = true;   // runs once in its whole life, whichever request runs it
    bool called = false;   // a one-time callback has run

    // Runs it unless it is empty or a one-time callback that has run already.
    void Run();
};

// Carried with a request; the layer does not run these.
class AnimationCallbackOnTime : public AnimationCallback {
public:
    explicit AnimationCallbackOnTime(std::function<void()> callback = {}, float time = 0, bool oneTime = true)
        : AnimationCallback(std::move(callback), oneTime), time(time) {}
    float time = 0;  // seconds
};

using AnimationCallbackPtr = std::shared_ptr<AnimationCallback>;
using AnimationCallbacks = std::vector<AnimationCallbackPtr>;

// Runs a list in order; the list may grow while it runs.
void RunCallbacks(const AnimationCallbacks& callbacks);

class AnimationParams {
public:
    AnimationParams() = default;
    explicit AnimationParams(AnimRecord record) : currentData(std::move(record)) {}

    const AnimRecord& data() const { return currentData; }
    // Sets `changed` when both records are there and name different animations.
    void data(AnimRecord record);

    AnimRecord currentData;            // the record to play
    bool changed = false;              // data was replaced by another animation
    bool transitive = true;            // pass through the table's chain from what plays now
    bool loop = false;
    bool endOnHip = false;             // root motion moves the object; starts without mixing
    bool killRootMotionY = false;      // root motion ignores vertical movement
    engine::Vector2 scaleMovement{1, 1};  // root-motion movement scale
    bool force = false;                // restart even when the same animation plays
    bool useZeroMixTime = false;       // start without mixing from the present animation
    bool skipOnInterrupt = true;       // an interrupted animation runs no finish callbacks
    AnimationCallbacks onStart;
    AnimationCallbacks onLoop;
    AnimationCallbacks onFinish;
    std::vector<std::shared_ptr<AnimationCallbackOnTime>> onTime;  // carried, not run
};

using AnimationRequest = std::shared_ptr<AnimationParams>;

// Handed back for every started request; it carries nothing and callers do not read it.
struct AnimationTicket {
    engine::TrackEntry* entry = nullptr;
    bool valid = false;
};

}  // namespace tavlin
