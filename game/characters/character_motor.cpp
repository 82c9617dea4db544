/*
 * Moves a character by script on a kinematic body. The move and stop commands mostly change a
 * signed speed, and Update turns that speed into a position once per frame, by a step that depends
 * on the movement mode; Climb and Command_FreeMoveTowards write the position themselves.
 * CanMoveInDirection guards both sides: it sweeps the area beside the character for blocks, light
 * edges and missing ground, and may start a topple through ITopplable. These sweeps share
 * colliderBuffer, so their order matters. Speeds, mode, side flags and ignored colliders can be
 * written to JSON and restored.
 */
#include "game/characters/character_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/build_settings.h"
#include "game/characters/character_controler.h"
#include "game/characters/ledge_block.h"
#include "game/characters/vertical_movement.h"
#include "game/core/readiness_gate.h"
#include "game/input/game_input_event.h"
#include "game/minigames/light_generator.h"
#include "game/save/reference_table.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {
namespace {

using engine::Mathf;

// Layer 3 gives mask 8. A layer outside 0 to 31 gives an empty mask, because shifting by such a
// count is undefined.
uint32_t LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

// The walking row of the main depth.
int MainWalkLayer() { return engine::BuildSettings::NameToLayer(std::string("Col_") + "Main" + "_" + "Walk"); }

// The first component that implements ITopplable wins. With none, the motor still stops at blocks
// but never topples its object.
ITopplable* FindTopplable(engine::GameObject* go) {
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<ITopplable*>(c.get())) return t;
    return nullptr;
}

}  // namespace

// Facing is stored only as the sign of the x scale, which Flip reverses.
bool CharacterMotor::isGoingRight() const { return transform()->localScale().x > 0; }

engine::Vector2 CharacterMotor::offsetPosition() const {
    const engine::Vector3 p = transform()->position() + groundCheckOffset;
    return {p.x, p.y};
}

