#pragma once
// DollAnims: a doll that plays its list of tagged animations one after the other, forever,
// firing each entry's start action as the entry begins. The entry playing is saved; a restore
// plays it again without its start action.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/characters/animation_params.h"
#include "game/characters/animations.h"
#include "game/core/save_state.h"
#include "game/enemies/list_of_strings.h"

namespace tavlin {

class DollAnims : public engine::Behaviour, public ISaveState {
public:
    engine::Ref<Animations> dollAnims;
    std::vector<ListOfStrings> animList;
    int current = 0;        // the entry playing
    AnimationRequest aParam;  // the entry's request: transitive, not looped, forced

    template <class V> void Fields(V& v) {
        v("dollAnims", dollAnims);
        v("animList", animList);
        v("current", current);
    }

    // The end of an entry's animation: on to the next entry (after the last, the first).
    void AfterAnim();

    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

    void Start() override;

private:
    void Play(bool fireStartAction);
};

}  // namespace tavlin
