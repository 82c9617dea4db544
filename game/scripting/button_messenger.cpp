/*
 * Runs an action-button zone. Start waits for the game to be ready before the zone registers its
 * name and takes its dispatcher. A press or release first passes CanReactToObject, then sends its
 * message and runs its action; a press also has a cool-down and may move the other character out
 * of the zone.
 */
#include "game/scripting/button_messenger.h"

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "game/core/readiness_gate.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/scripting/child_rules.h"
#include "game/characters/character_controler.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

void ButtonMessenger::Awake() {
    // As a trigger the collider reports overlaps without blocking the characters physically.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
}

void ButtonMessenger::Start() { StartRoutine(WaitForInit()); }

engine::Routine ButtonMessenger::WaitForInit() {
    while (ReadinessGate::notInitReady()) co_await engine::WaitForNextFrame{};
    // The children recognise action-button zones by this tag.
    if (!gameObject()->CompareTag("Button")) gameObject()->SetTag("Button");
    RegisterName();
    TakeDispatcher();
}

// Time since the last accepted press. With a coolDownTime of 2, a press at 1.5 is ignored and one
// at 2 is accepted.
void ButtonMessenger::Update() { currentTime += engine::Time::deltaTime(); }

void ButtonMessenger::OnDisable() {
    // The children's prompts for this zone go away.
    engine::Collider2D* collider = GetComponent<engine::Collider2D>();
    // Both characters are told, whether or not they stand in the zone; either may be absent.
    if (CharacterControler* b = CharacterControler::boy.get()) b->iAmTriggeredExit(collider);
    if (CharacterControler* gl = CharacterControler::girl.get()) gl->iAmTriggeredExit(collider);
}

bool ButtonMessenger::CanReactToObject(engine::GameObject* o) const {
    if (!o) return false;
    bool match = o->tag() == ReactToTag;
    // Objects without the Player tag need only match ReactToTag. Players must also meet the red
    // and character-type conditions that are switched on, and some character must currently be
    // under control.
    if (!o->CompareTag("Player")) return match;
    if (CharacterControler* c = o->GetComponent<CharacterControler>()) {
        if (wearingRed) match = match && c->myState.isRed;
        if (!reactToBothPlayers) match = match && c->myType == charType;
    }
    return match && CharacterControler::currentlyControlling() != nullptr;
}

void ButtonMessenger::DisableVisualButton() {
    if (VisualButton* prompt = GetComponent<VisualButton>()) prompt->SetEnabled(false);
}

void ButtonMessenger::PressButton(engine::GameObject* g) {
    // An ignored press returns before the timer is reset, so repeated pressing does not prolong
    // the cool-down.
    if (!CanReactToObject(g) || currentTime < coolDownTime) return;
    currentTime = 0;
    if (disactivateVisualButtonAfterFirstUse) DisableVisualButton();
    DispatchMessage(TriggerEventType::OnButton, g);
    if (GameplayAction* a = onPress.get()) a->Action(g);
    ResolveOtherCharacterPlace(g);
}

void ButtonMessenger::UnPressButton(engine::GameObject* g) {
    // A release is not held to the cool-down and does not restart it.
    if (!CanReactToObject(g)) return;
    DispatchMessage(TriggerEventType::OffButton, g);
    if (GameplayAction* a = onRelease.get()) a->Action(g);
}

void ButtonMessenger::ResolveOtherCharacterPlace(engine::GameObject* g) {
    if (disableSafePosition || !g) return;
    CharacterControler* c = g->GetComponent<CharacterControler>();
    if (!c) return;
    CharacterControler* o = c->getOtherCharacter();
    if (!o) return;
    engine::Collider2D* mine = GetComponent<engine::Collider2D>();
    engine::Collider2D* theirs = o->GetComponent<engine::Collider2D>();
    // The other character is moved only while it overlaps this zone.
    if (!mine || !theirs || !theirs->IsTouching(mine)) return;
    bool waiting = IsWaiting(*o);
    // A character that is neither waiting nor following stays where it is.
    if (!waiting && !IsFollowing(*o)) return;
    // The offset is added as it is, ignoring the zone's rotation and scale: a zone at x = 10 with
    // an offset of 1.5 gives 11.5.
    engine::Vector3 safe = transform()->position() + otherPlayerSafePosition;
    // The third argument is true for a waiting character whatever the flag says; for a following
    // one disableBackFromSafePosition decides.
    SendToSafePlace(*o, safe, waiting || disableBackFromSafePosition, backFromSafePositionTime);
}

}  // namespace tavlin