void CharacterMotor::Awake() {
    currentmaxSpeed = maxSpeed;
    // Only a starting value: Update replaces it with the object's own layer.
    walkMask = LayerBit(MainWalkLayer());
    body = GetComponent<engine::Rigidbody2D>();
    if (body) {
        // The motor writes positions through the transform, so the body must not be moved by
        // forces or gravity.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    }
    vertical = GetComponent<VerticalMovement>();
    if (vertical) vertical->autoUpdate = false;  // the motor drives it
    // Forced, because the mode equals itself here and an unforced call would return before the
    // mode's setup.
    SwitchMode(_mode, true);
    ownerPlayerControler = GetComponent<CharacterControler>();
    iTopplable = FindTopplable(gameObject());
}

void CharacterMotor::OnEnable() {
    if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void CharacterMotor::Start() { StartRoutine(StartWhenReady()); }

engine::Routine CharacterMotor::StartWhenReady() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    while (ReadinessGate::isNotStartReady()) co_await engine::WaitForNextFrame{};
    if (vertical) {
        vertical->Snap();
        vertical->UpdateGroundedStatus(true);
    }
}

void CharacterMotor::Update() {
    if (!ReadinessGate::gameplayReady()) return;
    // Read again each frame so that the sweeps follow the object when it changes layer.
    walkMask = LayerBit(gameObject()->layer());
    engine::Transform* t = transform();
    switch (_mode) {
        case MovementMode::Standard:
            if (!vertical) {
                // Without the vertical component no ground test is possible. The free step begins
                // on the next frame, since this one returns.
                SwitchMode(MovementMode::NoGravity);
                return;
            }
            vertical->UpdateGroundedStatus(false);
            if (vertical->isGrounded()) {
                // The ground test just ran here, at this position: the step need not repeat it.
                const engine::Vector3 p = HorizontalStep(true);
                // The horizontal step comes first because the height is calculated for the new x.
                // Off the ground this branch writes no position.
                t->SetPosition({p.x, vertical->CalculateVerticalCoordinate(p), 0});
            }
            return;
        case MovementMode::StandardBike:
            if (!vertical) {
                SwitchMode(MovementMode::NoGravity);
                return;
            }
            if (vertical->isGrounded()) {
                const engine::Vector3 p = HorizontalStep(false);
                t->SetPosition({p.x, vertical->CalculateVerticalCoordinate(p), 0});
            }
            return;
        case MovementMode::Platform:
            if (!vertical) {
                SwitchMode(MovementMode::NoGravity);
                return;
            }
            if (vertical->isGrounded()) {
                const engine::Vector3 p = HorizontalStep(false);
                // Unlike the two modes above, the height is kept as it is and not calculated from
                // the ground.
                t->SetPosition({p.x, p.y, 0});
            }
            return;
        case MovementMode::NoGravity: {
            const engine::Vector3 p = FreeHorizontalStep();
            t->SetPosition({p.x, p.y, 0});
            return;
        }
        case MovementMode::Ladder:
        case MovementMode::Follow:
            return;
    }
}

// The Lerp amounts to speed times frame time: speed 4 at 0.02 s moves 0.08. The clamp limits one
// long frame to one second of travel. Speeds under the threshold do not move the character, yet
// _currentSpeed is kept, so acceleration can still build up from zero; with moveThereshold 0.1 and
// a limit of 5, movement starts at 0.5.
engine::Vector3 CharacterMotor::MoveBySpeed(engine::Vector3 from) const {
    const bool tooSlow = std::fabs(_currentSpeed) < moveThereshold * currentmaxSpeed * speedMultiplier;
    const engine::Vector3 displacement{tooSlow ? 0.f : _currentSpeed, 0, 0};
    return engine::Vector3::Lerp(from, from + displacement, Mathf::Clamp01(engine::Time::deltaTime()));
}

// Needs the vertical component, which the callers test first. Off the ground the speed is not
// checked against obstacles and characterMovementState keeps its last value.
engine::Vector3 CharacterMotor::HorizontalStep(bool groundTested) {
    if (!groundTested) vertical->UpdateGroundedStatus(false);
    isGrounded = vertical->isGrounded();
    if (isGrounded) {
        if (!CanMoveInDirection(_currentSpeed)) _currentSpeed = 0;
        // The ratio uses startingMaxSpeed and not the current limit, so sneaking or running shifts
        // the state. For example, with a starting maximum of 4 and thresholds 0.3 and 0.7, speed 2
        // gives 0.5 and so Slow.
        const float r = std::fabs(_currentSpeed / startingMaxSpeed);
        if (_currentSpeed == 0) characterMovementState = CharacterMovementState::Stop;
        else if (r < slowThreshold) characterMovementState = CharacterMovementState::GoToStop;
        else if (r < fastThreshold) characterMovementState = CharacterMovementState::Slow;
        else characterMovementState = CharacterMovementState::Fast;
    }
    return MoveBySpeed(transform()->position());
}

// The step for NoGravity: it needs no vertical component and leaves isGrounded and
// characterMovementState alone.
engine::Vector3 CharacterMotor::FreeHorizontalStep() {
    if (!CanMoveInDirection(_currentSpeed)) _currentSpeed = 0;
    return MoveBySpeed(transform()->position());
}

void CharacterMotor::Brake() {
    // Latched, so the running rate lasts until the character stops even if running is cleared
    // meanwhile. The next nonzero move command releases it.
    if (running) emergencyBreak = true;
    const float rate = (running || emergencyBreak) ? runningDecceleration : deceleration;
    _currentSpeed = Mathf::MoveTowards(_currentSpeed, 0, rate * engine::Time::deltaTime());
}

// Answers whether the way is clear. A zero command, or a leftward one under walkOnlyRight, brakes
// and answers true.
bool CharacterMotor::Command_Move(float mv) {
    if (walkOnlyRight && mv < 0) mv = 0;
    if (mv == 0) {
        Brake();
        return true;
    }
    emergencyBreak = false;
    // Turning never keeps speed in the old direction.
    if (_currentSpeed != 0 && Mathf::Sign(_currentSpeed) != Mathf::Sign(mv)) _currentSpeed = 0;
    // Also called for its effects, since it can start a topple. A blocked way does not stop the
    // speed from changing here; the next step sets it to zero.
    const bool result = CanMoveInDirection(mv);
    const float limit = currentmaxSpeed * speedMultiplier;
    // With speed 3.9, acceleration 10, a full command and 0.02 s the sum is 4.1, cut to a limit of
    // 4. The clamp also pulls a higher speed down at once after the limit has dropped.
    float speed = Mathf::Clamp(_currentSpeed + mv * acceleration * engine::Time::deltaTime(), -limit, limit);
    // Turning takes one call: the character flips with speed zero and gains speed in the new
    // direction from the next call.
    if ((!isGoingRight() && speed > 0) || (isGoingRight() && speed < 0)) {
        Flip();
        speed = 0;
    }
    _currentSpeed = speed;
    return result;
}

// Facing stays as it is, and a reversed command works the old speed off through acceleration
// instead of dropping it at once.
bool CharacterMotor::Command_Move_Without_Flip(float mv) {
    if (mv == 0) {
        Brake();
        return true;
    }
    emergencyBreak = false;
    // The answer is not used, but the call can still start a topple.
    CanMoveInDirection(mv);
    const float limit = currentmaxSpeed * speedMultiplier;
    // maxLeftSpeed is the lower bound itself, sign included, and is not scaled by speedMultiplier:
    // -2 allows up to 2 leftwards.
    _currentSpeed = Mathf::Clamp(_currentSpeed + acceleration * mv * engine::Time::deltaTime(),
                                 maxLeft ? maxLeftSpeed : -limit, limit);
    return true;
}

// Slows at three times the normal deceleration whether or not the character runs. It covers one
// frame only, so it has to be called repeatedly: deceleration 10 at 0.02 s takes off 0.6 each
// time.
bool CharacterMotor::CommandStop() {
    _currentSpeed = Mathf::MoveTowards(_currentSpeed, 0, 3 * deceleration * engine::Time::deltaTime());
    return true;
}

void CharacterMotor::Flip() {
    engine::Transform* t = transform();
    engine::Vector3 s = t->localScale();
    s.x = -s.x;
    t->SetLocalScale(s);
}

// Answers false when the mode is already set and the call is not forced. Entering Standard drops
// the speed, while Ladder and NoGravity keep it and only put the body to rest.
bool CharacterMotor::SwitchMode(MovementMode newMode, bool force) {
    if (newMode == _mode && !force) return false;
    if (newMode == MovementMode::Standard) {
        _currentSpeed = 0;
    } else if ((newMode == MovementMode::Ladder || newMode == MovementMode::NoGravity) && body) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    }
    _mode = newMode;
    return true;
}

