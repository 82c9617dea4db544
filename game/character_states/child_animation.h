#pragma once
// What the locomotion states share: tag lookups in the child's animation table, facing a
// point, and request callbacks that go quiet once the state that made them is gone (a request
// may outlive its state on the animation layer).
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/animation_params.h"
#include "game/characters/animations_container.h"

namespace tavlin {

class CharacterControler;

// The first record of the child's table carrying every tag; none without a table.
AnimRecord FindTagged(const CharacterControler& c, std::initializer_list<TagRef> tags);
// The same for a tag list read from data (an item's pick tags).
AnimRecord FindTaggedList(const CharacterControler& c, const std::vector<std::string>& tags);
// Every such record; empty when none matches.
std::vector<AnimRecord> FindAllTagged(const CharacterControler& c, std::initializer_list<TagRef> tags);

// The record of the lead animation the child's layer plays now; none when it plays nothing.
const AnimAndSoundData* CurrentAnimation(const CharacterControler& c);

// Seconds of idling before an idle variant may play.
inline constexpr float kIdleVariantAfter = 10;

// Plays the first record carrying the tag once, through the transitions; nothing for an
// empty tag.
void PlayTaggedOnce(CharacterControler& c, const std::string& tag);

// Turns the child about when `x` lies on the other side of the way it faces.
void FaceTowards(CharacterControler& c, float x);

// The sign of a value: +1 for zero and above, -1 below.
inline float SignOf(float v) { return v >= 0 ? 1.f : -1.f; }

// A looped request for a record.
inline AnimationRequest LoopRequest(AnimRecord record, bool transitive = true) {
    auto r = std::make_shared<AnimationParams>(std::move(record));
    r->loop = true;
    r->transitive = transitive;
    return r;
}

// Owned by a state: callbacks made through it run only while the state lives.
class CallbackGuard {
public:
    AnimationCallbackPtr Repeated(std::function<void()> fn) const {
        std::weak_ptr<int> alive = token_;
        return std::make_shared<AnimationCallback>(
            [alive, fn = std::move(fn)] {
                if (alive.lock()) fn();
            },
            false);
    }
    // The same, run at most once.
    AnimationCallbackPtr Once(std::function<void()> fn) const {
        AnimationCallbackPtr callback = Repeated(std::move(fn));
        callback->oneTime = true;
        return callback;
    }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace tavlin
