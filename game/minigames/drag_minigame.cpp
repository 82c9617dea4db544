/*
 * Runs a stick-driven drag puzzle as a small state machine stepped once a frame. Opening it parks
 * the children in a waiting state and blocks switching between them; closing it hands control back
 * and runs the end action. In between, a step sits out a short pause, moves the selection along
 * the piece chain, or drags the selected piece. A drop sends the piece back or fixes it in place
 * and unlinks it, and fixing the last one closes the puzzle.
 */
#include "game/minigames/drag_minigame.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/control_takeover.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

DragElement* DragElementOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->GetComponent<DragElement>() : nullptr;
}

void DragSwitch(CharacterControler* c, ChildStatePtr s) {
    if (c && c->stateMachine) c->stateMachine->SwitchState(std::move(s));
}

}  // namespace

void DragElement::Show(bool selected) const {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = selected ? highlighted : normal;
}

DragElement* DragMinigame::Active() const { return DragElementOf(active); }

void DragMinigame::DragActivate(GameplayAction* nextAction) {
    if (activated) return;
    CharacterControler* player = CharacterControler::currentlyControlling();
    if (!player) {
        engine::Log::Error("DragMinigame '" + name() + "' opened with no child controlled; it stays shut");
        return;
    }
    next = nextAction;
    myChar = player;
    CharacterControler* other = player->getOtherCharacter();
    // Only the other child's permission is remembered, since DragDisactivate gives the player a
    // plain true. It has to be read before it is overwritten with false below.
    oldCanChangeTo = other ? other->canChangeTo : true;
    player->canChangeTo = false;
    if (other) other->canChangeTo = false;
    for (CharacterControler* c : {player, other}) {
        if (!c) continue;
        DragSwitch(c, std::make_shared<State_Wait>());
        c->myState.roleInPair = CharacterState::Role::Alone;
    }
    // A puzzle left mid-drag or mid-pause starts afresh.
    mustWait = startDrag = false;
    timer = 0;
    activated = true;
    if (DragElement* piece = Active()) piece->Show(true);
}

void DragMinigame::DragActivateNamed(const std::string& nextActionObject) {
    GameplayAction* action = nullptr;
    if (!nextActionObject.empty()) {
        engine::GameObject* o = engine::GameObject::Find(nextActionObject);
        action = o ? o->GetComponent<GameplayAction>() : nullptr;
        // A wrong name is logged but the puzzle still opens; an empty name means no action and
        // logs nothing.
        if (!action)
            engine::Log::Error("DragMinigame '" + name() + "': no gameplay action on an object named '" +
                               nextActionObject + "'; the puzzle ends without one");
    }
    DragActivate(action);
}

void DragMinigame::DragDisactivate() {
    if (!activated) return;
    // Cleared before the end action runs, so an action that opens this puzzle again is not turned
    // away by the check in DragActivate.
    activated = false;
    CharacterControler* player = myChar.get();
    if (!player) return;
    if (CharacterControler* other = player->getOtherCharacter()) other->canChangeTo = oldCanChangeTo;
    player->canChangeTo = true;
    player->myState.isControlled = true;
    DragSwitch(player, std::make_shared<State_FreeMove>());
    ControlTakeover held;
    held.myChar = player;
    held.ReleaseButtons();
    if (GameplayAction* end = next.get()) end->Action(player->gameObject());
}

void DragMinigame::Update() { Step(engine::Time::deltaTime(), GameInputEvent::current()); }

void DragMinigame::Step(float dt, const GameInputEvent& input) {
    if (!activated) return;
    // The pause swallows input, so a held stick moves one piece at a time. With maxTime 0.2 and
    // frames of 0.1 s, two frames are skipped and the third reads the stick again.
    if (mustWait) {
        timer += dt;
        if (timer >= maxTime) {
            timer = 0;
            mustWait = false;
        }
        return;
    }
    if (startDrag)
        DragStep(dt, input);
    else
        SelectionStep(input);
}

void DragMinigame::SelectionStep(const GameInputEvent& input) {
    if (input.specialActionDown()) DragDisactivate();  // the rest of the step still runs
    DragElement* piece = Active();
    if (!piece) return;
    if (input.actionButtonDown()) {
        startDrag = true;
        startPosition = piece->transform()->position();
        piece->Show(false);
        return;  // the piece just picked up stays the selected one
    }
    const float y = input.leftStick().y;
    engine::GameObject* to = nullptr;
    // Down follows next and up follows previous; exactly 0.5 either way does nothing. At an end of
    // the chain there is no neighbour, so the selection stays and no pause starts.
    if (y < -kSelectThreshold) to = piece->next.get();
    else if (y > kSelectThreshold) to = piece->previous.get();
    DragElement* neighbour = to ? to->GetComponent<DragElement>() : nullptr;
    if (!neighbour) return;
    piece->Show(false);
    neighbour->Show(true);
    active = to;
    mustWait = true;
}

void DragMinigame::DragStep(float dt, const GameInputEvent& input) {
    DragElement* piece = Active();
    if (!piece) {
        startDrag = false;
        return;
    }
    if (input.actionButtonUp()) {
        startDrag = false;
        Drop();
        return;
    }
    const engine::Vector2 stick = input.leftStick();
    const float step = speed * dt;
    engine::Vector3 move;
    // Each axis moves a full step once past 0.3, however far the stick leans. At speed 10 and a
    // 0.02 s frame that is 0.2 per axis, so a diagonal covers about 0.28.
    if (stick.y < -kDragThreshold) move.y -= step;
    else if (stick.y > kDragThreshold) move.y += step;
    if (stick.x < -kDragThreshold) move.x -= step;
    else if (stick.x > kDragThreshold) move.x += step;
    piece->transform()->Translate(move);
}

void DragMinigame::Drop() {
    DragElement* piece = Active();
    engine::GameObject* place = piece->target.get();
    const engine::Vector3 at = piece->transform()->position();
    const float distance = place ? engine::Vector3::Distance(at, place->transform()->position()) : 0;
    engine::Log::Info("DragMinigame '" + name() + "': piece '" + piece->name() + "' dropped " +
                      std::to_string(distance) + " from its place");
    // A drop at 1.4 snaps; one at exactly 1.5 goes back to the pickup point and stays selected. A
    // piece with no place gets distance 0 above, so it needs its own test.
    if (!place || distance >= kSnapDistance) {
        piece->transform()->SetPosition(startPosition);
        piece->Show(true);
        return;
    }
    piece->transform()->SetPosition(place->transform()->position());
    DragElement* after = DragElementOf(piece->next);
    DragElement* before = DragElementOf(piece->previous);
    // Joins the neighbours around the placed piece: in a chain 1, 2, 3, placing 2 links 1 and 3
    // both ways and selects 3. The placed piece keeps the unselected look it got at pickup.
    if (after) after->previous = piece->previous;
    if (before) before->next = piece->next;
    if (after) active = after->gameObject();
    else if (before) active = before->gameObject();
    else {
        active = nullptr;
        DragDisactivate();
        return;
    }
    Active()->Show(true);
}

}  // namespace tavlin
