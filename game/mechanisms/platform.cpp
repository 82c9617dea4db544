/*
 * Carries characters and chests to a target position and gives them back their former state on
 * arrival. Move records the children's switching flags, gathers the riders under its own transform
 * and starts the trip. Update then moves the platform and renews the hold on the riders until the
 * target is near, when EndTrip undoes the hold and starts the shake. canMove stays closed from
 * departure until the shake has ended or been skipped. The static holding_ list is shared by all
 * platforms, so a trip that starts during another one can copy the flags recorded there.
 */
#include "game/mechanisms/platform.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/sound/sound_engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/audio/audio_source_control.h"
#include "game/character_states/state_2_push_pull.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/vertical_movement.h"
#include "game/core/readiness_gate.h"
#include "game/core/util.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/mechanisms/pull_push.h"
#include "game/save/record_ids.h"
#include "game/save/save_record.h"

namespace tavlin {

namespace {

constexpr int kPlatformOverlapBuffer = 32;
using Mode = CharacterMotor::MovementMode;

bool PlatformRiderTag(const std::string& tag) {
    return tag == "Player" || tag == "Enemy" || tag == "Disguise" || tag == "ClimbableChest" || tag == "Chest";
}

struct PlatformSaveData {
    bool moving = false;
    bool useShaking = true;
    engine::Vector3 target;
    float movingSpeed = 1;
    float pos = 0;
    std::vector<StringTouple> objectsInTrigger;
    std::vector<StringTouple> parents;
    std::vector<bool> verticalTransformEnabled;
    bool canMove = true;
    bool up = false;
    std::vector<StringTouple> sprites;
    bool boyControl = false;
    bool girlControl = false;
    bool girlCanChange = false;
    bool boyCanChange = false;
    bool boyIsControled = false;
    bool useWithGirl = true;
    bool useWithBoy = true;
    bool girlIsControled = false;