void CharacterMotor::SpecialMovement(int currentType) {
    // With either flag set, no special speed applies and the sneaking and running flags are left
    // alone.
    if (onlyWalkAnim || onlyNearWallAnim) {
        currentmaxSpeed = maxSpeed;
        return;
    }
    if (currentType == 0) {
        sneaking = true;
        // Scaled from maxSpeed and not from the current limit, so repeated calls do not add up: 4
        // with modifier 0.5 stays 2.
        currentmaxSpeed = maxSpeed * sneakingModifier;
    } else if (currentType == 1) {
        running = true;
        currentmaxSpeed = maxSpeed * runningModifier;
    }
}

// The mode, the vertical component and the two flags are restored only for a child; another owner
// just gets its normal speed limit back.
void CharacterMotor::RestoreFromSpecialMovement(bool forceStandard) {
    if (CharacterControler* child = ownerPlayerControler.get()) {
        if (vertical) vertical->SetEnabled(true);
        if (forceStandard && _mode != MovementMode::Standard) {
            _currentSpeed = 0;
            _mode = MovementMode::Standard;
        }
        // While the child is walking or near a narrow space the flags survive, although the limit
        // below still returns to maxSpeed.
        if (!child->myState.isWalking && !child->myState.isNearNarrowSpace) {
            sneaking = false;
            running = false;
        }
    }
    currentmaxSpeed = maxSpeed;
}

