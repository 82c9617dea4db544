/*
 * Keeps a doll's animation chain running without a per-frame update. The index `current` is the
 * shared state: Start brings it into range, and Play builds a request from the entry it points at.
 * That request's finish callback calls AfterAnim, which steps the index and calls Play again. A
 * restore enters the same chain at the saved index.
 */
#include "game/camera/scenery/doll_anims.h"

#include <memory>

#include "engine/io/json.h"
#include "game/characters/animations.h"
#include "game/characters/prop_animation.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void DollAnims::Start() {
    if (animList.empty()) return;
    // The double remainder brings a negative or too large index into range: with 3 entries, -1
    // gives -1 + 3 = 2, and 7 gives 1 + 3 = 4, then 1. The casts keep the sums signed.
    current = ((current % static_cast<int>(animList.size())) + static_cast<int>(animList.size())) %
              static_cast<int>(animList.size());
    Play(true);
}

void DollAnims::AfterAnim() {
    if (animList.empty()) return;
    current = (current + 1) % static_cast<int>(animList.size());
    Play(true);
}

void DollAnims::Play(bool fireStartAction) {
    Animations* doll = dollAnims.get();
    if (!doll) return;
    const ListOfStrings& entry = animList[static_cast<size_t>(current)];
    // A fresh request each time: its end callbacks are this entry's only.
    aParam = std::make_shared<AnimationParams>(FindPropTags(doll, entry.tags));
    aParam->transitive = true;
    aParam->loop = false;
    aParam->force = true;
    // The callback holds a Ref and tests it, because the animation may end after this component is
    // gone.
    engine::Ref<DollAnims> self = this;
    aParam->onFinish.push_back(std::make_shared<AnimationCallback>(
        [self] {
            if (self) self->AfterAnim();
        },
        false));
    if (fireStartAction)
        if (GameplayAction* action = entry.actionOnAnimationStart.get()) action->Action(gameObject());
    if (aParam->currentData) doll->SetAnimation(aParam);
}

std::string DollAnims::ProcessSave() {
    engine::ordered_json j = engine::ordered_json::object();
    j["current"] = current;
    return engine::DumpJson(j);
}

void DollAnims::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of doll '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j || !engine::ExpectObject(*j, source)) return;
    // Starts from the present index and is assigned only after the checks, so an unreadable record
    // changes nothing.
    int saved = current;
    if (!engine::ReadKey(*j, "current", saved, source)) return;
    if (animList.empty()) return;
    // A record from a longer list wraps rather than reading past the end.
    const int n = static_cast<int>(animList.size());
    current = ((saved % n) + n) % n;
    Play(false);
}

}  // namespace tavlin
