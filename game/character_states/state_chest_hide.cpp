/*
 * Hides a child inside a chest by parenting it there and turning its meshes off, and puts it back
 * beside the chest on exit. Entry remembers the former parent and the renderers, ExecuteState
 * keeps the child on the chest and waits for the stick to be pushed up, and ExitState restores
 * from what entry remembered. entered_ marks that the hiding was really done, so that the other
 * two methods do not act on a half-made entry. Saving keeps only three object ids; EnterState has
 * to run after a restore to hide the child again.
 */
#include "game/character_states/state_chest_hide.h"

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/sound_engine.h"
#include "game/character_states/child_animation.h"
#include "game/character_states/hiding_steps.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait_and_execute.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/input/game_input_event.h"
#include "game/mechanisms/chest.h"
#include "game/mechanisms/platform.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

State_ChestHide::State_ChestHide(Chest* chest) : myChest(chest) {}

namespace {

struct ChestHideSaveData {
    StringTouple lastParentID = StringTouple::Empty;
    StringTouple myChestID = StringTouple::Empty;
    StringTouple ownerID = StringTouple::Empty;
    // The quoted keys are the saved format, so renaming one would keep existing records from
    // filling that field.
    template <class V> void SaveFields(V& v) {
        v("lastParentID", lastParentID);
        v("myChestID", myChestID);
        v("ownerID", ownerID);
    }
};

void ChestHidePost(const std::string& event, Chest& chest) {
    if (!event.empty()) engine::SoundEngine::PostEvent(event, chest.gameObject());
}

}  // namespace

// Looks at the direct parent only; a platform further up the hierarchy does not count.
bool State_ChestHide::OnMovingPlatform(const engine::Transform* t) {
    const engine::Transform* parent = t ? t->parent() : nullptr;
    if (!parent || !parent->gameObject()->CompareTag("Platform")) return false;
    const Platform* platform = parent->gameObject()->GetComponent<Platform>();
    return platform && platform->moving;
}

ChildStatePtr State_ChestHide::EnterState(CharacterControler& o) {
    owner = &o;
    Chest* chest = myChest.get();
    if (!chest) {
        // A record whose cart is gone would hide the child nowhere.
        engine::Log::Error("State_ChestHide of " + o.gameObject()->name() + " has no chest: the child comes out where it stands");
        return HidingFallbackState(o);
    }
    entered_ = true;
    if (CharacterMotor* motor = o.movement.get()) motor->SwitchMode(CharacterMotor::MovementMode::NoGravity, true);
    // This test must come before SetParent below, since afterwards the child's parent is the chest
    // and no longer the platform. On a moving platform the other child is left as it is.
    if (!OnMovingPlatform(o.transform())) {
        if (CharacterControler* other = o.getOtherCharacter(); other && other->stateMachine) {
            other->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
            CharacterControler::ManualSwitch(&o, other, true);
        }
    }
    engine::Transform* parent = o.transform()->parent();
    // When the child already hangs under the chest, lastParent keeps its earlier value, such as
    // one read from a save; otherwise leaving would attach the child to the chest again.
    if (parent != chest->transform()) lastParent = parent;
    o.transform()->SetParent(chest->transform(), true);
    std::vector<engine::MeshRenderer*> meshes;
    o.gameObject()->GetComponentsInChildren(meshes, true);
    rends.clear();
    for (engine::MeshRenderer* m : meshes) {
        m->SetEnabled(false);
        rends.emplace_back(m);
    }
    chest->Close();
    o.myState.isHiding = true;
    return nullptr;
}

ChildStatePtr State_ChestHide::ExecuteState(CharacterControler& o) {
    Chest* chest = myChest.get();
    // A forced entry (a restore) does not take the state its entry handed back.
    if (!chest || !entered_) return HidingFallbackState(o);
    const engine::Vector3 at = chest->transform()->position();
    o.transform()->SetPosition({at.x, at.y + 2, o.transform()->position().z});
    if (!o.myState.isControlled) return nullptr;
    // The child cannot come out while the chest rides a moving platform, whatever the stick says.
    if (GameInputEvent::current().leftStick().y <= 0 || OnMovingPlatform(chest->transform())) return nullptr;
    // ExitState puts the child 2.5 units to the chest's right, so it must face right for the jump
    // out.
    if (CharacterMotor* motor = o.movement.get(); motor && !motor->isGoingRight()) motor->Flip();
    if (Animations* a = o.animator.get()) a->SetAnimation(FindTagged(o, {"chest", "jump", "out"}), false);
    chest->Open();
    chest->open = true;
    return std::make_shared<State_WaitAndExecute>(1.5f, std::make_shared<State_FreeMove>());
}

ChildStatePtr State_ChestHide::ExitState(CharacterControler& o) {
    Chest* chest = myChest.get();
    // Without a completed entry there is no parent, flag or renderer to put back.
    if (!entered_ || !chest) return nullptr;
    o.transform()->SetParent(lastParent.get(), true);
    o.myState.isHiding = false;
    engine::Vector3 out = chest->transform()->position() + engine::Vector3{2.5f, 0, 0};
    // Lifts the child so that its position plus the ground check offset is at the chest's height:
    // with the chest at y 0 and an offset of -1, the child is placed at y 1.
    if (auto* ground = o.GetComponent<VerticalMovement>()) out.y -= ground->groundCheckOffset.y;
    o.transform()->SetPosition(out);
    // A zero pointOfExit means the cart has no exit point of its own. Otherwise the child glides
    // there after 0.75 s for 0.5 s, done at 1.25 s and so within the 1.5 s wait that ExecuteState
    // starts. The target is fixed now and does not follow a cart that moves later.
    if (auto* cart = dynamic_cast<Cart*>(chest); cart && cart->pointOfExit != engine::Vector3{}) {
        engine::TweenOptions options;
        options.duration = 0.5f;
        options.delay = 0.75f;
        (void)engine::tweens::MoveTo(o.transform(), chest->transform()->position() + cart->pointOfExit, options);
    }
    ChestHidePost(chest->soundEventOnChestExit, *chest);
    // Three renderers are the body and two parts drawn only inside; the first stays off.
    const size_t first = rends.size() == 3 ? 1 : 0;
    // With three renderers the loop enables indexes 1 and 2; with any other count it enables them
    // all. References that have become empty are skipped.
    for (size_t i = first; i < rends.size(); ++i)
        if (engine::MeshRenderer* m = rends[i].get()) m->SetEnabled(true);
    for (const engine::Ref<engine::Renderer>& r : otherRends)
        if (r) r->SetEnabled(true);
    return nullptr;
}

std::string State_ChestHide::ProcessSave() {
    ChestHideSaveData r;
    r.lastParentID = IdOf(lastParent.get());
    r.myChestID = IdOf(myChest.get());
    r.ownerID = IdOf(owner.get());
    return RecordText(r);
}

// If the text cannot be read the fields stay as they were, and a state still without a chest takes
// the fallback in EnterState. This method only restores references and starts the jump-in
// animation; parenting and hiding are left to EnterState.
void State_ChestHide::RestoreFromSave(const std::string& data) {
    ChestHideSaveData r;
    if (!ReadRecordText(data, r, "save of State_ChestHide")) return;
    lastParent = Resolve<engine::Transform>(r.lastParentID);
    myChest = Resolve<Chest>(r.myChestID);
    owner = Resolve<CharacterControler>(r.ownerID);
    if (CharacterControler* o = owner.get(); o && o->animator)
        o->animator->SetAnimation(FindTagged(*o, {"chest", "jump", "in"}), false);
}

}  // namespace tavlin
