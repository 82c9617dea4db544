/*
 * Decides which climbing state, if any, a child gets at a ledge; a null result means no climb.
 * From a top, the child's facing picks the edge, and a lowered blocker, a high edge or an obstacle
 * beside the chest refuses it. From an edge, the key used and currentlyHigh choose between a plain
 * climb and the girl's lift. The blockers' enabled state links the two classes: DownLedge sets it,
 * and UpLedge reads it both for the way down and for room on top.
 */
#include "game/character_states/ledges.h"

#include "game/character_states/state_climb_to_target.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_help_jump_to_ledge.h"
#include "game/character_states/state_ledge_jumping.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/chest.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// A missing child or motor counts as facing right.
bool LedgeFacesRight(const CharacterControler* c) { return c && c->movement ? c->movement->isGoingRight() : true; }

bool BlockerUp(const DownLedge* ledge) {
    const engine::BoxCollider2D* blocker = ledge ? ledge->upstairsMovementBlocker.get() : nullptr;
    return blocker && blocker->enabled();
}

// A blocker of the chest that keeps the climb down on its side: a wall or block hung under
// another object, not a child and not a part of another climbable object.
bool LedgeChestBlocks(const engine::Collider2D* blocker) {
    if (!blocker) return false;
    engine::Transform* parent = blocker->transform()->parent();
    if (!parent) return false;
    if (parent->gameObject()->GetComponentInChildren<DownLedge>(true)) return false;
    return !blocker->gameObject()->CompareTag("Player");
}

}  // namespace

void UpLedge::Awake() {
    engine::Transform* parent = transform()->parent();
    chest = parent ? parent->gameObject()->GetComponent<Chest>() : nullptr;
    canCurrentlyMoveOnTop = canMoveOnTop;
}

bool UpLedge::ShouldGoToPoint(const DownLedge* from) const {
    // Any edge other than the left one, null included, uses the right side's setting.
    return from && from == leftLedge.get() ? goToPointBeforeJumpingLeft : goToPointBeforeJumpingRight;
}

bool UpLedge::CanShowGoDownButton(const CharacterControler* character) const {
    return BlockerUp(LedgeFacesRight(character) ? rightLedge.get() : leftLedge.get());
}

void UpLedge::CheckMovementPossible() {
    // Each edge is tested for existence first, because BlockerUp is also false for a missing edge
    // and would read as an open way. Call this after the blockers have been updated.
    canCurrentlyMoveOnTop = canMoveOnTop || (leftLedge && !BlockerUp(leftLedge.get())) ||
                            (rightLedge && !BlockerUp(rightLedge.get()));
}

DownLedge* UpLedge::GetClosestDownLedge(const CharacterControler* owner) const {
    DownLedge* ledge = LedgeFacesRight(owner) ? rightLedge.get() : leftLedge.get();
    const engine::BoxCollider2D* blocker = ledge ? ledge->upstairsMovementBlocker.get() : nullptr;
    // Stricter than BlockerUp, which looks at the enabled flag alone.
    return blocker && blocker->isActiveAndEnabled() ? ledge : nullptr;
}

engine::Vector3 UpLedge::GetPlayerPositionAfterClimbing() const {
    const engine::Vector3 at = transform()->position();
    return {at.x + climbEnd.x, at.y + climbEnd.y, at.z};
}

ChildStatePtr UpLedge::ResolveUpLedge(CharacterControler* owner) {
    if (!owner || !CanShowGoDownButton(owner)) return nullptr;
    DownLedge* edge = GetClosestDownLedge(owner);
    if (!edge || edge->currentlyHigh) return nullptr;
    if (Chest* box = chest.get()) {
        const float side = edge == rightLedge.get() ? 1.f : -1.f;
        // Entry i of both lists describes one obstacle, with 1 for the right and -1 for the left,
        // so an obstacle on the left does not stop a climb down on the right.
        for (size_t i = 0; i < box->blockers.size() && i < box->hitDirection.size(); ++i)
            if (LedgeChestBlocks(box->blockers[i].get()) && box->hitDirection[i] == side) return nullptr;
    }
    return std::make_shared<State_ClimbToTarget>(edge->GetLandingSpot(), edge->target.get(), true, false);
}

bool UpLedge::ShouldInteract(engine::GameObject* owner) {
    CharacterControler* child = owner ? owner->GetComponent<CharacterControler>() : nullptr;
    // Builds the state and drops it, so the prompt follows the same rules as the climb. Overrides
    // of ResolveUpLedge must therefore stay free of side effects.
    return ResolveUpLedge(child) != nullptr;
}

void DownLedge::Awake() { currentlyHigh = high; }

engine::Vector3 DownLedge::GetLandingSpot() const {
    const engine::Vector3 at = transform()->position();
    return {at.x + landingSpot.x, at.y + landingSpot.y, at.z};
}

void DownLedge::DisableUpstairsMovementBlockerIfSameLevelAchieved() {
    engine::BoxCollider2D* blocker = upstairsMovementBlocker.get();
    if (!blocker) return;
    const DownLedge* other = nearLedge.get();
    // With a neighbour, the blocker is up only for high beside low; low beside low, high beside
    // high and low beside high open the way. The authored `high` is compared, because
    // currentlyHigh changes at run time.
    blocker->SetEnabled(!other || (high && !other->high));
}

// Not a pure query: it can switch the girl's state or fire boyAloneAction, so call it only for a
// real key press. The action key on a low edge and the up key on a high one give nothing.
ChildStatePtr DownLedge::ResolveDownLedge(CharacterControler* owner, bool wasSpecialButtonUsed) {
    UpLedge* top = target.get();
    if (!owner || !top) return nullptr;
    if (wasSpecialButtonUsed && currentlyHigh) {
        if (owner->isGirl()) return canHelpJumpToLedge ? std::make_shared<State_HelpJumpToLedge>(this) : nullptr;
        CharacterControler* girl = owner->getOtherCharacter();
        if (owner->myState.roleInPair == CharacterState::Role::Lead) {
            // Her state dissolves the pair and starts his jump.
            if (girl) girl->stateMachine->SwitchState(std::make_shared<State_HelpJumpToLedge>(this));
            return nullptr;
        }
        auto* help = girl ? dynamic_cast<State_HelpJumpToLedge*>(girl->currentState().get()) : nullptr;
        DownLedge* mine = owner->nearbyObjects.currentDownLedge.get();
        // A following boy jumps only when the girl is ready at the very edge he is near; a girl in
        // another state leaves `help` null.
        if (help && help->isReady && mine && help->currentLedge.get() == mine)
            return std::make_shared<State_LedgeJumping>(mine);
        if (boyAloneAction) boyAloneAction->Action(owner->gameObject());
        return nullptr;
    }
    if (!wasSpecialButtonUsed && !currentlyHigh) {
        auto climb = std::make_shared<State_ClimbToTarget>(top->GetPlayerPositionAfterClimbing(), top,
                                                           top->canCurrentlyMoveOnTop, true);
        // When the side asks for it, the climb is handed to State_GoToPoint as the follow-up to
        // walking to the landing spot.
        if (!top->ShouldGoToPoint(this)) return climb;
        const float speed = owner->movement ? owner->movement->maxSpeed : 0;
        return std::make_shared<State_GoToPoint>(speed, GetLandingSpot(), climb);
    }
    return nullptr;
}

}  // namespace tavlin
