/*
 * Decides what the steered child does with the item it holds or stands near, and whether it may
 * start aiming. The item functions report success as a bool, while FreeMoveAim gives the state to
 * enter or null. FreeMoveTapItem only checks that the tap hit the near item and then goes through
 * FreeMoveTakeItem, so key and tap share one way of picking up. What is near comes from the
 * child's nearbyObjects.
 */
#include "game/character_states/free_move_items.h"

#include <array>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "game/character_states/state_aim.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/characters/character_controler.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/enemy_states.h"
#include "game/input/game_input_event.h"
#include "game/input/input_game_camera.h"
#include "game/mechanisms/interactive_objects.h"
#include "game/mechanisms/item_behavior.h"
#include "game/mechanisms/item_manager.h"
#include "game/mechanisms/sling_shot.h"
#include "game/minigames/mirror.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {
constexpr float kAimTriggerToAim = 0.8f;
}

bool FreeMoveTakeItem(CharacterControler& owner) {
    auto* holder = owner.GetComponent<itemManager>();
    return holder && holder->ItemManagment(&owner);
}

bool FreeMoveHandOverItem(CharacterControler& owner) {
    auto* holder = owner.GetComponent<itemManager>();
    ItemBehavior* held = holder ? holder->held() : nullptr;
    EnemyController* guard = owner.nearbyObjects.currentEnemyItemMenader.get();
    // Handing over needs a held item, an enemy in reach and a state machine to ask what that enemy
    // wants.
    if (!held || !guard || !guard->stateMachine) return false;
    auto* now = guard->stateMachine->currentMachineState().get();
    GameplayAction* onComplete = nullptr;
    // The wanted item is compared by identity, so another item of the same kind is refused. A
    // refusal leaves the item in the child's hands.
    if (auto* block = dynamic_cast<AI_State_Block*>(now); block && block->toGet.get() == held) {
        onComplete = block->onComplete.get();
    } else if (auto* bribe = dynamic_cast<AI_State_Bribe*>(now); bribe && bribe->toGet.get() == held) {
        onComplete = bribe->onComplete.get();
    } else {
        return false;
    }
    // With an onComplete action, what the guard does next is left to that action; the switch to
    // idle happens only without one.
    if (onComplete) onComplete->Action(owner.gameObject());
    else guard->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    // The item is dropped while it still exists and destroyed afterwards.
    held->Drop(owner.transform()->position(), true);
    engine::Destroy(held->gameObject());
    return true;
}

bool FreeMoveTapItem(CharacterControler& owner) {
    ItemBehavior* near = owner.nearbyObjects.currentItemNear.get();
    InputGameCamera* input = InputGameCamera::Instance();
    engine::Camera* cam = input ? input->Camera() : engine::Camera::main();
    if (!near || !cam) return false;
    const engine::Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    std::array<engine::Collider2D*, 8> hits{};
    // Up to eight colliders under the point are looked at, so the near item is found even when it
    // is not the first hit.
    const int n = engine::Physics2D::OverlapPoint({world.x, world.y}, hits);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = hits[static_cast<size_t>(i)]->gameObject();
        // The tag alone is not enough: a tap on a different item is passed over, because its
        // ItemBehavior is not the near one.
        if (!o->CompareTag("Item") || o->GetComponent<ItemBehavior>() != near) continue;
        return FreeMoveTakeItem(owner);
    }
    return false;
}

ChildStatePtr FreeMoveAim(CharacterControler& owner, const GameInputEvent& e) {
    // Both directions count: -0.9 has a size of 0.9 and aims, while exactly 0.8 does not. Written
    // as a negated comparison, this also turns NaN away.
    if (!(std::fabs(e.aimTrigger()) > kAimTriggerToAim)) return nullptr;
    if (owner.isGirl()) {
        SlingShot* sling = owner.GetComponentInChildren<SlingShot>(true);
        // The girl's branch ends here, so she never gets as far as the mirror.
        return sling && sling->canUse ? std::make_shared<State_Aim>() : nullptr;
    }
    Mirror* mirror = owner.GetComponentInChildren<Mirror>(true);
    if (!owner.myState.isNearLight || !mirror || !mirror->canUse) return nullptr;
    // The light's entry action runs only after the checks above, so a refused aim does not set it
    // off. A light without one still allows aiming.
    if (LightSource* light = owner.nearbyObjects.currentLight.get())
        if (GameplayAction* entry = light->onEntry.get()) entry->Action(owner.gameObject());
    return std::make_shared<State_AimMirror>();
}

}  // namespace tavlin
