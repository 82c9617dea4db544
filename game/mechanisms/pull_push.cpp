/*
 * Answers questions about how a heavy object is held and frees its holders when it is switched
 * off. The getters first decide the side by comparing the given collider with leftCollider, then
 * pick that side's value, for offset and order also by girl or boy. On disabling, the prompts are
 * withdrawn from both children first, then a child whose current push state refers to this
 * component is moved to another state.
 */
#include "game/mechanisms/pull_push.h"

#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_push_pull.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"

namespace tavlin {

namespace {

float PullPushCentreDistance(const engine::BoxCollider2D* col, engine::Vector3 at) {
    engine::Vector3 p = col->transform()->position();
    // Left squared, as the result is only compared with another of its kind: differences of 3 and
    // 4 give 25.
    engine::Vector2 d{p.x + col->offset().x - at.x, p.y + col->offset().y - at.y};
    return d.x * d.x + d.y * d.y;
}

// Null is not the left side, so it gets the right side's values.
bool PullPushIsLeft(const PullPush& p, const engine::Collider2D* col) { return col && col == p.leftCollider.get(); }

// Whether the child holds `component` in either push state.
bool PullPushHeldBy(const CharacterControler* child, const PullPush* component) {
    ChildState* state = child ? child->currentState().get() : nullptr;
    if (auto* alone = dynamic_cast<State_PushPull*>(state)) return alone->pullPushComponent.get() == component;
    if (auto* two = dynamic_cast<State_2PushPull*>(state)) return two->pullPushComponent.get() == component;
    return false;
}

}  // namespace

engine::BoxCollider2D* PullPush::GetClosestCollider(const CharacterControler* child) const {
    engine::BoxCollider2D* left = leftCollider.get();
    engine::BoxCollider2D* right = rightCollider.get();
    // With no child or a collider missing there is nothing to compare; null comes back only when
    // both colliders are missing.
    if (!child || !left || !right) return right ? right : left;
    const engine::Vector3 at = child->transform()->position();
    return PullPushCentreDistance(left, at) < PullPushCentreDistance(right, at) ? left : right;
}

engine::Vector3 PullPush::GetVisualButtonOffset(const engine::Collider2D* col, const CharacterControler*) const {
    if (!PullPushIsLeft(*this, col) && useDifferentOffsetForRight) return visualButtonOffsetRight;
    return visualButtonOffset;
}

engine::Vector2 PullPush::GetMovementOffset(const engine::Collider2D* col, const CharacterControler* owner) const {
    const bool left = PullPushIsLeft(*this, col);
    if (owner && owner->isGirl()) return left ? girlLeftOffset : girlRightOffset;
    return left ? boyLeftOffset : boyRightOffset;
}

int PullPush::GetLayer(const engine::Collider2D* col, const CharacterControler* owner) const {
    const bool left = PullPushIsLeft(*this, col);
    if (owner && owner->isGirl()) return left ? girlLeftOrder : girlRightOrder;
    return left ? boyLeftOrder : boyRightOrder;
}

void PullPush::WithdrawPrompts() {
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()}) {
        if (!child) continue;
        if (leftCollider) child->iAmTriggeredExit(leftCollider.get());
        // One collider may serve both sides; the check keeps its exit from being reported twice.
        if (rightCollider && rightCollider != leftCollider) child->iAmTriggeredExit(rightCollider.get());
    }
}

void PullPush::OnDisable() {
    WithdrawPrompts();
    // Torn down with its object: the holders find it gone at their next step.
    if (IsDestroyPending() || gameObject()->IsDestroyPending()) return;
    CharacterControler* controlled = CharacterControler::currentlyControlling();
    for (CharacterControler* child : {CharacterControler::boy.get(), CharacterControler::girl.get()}) {
        if (!child || !PullPushHeldBy(child, this) || !child->stateMachine) continue;
        // In a two-child push both children can hold this component, so each is checked: the
        // controlled one gets free movement, the other waits.
        if (child == controlled) child->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
        else child->stateMachine->SwitchState(std::make_shared<State_Wait>());
    }
}

void PullPush::OnDestroy() { WithdrawPrompts(); }

}  // namespace tavlin