    // The quoted names are the keys in the save text, so renaming one cuts existing saves off from
    // that value.
    template <class V> void SaveFields(V& v) {
        v("moving", moving);
        v("useShaking", useShaking);
        v("target", target);
        v("movingSpeed", movingSpeed);
        v("pos", pos);
        v("objectsInTrigger", objectsInTrigger);
        v("parents", parents);
        v("verticalTransformEnabled", verticalTransformEnabled);
        v("canMove", canMove);
        v("up", up);
        v("sprites", sprites);
        v("boyControl", boyControl);
        v("girlControl", girlControl);
        v("girlCanChange", girlCanChange);
        v("boyCanChange", boyCanChange);
        v("boyIsControled", boyIsControled);
        v("useWithGirl", useWithGirl);
        v("useWithBoy", useWithBoy);
        v("girlIsControled", girlIsControled);
    }
};

// The child's state machine takes a new state, when it has one.
template <class S> void PlatformSwitchChild(CharacterControler* child) {
    if (child && child->stateMachine) child->stateMachine->SwitchState(std::make_shared<S>());
}

}  // namespace

void Platform::Start() {
    // Walks backwards so that an erase moves only elements already checked. StepShake paces the
    // whole shake by sprites[0], so an empty first entry would end every shake at once.
    for (size_t i = sprites.size(); i-- > 0;)
        if (!sprites[i]) sprites.erase(sprites.begin() + static_cast<std::ptrdiff_t>(i));
    shakeGoals_.reserve(sprites.size());
    overlapBuffer_.resize(kPlatformOverlapBuffer);
}

void Platform::OnEnable() {
    // A shake cut short by disabling would otherwise bar every later trip.
    if (!moving) canMove = true;
}

void Platform::OnDisable() { shakePhase_ = 0; }

void Platform::SetBlockers(bool on) {
    if (blocker1) blocker1->SetActive(on);
    if (blocker2) blocker2->SetActive(on);
}

bool Platform::ChildRides(const engine::Component* child) const {
    if (!child) return false;
    const engine::GameObject* o = child->gameObject();
    return std::any_of(objectsInTrigger.begin(), objectsInTrigger.end(),
                       [o](const engine::Ref<engine::GameObject>& r) { return r.get() == o; });
}

void Platform::Move(engine::Vector3 to) {
    if (!canMove) return;
    canMove = false;
    engine::SoundEngine::PostEvent(soundEventOnStart, gameObject());
    target = to;
    moving = true;
    SetBlockers(true);
    // Reset before the riders are known. Each turns true again only if that child is found aboard,
    // and EndTrip relies on them to decide whose flags to give back.
    useWithGirl = false;
    useWithBoy = false;
    CharacterControler* girl = CharacterControler::girl.get();
    CharacterControler* boy = CharacterControler::boy.get();
    // Two platforms moving at once (the pans of a balance scale): the flags the first one holds
    // are the children's own; the live ones are its cleared copies, which would stay for good
    // if this trip ended last.
    if (const Platform* holder = HoldingPlatform()) {
        boyCanChange = holder->boyCanChange;
        boyIsControled = holder->boyIsControled;
        girlCanChange = holder->girlCanChange;
        girlIsControled = holder->girlIsControled;
    } else {
        if (boy) {
            boyCanChange = boy->canChangeTo;
            boyIsControled = boy->myState.isControlled;
        }
        if (girl) {
            girlCanChange = girl->canChangeTo;
            girlIsControled = girl->myState.isControlled;
        }
    }
    CollectRiders();
    if (girl && ChildRides(girl)) {
        useWithGirl = true;
        girl->myState.isControlled = false;
    }
    if (boy && ChildRides(boy)) {
        useWithBoy = true;
        boy->myState.isControlled = false;
    }
    if (useWithGirl || useWithBoy) {
        if (girl) girl->canChangeTo = false;
        if (boy) boy->canChangeTo = false;
        PairIfOneRides();
        // Registered only when a child rides. A trip with just chests or enemies leaves the
        // children's flags alone and has nothing to lend to another platform.
        holding_.emplace_back(this);
    }
    BreakHalfAboardPushes();
    // A level trip counts as down: with equal heights the comparison is false and the shake starts
    // downwards.
    up = target.y > transform()->position().y;
}

void Platform::PairIfOneRides() {
    if (useWithGirl == useWithBoy) return;
    // A rider cannot pair, so this dissolves a pair of a rider and a child left behind.
    if (CharacterControler* boy = CharacterControler::boy.get()) boy->Pair(true, false);
    if (CharacterControler* girl = CharacterControler::girl.get()) girl->Pair(true, false);
}

// Ends a two-child push whose child and object would be parted by the trip. The object counts as
// aboard when the parent of its PullPush is a rider. If child and object both ride, or both stay
// behind, the push goes on; either mixed case ends it.
void Platform::BreakHalfAboardPushes() {
    for (CharacterControler* child : {CharacterControler::girl.get(), CharacterControler::boy.get()}) {
        if (!child) continue;
        auto* push = dynamic_cast<State_2PushPull*>(child->currentState().get());
        if (!push) continue;
        PullPush* held = push->pullPushComponent.get();
        engine::Transform* heldParent = held ? held->transform()->parent() : nullptr;
        const bool objectRides = heldParent && ChildRides(heldParent);
        if (ChildRides(child) == objectRides) continue;
        if (child->myState.isControlled) PlatformSwitchChild<State_FreeMove>(child);
        else PlatformSwitchChild<State_Wait>(child);
    }
}

void Platform::CollectRiders() {
    if (!platformCollider) platformCollider = GetComponent<engine::BoxCollider2D>();
    engine::Collider2D* area = platformCollider.get();
    if (!area) return;
    if (overlapBuffer_.empty()) overlapBuffer_.resize(kPlatformOverlapBuffer);
    const engine::Bounds bounds = area->bounds();
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 centre{p.x + area->offset().x, p.y + area->offset().y};
    const uint32_t mask = ignoreOtherLayers ? (1u << gameObject()->layer()) : engine::Physics2D::kAllLayers;
    const int found = engine::Physics2D::OverlapBox(centre, {bounds.size().x, bounds.size().y}, 0, overlapBuffer_, mask);
    for (int i = 0; i < found; ++i) {
        engine::Collider2D* c = overlapBuffer_[static_cast<size_t>(i)];
        engine::GameObject* o = c ? c->gameObject() : nullptr;
        // An object with several colliders can turn up more than once in the results. ChildRides
        // keeps it from being added twice, which would record the platform itself as its former
        // parent.
        if (!o || !PlatformRiderTag(o->tag()) || ChildRides(o->transform())) continue;
        // Already a child of the platform, so it is carried anyway and has no other parent to be
        // given back.
        if (o->transform()->parent() == transform()) continue;
        const std::string& tag = o->tag();
        if (tag == "Enemy") {
            auto* enemy = o->GetComponent<EnemyController>();
            auto* state = enemy && enemy->stateMachine ? enemy->stateMachine->currentMachineState().get() : nullptr;
            if (enemy && !dynamic_cast<AI_State_Idle*>(state)) {
                engine::Vector3 at = o->transform()->position();
                // Enemies further out than half the way from centre to edge are moved to the
                // middle. With a centre of 10 and a half width of 2, one at 11.5 gives 0.75 and is
                // moved to 10, while one at 10.8 gives 0.4 and stays. A zero width skips the
                // division.
                if (bounds.extents.x > 0 && std::fabs(at.x - bounds.center.x) / bounds.extents.x > 0.5f) {
                    at.x = bounds.center.x;
                    o->transform()->SetPosition(at);
                }
                const bool right = enemy->motor ? enemy->motor->isGoingRight() : enemy->isGoingRight();
                enemy->stateMachine->SwitchState(std::make_shared<AI_State_Idle>(std::vector<ListOfStrings>{}, right));
            }
        } else if (tag == "ClimbableChest" || tag == "Chest") {
            if (Util::GetXPercentageOverlap(c, area) < 0.5f) continue;
        }
        AddRider(o);
    }
}

void Platform::AddRider(engine::GameObject* rider) {
    objectsInTrigger.emplace_back(rider);
    parents.emplace_back(rider->transform()->parent());
    rider->transform()->SetParent(transform());
    auto* vertical = rider->GetComponent<VerticalMovement>();
    // Pushed before the early returns, with false for a rider that has no VerticalMovement, so the
    // three lists keep the same length. It must also be read before autoUpdate is cleared below.
    verticalTransformEnabled.push_back(vertical && vertical->autoUpdate);
    if (!vertical) return;
    vertical->autoUpdate = false;
    auto* motor = rider->GetComponent<CharacterMotor>();
    if (!motor) return;
    auto* cc = rider->GetComponent<CharacterControler>();
    if (cc) cc->myState.cantPair = true;
    if (!cc || motor->mode() == Mode::Standard) motor->SwitchMode(Mode::Platform, true);
}

// Repeats the hold in every frame of a trip, so a change made elsewhere to following or pairing
// lasts no longer than the next update. It also sets these again after a save is restored in
// mid-trip.
void Platform::HoldRiders() {
    for (const auto& r : objectsInTrigger) {
        engine::GameObject* o = r.get();
        auto* vertical = o ? o->GetComponent<VerticalMovement>() : nullptr;
        if (!vertical) continue;
        vertical->autoUpdate = false;
        auto* motor = o->GetComponent<CharacterMotor>();
        if (!motor) continue;
        if (auto* cc = o->GetComponent<CharacterControler>()) cc->myState.cantPair = true;
        motor->SwitchMode(Mode::Platform, false);
    }
    // Follows the loop because the riders must already have cantPair set when the pair is
    // dissolved.
    PairIfOneRides();
}

void Platform::Update() {
    // Stands before the readiness check, so a shake runs on while gameplay is not ready, whereas a
    // trip waits.
    if (shakePhase_ != 0) StepShake();
    if (!ReadinessGate::gameplayReady() || !moving) return;
    if (AudioSourceControl* c = control.get()) c->Play(loop);
    HoldRiders();
    const engine::Vector3 at = transform()->position();
    const float distance = engine::Vector3::Distance(at, target);
    if (distance > kArriveDistance) {
        // The factor grows each frame and is applied from the current position, not the starting
        // point, so the platform speeds up. With distance 10, speed 1 and frames of 0.02 s, the
        // first factor is 0.002 and the move 0.02; the second is about 0.004 and the move about
        // 0.04. The clamp to 1 keeps it from passing the target, and the check above keeps the
        // divisor above zero.
        pos += engine::Time::deltaTime() * movingSpeed / distance;
        transform()->SetPosition(engine::Vector3::Lerp(at, target, std::min(pos, 1.f)));
        return;
    }
    EndTrip();
}

const Platform* Platform::HoldingPlatform() const {
    for (const auto& p : holding_)
        if (p && p.get() != this && p->moving) return p.get();
    return nullptr;
}

void Platform::ReleaseHold() {
    // Drops entries of destroyed platforms as well, since the list is static and outlives any
    // single platform.
    std::erase_if(holding_, [this](const engine::Ref<Platform>& p) { return !p || p.get() == this; });
}

void Platform::OnDestroy() { ReleaseHold(); }

void Platform::EndTrip() {
    // Without this the next trip would begin with the factor this one ended on and leap towards
    // its target.
    pos = 0;
    moving = false;
    ReleaseHold();
    for (size_t i = 0; i < objectsInTrigger.size(); ++i) {
        engine::GameObject* o = objectsInTrigger[i].get();
        if (!o) continue;  // destroyed during the trip
        // A lost former parent gives the scene root.
        o->transform()->SetParent(i < parents.size() ? parents[i].get() : nullptr);
        auto* vertical = o->GetComponent<VerticalMovement>();
        if (!vertical) continue;
        // The or can only turn following on; a rider that did not step itself before the trip is
        // left as it is now.
        vertical->autoUpdate = vertical->autoUpdate || (i < verticalTransformEnabled.size() && verticalTransformEnabled[i]);
        auto* motor = o->GetComponent<CharacterMotor>();
        if (!motor) continue;
        auto* cc = o->GetComponent<CharacterControler>();
        if (cc) cc->myState.cantPair = false;
        if (!cc || motor->mode() == Mode::Platform) motor->SwitchMode(Mode::Standard, true);
    }
    objectsInTrigger.clear();
    parents.clear();
    verticalTransformEnabled.clear();
    CharacterControler* girl = CharacterControler::girl.get();
    CharacterControler* boy = CharacterControler::boy.get();
    struct Rode { CharacterControler* child; CharacterControler* other; bool used, ownCan, otherCan, ownCtl, otherCtl; };
    const Rode rode[] = {{girl, boy, useWithGirl, girlCanChange, boyCanChange, girlIsControled, boyIsControled},
                         {boy, girl, useWithBoy, boyCanChange, girlCanChange, boyIsControled, girlIsControled}};
    for (const Rode& r : rode) {
        if (!r.used || !r.child) continue;
        r.child->canChangeTo = r.ownCan;
        if (r.other) r.other->canChangeTo = r.otherCan;
        r.child->myState.isControlled = r.ownCtl || r.child->IsInState<State_FreeMove>();
        // A child controlled at departure that is now waiting gets free movement back, but not
        // when the other child was controlled as well.
        if (r.ownCtl && r.child->IsInState<State_Wait>() && !r.otherCtl) PlatformSwitchChild<State_FreeMove>(r.child);
    }
    StartShake();
    engine::SoundEngine::PostEvent(soundEventOnEnd, gameObject());
    SetBlockers(false);
}

void Platform::StartShake() {
    shakeDirection_ = up ? 1.f : -1.f;
    // With nothing to shake the next trip is allowed here, since StepShake will not run to do it.
    if (sprites.empty() || !useShaking) {
        canMove = true;
        return;
    }
    shakePhase_ = 1;
    SetShakeGoals(kShakeHeight);
}

// Goals are measured from where each sprite is now, so the offsets add up over the phases. A
// destroyed sprite gets a placeholder to keep goals and sprites index-aligned.
void Platform::SetShakeGoals(float offset) {
    shakeGoals_.clear();
    for (const auto& s : sprites) {
        engine::GameObject* o = s.get();
        shakeGoals_.push_back(o ? o->transform()->position() + engine::Vector3{0, offset * shakeDirection_, 0}
                                : engine::Vector3{});
    }
}

void Platform::StepShake() {
    engine::GameObject* first = sprites.empty() ? nullptr : sprites[0].get();
    // A missing first sprite, or a sprite list whose length changed since the goals were set, ends
    // the shake. canMove must be opened here too, or Move would go on refusing trips.
    if (!first || shakeGoals_.size() != sprites.size()) {
        shakePhase_ = 0;
        canMove = true;
        return;
    }
    if (engine::Vector3::Distance(first->transform()->position(), shakeGoals_[0]) > kShakeReached) {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (engine::GameObject* o = sprites[i].get())
                o->transform()->SetPosition(
                    engine::Vector3::MoveTowards(o->transform()->position(), shakeGoals_[i], kShakeStep));
        return;
    }
    if (shakePhase_ == 3) {
        shakePhase_ = 0;
        canMove = true;
        return;
    }
    ++shakePhase_;
    // After a rising trip the offsets are +0.3, -0.6 and +0.3, which sum to 0 and bring the
    // sprites back to where they began; after a falling one the signs are reversed. At 0.1 a frame
    // that is 3, 6 and 3 moving frames.
    SetShakeGoals(shakePhase_ == 2 ? -2 * kShakeHeight : kShakeHeight);
}

std::string Platform::ProcessSave() {
    PlatformSaveData r;
    r.moving = moving;
    r.useShaking = useShaking;
    r.target = target;
    r.movingSpeed = movingSpeed;
    r.pos = pos;
    for (size_t i = 0; i < objectsInTrigger.size(); ++i) {
        engine::GameObject* o = objectsInTrigger[i].get();
        // Skipping a destroyed rider skips its parent and flag too, so the saved lists stay
        // aligned.
        if (!o) continue;
        engine::Transform* parent = i < parents.size() ? parents[i].get() : nullptr;
        r.objectsInTrigger.push_back(IdOf(o->transform()));
        r.parents.push_back(parent ? IdOf(parent) : StringTouple::Empty);
        r.verticalTransformEnabled.push_back(i < verticalTransformEnabled.size() && verticalTransformEnabled[i]);
    }
    r.canMove = canMove;
    r.up = up;
    for (const auto& s : sprites)
        if (engine::GameObject* o = s.get()) r.sprites.push_back(IdOf(o->transform()));
    r.boyControl = boyControl;
    r.girlControl = girlControl;
    r.girlCanChange = girlCanChange;
    r.boyCanChange = boyCanChange;
    r.boyIsControled = boyIsControled;
    r.useWithGirl = useWithGirl;
    r.useWithBoy = useWithBoy;
    r.girlIsControled = girlIsControled;
    return RecordText(r);
}

void Platform::RestoreFromSave(const std::string& savedData) {
    PlatformSaveData r;
    // Values are read into a local record first, so empty or unreadable text leaves the platform
    // as it is.
    if (savedData.empty() || !ReadRecordText(savedData, r, "save of Platform")) return;
    moving = r.moving;
    useShaking = r.useShaking;
    target = r.target;
    movingSpeed = r.movingSpeed;
    pos = r.pos;
    objectsInTrigger.clear();
    parents.clear();
    verticalTransformEnabled.clear();
    for (size_t i = 0; i < r.objectsInTrigger.size(); ++i) {
        auto* rider = Resolve<engine::Transform>(r.objectsInTrigger[i]);
        if (!rider) continue;
        objectsInTrigger.emplace_back(rider->gameObject());
        parents.emplace_back(i < r.parents.size() ? Resolve<engine::Transform>(r.parents[i]) : nullptr);
        verticalTransformEnabled.push_back(i < r.verticalTransformEnabled.size() && r.verticalTransformEnabled[i]);
    }
    up = r.up;
    sprites.clear();
    for (const StringTouple& id : r.sprites)
        if (auto* t = Resolve<engine::Transform>(id)) sprites.emplace_back(t->gameObject());
    boyControl = r.boyControl;
    girlControl = r.girlControl;
    girlCanChange = r.girlCanChange;
    boyCanChange = r.boyCanChange;
    boyIsControled = r.boyIsControled;
    useWithGirl = r.useWithGirl;
    useWithBoy = r.useWithBoy;
    girlIsControled = r.girlIsControled;
    // A shake is not saved: with no trip under way the next one is allowed.
    shakePhase_ = 0;
    // A platform saved in mid-shake has moving and canMove both false, and comes back with canMove
    // true.
    canMove = moving ? r.canMove : true;
}

}  // namespace tavlin
