/*
 * Walks a child to a cart, plays the jump-in and turns it invisible as it passes to
 * State_ChestHide. ExecuteState repeats the approach until Arrive sets atPoint, then lets
 * currentTime run up to time before building the hiding state. If the cart disappears at some
 * point, the child returns to free movement.
 */
#include "game/character_states/state_get_to_box.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_free_move.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/mechanisms/chest.h"

namespace tavlin {

// With the cart at 10 and points at -1 and 1, a child at 9.5 is 0.5 from the first and 1.5 from
// the second, so the result is false. At 10 both are 1 away and the tie goes to the second.
bool State_GetToBox::TakesSecondPoint(const Cart& cart, float childX) {
    const float x = cart.transform()->position().x;
    return !(std::abs(x + cart.pointOfEnter.x - childX) < std::abs(x + cart.pointOfEnter2.x - childX));
}

ChildStatePtr State_GetToBox::EnterState(CharacterControler& o) {
    Cart* cart = myChest.get();
    if (!cart) {
        engine::Log::Error("State_GetToBox of " + o.gameObject()->name() + " has no cart: the child stays");
        return std::make_shared<State_FreeMove>();
    }
    if (!cart->soundEventOnChestEnter.empty()) engine::SoundEngine::PostEvent(cart->soundEventOnChestEnter, cart->gameObject());
    return nullptr;
}

// Ends the approach for good, since atPoint is not reset here or in ExecuteState. The child is
// turned until isGoingRight equals left: rightwards at the second point, leftwards at the first.
void State_GetToBox::Arrive(CharacterControler& o) {
    atPoint = true;
    CharacterMotor* motor = o.movement.get();
    if (motor) {
        if (motor->isGoingRight() != left) motor->Flip();
        motor->ignoredColliders.clear();
    }
    if (Animations* a = o.animator.get()) a->SetAnimation(FindTagged(o, {"chest", "jump", "in"}), false);
    if (Cart* cart = myChest.get()) {
        cart->Close();
        cart->open = false;
    }
}

ChildStatePtr State_GetToBox::ExecuteState(CharacterControler& o) {
    Cart* cart = myChest.get();
    if (!cart) return std::make_shared<State_FreeMove>();
    CharacterMotor* motor = o.movement.get();
    if (!atPoint) {
        // Computed from the cart's current position in each step, so a cart that moves is still
        // followed.
        const float targetX = cart->transform()->position().x + (left ? cart->pointOfEnter2.x : cart->pointOfEnter.x);
        const float dx = targetX - o.transform()->position().x;
        // Without a motor the child cannot walk, so it counts as arrived where it stands.
        if (std::abs(dx) <= kArriveDistance || !motor) {
            Arrive(o);
        } else {
            if (Animations* a = o.animator.get())
                a->SetAnimation(FindTagged(o, {tagsWalk[0], tagsWalk[1], tagsWalk[2]}), true);
            const float dir = SignOf(dx);
            // Whatever stands between the child and the cart is walked through.
            motor->ignoredColliders.clear();
            int n = 0;
            if (motor->SwipeArea(dir, motor->rectSwipeLeft, motor->rectSwipeRight, n)) {
                auto& buffer = motor->ColliderBuffer();
                for (int i = 0; i < n && i < static_cast<int>(buffer.size()); ++i)
                    if (buffer[i]) motor->ignoredColliders.emplace_back(buffer[i]);
            }
            // A refused move also counts as arrival; otherwise the child would keep walking on the
            // spot.
            if (!motor->Command_Move(dir * motor->maxSpeed)) Arrive(o);
        }
        if (!atPoint) return nullptr;
    }
    // The step that arrives falls through to here, so its time already counts towards the wait.
    if (motor) motor->Zero_Speed();
    currentTime += engine::Time::deltaTime();
    if (currentTime < time) return nullptr;
    auto hide = std::make_shared<State_ChestHide>(cart);
    std::vector<engine::Renderer*> renderers;
    o.gameObject()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) {
        // The test has to come before the switch-off below. The list keeps just the renderers that
        // were on and are not mesh renderers, while the loop turns all of them off.
        if (r->enabled() && !dynamic_cast<engine::MeshRenderer*>(r)) hide->otherRends.emplace_back(r);
        r->SetEnabled(false);
    }
    return hide;
}

ChildStatePtr State_GetToBox::ExitState(CharacterControler& o) {
    if (CharacterMotor* motor = o.movement.get()) motor->ignoredColliders.clear();
    return nullptr;
}

}  // namespace tavlin