// Steers the foot point, not the transform's origin, towards the target, and keeps z. The speed is
// always maxSpeed, without the sneaking or running limit, and the step is not shortened near the
// point, so the caller decides when to stop.
void CharacterMotor::Command_FreeMoveTowards(engine::Vector3 point) {
    SwitchMode(MovementMode::NoGravity);
    engine::Transform* t = transform();
    const engine::Vector2 foot = offsetPosition();
    const engine::Vector2 toward = (engine::Vector2{point.x, point.y} - foot).normalized();
    const engine::Vector3 present = t->position();
    // The goal is found for the foot; taking the offset away turns it back into a transform
    // position.
    engine::Vector3 target =
        engine::Vector3{foot.x + toward.x * maxSpeed, foot.y + toward.y * maxSpeed, 0} - groundCheckOffset;
    target.z = present.z;
    t->SetPosition(engine::Vector3::Lerp(present, target, Mathf::Clamp01(engine::Time::deltaTime())));
}

// The direction is normalized, so its length has no effect: (0, 5) with ySpeed 1 and climbingSpeed
// 2 climbs 2 units per second. The mode is not changed here.
void CharacterMotor::Climb(engine::Vector3 dir, float ySpeed) {
    engine::Transform* t = transform();
    const engine::Vector3 present = t->position();
    t->SetPosition(engine::Vector3::Lerp(present, present + dir.normalized() * ySpeed * climbingSpeed,
                                         Mathf::Clamp01(engine::Time::deltaTime())));
}

void CharacterMotor::WarnOnce(const char* text) {
    // One flag serves all of this motor's warnings, so the first one silences the rest.
    if (WasWarningThere) return;
    WasWarningThere = true;
    engine::Log::Warning(std::string(text) + name());
}

bool CharacterMotor::SwipeArea(float dir, const engine::Rect& left, const engine::Rect& right, int& nInBuffer) {
    // ToppleAtLight walks the whole buffer without a count, so hits from an earlier sweep must be
    // gone.
    colliderBuffer.fill(nullptr);
    const engine::Rect& r = dir > 0 ? right : left;
    if (Mathf::Approximately(r.width, 0)) WarnOnce("Consider setting swipe colliders for character ");
    // The rectangles are offsets from the position and are not mirrored by Flip, which is why each
    // side has its own.
    const engine::Vector3 p = transform()->position();
    nInBuffer = engine::Physics2D::OverlapArea({p.x + r.xMin(), p.y + r.yMin()}, {p.x + r.xMax(), p.y + r.yMax()},
                                               colliderBuffer, walkMask);
    return nInBuffer > 0;
}

engine::Collider2D* CharacterMotor::CheckForBlockColliders(std::span<engine::Collider2D* const> cols, int nHits,
                                                           const std::vector<engine::Ref<engine::Collider2D>>& ignored) {
    // The hit count is capped at the buffer's size, so a larger count cannot read past its end.
    const int n = std::min<int>(nHits, static_cast<int>(cols.size()));
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* c = cols[i];
        if (!c || !c->CompareTag("Block")) continue;
        const bool skip = std::any_of(ignored.begin(), ignored.end(), [c](const auto& r) { return r.get() == c; });
        if (!skip) return c;
    }
    return nullptr;
}

bool CharacterMotor::CheckGroundAhead(float dir) {
    const engine::Rect& r = dir > 0 ? checkToppleRight : checkToppleLeft;
    // No direction counts as ground ahead, and so does an unset rectangle below. A character
    // without these rectangles therefore never topples for lack of ground.
    if (Mathf::Approximately(dir, 0)) return true;
    if (Mathf::Approximately(r.width, 0)) {
        WarnOnce("Consider setting CheckToppleLeft and CheckToppleRight for character ");
        return true;
    }
    int n = 0;
    // Overwrites the hits of the block sweep. Any solid collider on the walk mask counts as
    // ground, while triggers do not.
    SwipeArea(dir, checkToppleLeft, checkToppleRight, n);
    for (int i = 0; i < n; ++i)
        if (colliderBuffer[i] && !colliderBuffer[i]->isTrigger()) return true;
    return false;
}

