#pragma once
// GameStartAction: placed once in each stage scene; when the stage loader reports the end of
// loading it fires the stage's start chain (not when the stage was entered through a
// checkpoint) and then its loaded chain.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace tavlin {

class GameplayAction;

class GameStartAction : public engine::Behaviour {
public:
    engine::Ref<GameplayAction> startAction;    // first action of the stage's start chain
    engine::Ref<GameplayAction> onStageLoaded;  // first action of the chain run on every load
    bool start = false;                         // the stage loader reported the end of loading

    template <class V> void Fields(V& v) {
        v("startAction", startAction);
        v("onStageLoaded", onStageLoaded);
    }

    void Awake() override;
    void Start() override;

private:
    engine::Routine WaitForLoadEnd();
    // Run inside the authoring editor, without the stage loader's load end.
    engine::Routine StartInEditor();
};

}  // namespace tavlin
