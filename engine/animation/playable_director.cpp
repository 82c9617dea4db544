/*
 * Runs a timeline director as a component. Construction hands the director a resolver that looks
 * keys up in the binding table. Awake fills that table from the authored bindings, then loads the
 * timeline and may start it, and Step passes elapsed time on.
 */
#include "engine/animation/playable_director.h"

#include "engine/animation/animation_phase.h"
#include "engine/core/log.h"

namespace engine {

PlayableDirector::PlayableDirector() {
    // The lambda captures this, so the component must stay at one address while the director can
    // resolve keys.
    director_.resolver = [this](std::string_view key) { return GetReferenceValue(key); };
}

void PlayableDirector::Awake() {
    if (extrapolationMode < 0 || extrapolationMode > 2) {
        Log::Warning("PlayableDirector on " + name() + ": extrapolationMode " + std::to_string(extrapolationMode) +
                     " is not 0..2; holding");
        extrapolationMode = 0;
    }
    director_.wrapMode = static_cast<DirectorWrapMode>(extrapolationMode);
    // Bindings go in before the timeline is set or played, so lookups made from there on find
    // them. A key listed twice keeps its last object.
    for (const Binding& b : sceneBindings) SetReferenceValue(b.key, b.value.get());
    if (!asset.empty())
        if (auto a = animation_detail::LoadTimeline(asset)) director_.SetAsset(a);
    animation_detail::Track(this);
    if (playOnAwake && director_.asset()) director_.Play();
}

void PlayableDirector::OnDestroy() { director_.Stop(); }

void PlayableDirector::Step(float dt) { director_.Advance(dt); }

void PlayableDirector::SetReferenceValue(std::string_view key, Object* value) {
    auto it = bindings_.find(key);
    if (it != bindings_.end()) {
        it->second = value;
        return;
    }
    // Only a new key builds a std::string.
    bindings_.emplace(std::string(key), Ref<Object>(value));
}

Object* PlayableDirector::GetReferenceValue(std::string_view key) const {
    auto it = bindings_.find(key);
    return it == bindings_.end() ? nullptr : it->second.get();
}

void PlayableDirector::ClearReferenceValue(std::string_view key) {
    auto it = bindings_.find(key);
    if (it != bindings_.end()) bindings_.erase(it);
}

}  // namespace engine
