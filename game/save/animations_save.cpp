/*
 * Captures how an Animations component looks and plays, and puts it back later. The constructor
 * copies the lead request, the names on the parallel tracks, sorting, burn values, skin and
 * colour, taking each group only if its source exists. Restore finds the component again through
 * its saved ids and applies the groups in turn, with the parallel tracks last.
 */
#include "game/save/animations_save.h"

#include <memory>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/animations.h"
#include "game/save/record_ids.h"

namespace tavlin {
namespace {
constexpr const char* kBurnAlpha = "_BurnAlpha";
constexpr const char* kBurnDegree = "_BurnDegree";

AnimRecord Find(const Animations& a, const std::string& name) {
    return a.container ? a.container->FindByName(name) : nullptr;
}
}  // namespace

AnimationsSave::AnimationsSave(Animations& a, const std::string& gosId, const std::string& id)
    : animationsId(gosId, id) {
    if (const AnimationRequest& p = a.currentParameters) {
        if (p->data()) currentAnimationName = p->data()->animationName;
        // An empty track is stored as an empty string, so a name's index still tells its track.
        for (const auto& name : a.GetTracksState()) otherTracksState.emplace_back(name.value_or(""));
        isAnimOnSecondTrack = true;
        changed = p->changed;
        transitive = p->transitive;
        loop = p->loop;
        endOnHip = p->endOnHip;
        force = p->force;
        useZeroMixTime = p->useZeroMixTime;
    }
    if (auto* mesh = a.GetComponent<engine::MeshRenderer>()) {
        currentLayer = mesh->sortingLayerID();
        order = mesh->sortingOrder();
        burnAlpha = mesh->propertyBlock().GetFloat(kBurnAlpha);
        burnDegree = mesh->propertyBlock().GetFloat(kBurnDegree);
    }
    if (engine::SkeletonAnimation* sa = a.skeletonAnimation.get(); sa && sa->skeleton()) {
        sa->Initialize(false);
        engine::Skeleton* s = sa->skeleton();
        // The skin name and this alpha go together: without a skin the name stays empty and
        // Restore skips both.
        if (s->skin()) {
            skin = s->skinName();
            alpha = s->a;
        }
        colR = s->r;
        colG = s->g;
        colB = s->b;
        colA = s->a;
    }
    wasEnabledSet = true;
    enabled = a.enabled();
}

void AnimationsSave::Restore() {
    auto* a = Resolve<Animations>(animationsId);
    if (!a) return;
    if (wasEnabledSet) a->SetEnabled(enabled);
    // An empty name means that no request was captured, or one without data, so no lead animation
    // is set.
    if (!currentAnimationName.empty()) {
        if (engine::AnimationState* state = a->spineAnimationState()) state->ClearTracks();
        auto params = std::make_shared<AnimationParams>(Find(*a, currentAnimationName));
        params->changed = true;
        params->transitive = transitive;
        params->loop = loop;
        params->endOnHip = endOnHip;
        params->force = force;
        params->useZeroMixTime = useZeroMixTime;
        a->SetAnimation(params);
    }
    auto* mesh = a->GetComponent<engine::MeshRenderer>();
    if (mesh) {
        mesh->SetSortingLayerID(currentLayer);
        mesh->SetSortingOrder(order);
    }
    engine::SkeletonAnimation* sa = a->skeletonAnimation.get();
    if (!skin.empty() && sa) {
        a->SetSkin(skin);
        if (sa->skeleton()) sa->skeleton()->a = alpha;
    }
    // The default of -1 marks a record taken without a skeleton, which must not touch the colour.
    // This runs after SetSkin and its alpha, so colA is what remains.
    if (colA > 0 && sa) {
        if (!sa->skeleton()) sa->Initialize(false);
        if (engine::Skeleton* s = sa->skeleton()) {
            s->r = colR;
            s->g = colG;
            s->b = colB;
            s->a = colA;
        }
    }
    if (mesh) {
        engine::MaterialPropertyBlock block;
        block.SetFloat(kBurnAlpha, burnAlpha);
        block.SetFloat(kBurnDegree, burnDegree);
        mesh->SetPropertyBlock(block);
    }
    // No request was playing at capture, so track 1 must not keep one from before the restore.
    if (!isAnimOnSecondTrack) {
        if (engine::AnimationState* state = sa ? a->spineAnimationState() : nullptr) state->ClearTrack(1);
        return;
    }
    if (otherTracksState.empty()) return;
    // Slots match by index: names {"", "wave", ""} give a null, the request for wave, and a null.
    // The record holds only names for these tracks, so the rebuilt requests are set to loop.
    std::vector<AnimationRequest> mix(otherTracksState.size());
    for (size_t i = 0; i < otherTracksState.size(); ++i) {
        if (otherTracksState[i].empty()) continue;
        mix[i] = std::make_shared<AnimationParams>(Find(*a, otherTracksState[i]));
        mix[i]->loop = true;
    }
    a->SetupParallel(mix);
}

}  // namespace tavlin
