/*
 * Steers one child through each step and picks its idle, walking and hand-holding animations.
 * EnterState gathers the animation records, arm constraints and callbacks that the later steps
 * rely on. ExecuteState then refreshes e and s, which the helpers read, and goes through the
 * resolvers until one yields a state or ends the step. The animation loop callbacks report back
 * through lastMain, changeThisFrame and safeToStop. The resumable values leave either as JSON or
 * through RecoverFreeMove, which writes them into a newly forced state.
 */
#include "game/character_states/state_free_move.h"

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/math/random.h"
#include "game/character_states/free_move_items.h"
#include "game/character_states/free_move_stick.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/input/mobile_input.h"
#include "game/minigames/light_generator.h"

namespace tavlin {

namespace {

using Role = CharacterState::Role;

// A missing partner or motor counts as facing the same way, so a child on its own is not treated
// as mismatched.
bool FacingSame(const CharacterControler& a, const CharacterControler* b) {
    return !b || !a.movement || !b->movement || a.movement->isGoingRight() == b->movement->isGoingRight();
}

// The touch layer's light button follows whether the boy carries a light.
void SetLightButton(bool available) {
    // Called with each animation update, so the button is touched only when its status differs
    // from the wanted one.
    MobileInput* touch = MobileInput::Instance();
    if (!touch) return;
    if (touch->GetStatusOfAvailableButton(GameKeyTypes::Light) != available)
        touch->UpdateAvailableButtons(GameKeyTypes::Light, available);
}

}  // namespace

// currentData stays unset here. UpdateMovementAnimation fills it in place before handing the
// request over, so the flags and loop callbacks carry across changes between walking, running and
// sneaking.
State_FreeMove::State_FreeMove() : walkParams(std::make_shared<AnimationParams>()) {
    walkParams->transitive = true;
    walkParams->loop = true;
}

// ---- class-wide ----

const char* State_FreeMove::CheckPairTag() {
    // Asks the girl whichever child is steered, so both children get the same tag and pick
    // matching halves of a pair animation.
    CharacterControler* girl = CharacterControler::girl.get();
    if (!girl) return ALONE;
    switch (girl->myState.roleInPair) {
        case Role::Lead: return PAIR_BG;
        case Role::Follow: return PAIR_GB;
        default: return ALONE;
    }
}

// Also false when the pair is apart. HandleAnimationEnd asks only while paired, where false is
// taken to mean that the boy leads.
bool State_FreeMove::GirlLead() {
    CharacterControler* girl = CharacterControler::girl.get();
    return girl && girl->myState.roleInPair == Role::Lead;
}

// ---- entering and the step ----

ChildStatePtr State_FreeMove::EnterState(CharacterControler& o) {
    if (o.movement) o.movement->SwitchMode(CharacterMotor::MovementMode::Standard, false);
    e = GameInputEvent::current();
    owner = &o;
    s = o.myState;
    o.canChangeTo = true;
    // The lambda holds a bare this, while the animator may keep the request longer than the state
    // lives; the guard stops such a late call.
    walkParams->onLoop.push_back(guard.Repeated([this] { WalkStopCallback(); }));

    // The idles are looked up here because HandleAnimationEnd picks from them at loop ends. Walk,
    // run and sneak records are looked up in every animation update instead.
    mainIdle = FindTagged(o, {"Idle", "Alone", "Main"});
    idleAnimations = FindAllTagged(o, {"Idle", "Waiting", "Alone"});
    for (AnimRecord& r : FindAllTagged(o, {"Idle", "Waiting", "PairGB"})) idlePairGB.push_back(r);
    for (AnimRecord& r : FindAllTagged(o, {"Idle", "Waiting", "PairBG"})) idlePairBG.push_back(r);
    mainIdlePairBG = FindTagged(o, {"Idle", "PairBG", "Main"});
    mainIdlePairGB = FindTagged(o, {"Idle", "PairGB", "Main"});
    holdHandsPointer = HoldHandsPointer::instance;
    CollectArmFollowers(girlArmFollowers, boyArmFollowers);
    return nullptr;
}

void State_FreeMove::CollectArmFollowers(ArmList& girlArms, ArmList& boyArms) {
    auto collect = [](CharacterControler* child, ArmList& into, bool lead) {
        if (!child) return;
        for (ArmFollower* arm : child->gameObject()->GetComponentsInChildren<ArmFollower>(true)) {
            arm->useLeadPoint = lead;
            into.emplace_back(arm);
        }
    };
    // The lead flag belongs to the child, not to the present role: the girl's arms use the lead
    // point even while she follows.
    collect(CharacterControler::girl.get(), girlArms, true);
    collect(CharacterControler::boy.get(), boyArms, false);
}

ChildStatePtr State_FreeMove::ExecuteState(CharacterControler& o) {
    const float dt = engine::Time::deltaTime();
    // Comes before the early returns below, so the time limit keeps running while the girl is
    // busy.
    BothFreeMoveRule(o, areBothFreeMove, bothFreeMoveTimeElapsed, dt);

    e = GameInputEvent::current();
    s = o.myState;
    CharacterMotor* motor = o.movement.get();

    // A busy child with the stick at rest does nothing more in this step; with the stick pushed
    // sideways it goes through the whole step. During a switch the animation is still refreshed if
    // the two face different ways.
    if (o.busy() && e.leftStick().x == 0) {
        if (CharacterControler::switchInPogress() && !FacingSame(o, o.getOtherCharacter())) UpdateMovementAnimation(o);
        return nullptr;
    }
    UpdateMovementAnimation(o);
    const float mv = e.leftStick().x;

    // Set by a resolver that used up the key without a new state. The step ends then, so the same
    // step does not move the child as well.
    bool otherReasonToEnd = false;
    if (ChildStatePtr next = FreeMoveResolveKeys(*this, o, e, otherReasonToEnd)) return next;
    if (otherReasonToEnd) return nullptr;
    if (e.tapButtonUp() || e.actionButtonDown()) {
        ResolveTapUp(o, e, otherReasonToEnd);
        if (otherReasonToEnd) return nullptr;
    }
    if (e.stealDown())
        if (ChildStatePtr next = ResolveStealPressed(o, e)) return next;

    // The stick comes after the keys: a step that ends in a new state gives the motor no further
    // move command. A false result also skips aiming, jumping and hiding.
    if (motor && !FreeMoveSendStick(*this, *motor, mv, dt, &CharacterMotor::Command_Move, true)) return nullptr;

    if (ChildStatePtr next = FreeMoveAim(o, e)) return next;
    if (ChildStatePtr next = ResolveRunningJump(o)) return next;
    // Written to the owner's flags because s is only a copy, replaced in the next step. Near such
    // a column the child counts as hiding exactly while the motor sneaks.
    if (s.isNearColumnMini && motor) o.myState.isHiding = motor->sneaking;
    if (e.actionButtonDown() && s.isNearHidingPlace)
        if (ChildStatePtr next = ResolveHidingPlace(o)) return next;
    SneakOrRun(o);
    if (e.movementChangeDown()) o.Pair(true, true);
    return nullptr;
}

void State_FreeMove::BothFreeMoveRule(CharacterControler& o, bool& areBoth, float& elapsed, float dt) {
    // Only one child may be steered: when the boy is free as well for too long, he waits and
    // the girl keeps the control.
    if (!o.isGirl()) return;
    // The caller keeps the flag and the timer, so they must be the same variables in each step.
    // With steps of 0.3 s, elapsed goes 0.3, 0.6, 0.9, 1.2, and the fourth step sends the boy to
    // wait. A single step with him in another state sets the timer back to 0.
    CharacterControler* boy = CharacterControler::boy.get();
    if (boy && dynamic_cast<State_FreeMove*>(boy->currentState().get())) {
        areBoth = true;
        elapsed += dt;
        if (elapsed > BOTH_FREE_MOVE_MAX_TIME) {
            boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
            CharacterControler::ManualSwitch(boy, &o, true);
        }
    } else {
        areBoth = false;
        elapsed = 0;
    }
}

// Runs in each step that gets this far and looks at whether the key is held, so letting go needs
// no event of its own. The near-wall animation rules out special movement even with the key down.
void State_FreeMove::SneakOrRun(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (!motor) return;
    if (!e.specialActionHold() || motor->onlyNearWallAnim) motor->RestoreFromSpecialMovement(true);
    else motor->SpecialMovement(static_cast<int>(o.myType));
}

// ---- animation ----

const AnimationRequest& State_FreeMove::IdleRequest(const AnimRecord& record, bool transitive, bool withCallback) {
    // Hands back the same request while nothing relevant changed, so the loop callback is attached
    // once per request and not again in each step. The reference is to a member: a later call may
    // replace what it refers to.
    bool hasCallback = idleRequest_ && !idleRequest_->onLoop.empty();
    if (!idleRequest_ || idleRequest_->currentData != record || idleRequest_->transitive != transitive ||
        hasCallback != withCallback) {
        idleRequest_ = LoopRequest(record, transitive);
        if (withCallback) idleRequest_->onLoop.push_back(guard.Repeated([this] { HandleAnimationEnd(); }));
    }
    return idleRequest_;
}

void State_FreeMove::UpdateMovementAnimation(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (!motor || !o.animator) return;
    CharacterControler* other = o.getOtherCharacter();
    // The reach passed on grows with the child's size; the absolute value keeps it positive for a
    // mirrored child. An x scale of -1.5 gives 3.
    const bool shouldHoldHands =
        State_MoveAfter::ShouldHold(other, &o, 2 * std::fabs(o.transform()->localScale().x));
    const char* pairTag = shouldHoldHands ? CheckPairTag() : ALONE;
    if (HoldHandsPointer* pointer = holdHandsPointer.get()) pointer->towardGirl = o.isGirl();
    SetArmFollow(shouldHoldHands);

    // The upper-body layer: the boy carrying a light holds it up.
    AnimRecord upper;
    if (o.myState.insideLightLevel && o.isBoy() && o.GetComponentInChildren<LightGenerator>()) {
        SetLightButton(true);
        upper = FindTagged(o, {LIGHT, SLOW});
    } else {
        SetLightButton(false);
    }
    // The light pose wins over the bound upper-body animation, which also steps in when no light
    // record is found.
    if (!upper) upper = o.upperBodyAnimBind;
    if (!upper) upperRequest_ = nullptr;
    else if (!upperRequest_ || upperRequest_->currentData != upper) upperRequest_ = LoopRequest(upper);

    // Judged by the motor's speed and not by the stick, so a child still slowing down keeps its
    // walk. With a maximum of 6 and a threshold of 0.1, it stands below 0.6.
    const bool standing = std::fabs(motor->currentSpeed()) < motor->currentmaxSpeed * motor->moveThereshold;
    AnimationRequest request;
    if (standing) {
        AnimRecord a = motor->onlyNearWallAnim ? FindTagged(o, {IDLE, "Wall"})
                                               : FindTagged(o, {IDLE, motor->sneaking ? SNEAK : "Main", pairTag});
        // The flag matters only while an idle is playing. If a walk is still current it is
        // cleared, or the return below would leave the child walking on the spot.
        if (const AnimAndSoundData* now = CurrentAnimation(o); now && !now->HasTag(IDLE)) changeThisFrame = false;
        bool transitive = !(CharacterControler::switchInPogress() && !FacingSame(o, other));
        request = IdleRequest(a, transitive, !motor->onlyNearWallAnim);
        if (changeThisFrame) return;
    } else if (motor->sneaking || motor->running) {
        // Sneaking wins if both flags are set. Without a matching record the present animation is
        // left alone.
        AnimRecord a = FindTagged(o, {"SpecialMovement", pairTag, motor->sneaking ? SNEAK : RUN});
        if (!a) return;
        walkParams->currentData = a;
        request = walkParams;
    } else {
        AnimRecord a = motor->onlyNearWallAnim
                           ? FindTagged(o, {"Walk", "Wall"})
                           : FindTagged(o, {"Walk", (o.myState.isWalking || motor->onlyWalkAnim) ? SLOW : "Fast", pairTag});
        walkParams->currentData = a;
        request = walkParams;
    }
    std::array<AnimationRequest, 1> parallel{upperRequest_};
    o.animator->SetAnimationParallel(request, parallel);
}

void State_FreeMove::WalkStopCallback() {
    const AnimAndSoundData* now = owner ? CurrentAnimation(*owner) : nullptr;
    if (now && now->HasTag(IDLE)) safeToStop = true;
}

// Alternates between the main idle and its variants. A loop that ends on a variant (lastMain
// false) leads back to the main idle; that one repeats until lastIdleTime exceeds
// kIdleVariantAfter, then a random variant is played and lastMain is cleared again.
void State_FreeMove::HandleAnimationEnd() {
    CharacterMotor* motor = FreeMoveIdleLoopMotor(*this);
    if (!motor) return;
    auto play = [this](AnimRecord record) { FreeMovePlayIdle(*this, std::move(record)); };
    const bool paired = owner->myState.roleInPair != Role::Alone;
    if (!lastMain && !motor->onlyWalkAnim) {
        if (paired) play(motor->sneaking ? FindTagged(*owner, {CheckPairTag(), SNEAK, IDLE})
                                         : (GirlLead() ? mainIdlePairBG : mainIdlePairGB));
        else play(motor->sneaking ? FindTagged(*owner, {"Main", ALONE, SNEAK, IDLE}) : mainIdle);
        lastMain = true;
        changeThisFrame = true;
        lastIdleTime = 0;
        return;
    }
    if (lastIdleTime <= kIdleVariantAfter) return;
    // No variants in these cases. The wait starts over, so an expired timer does not bring one on
    // as soon as the restriction ends.
    if (motor->sneaking || motor->onlyNearWallAnim || owner->myState.dontDoIdleAnims) {
        lastIdleTime = 0;
        lastMain = true;
        return;
    }
    if (paired) {
        // A copy, because entries are removed only for this choice; the stored list must stay
        // whole for when the two face the same way again.
        std::vector<AnimRecord> variants = GirlLead() ? idlePairBG : idlePairGB;
        if (!FacingSame(*owner, owner->getOtherCharacter()))
            std::erase_if(variants, [](const AnimRecord& r) { return r && r->HasTag("SameDirection"); });
        // An empty list gives a request without animation, which the layer refuses.
        play(variants.empty() ? nullptr : variants[engine::Random::Range(0, static_cast<int>(variants.size()))]);
    } else {
        // With no variants the timer stays expired and the main idle simply goes on.
        if (idleAnimations.empty()) return;
        play(idleAnimations[engine::Random::Range(0, static_cast<int>(idleAnimations.size()))]);
    }
    lastIdleTime = 0;
    lastMain = false;
    changeThisFrame = true;
}

void State_FreeMove::SetArmFollow(bool shouldHoldHands) {
    SetArmFollow(owner, girlArmFollowers, boyArmFollowers, shouldHoldHands);
}

void State_FreeMove::SetArmFollow(const CharacterControler* owner, const ArmList& girlArmFollowers,
                                  const ArmList& boyArmFollowers, bool shouldHoldHands) {
    // The leading child's hand meets the follower's: the girl leads with her right hand and
    // takes the boy's left; the boy leads with his right and takes the girl's left.
    auto follow = [](const ArmList& arms, ArmFollower::Direction side, bool on) {
        // Only the first living arm on the wanted side is switched.
        for (const auto& ref : arms)
            if (ArmFollower* arm = ref.get(); arm && arm->side == side) {
                arm->Follow(on);
                return;
            }
    };
    // All four hands are set on each call, so a change of the steered child releases the old grip.
    // With the girl steered and holding, her right and his left are on and the other two off. A
    // null owner is treated like the boy.
    const bool girlOwns = owner && owner->isGirl();
    follow(boyArmFollowers, ArmFollower::Direction::Right, girlOwns ? false : shouldHoldHands);
    follow(boyArmFollowers, ArmFollower::Direction::Left, girlOwns ? shouldHoldHands : false);
    follow(girlArmFollowers, ArmFollower::Direction::Right, girlOwns ? shouldHoldHands : false);
    follow(girlArmFollowers, ArmFollower::Direction::Left, girlOwns ? false : shouldHoldHands);
}

void State_FreeMove::HoldBothHands() { SetArmFollow(true); }

// ---- the save record ----

std::string State_FreeMove::ProcessSave() {
    // The key names are the save format and must match those in RestoreFromSave. Animation lists,
    // owner and the both-free timer are left out.
    engine::ordered_json j;
    j["lastMain"] = lastMain;
    j["idle"] = idle;
    j["lastIdleTime"] = lastIdleTime;
    j["releaseMoveDump"] = releaseMoveDump;
    j["timeMin"] = 0.f;
    j["timeCurrent"] = timeCurrent;
    j["lastX"] = lastX;
    j["move"] = move;
    j["changeThisFrame"] = changeThisFrame;
    j["safeToStop"] = safeToStop;
    return engine::DumpJson(j);
}

void State_FreeMove::RestoreFromSave(const std::string& savedData) {
    if (savedData.empty()) return;
    const std::string source = "save of State_FreeMove";
    // Text that does not parse leaves the state as it was. Only plain values come back here; the
    // owner and the animations still need EnterState.
    auto j = engine::ParseJson(savedData, source);
    if (!j) return;
    engine::ReadKey(*j, "lastMain", lastMain, source);
    engine::ReadKey(*j, "idle", idle, source);
    engine::ReadKey(*j, "lastIdleTime", lastIdleTime, source);
    engine::ReadKey(*j, "releaseMoveDump", releaseMoveDump, source);
    engine::ReadKey(*j, "timeCurrent", timeCurrent, source);
    engine::ReadKey(*j, "lastX", lastX, source);
    engine::ReadKey(*j, "move", move, source);
    engine::ReadKey(*j, "changeThisFrame", changeThisFrame, source);
    engine::ReadKey(*j, "safeToStop", safeToStop, source);
}

RecoverFreeMove RecoverFreeMove::Create(const State_FreeMove* state) {
    static const State_FreeMove fresh;
    if (!state) {
        engine::Log::Error("State is null!");
        state = &fresh;
    }
    RecoverFreeMove r;
    // Filled by position, so the order must follow the fields of SaveData; the literal 0 stands in
    // timeMin's place.
    r.values = {state->lastMain, state->idle,  state->lastIdleTime,    state->releaseMoveDump, 0,
                state->timeCurrent, state->lastX, state->move, state->changeThisFrame, state->safeToStop};
    return r;
}

void RecoverFreeMove::RecoverState(CharacterControler& target) const {
    auto state = std::make_shared<State_FreeMove>();
    // Forced first and filled afterwards, so the carried values win over anything set on entering.
    // Without a state machine the new state is filled and then dropped.
    if (target.stateMachine) target.stateMachine->ForceState(state);
    state->lastMain = values.lastMain;
    state->idle = values.idle;
    state->lastIdleTime = values.lastIdleTime;
    state->releaseMoveDump = values.releaseMoveDump;
    state->timeCurrent = values.timeCurrent;
    state->lastX = values.lastX;
    state->move = values.move;
    state->changeThisFrame = values.changeThisFrame;
    state->safeToStop = values.safeToStop;
}

}  // namespace tavlin