// The girl in the light stops at its edge; from free movement, facing it, she topples there.
// Answers whether she toppled; `block` becomes the edge when nothing else blocks.
bool CharacterMotor::ToppleAtLight(float dir, engine::Collider2D*& block) {
    CharacterControler* girl = ownerPlayerControler.get();
    if (!girl || girl->myType != CharacterControler::CharacterType::girl || !girl->myState.isInLight) return false;
    auto& generators = girl->nearbyObjects.currentLightGenerators;
    engine::Collider2D* lightBlock = nullptr;
    // With two or more generators listed no edge is looked for, so she can pass from one light
    // into the next.
    if (generators.size() <= 1) {
        for (engine::Collider2D* c : colliderBuffer) {
            if (!c || !c->CompareTag("LightGeneratorBlock")) continue;
            engine::Transform* parent = c->transform()->parent();
            // An edge counts only when the generator found under its parent is one she currently
            // stands in; edges of other lights are ignored.
            LightGenerator* own = parent ? parent->gameObject()->GetComponentInChildren<LightGenerator>() : nullptr;
            const bool listed = own && std::any_of(generators.begin(), generators.end(),
                                                   [own](const auto& g) { return g.get() == own; });
            if (!listed) continue;
            lightBlock = c;
            break;
        }
    }
    if (!lightBlock) return false;
    // Runs whenever her own edge is met, before it is known whether she topples.
    if (auto* action = lightBlock->GetComponent<GameplayAction>()) action->Action(gameObject());
    if (!block) block = lightBlock;
    // Just after a topple, or when moving against her facing, the edge only stops her: the caller
    // goes on with it as the block.
    if (girl->myState.justToppeled || Mathf::Sign(dir) != direction()) return false;
    return girl->ToppleAtLightEdge("toppleLight");
}

// Answers whether the way is free, and on a refusal may start a topple. For example, facing right
// with dir 1, solid ground and a plain block ahead, it only refuses; if the block has a
// LedgeBlock, or the ground is missing, the character topples.
bool CharacterMotor::CanMoveInDirection(float dir) {
    CharacterControler* child = ownerPlayerControler.get();
    // A controlled child at rest has speed zero, which names no side. The stick supplies one, so
    // pushing against an edge is still tested.
    if (child && dir == 0 && child->myState.isControlled) {
        const float stickX = GameInputEvent::current().leftStick().x;
        if (stickX != 0) dir = static_cast<float>(Mathf::Sign(stickX));
    }
    // A side that is switched off, or no direction at all, counts as free without a sweep.
    if (!((dir < 0 && rectLeftEnabled) || (dir > 0 && rectRightEnabled))) return true;

    int n = 0;
    SwipeArea(dir, rectSwipeLeft, rectSwipeRight, n);
    engine::Collider2D* block = CheckForBlockColliders(colliderBuffer, n, ignoredColliders);
    // Has to come before the ground test, which refills colliderBuffer. A topple that starts here
    // settles the answer.
    if (ToppleAtLight(dir, block)) return false;

    const bool groundAhead = ((_mode == MovementMode::Standard || _mode == MovementMode::Platform) && toppleCheck)
                                 ? CheckGroundAhead(dir)
                                 : true;
    ITopplable* topplable = iTopplable.get();
    if (!block && groundAhead) {
        // Finding the way clear again re-arms toppling, so the next edge can topple the character
        // once more.
        if (topplable && topplable->GetJustToppeled()) topplable->SetJustToppeled(false);
        return true;
    }
    if (!topplable) return false;
    // The block exists here, because ground ahead without a block has already returned above.
    if (groundAhead && !block->GetComponent<LedgeBlock>()) return false;  // a plain block only stops
    // The flag stops a second topple at the same edge, and a character moving backwards is stopped
    // without toppling.
    if (!topplable->GetJustToppeled() && topplable->CanSwitchToTopple() && Mathf::Sign(dir) == direction())
        topplable->SwitchToTopple();
    return false;
}

engine::ordered_json CharacterMotor::SaveData::ToJson() const {
    engine::ordered_json j = engine::ordered_json::object();
    j["currentmaxSpeed"] = currentmaxSpeed;
    j["maxSpeed"] = maxSpeed;
    j["currentSpeed"] = currentSpeed;
    j["downHill"] = downHill;
    j["speedMultiplier"] = speedMultiplier;
    j["isGoingRight"] = isGoingRight;
    j["movementMode"] = movementMode;
    j["toppleCheck"] = toppleCheck;
    j["wereRectsSet"] = wereRectsSet;
    j["rectLeftEnabled"] = rectLeftEnabled;
    j["rectRightEnabled"] = rectRightEnabled;
    j["ignoredColliders"] = ignoredColliders;
    j["walkOnlyRight"] = walkOnlyRight;
    return j;
}

