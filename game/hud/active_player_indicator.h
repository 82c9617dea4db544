#pragma once
// ActivePlayerIndicator: the marker over the active child. For now it keeps the child it was put
// on and logs it; following the root bone, the sound and the show animation come later.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class ActivePlayerIndicator : public engine::Behaviour {
public:
    static ActivePlayerIndicator* activePlayerIndicator() { return instance_.get(); }

    engine::Ref<engine::Behaviour> selected;  // the controller of the child marked

    void SelectPerson(engine::Behaviour* child);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ActivePlayerIndicator> instance_;
};

}  // namespace tavlin
