#pragma once
// State_AimMirror: the boy aims the mirror in a light zone. The stick moves the aim cross, his
// arm (within 200..300 degrees) and head turn toward it, and the action key with the cross on
// a target throws the glint (State_ShootGlint). He may leave after 0.2 s unless the mirror is
// locked. No mirror or no cross: a logged line and free movement.
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/child_state.h"
#include "game/input/game_input_event.h"

namespace tavlin {

class Mirror;
class MirrorAim;

class State_AimMirror : public ChildState {
public:
    static constexpr float kCrossAhead = 4;
    static constexpr float kLeaveDelay = 0.2f;
    static constexpr float kArmMin = 200;
    static constexpr float kArmMax = 300;

    GameInputEvent e;
    engine::Ref<MirrorAim> mirrorAim;
    engine::Ref<Mirror> mirror;
    AnimRecord mirrorStance;
    bool inPair = false;
    float delay = kLeaveDelay;
    bool locked = false;
    bool success = true;

    // Degrees from a bone at `start` to the cross at `end`.
    static float GetAngleTo(engine::Vector3 start, engine::Vector3 end, float offset, bool flipped);
    static void UpdateBoneRotations(engine::Transform* bone, engine::Vector3 target, float offset, bool fliped);
    static void ClampLocalRotation(engine::Transform* tran, float min, float max);
    static float ClampAngle(float value, float first, float second);

    ChildStatePtr EnterState(CharacterControler& owner) override;
    ChildStatePtr ExecuteState(CharacterControler& owner) override;
    ChildStatePtr ExitState(CharacterControler& owner) override;

private:
    bool broken_ = false;
};

// Leaving a mirror state: the action key on touch devices is replaced by the aim trigger, the
// special-action key elsewhere.
bool MirrorLeavePressed(const GameInputEvent& e, float touchThreshold, bool strictlyAbove);
// The light zone's exit action, when the boy is in one.
void MirrorRunLightExit(CharacterControler& owner);
// The arm and head followers on or off.
void MirrorSetBones(Mirror* mirror, bool on);

}  // namespace tavlin
