/*
 * Runs the countdown of a floor that gives way under its standers. Trigger contacts maintain
 * standingOn, and Update turns the standers' gait into a shake animation and a time factor until
 * the weighted time passes maxTime. BreakWith then plays the break, runs the action, deals with
 * the standers and removes the surface. Once finish is set, Update does nothing more. A save keeps
 * the standers and flags, and a restore rebuilds them on top of a Reset.
 */
#include "game/mechanisms/breakable_ground.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/prop_animation.h"
#include "game/enemies/ai_scripted_states.h"
#include "game/enemies/enemy_controller.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"
#include "game/core/readiness_gate.h"

namespace tavlin {

namespace {

// currentTime is not part of the record, so a countdown restored in progress starts again from
// zero.
struct BreakableGroundSaveData {
    std::vector<StringTouple> standingOnIDs;
    bool startFalling = false;
    StringTouple onBreakID;
    bool set = false;
    bool finish = false;
    float multi = 1;

    template <class V> void SaveFields(V& v) {
        v("standingOnIDs", standingOnIDs);
        v("startFalling", startFalling);
        v("onBreakID", onBreakID);
        v("set", set);
        v("finish", finish);
        v("multi", multi);
    }
};

}  // namespace

void BreakableGround::Awake() { standingOn.reserve(4); }

// The comparison is of pointers, not text; it works because the callers pass the same string
// literals frame after frame. A one-shot tag clears playing_, so the next looped tag is always
// asked for.
void BreakableGround::PlayTag(const char* tag, bool loop) {
    if (loop && playing_ == tag) return;
    playing_ = loop ? tag : nullptr;
    PlayPropTags(anims.get(), {tag}, loop);
}

void BreakableGround::Update() {
    if (!ReadinessGate::gameplayReady() || finish) return;
    // A stander destroyed on the ground no longer stands on it.
    std::erase_if(standingOn, [](const auto& r) { return !r; });
    if (startFalling) {
        // The liveliest stander decides for all: one runner outweighs any number of sneakers.
        // Standers without a CharacterMotor are passed over, and if nobody has one the sneaking
        // values apply.
        bool anyRunning = false, anyUpright = false;
        for (const auto& r : standingOn) {
            const engine::GameObject* o = r.get();
            const CharacterMotor* motor = o ? o->GetComponent<CharacterMotor>() : nullptr;
            if (!motor) continue;
            anyRunning = anyRunning || motor->running;
            anyUpright = anyUpright || !motor->sneaking;
        }
        const char* shake = anyRunning ? "runShake" : anyUpright ? "walkShake" : "sneakShake";
        // With maxTime at 1.5, steady running breaks the floor after about 0.83 seconds (1.5 /
        // 1.8), walking after 1.5 and sneaking after 75 (1.5 / 0.02).
        multi = anyRunning ? kRunFactor : anyUpright ? kWalkFactor : kSneakFactor;
        // set holds back only the choice of animation; the time factor above still follows the
        // standers.
        if (!set) PlayTag(shake, true);
        currentTime += engine::Time::deltaTime() * multi;
        if (currentTime > maxTime && !standingOn.empty()) Break();
    }
    // The countdown begins in the frame after the first stander is seen, since startFalling is
    // read further up. Break may have run just before this and its state switches may have emptied
    // the list, hence the finish test: without it Reset would undo the break.
    if (!standingOn.empty()) {
        startFalling = true;
    } else if (!finish) {
        Reset();
        set = false;
    }
}

void BreakableGround::Break() { BreakWith("break", "dechyFall"); }

void BreakableGround::specialBreak() { BreakWith("specialBreak", "stoneFall"); }

// Shared by both ways of breaking, which differ in the animation and the pose of the caught
// children. The surface is switched off after the standers have been handled, and finish is set
// last.
void BreakableGround::BreakWith(const char* animationTag, const char* fallTag) {
    PlayTag(animationTag, false);
    if (GameplayAction* a = onBreak.get()) a->PerformedAction();
    if (doTheKilling) {
        // Copied: switching states may change who stands here.
        const StandingList standers = standingOn;
        // Found out before any state is switched, so that both children's requests are built from
        // the same picture of who stood here.
        bool boyHere = false, girlHere = false;
        for (const auto& r : standers)
            if (const engine::GameObject* o = r.get())
                if (const auto* c = o->GetComponent<CharacterControler>()) (c->isBoy() ? boyHere : girlHere) = true;
        for (const auto& r : standers) {
            engine::GameObject* o = r.get();
            if (!o) continue;
            if (auto* child = o->GetComponent<CharacterControler>()) {
                // Both children lose canChangeTo, even when just one of them was on the ground.
                for (CharacterControler* c : {CharacterControler::boy.get(), CharacterControler::girl.get()})
                    if (c) c->canChangeTo = false;
                if (CharacterMotor* motor = o->GetComponent<CharacterMotor>()) motor->SetEnabled(false);
                if (auto* body = o->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
                GameOverParameters request;
                request.target = child;
                request.timeBeforeGameOver = kCaughtTime;
                request.mainPlayerIdleAnimationTag = fallTag;
                // If only the boy stands here, he gets the fall pose and the other child "fear";
                // if both do, each request names the fall pose for both.
                request.otherPlayerIdleAnimationTag = (boyHere && girlHere) ? fallTag : "fear";
                if (child->stateMachine)
                    child->stateMachine->SwitchState(std::make_shared<State_ResponsibleForGameEnd>(std::move(request)));
            } else if (auto* enemy = o->GetComponent<EnemyController>()) {
                if (enemy->stateMachine) enemy->stateMachine->SwitchState(std::make_shared<AI_State_Falling>());
            }
        }
    }
    if (engine::Collider2D* g = ground.get()) g->SetEnabled(false);
    finish = true;
}

// Leaves set, multi and the ground collider alone; Update and RestoreFromSave handle what they
// need of these themselves.
void BreakableGround::Reset() {
    startFalling = false;
    currentTime = 0;
    finish = false;
    PlayTag("idle", true);
}

void BreakableGround::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && StandingHasTag(other->gameObject(), {"Player", "Enemy"})) StandingAdd(standingOn, other);
}

