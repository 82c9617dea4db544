/*
 * Runs the rotary dial: picks a hole, turns the dial, notices the chosen hole reaching the stop
 * and collects digits until a number can be checked. Init opens the screen and Stop closes it; in
 * between, DoUpdate takes one of two input paths, which share rotatedToTarget, currentlySelectedID
 * and the dial's z angle. Both paths set rotatedToTarget at the stop and dial the digit only once
 * the dial is back at rest. AddNumber appends the digit and, at full length, starts Verify, which
 * ends in Reset or Stop. The pad path works from a speed, the touch path from the finger's angle.
 */
#include "game/minigames/phone_minigame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/actions/minigame_starters.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/character_controler.h"
#include "game/minigames/circular_selection_helper.h"
#include "game/minigames/pad_user.h"

namespace tavlin {

namespace {

// Degrees in one radian, applied to the results of atan2 and acos.
constexpr float kPhoneDegrees = 57.29577951308232f;

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -30 gives 330,
// while 360 gives 0.
float PhoneWrap360(float z) {
    z = std::fmod(z, 360.f);
    return z < 0 ? z + 360.f : z;
}

// Counter-clockwise positive, -180 to 180.
float PhoneSignedAngle(engine::Vector2 from, engine::Vector2 to) {
    // Cross product over dot product, so the inputs need not be unit length. From (1, 0) to (0,
    // -1) the cross is -1 and the dot 0, giving -90, a quarter turn clockwise. A zero vector gives
    // 0.
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * kPhoneDegrees;
}

// Two equal points give the zero vector instead of a division by zero.
engine::Vector2 PhoneDirection(engine::Vector2 from, engine::Vector2 to) {
    engine::Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0 ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{0, 0};
}

engine::Vector2 PhoneFlat(engine::Vector3 p) { return {p.x, p.y}; }

// An id outside the list or an empty slot is ignored, so the lit lists may be shorter than the
// list of holes.
void PhoneShow(const std::vector<engine::Ref<engine::SpriteRenderer>>& list, int id, bool shown) {
    if (id >= 0 && id < static_cast<int>(list.size()) && list[id]) list[id]->gameObject()->SetActive(shown);
}

// A ring is shown and hidden through its renderer alone: its object carries the collider a
// press on that hole hits, which must stay on while the ring is hidden.
void PhoneShowRing(const std::vector<engine::Ref<engine::SpriteRenderer>>& rings, int id, bool shown) {
    if (id >= 0 && id < static_cast<int>(rings.size()) && rings[id]) rings[id]->SetEnabled(shown);
}

}  // namespace

void PhoneMinigame::Awake() {
    selectionsTransforms.clear();
    colliders.clear();
    // Both lists get an entry for each ring, null where something is absent, so that an index in
    // them is the same hole id as in selections. Skipping empty rings would shift the later ids.
    for (const auto& ring : selections) {
        selectionsTransforms.emplace_back(ring ? ring->transform() : nullptr);
        colliders.emplace_back(ring ? ring->gameObject()->GetComponent<engine::Collider3D>() : nullptr);
    }
}

// Blocked while a number is being added or checked, and for switchingDeltaTime after the last
// selection: with 0.5, a choice made at 10.0 blocks until 10.5.
bool PhoneMinigame::blocked() const {
    return _blocked || engine::Time::time() - timeLastAction < switchingDeltaTime;
}

void PhoneMinigame::Post(const std::string& eventName) { PadPost(eventName, gameObject()); }

void PhoneMinigame::Init(CharacterControler* newOwner, GA_Start_Phone* ga) {
    Pelvorn* leading = Pelvorn::currentCamera.get();
    TripCamera* rig = leading ? leading->myTripCamera.get() : nullptr;
    // Stays null when no camera leads or it has no rig; MoblieInput then cannot pick a hole.
    _camera = rig ? rig->cameraClose.get() : nullptr;
    owner = newOwner;
    if (engine::GameObject* canvas = mainCanvas.get()) {
        if (auto* c = canvas->GetComponent<engine::Canvas>(); c && ga) c->worldCamera = ga->renderCamera;
        canvas->SetActive(true);
    }
    currentlySelectedID = 0;
    Select(0);
    currentParameters = ga ? ga->parameters : std::vector<PhoneParameters>{};
    if (currentParameters.empty())
        engine::Log::Error("PhoneMinigame '" + gameObject()->name() + "' has no numbers: nothing can be dialled right");
    phoneNumber.clear();
    PadMinigameChanged(true, true);
}

void PhoneMinigame::Stop() {
    PadMinigameChanged(false, true);
    if (mainCanvas) mainCanvas->SetActive(false);
    owner = nullptr;
    currentParameters.clear();
    // Rings are cleared here because Reset leaves them alone; hole 0 is then shown again as the
    // starting choice.
    for (int i = 0; i < static_cast<int>(selections.size()); ++i) UnSelect(i);
    currentlySelectedID = 0;
    Select(0);
    Reset();
}

// Puts dial, lights and digits back to the start but keeps the selected hole and the known
// numbers, so the player can dial again after a miss. Clearing _blocked here is what ends the
// block that AddNumber set before Verify.
void PhoneMinigame::Reset() {
    currentSpeed = 0;
    rotatedToTarget = false;
    SetDialAngle(0);
    for (int i = 0; i < static_cast<int>(litFields.size()); ++i) PhoneShow(litFields, i, false);
    for (int i = 0; i < static_cast<int>(litNumbers.size()); ++i) PhoneShow(litNumbers, i, false);
    _blocked = false;
    phoneNumber.clear();
}

float PhoneMinigame::DialAngle() const {
    return rotatingPart ? PhoneWrap360(rotatingPart->transform()->localEulerAngles().z) : 0;
}

// Accepts angles outside 0 to 360, since DialAngle wraps them when reading. x and y keep their
// values.
void PhoneMinigame::SetDialAngle(float z) {
    if (!rotatingPart) return;
    engine::Vector3 e = rotatingPart->transform()->localEulerAngles();
    rotatingPart->transform()->SetLocalEulerAngles({e.x, e.y, z});
}

void PhoneMinigame::SetStopAngle(float z) {
    if (metalPart) metalPart->transform()->SetLocalEulerAngles({0, 0, z});
}

engine::Vector2 PhoneMinigame::DialCentre() const {
    return rotatingPart ? PhoneFlat(rotatingPart->transform()->position()) : engine::Vector2{0, 0};
}

// Tests the hole's current world position, so the dial must already have been turned for the
// answer to match the new angle.
bool PhoneMinigame::SelectedAtStop() const {
    if (!rotationDestination || currentlySelectedID < 0 || currentlySelectedID >= static_cast<int>(selectionsTransforms.size()))
        return false;
    const auto& hole = selectionsTransforms[currentlySelectedID];
    return hole && rotationDestination->OverlapPoint(PhoneFlat(hole->position()));
}

void PhoneMinigame::Select(int id) { PhoneShowRing(selections, id, true); }
void PhoneMinigame::UnSelect(int id) { PhoneShowRing(selections, id, false); }

// A hole's digit is its id modulo the number of lit fields: with ten fields, id 7 is '7' and id 10
// would be '0'. The minimum of 1 avoids a modulo by zero. AddNumber must use the same formula, or
// used digits would not be recognised.
bool PhoneMinigame::IsUsed(int id) const {
    const int holes = std::max(1, static_cast<int>(litFields.size()));
    return phoneNumber.find(static_cast<char>('0' + id % holes)) != std::string::npos;
}

void PhoneMinigame::Select(engine::Vector2 dir) {
    // Stamped before the search, so a push of the stick that leaves the selection where it was
    // also starts the blocking time.
    timeLastAction = engine::Time::time();
    if (selectionsTransforms.empty()) return;
    const int next = CircularSelectionHelper::Select(dir, currentlySelectedID, selectionsTransforms,
                                                     [this](int i) { return IsUsed(i); });
    if (next == currentlySelectedID) return;
    UnSelect(currentlySelectedID);
    currentlySelectedID = next;
    Select(next);
    Post(wwiseNumberSelect);
}

// Clockwise is negative, so speeding up subtracts, down to -rotationSpeed. Once the hole has
// reached the stop the dial can only be run back, even if the caller goes on asking for speed.
void PhoneMinigame::AddSpeed() {
    if (rotatedToTarget) {
        RemoveSpeed();
        return;
    }
    currentSpeed = std::max(currentSpeed - engine::Time::deltaTime() * deacceleration, -rotationSpeed);
}

void PhoneMinigame::RemoveSpeed() {
    // The exact comparison with 0 relies on JoystickInput setting the angle to 0 when the dial
    // passes its rest.
    if (DialAngle() == 0) {
        SetDialAngle(0);
        currentSpeed = 0;
        return;
    }
    // A dial still turning clockwise is braked 15 times harder than it is sped up on the way back.
    // At a deacceleration of 360, a speed of -360 is gone in 1/15 of a second, while reaching +360
    // from zero takes a full second.
    const float k = currentSpeed < 0 ? 15.f : 1.f;
    currentSpeed = std::min(currentSpeed + engine::Time::deltaTime() * deacceleration * k, rotationSpeed);
}

void PhoneMinigame::DoUpdate(bool touch) {
    if (touch) MoblieInput();
    else JoystickInput();
}

void PhoneMinigame::JoystickInput() {
    const float a = DialAngle();
    SetDialAngle(a + currentSpeed * engine::Time::deltaTime());
    const float d = DialAngle();
    // Running back raises the angle towards 360, so passing rest shows as a drop: 358 plus 6
    // degrees reads as 4. The second test finishes a turn whose dial already sits at 0.
    if ((a > d && currentSpeed > 0) || (a == 0 && d == 0 && rotatedToTarget)) {
        // The dial ran back past its rest.
        Post(wwiseStartPointReached);
        SetDialAngle(0);
        currentSpeed = 0;
        if (rotatedToTarget) {
            SetStopAngle(0);
            // A digit already in the number is refused, but the dial and the stop return to rest
            // just the same.
            if (!IsUsed(currentlySelectedID)) AddNumber(currentlySelectedID);
        }
        rotatedToTarget = false;
    }
    if (SelectedAtStop()) {
        if (rotatedToTarget) {
            // The stop swings by as much as the dial has moved since contact: contact at 210 and a
            // dial now at 204 give 6.
            SetStopAngle(zWhileEnteringCollider - d);
        } else {
            Post(wwiseMetalThingHit);
            rotatedToTarget = true;
            zWhileEnteringCollider = d;
        }
    }
}

void PhoneMinigame::MoblieInput() {
    isMove = false;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::Camera* camera = _camera.get();
    if (camera) mousePosition = camera->ScreenToWorldPoint({pointer.x, pointer.y, 10});
    const engine::Vector2 centre = DialCentre();
    // A new hole is taken only on the frame of the press, with none held and the last turn
    // finished. The loops end at the first hit that belongs to a known hole.
    if (!rotatedToTarget && !currentNumberCollider && camera && engine::Input::GetMouseButtonDown(0)) {
        engine::RaycastHit hits[16];
        const int count = engine::Physics3D::RaycastAll(camera->ScreenPointToRay({pointer.x, pointer.y, 0}),
                                                       engine::Physics3D::kAllLayers, hits, false);
        for (int h = 0; h < count && !currentNumberCollider; ++h) {
            engine::GameObject* hit = hits[h].gameObject();
            if (!hit || hit->name().find("PhoneNumber") == std::string::npos) continue;
            // The earlier release may still be waiting to post its stop sounds, which would
            // otherwise fall into the new turn.
            if (delayedStop_.running()) StopRoutine(delayedStop_);
            for (int i = 0; i < static_cast<int>(colliders.size()); ++i) {
                if (!colliders[i] || colliders[i]->gameObject() != hit) continue;
                currentNumberCollider = colliders[i];
                timeLastAction = engine::Time::time();
                UnSelect(currentlySelectedID);
                currentlySelectedID = i;
                Select(i);
                const bool lit = i < static_cast<int>(litFields.size()) && litFields[i];
                startDir = PhoneDirection(centre, lit ? PhoneFlat(litFields[i]->transform()->position())
                                                      : PhoneFlat(hit->transform()->position()));
                currentDir = PhoneDirection(centre, PhoneFlat(hits[h].point));
                maxDir = PhoneDirection(centre, rotationDestination ? PhoneFlat(rotationDestination->bounds().center)
                                                                    : centre);
                const float s = PhoneSignedAngle(startDir, maxDir);
                // The clockwise way from hole to stop, less 8 degrees: a signed angle of -150
                // gives 142, and one of 60 gives 300 - 8 = 292. The turn is capped there, so
                // rotationDestination must reach far enough for the hole's centre to be inside it
                // at that angle.
                maxRotateAngle = (s <= 0 ? -s : 360 - s) - 8;
                Post(wwiseNumberSelect);
                Post(wwiseStartTurning);
                break;
            }
        }
    }
    if (engine::Input::GetMouseButton(0) && currentNumberCollider) currentDir = PhoneDirection(centre, PhoneFlat(mousePosition));
    // Releasing lets the dial run back and makes the holes pressable again after the stop had
    // disabled them.
    if (engine::Input::GetMouseButtonUp(0)) {
        delayedStop_ = StartRoutine(DelayedStop());
        currentNumberCollider = nullptr;
        ChangeCollidersState(true, 0, false);
    }
    if (currentNumberCollider) isMove = true;
    else ReturnToStartPosition();
    if (!rotatedToTarget && isMove) {
        const float prev = currentRotateAngle;
        const float s = PhoneSignedAngle(startDir, currentDir);
        const float old = oldRotateAngle;
        float angle;
        // The signed angle turns positive at two places: behind the start, and past half a turn.
        // Near the start, or with the dial at rest, the turn is held at 0. Otherwise the finger
        // passed the far side: from -179 to 178 the clockwise angle becomes 182.
        if (old <= 0 && s > 0) {
            // The finger crossed back over the start direction.
            if (s < 20 || DialAngle() <= 1) {
                currentRotateAngle = oldRotateAngle = angle = 0;
            } else {
                oldRotateAngle = s;
                angle = 360 - s;
            }
        } else {
            oldRotateAngle = s;
            angle = s <= 0 ? -s : 360 - s;
        }
        currentRotateAngle = angle;
        // Large jumps mean the finger passed over the start direction. From 30 to 320 it slipped
        // behind the start, so the dial goes to 0; from 280 to 10 it ran beyond the stop, so the
        // dial is held at maxRotateAngle.
        if (prev <= 90 && angle >= 180 && std::fabs(prev - angle) > 180) currentRotateAngle = 0;
        else if (angle >= maxRotateAngle || std::fabs(prev - angle) > 230) currentRotateAngle = maxRotateAngle;
    }
    // This is the angle before this call writes a new one, so a dial brought back to rest now is
    // noticed on the next update, and the digit is dialled then.
    const float z = DialAngle();
    if (z <= 0.1f && rotatedToTarget) {
        Post(wwiseStartPointReached);
        currentSpeed = 0;
        SetStopAngle(0);
        if (!IsUsed(currentlySelectedID)) AddNumber(currentlySelectedID);
        rotatedToTarget = false;
    }
    if (SelectedAtStop()) {
        if (rotatedToTarget) {
            SetStopAngle(zWhileEnteringCollider - z);
        } else {
            oldRotateAngle = 0;
            rotatedToTarget = true;
            // No hole can be picked while one presses the stop.
            ChangeCollidersState(false, 0, true);
            zWhileEnteringCollider = z;
            Post(wwiseMetalThingHit);
        }
    }
    // currentRotateAngle counts clockwise degrees from rest while z grows counter-clockwise, so a
    // turn of 90 is written as 270.
    if (currentRotateAngle != z) SetDialAngle(360 - currentRotateAngle);
}

engine::Routine PhoneMinigame::DelayedStop() {
    co_await engine::WaitForSeconds{0.1f};
    Post(wwiseStopTurning);
    Post(wwiseStartPointReached);
}

// Runs back at 200 degrees per second, so a turn of 150 takes 0.75 seconds. The clamp stops it at
// rest.
void PhoneMinigame::ReturnToStartPosition() {
    currentRotateAngle = std::clamp(currentRotateAngle - 200 * engine::Time::deltaTime(), 0.f, 359.f);
}

// rotateCollider is on only when state equals isAll, so the pairs true, false and false, true both
// switch it off.
void PhoneMinigame::ChangeCollidersState(bool state, int, bool isAll) {
    for (const auto& c : colliders)
        if (c) c->SetEnabled(state);
    if (rotateCollider) rotateCollider->SetEnabled(state == isAll);
}

// Direction from the first point to the second, counter-clockwise from the x axis: (0, 0) to (0,
// -1) gives 270, and equal points give 0. The clamp keeps rounding from pushing acos outside its
// domain.
float PhoneMinigame::AngleBetweenVector2(engine::Vector2 vec1, engine::Vector2 vec2) {
    const engine::Vector2 d{vec2.x - vec1.x, vec2.y - vec1.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length == 0) return 0;
    float angle = std::acos(std::clamp(d.x / length, -1.f, 1.f)) * kPhoneDegrees;
    if (vec2.y < vec1.y) angle = -angle;
    return PhoneWrap360(angle);
}

// Both input paths test IsUsed first; this method appends without checking.
void PhoneMinigame::AddNumber(int id) {
    _blocked = true;
    PhoneShow(litFields, id, true);
    PhoneShow(litNumbers, id, true);
    const int holes = std::max(1, static_cast<int>(litFields.size()));
    phoneNumber += static_cast<char>('0' + id % holes);
    if (engine::Log::Enabled(engine::LogType::Log))
        engine::Log::Info("Phone '" + gameObject()->name() + "' dialled: " + phoneNumber);
    // Without a known number nothing is ever verified; the player can still leave.
    if (!currentParameters.empty() && phoneNumber.size() == currentParameters.front().number.size()) {
        // Leaves _blocked set, so the phone stays blocked until Verify has decided.
        StartRoutine(Verify());
        return;
    }
    _blocked = false;
}

engine::Routine PhoneMinigame::Verify() {
    co_await engine::WaitForSeconds{1.f};
    // A copy, because an action run in the loop could lead to Stop, which clears
    // currentParameters. The caller is fetched beforehand for the same reason.
    const std::vector<PhoneParameters> entries = currentParameters;
    engine::GameObject* caller = owner ? owner->gameObject() : nullptr;
    bool matched = false;
    // The loop does not end at a match: entries that differ still run their onWrongNumber, and a
    // duplicate of the right number runs its action too.
    for (const PhoneParameters& entry : entries) {
        if (entry.number == phoneNumber) {
            matched = true;
            if (entry.onRightNumber) entry.onRightNumber->Action(caller);
        } else if (entry.onWrongNumber) {
            entry.onWrongNumber->Action(caller);
        }
    }
    if (!matched) {
        Reset();
        co_return;
    }
    // Must come before Stop, which clears owner.
    if (CharacterControler* child = owner.get(); child && child->stateMachine)
        child->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    Stop();
    _blocked = false;
}

}  // namespace tavlin
