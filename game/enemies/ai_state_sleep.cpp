/*
 * Runs a cycle of sleeping and waking. AI_State_Sleep plays its animation and hangs a copy of the
 * order's particles on the enemy; AI_State_WokenUp stops the enemy, reports what it sees and, when
 * its time is up, returns a new sleeping state with the same three values. The shared order, not
 * the state, holds the live particle copy, so ShowParticles and ExitState both work through it.
 * Both states save the same record through SleepRecord and SleepRestore.
 */
#include "game/enemies/ai_state_sleep.h"

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/enemies/ai_behaviour_orders.h"
#include "game/enemies/enemy_animations.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_senses.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

struct SleepSaveParams {
    float timeToSleepAgain = 0;
    StringTouple zzz;
    engine::Vector3 offset;
    template <class V> void SaveFields(V& v) {
        v("timeToSleepAgain", timeToSleepAgain);
        v("zzz", zzz);
        v("offset", offset);
    }
};

std::string SleepRecord(float time, const AI_Behaviour_Sleep* order, engine::Vector3 offset) {
    return RecordText(SleepSaveParams{time, IdOf(order), offset});
}

// Reads a sleeping or waking record into the three values; false leaves them as they were.
bool SleepRestore(const std::string& text, const char* source, float& time, engine::Ref<AI_Behaviour_Sleep>& order,
                  engine::Vector3& offset) {
    // Preset from the current values, so a field the read does not touch stays as it is. Nothing
    // is written back until the read has succeeded, and a null ID then clears the order.
    SleepSaveParams r{time, IdOf(order.get()), offset};
    if (text.empty() || !ReadRecordText(text, r, source)) return false;
    time = r.timeToSleepAgain;
    order = r.zzz.IsNull() ? nullptr : Resolve<AI_Behaviour_Sleep>(r.zzz);
    offset = r.offset;
    return true;
}

// The renderer that draws the enemy's skeleton: the particles sort with it.
const engine::Renderer* SleepSkeletonRenderer(const EnemyController& enemy) {
    // The mesh renderer is preferred; another renderer stands in when the enemy has none.
    if (const auto* mesh = enemy.GetComponentInChildren<engine::MeshRenderer>(true)) return mesh;
    return enemy.GetComponentInChildren<engine::Renderer>(true);
}

}  // namespace

// ---- AI_State_Sleep ----

AI_State_Sleep::AI_State_Sleep(float timeToSleepAgain, AI_Behaviour_Sleep* sleep, engine::Vector3 offset)
    : timeToSleepAgain(timeToSleepAgain), sleep(sleep), offset(offset) {}

StatePtr<EnemyController> AI_State_Sleep::EnterState(EnemyController& owner) {
    PlayEnemyAnimation(owner, EnemyAnimationRequest(FindEnemyAnimation(owner, "sleep"), true, false));
    ShowParticles(owner);
    return nullptr;
}

void AI_State_Sleep::ShowParticles(EnemyController& owner) {
    AI_Behaviour_Sleep* order = sleep.get();
    // A live copy means the particles are already shown, so entering again does not add a second
    // set.
    if (!order || !order->showParticles || !order->zzz || order->zzz_clone) return;
    engine::GameObject* container = engine::GameObject::Create("zzzContainer");
    container->transform()->SetParent(owner.transform(), false);
    container->transform()->SetLocalPosition({0, 0, 0});
    parent = container;

    // Mirrors the effect with the facing: with the enemy at x 10 and offset.x 1.5, the copy stands
    // at 11.5 facing right and at 8.5 facing left, and its particles' x multiplier is 1 or -1.
    const float direction = owner.isGoingRight() ? 1.f : -1.f;
    engine::GameObject* copy = engine::Instantiate(order->zzz.get());
    order->zzz_clone = copy;
    copy->SetActive(true);
    copy->transform()->SetParent(container->transform(), true);
    const engine::Vector3 at = owner.transform()->position();
    copy->transform()->SetPosition({at.x + offset.x * direction, at.y + offset.y, at.z + offset.z});

    const engine::Renderer* skeleton = SleepSkeletonRenderer(owner);
    std::vector<engine::ParticleSystem*> systems;
    copy->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* system : systems) {
        system->velocityOverLifetime.xMultiplier = direction;
        auto* renderer = system->gameObject()->GetComponent<engine::Renderer>();
        if (!renderer || !skeleton) continue;
        renderer->SetSortingOrder(skeleton->sortingOrder());
        renderer->SetSortingLayerName(skeleton->sortingLayerName());
    }
}