void BreakableGround::OnTriggerExit2D(engine::Collider2D* other) { StandingRemove(standingOn, other); }

std::string BreakableGround::ProcessSave() {
    BreakableGroundSaveData r;
    // Standers are recorded by the id of their transform; those already destroyed are left out.
    for (const auto& s : standingOn)
        if (const engine::GameObject* o = s.get()) r.standingOnIDs.push_back(IdOf(o->transform()));
    r.startFalling = startFalling;
    r.onBreakID = IdOf(onBreak.get());
    r.set = set;
    r.finish = finish;
    r.multi = multi;
    return RecordText(r);
}

void BreakableGround::RestoreFromSave(const std::string& savedData) {
    engine::Log::Error(std::string("RestoreFromSave: ") + (savedData.empty() ? "True" : "False"));
    // An empty or unreadable record leaves the ground as it is.
    if (savedData.empty()) return;
    BreakableGroundSaveData r;
    if (!ReadRecordText(savedData, r, "save of BreakableGround")) return;
    // Must come before the fields are copied, because it clears startFalling and finish.
    Reset();
    startFalling = r.startFalling;
    // The record replaces the authored action: a null id in it clears onBreak.
    onBreak = r.onBreakID.IsNull() ? nullptr : Resolve<GameplayAction>(r.onBreakID);
    set = r.set;
    multi = r.multi;
    finish = r.finish;
    // The list is rebuilt from the record, skipping ids that no longer resolve. If nobody is left
    // on it, the next Update of an unbroken ground resets the countdown.
    standingOn.clear();
    for (const StringTouple& id : r.standingOnIDs) {
        if (id.IsNull()) continue;
        if (auto* t = Resolve<engine::Transform>(id)) standingOn.emplace_back(t->gameObject());
    }
    // The surface follows the record: walkable unless broken there, also when the record was
    // taken while the countdown ran and the ground broke afterwards.
    if (engine::Collider2D* g = ground.get()) g->SetEnabled(!finish);
}

}  // namespace tavlin
