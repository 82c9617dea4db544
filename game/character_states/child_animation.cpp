/*
 * Answers tag lookups from a child's animation table and acts on the child through its animator
 * and motor. A child without the part concerned gives an empty result or is left as it is, so
 * callers need no checks of their own before calling.
 */
#include "game/character_states/child_animation.h"

#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"

namespace tavlin {

AnimRecord FindTagged(const CharacterControler& c, std::initializer_list<TagRef> tags) {
    return c.animationsContainer ? c.animationsContainer->FindByTags(tags) : nullptr;
}

AnimRecord FindTaggedList(const CharacterControler& c, const std::vector<std::string>& tags) {
    if (!c.animationsContainer || tags.empty()) return nullptr;
    std::vector<TagRef> refs(tags.begin(), tags.end());
    return c.animationsContainer->FindByTags(std::span<const TagRef>(refs.data(), refs.size()));
}

std::vector<AnimRecord> FindAllTagged(const CharacterControler& c, std::initializer_list<TagRef> tags) {
    if (!c.animationsContainer) return {};
    // The table answers with an optional; no value becomes an empty list.
    return c.animationsContainer->FindAllWithTags(tags).value_or(std::vector<AnimRecord>{});
}

const AnimAndSoundData* CurrentAnimation(const CharacterControler& c) {
    if (!c.animator || !c.animator->currentParameters) return nullptr;
    return c.animator->currentParameters->currentData.get();
}

void PlayTaggedOnce(CharacterControler& c, const std::string& tag) {
    if (tag.empty() || !c.animator) return;
    c.animator->SetAnimation(std::make_shared<AnimationParams>(FindTagged(c, {tag})));
}

void FaceTowards(CharacterControler& c, float x) {
    if (!c.movement) return;
    // For a child at x 5 and a point at 3 the side is -1, so a child facing +1 flips. A point
    // exactly at the child's x counts as +1.
    float side = SignOf(x - c.transform()->position().x);
    if (side != static_cast<float>(c.movement->direction())) c.movement->Flip();
}

}  // namespace tavlin