StatePtr<EnemyController> AI_State_Sleep::ExecuteState(EnemyController& owner) {
    if (CharacterMotor* motor = owner.motor.get()) motor->Command_Move(0);
    return nullptr;
}

StatePtr<EnemyController> AI_State_Sleep::ExitState(EnemyController&) {
    AI_Behaviour_Sleep* order = sleep.get();
    if (!order || !order->zzz_clone) return nullptr;
    engine::Transform* holder = order->zzz_clone->transform()->parent();
    // The holder is the container ShowParticles made, so destroying it removes the copy with it; a
    // copy without a parent is destroyed alone.
    engine::Destroy(holder ? holder->gameObject() : order->zzz_clone.get());
    // ShowParticles does nothing while this is set, so clearing it lets the next sleep make a new
    // copy.
    order->zzz_clone = nullptr;
    return nullptr;
}

std::string AI_State_Sleep::ProcessSave() { return SleepRecord(timeToSleepAgain, sleep.get(), offset); }

void AI_State_Sleep::RestoreFromSave(const std::string& savedData) {
    SleepRestore(savedData, "save of AI_State_Sleep", timeToSleepAgain, sleep, offset);
}

// ---- AI_State_WokenUp ----

AI_State_WokenUp::AI_State_WokenUp(float timeToSleepAgain, AI_Behaviour_Sleep* sleep, engine::Vector3 offset)
    : timeToSleepAgain(timeToSleepAgain), sleep(sleep), offset(offset) {}

StatePtr<EnemyController> AI_State_WokenUp::EnterState(EnemyController& owner) {
    timeC = 0;
    RenewEnemyAnimationRequest(surprise_, FindEnemyAnimation(owner, "zaskoczenie"), false, false);
    // The callback may run after the enemy is gone, so it holds a Ref and tests it. It reads the
    // senses when it runs, so the children reported are those in sight at the end of the surprise,
    // not at its start.
    engine::Ref<EnemyController> who = &owner;
    auto looked = std::make_shared<AnimationCallback>([who] {
        EnemyController* e = who.get();
        if (!e) return;
        PlayEnemyAnimation(*e, EnemyAnimationRequest(FindEnemyAnimation(*e, "idle"), false, false));
        EnemySenses* senses = e->senses.get();
        if (!senses) return;
        // A copy: a sighting may switch states that change what the senses hold.
        const std::vector<engine::Ref<CharacterControler>> seen = senses->seenObjects;
        for (const auto& child : seen)
            if (CharacterControler* c = child.get())
                senses->CallSafeInteraction(senses, {InteractionEventArguments::EventType::PlayerSpotted, c->gameObject()});
    });
    if (surprise_) {
        surprise_->skipOnInterrupt = true;
        surprise_->onFinish.push_back(std::move(looked));
        PlayEnemyAnimation(owner, surprise_);
    } else {
        // Without a surprise animation nothing would call it later, so it runs at once and the
        // children in sight are still reported.
        looked->Run();
    }
    if (CharacterMotor* motor = owner.motor.get()) motor->Zero_Speed();
    return nullptr;
}

StatePtr<EnemyController> AI_State_WokenUp::ExecuteState(EnemyController&) {
    timeC += engine::Time::deltaTime();
    // timeC counts from entry and includes the surprise animation. With timeToSleepAgain at 5 the
    // enemy sleeps again on the first step past 5 seconds; with 0 it does so on the first step
    // that adds any time.
    if (timeC > timeToSleepAgain) return std::make_shared<AI_State_Sleep>(timeToSleepAgain, sleep.get(), offset);
    return nullptr;
}

std::string AI_State_WokenUp::ProcessSave() { return SleepRecord(timeToSleepAgain, sleep.get(), offset); }

void AI_State_WokenUp::RestoreFromSave(const std::string& savedData) {
    SleepRestore(savedData, "save of AI_State_WokenUp", timeToSleepAgain, sleep, offset);
}

}  // namespace tavlin
