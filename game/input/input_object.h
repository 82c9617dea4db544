#pragma once
// InputObject: a pad hint in the world (a text with a button picture), shown only while a pad
// is in use; the touch and keyboard path hide it.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"

namespace tavlin {

class InputObject : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Text> worldText_;      // first text on a world-space canvas below it
    engine::Ref<engine::Text> interfaceText_;  // first other text below it
};

}  // namespace tavlin
