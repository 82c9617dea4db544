#pragma once
// CharacterControler: one of the two children. Registers itself as the boy or the girl and keeps
// the child's flag record and nearby objects; the motor topples it through ITopplable.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/characters/character_state.h"
#include "game/characters/nearby_objects.h"
#include "game/characters/topplable.h"

namespace tavlin {

class CharacterControler : public engine::Behaviour, public ITopplable {
public:
    enum class CharacterType : int { boy = 0, girl = 1 };

    static inline engine::Ref<CharacterControler> boy;
    static inline engine::Ref<CharacterControler> girl;

    CharacterType myType = CharacterType::boy;
    CharacterState myState;
    NearbyObjects nearbyObjects;

    template <class V> void Fields(V& v) {
        v("myType", myType);
        v("myState", myState);
    }

    void Awake() override;

    // At the edge of the light: from free movement the child topples with the given lead tag.
    // False when its present state does not allow it.
    bool ToppleAtLightEdge(const char* leadTag);

    void SetJustToppeled(bool value) override { myState.justToppeled = value; }
    bool GetJustToppeled() override { return myState.justToppeled; }
    bool CanSwitchToTopple() override;
    void SwitchToTopple() override;
};

}  // namespace tavlin
