#pragma once
// AnimationGirlSetter: the girl's animation setter; it keeps the state it is told of.
#include "engine/object/ref.h"
#include "game/characters/animation_character_setter.h"
#include "game/characters/character_girl_animation.h"

namespace tavlin {

class AnimationGirlSetter : public CharacterAnimationSetter {
public:
    engine::Ref<CharacterGirlAnimation> animator;  // the owner's animation component, once ready

    template <class V>
    void Fields(V& v) {
        CharacterAnimationSetter::Fields(v);
    }

    void Start() override;
    void changedState(const ChildStatePtr& newState) override { currentState = newState; }
};

}  // namespace tavlin
