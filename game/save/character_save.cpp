/*
 * Captures a child's place, flags, state and animation settings, and rebuilds them on the child
 * found through the saved id. Restore runs in dependent steps: old animations stop first, the
 * flags are copied next because the pair role and the fallback state are chosen from them, then
 * the lamp decides who owns the upper body, and only then is the state forced. Camera, fill, tool,
 * skeleton mixes and layer follow the state, so the saved values have the last word over anything
 * entering it changes.
 */
#include "game/save/character_save.h"

#include <memory>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/core/state_registry.h"
#include "game/mechanisms/sling_shot.h"
#include "game/minigames/light_generator.h"
#include "game/minigames/mirror.h"
#include "game/save/record_ids.h"

namespace tavlin {
namespace {

// The child's tool among its active descendants: the girl's slingshot, the boy's mirror.
bool* ToolCanUse(const CharacterControler& c) {
    // Returns the address of the flag, so the save reads and the restore writes through the same
    // lookup. Null means no active tool: the save then leaves canUseSling false and the restore
    // writes nothing.
    if (c.isGirl()) {
        if (auto* sling = c.GetComponentInChildren<SlingShot>()) return &sling->canUse;
    } else if (auto* mirror = c.GetComponentInChildren<Mirror>()) {
        return &mirror->canUse;
    }
    return nullptr;
}

engine::Skeleton* SkeletonOf(const CharacterControler& c) {
    return c.skeletonRenderer ? c.skeletonRenderer->skeleton() : nullptr;
}

AnimRecord FindAnimation(const CharacterControler& c, const std::string& name) {
    // The child's own container is final when present: a name it lacks is not looked up in the
    // animator's container.
    if (c.animationsContainer) return c.animationsContainer->FindByName(name);
    if (c.animator && c.animator->container) return c.animator->container->FindByName(name);
    return nullptr;
}

// Track 1 emptied at once, as the lamp animations leave it.
void EmptyTrackOne(Animations* a) {
    engine::AnimationState* state = a ? a->spineAnimationState() : nullptr;
    if (!state) return;
    state->ClearTrack(1);
    state->SetEmptyAnimation(1, 0);
}

}  // namespace

void to_json(engine::ordered_json& j, const CharacterState& s) { j = s.ToJson(); }

void from_json(const engine::ordered_json& j, CharacterState& s) {
    if (!j.is_object()) throw engine::JsonTypeError("expected an object");
    // Read into a copy first: if a field throws, the caller's flags stay as they were instead of
    // half replaced.
    CharacterState read = s;
    read.ReadJson(j, "lastCharacterState");
    s = read;
}

CharacterSave::CharacterSave(CharacterControler* controler, const std::string& gosId, const std::string& id) {
    if (!controler) return;
    CharacterControler& c = *controler;
    cameraId = IdOf(c.camera2D.get());
    idParentTransform = IdOf(c.transform()->parent());
    controlerID = {gosId, id};
    position = c.transform()->position();
    lastCharacterState = c.myState;
    inPair = c.myState.roleInPair != CharacterState::Role::Alone;
    nearbyObjects = SaveNearbyObjects::Create(&c.nearbyObjects);
    canChangeTo = c.canChangeTo;
    // Only a state that implements ISaveState is recorded. Otherwise stateName stays empty, which
    // Restore takes as the sign to choose a state from the flags.
    if (c.stateMachine)
        if (const auto& current = c.stateMachine->currentMachineState();
            current && dynamic_cast<ISaveState*>(current.get())) {
            SerializedState s = SerializeState<CharacterControler>(current.get());
            stateName = s.name;
            stateJson = s.json;
        }
    fill = c.currentFill;
    // This search sees active objects only, so finding the lamp is what counts as enabled; Restore
    // searches inactive ones too, in order to switch it back on.
    lightGeneratorEnabled = c.GetComponentInChildren<LightGenerator>() != nullptr;
    if (bool* canUse = ToolCanUse(c)) canUseSling = *canUse;
    if (engine::Skeleton* s = SkeletonOf(c))
        for (const engine::IkConstraint& ik : s->ikConstraints()) ikConstraintMixes.push_back(ik.mix);
    col = c.gameObject()->layer();
    if (c.upperBodyAnimBind) upperBodyAnimName = c.upperBodyAnimBind->animationName;
}

void CharacterSave::Restore() {
    auto* c = Resolve<CharacterControler>(controlerID);
    if (!c) return;
    engine::Transform* t = c->transform();
    t->SetPosition(position);
    Animations* animations = c->animator.get();
    // Must come before the lamp and state steps, which start animations of their own that this
    // would otherwise stop.
    if (animations) animations->StopAllAnimations(false);
    t->SetParent(Resolve<engine::Transform>(idParentTransform), true);

    c->myState = lastCharacterState;
    bool controlled = c->myState.isControlled;
    if (controlled) CharacterControler::currentlyControlling(c);
    // The role is derived from control: in a pair the controlled child leads and the other
    // follows. Outside a pair the role copied with the flags stands.
    if (inPair) c->myState.roleInPair = controlled ? CharacterState::Role::Lead : CharacterState::Role::Follow;

    // Cleared when the lamp settles the upper body itself; it stays set without a lamp, or with a
    // lit lamp that ignores animation, and then the saved upper-body animation is bound.
    bool bindUpperBody = true;
    if (LightGenerator* lamp = c->GetComponentInChildren<LightGenerator>(true)) {
        lamp->gameObject()->SetActive(lightGeneratorEnabled);
        if (!lightGeneratorEnabled) {
            EmptyTrackOne(animations);
            if (animations) animations->SetAnimation(FindAnimation(*c, kLampOff), false, true, false, false);
            bindUpperBody = false;
        } else if (!lamp->ignoreAnimation) {
            auto params = std::make_shared<AnimationParams>(FindAnimation(*c, kLampOn));
            params->loop = false;
            // The callback can run after this restore has returned, so it holds a Ref instead of
            // the raw pointer; EmptyTrackOne accepts null.
            params->onFinish.push_back(std::make_shared<AnimationCallback>(
                [ref = engine::Ref<Animations>(animations)] { EmptyTrackOne(ref.get()); }, true));
            if (animations) animations->InitializeTrackWithTransition(params, 1);
            bindUpperBody = false;
        }
    }
    if (bindUpperBody && !upperBodyAnimName.empty()) c->upperBodyAnimBind = FindAnimation(*c, upperBodyAnimName);

    StatePtr<CharacterControler> state;
    // No saved state: a controlled child moves freely, even in a pair; an uncontrolled one follows
    // its partner if paired and otherwise waits.
    if (stateName.empty()) {
        if (controlled) state = std::make_shared<State_FreeMove>();
        else if (inPair) state = std::make_shared<State_MoveAfter>();
        else state = std::make_shared<State_Wait>();
    } else {
        state = RequireSavedState<CharacterControler>(stateName, stateJson);
    }
    // A child that has no machine yet gets an empty one, so that ForceState has something to act
    // on.
    if (!c->stateMachine) c->stateMachine = std::make_unique<StateMachine<CharacterControler>>(*c, nullptr);
    c->stateMachine->ForceState(state);

    c->camera2D = Resolve<Pelvorn>(cameraId);
    c->canChangeTo = canChangeTo;
    c->block.SetFloat(c->fillAlpha, fill);
    if (c->meshRenderer) c->meshRenderer->SetPropertyBlock(c->block);
    if (c->movement) c->movement->SetCurrentSpeed(0);
    if (bool* canUse = ToolCanUse(*c)) *canUse = canUseSling;
    if (engine::Skeleton* s = SkeletonOf(*c)) {
        auto& iks = s->ikConstraints();
        // Mixes match constraints by index, and the shorter list sets the limit: with 5 saved and
        // 3 present, the first 3 are used.
        for (size_t i = 0; i < iks.size() && i < ikConstraintMixes.size(); ++i) iks[i].mix = ikConstraintMixes[i];
    }
    c->gameObject()->SetLayer(col);
    c->SetJustToppeled(true);
}

}  // namespace tavlin
