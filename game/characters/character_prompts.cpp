// The prompts of a child: while a contact lasts, the best object of its table shows the key's
// button sprite through a prompt from the pool.
#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "game/character_states/check_should_interact.h"
#include "game/character_states/prompt_objects.h"
#include "game/character_states/ledges.h"
#include "game/character_states/state_chest_hide.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_on_platform.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/character_states/state_tasmociag_freemove.h"
#include "game/character_states/state_wait_for_down.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/prompt_owner_rules.h"
#include "game/core/readiness_gate.h"
#include "game/enemies/hiding_place.h"
#include "game/input/input_manager.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/item_behavior.h"
#include "game/scripting/button_messenger.h"
#include "game/characters/character_tutorial_controller.h"
#include "game/characters/prompt_choice.h"
#include "game/input/sprite_canvas_picker.h"
#include "game/hud/sprite_canvas_enabler.h"
#include "game/hud/sprite_canvas_target.h"

namespace tavlin {

namespace {

template <class S> bool ChildPromptIn(const ChildStatePtr& state) { return dynamic_cast<S*>(state.get()) != nullptr; }

}  // namespace

// Collects facts about the child and the prompt, then leaves the verdict to ChildPromptRule. Facts
// that belong to one trigger type are filled only in its case and otherwise keep their defaults,
// so a rule for a type must not depend on another type's facts.
PromptVerdict CharacterControler::CheckPrompt(SpriteCanvasTarget& prompt) {
    const ChildStatePtr& state = currentState();
    auto entry = visualButtonsInUse.find(prompt.currentKey);
    ChildPromptFacts f;
    // The prompt is superseded once its key has no entry in the map or the entry holds another
    // prompt. The end test must come first, since the iterator is dereferenced after it.
    f.superseded = entry == visualButtonsInUse.end() || entry->second.get() != &prompt;
    f.free = ChildPromptIn<State_FreeMove>(state) || ChildPromptIn<State_TasmociagFreemove>(state);
    f.onPlatform = ChildPromptIn<State_OnPlatform>(state);
    f.waitForDown = ChildPromptIn<State_WaitForDown>(state);
    f.chestHide = ChildPromptIn<State_ChestHide>(state);
    f.controlled = myState.isControlled;
    const InputManager* input = ReadinessGate::inputManager();
    f.mobile = input && input->isUsingMobile;
    // May be null, so each case that uses it tests it before looking up a component.
    engine::GameObject* used = prompt.parameters.usedComponent.get();
    const TriggerType type = prompt.parameters.type;
    switch (type) {
        case TriggerType::LedgeUp:
            if (UpLedge* ledge = used ? used->GetComponent<UpLedge>() : nullptr)
                f.ledgeResolves = ledge->ResolveUpLedge(this) != nullptr;
            break;
        case TriggerType::HidingPlace: {
            const HidingPlace* place = nearbyObjects.currentHidingPlace.get();
            // Two ways to qualify: the free-movement test passes for this child, or the nearby
            // place itself asks for the button.
            f.canHide = State_FreeMove::CanGetIntoHideout(this) || (place && place->showButtonForGirlAlone);
            break;
        }
        case TriggerType::Button: {
            const ButtonMessenger* messenger = used ? used->GetComponent<ButtonMessenger>() : nullptr;
            // True if any nearby button is this prompt's messenger. The null test keeps an empty
            // reference in the list from matching a missing messenger.
            for (const auto& b : nearbyObjects.currentButton) f.buttonNearby = f.buttonNearby || (messenger && b.get() == messenger);
            const VisualButton* visual = used ? used->GetComponent<VisualButton>() : nullptr;
            f.visualButton = visual && visual->enabled();
            break;
        }
        case TriggerType::Item: {
            const ItemBehavior* item = nearbyObjects.currentItemNear.get();
            const engine::Transform* followed = prompt.parameters.toFollow.get();
            // The item counts as gone when none is near, when the near one is not the one this
            // prompt follows, or when this child already owns it. The null test must stay first.
            f.itemGone = !item || item->transform() != followed || item->owner.get() == gameObject();
            break;
        }
        case TriggerType::Steal: {
            auto steal = visualButtonsInUse.find(GameKeySprites::Steal);
            // Looks under the Steal key itself, while the superseded test looks under the prompt's
            // current key. The two differ when a steal prompt sits under another key.
            f.stealOwn = steal != visualButtonsInUse.end() && steal->second.get() == &prompt;
            const StealParameters* spot = used ? used->GetComponent<StealParameters>() : nullptr;
            f.stealAllowed = spot && spot->CanPerformAction(this);
            break;
        }
        default:
            break;
    }
    const PromptVerdict verdict = ChildPromptRule(type, f);
    if (verdict == PromptVerdict::Shown && type == TriggerType::LedgeUp) {
        // The key faces the way the child faces.
        engine::Vector3 scale = prompt.rectTransform->localScale();
        const CharacterMotor* motor = movement.get();
        const bool right = !motor || motor->isGoingRight();
        // The sign is set from the absolute value, so repeated checks are stable: a scale of -1.5
        // becomes 1.5 facing right and stays -1.5 facing left. Plain negation would flip the key
        // on each call.
        scale.x = right ? std::fabs(scale.x) : -std::fabs(scale.x);
        prompt.rectTransform->SetLocalScale(scale);
    }
    return verdict;
}

bool CharacterControler::AnyChildEnding() {
    // Either child may be absent, and the state machine is tested before its current state is
    // asked for.
    for (CharacterControler* child : {boy.get(), girl.get()})
        if (child && child->stateMachine && ChildPromptIn<State_ResponsibleForGameEnd>(child->currentState())) return true;
    return false;
}

std::array<PromptGroup, 6> CharacterControler::PromptGroups() {
    // The order is a priority: OnTriggerStay2D stops at the first table that holds the collider.
    // The entries point into this controller, so they must not outlive it.
    return {{{&parametersUp, GameKeySprites::TransportUp},
             {&parametersDown, GameKeySprites::TransportDown},
             {&parametersLeft, GameKeySprites::TransportLeft},
             {&parametersRight, GameKeySprites::TransportRight},
             {&parametersSpecial, GameKeySprites::Action},
             {&parametersSteal, GameKeySprites::Steal}}};
}

// The special table serves two keys: a PushPull request shows Hold, anything else in it Action.
// The table is recognised by address, so the group must come from this same controller.
GameKeySprites CharacterControler::KeyOf(const PromptGroup& group, const PromptEntry& entry) const {
    if (group.table == &parametersSpecial && entry.request.type == TriggerType::PushPull) return GameKeySprites::Hold;
    return group.key;
}

void CharacterControler::OnTriggerStay2D(engine::Collider2D* other) {
    // Only the controlled child and a child in a pair show prompts.
    if (!myState.isControlled && !myState.inPair()) return;
    // One contact refreshes at most one table per call. A collider listed in both the up and the
    // special table refreshes only the up prompt.
    for (const PromptGroup& g : PromptGroups()) {
        const PromptEntry* entry = g.table->Find(other);
        if (!entry) continue;
        GameKeySprites key = KeyOf(g, *entry);
        RecalculateTrigger(*g.table, key);
        // Tested on the resolved key, so a PushPull contact, which resolves to Hold, does not
        // reach the tutorial.
        if (key == GameKeySprites::Action && characterTutorialController)
            characterTutorialController->RecalculateTrigger(GameKeySprites::Action, other->gameObject());
        return;
    }
}

void CharacterControler::RecalculateTrigger(PromptTable& parameters, GameKeySprites keySprite) {
    // Passes the same map that CheckPrompt reads, which is how a prompt replaced under its key
    // finds out.
    RecalculatePrompt(parameters, keySprite, gameObject(), visualButtonsInUse);
}

}  // namespace tavlin