// Fails only when the value is not an object; the results of the single reads are not checked. The
// key names must match those in ToJson.
bool CharacterMotor::SaveData::ReadJson(const engine::ordered_json& j, std::string_view context) {
    if (!engine::ExpectObject(j, context)) return false;
    engine::ReadKey(j, "currentmaxSpeed", currentmaxSpeed, context);
    engine::ReadKey(j, "maxSpeed", maxSpeed, context);
    engine::ReadKey(j, "currentSpeed", currentSpeed, context);
    engine::ReadKey(j, "downHill", downHill, context);
    engine::ReadKey(j, "speedMultiplier", speedMultiplier, context);
    engine::ReadKey(j, "isGoingRight", isGoingRight, context);
    engine::ReadKey(j, "movementMode", movementMode, context);
    engine::ReadKey(j, "toppleCheck", toppleCheck, context);
    engine::ReadKey(j, "wereRectsSet", wereRectsSet, context);
    engine::ReadKey(j, "rectLeftEnabled", rectLeftEnabled, context);
    engine::ReadKey(j, "rectRightEnabled", rectRightEnabled, context);
    engine::ReadKey(j, "ignoredColliders", ignoredColliders, context);
    engine::ReadKey(j, "walkOnlyRight", walkOnlyRight, context);
    return true;
}

std::string CharacterMotor::ProcessSave() {
    SaveData save;
    save.currentmaxSpeed = currentmaxSpeed;
    save.maxSpeed = maxSpeed;
    save.currentSpeed = _currentSpeed;
    save.downHill = downHill;
    save.speedMultiplier = speedMultiplier;
    save.isGoingRight = isGoingRight();
    // Stored as the enum's number, so reordering the modes would change the meaning of existing
    // saves.
    save.movementMode = static_cast<int>(_mode);
    save.toppleCheck = toppleCheck;
    save.rectLeftEnabled = rectLeftEnabled;
    save.rectRightEnabled = rectRightEnabled;
    // Colliders are stored as table ids, since pointers mean nothing in a later session. Without a
    // table the list is saved empty.
    if (ReferenceTable* table = ReferenceTable::instance())
        for (const auto& c : ignoredColliders)
            if (c) save.ignoredColliders.push_back(table->GetIdByReference(c.get()));
    save.walkOnlyRight = walkOnlyRight;
    return engine::DumpJson(save.ToJson());
}

// Empty, unparsable or non-object data returns before any field is written, so the motor keeps its
// present values.
void CharacterMotor::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of motor '" + name() + "'";
    auto j = engine::ParseJson(savedData, source);
    if (!j) return;
    SaveData save;
    if (!save.ReadJson(*j, source)) return;
    currentmaxSpeed = save.currentmaxSpeed;
    _currentSpeed = save.currentSpeed;
    maxSpeed = save.maxSpeed;
    downHill = save.downHill;
    speedMultiplier = save.speedMultiplier;
    // Flip only toggles, so it is called just when the saved facing differs from the present one.
    if (save.isGoingRight != isGoingRight()) Flip();
    const int mode = save.movementMode;
    // Checked before the cast: a number below zero or above Platform is logged and the present
    // mode stays.
    if (mode >= 0 && mode <= static_cast<int>(MovementMode::Platform)) {
        SwitchMode(static_cast<MovementMode>(mode));
    } else {
        engine::Log::Error(source + ": unknown movement mode " + std::to_string(mode));
    }
    toppleCheck = save.toppleCheck;
    // Otherwise the motor's present side flags stay in force.
    if (save.wereRectsSet) {
        rectLeftEnabled = save.rectLeftEnabled;
        rectRightEnabled = save.rectRightEnabled;
    }
    // The saved list replaces the present one; ids that resolve to no collider are dropped.
    ignoredColliders.clear();
    if (ReferenceTable* table = ReferenceTable::instance())
        for (const StringTouple& id : save.ignoredColliders)
            if (auto* c = table->GetReferenceById<engine::Collider2D>(id)) ignoredColliders.emplace_back(c);
    walkOnlyRight = save.walkOnlyRight;
}

}  // namespace tavlin
