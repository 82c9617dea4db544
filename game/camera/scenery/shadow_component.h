#pragma once
// ShadowComponent: hides a shadow sprite under a child while the child climbs or hides (its
// state machine is in one of the listed states, by exact class), and shows it otherwise. Under
// an enemy every state change shows it.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace tavlin {

class CharacterControler;
class EnemyController;

class ShadowComponent : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> shadow;  // the sprite it switches

    template <class V> void Fields(V& v) { v("shadow", shadow); }

    // The child states that hide the sprite (exact classes; derived ones do not count).
    static const std::vector<std::type_index>& shadowStates();

    void Start() override { StartRoutine(JoinWhenReady()); }
    void OnDestroy() override;

private:
    engine::Routine JoinWhenReady();
    void Show(bool visible);
    // The machine joined, by its owner: a machine whose owner is gone is gone with it.
    engine::Ref<CharacterControler> child_;
    engine::Ref<EnemyController> enemy_;
    const void* machine_ = nullptr;
    int token_ = 0;
};

}  // namespace tavlin
