#pragma once
// Playing an animation found by its tags as the lead of a prop's layer, the way the boss, its
// lamps and the skull do it. A one-shot's finish callback always runs: when the layer, the
// record or the skeleton is missing (or the same animation already plays), it runs at once, so
// a scripted sequence never waits for an animation that cannot play.
#include <functional>
#include <initializer_list>

#include "game/characters/animations_container.h"

namespace tavlin {

class Animations;

// Plays the first record carrying every tag; true when an animation started.
bool PlayTagged(Animations* layer, std::initializer_list<TagRef> tags, bool loop,
                std::function<void()> onFinish = {});
// Whether the layer's present lead request carries the tag.
bool LeadHasTag(const Animations* layer, std::string_view tag);

}  // namespace tavlin
