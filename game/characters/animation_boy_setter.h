#pragma once
// AnimationBoySetter: the boy's animation setter; it follows no states.
#include "engine/object/ref.h"
#include "game/characters/animation_character_setter.h"
#include "game/characters/character_boy_animation.h"

namespace tavlin {

class AnimationBoySetter : public CharacterAnimationSetter {
public:
    engine::Ref<CharacterBoyAnimation> animator;  // the owner's animation component, once ready

    template <class V>
    void Fields(V& v) {
        CharacterAnimationSetter::Fields(v);
    }

    void Start() override;
    void changedState(const ChildStatePtr&) override {}
};

}  // namespace tavlin
