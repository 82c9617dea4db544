/*
 * Free movement for a child on a belt: key resolvers, stick handling and arm followers are shared
 * with State_FreeMove and run under the belt's rules, while the choice of animations is made here.
 * Each step reads the input, picks the animation, lets the resolvers offer a next state and only
 * then sends the stick to the motor. Enter collects the idle records and hooks the loop callback
 * of the walk. When idle loops end, lastMain and lastIdleTime decide whether the main animation or
 * a variant plays next.
 */
#include "game/character_states/state_tasmociag_freemove.h"

#include <array>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/character_states/free_move_resolvers.h"
#include "game/character_states/free_move_stick.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/arm_follower.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_motor.h"
#include "game/characters/hold_hands_pointer.h"
#include "game/minigames/light_generator.h"

namespace tavlin {

namespace {

using Role = CharacterState::Role;

// On the belt closed passages are entered, the hold key pushes at the action prompt and boards
// no ladder, there is no change place, and the boy leading a pair jumps to a ladder as he is.
const FreeMoveRules kBeltRules{.passageOpenCheck = false,
                               .pushPullOnHoldPrompt = false,
                               .ladderOnHold = false,
                               .changePlace = false,
                               .logLadderPushPull = false,
                               .leaderSendsGirlToHelp = false};

}  // namespace

// One request serves the moving animations. Only its currentData is swapped, so the loop callback
// added in Enter stays attached.
State_TasmociagFreemove::State_TasmociagFreemove() : walkParams(std::make_shared<AnimationParams>()) {
    walkParams->transitive = true;
    walkParams->loop = true;
}

const char* State_TasmociagFreemove::CheckPairTag() { return State_FreeMove::CheckPairTag(); }

bool State_TasmociagFreemove::GirlLead() { return State_FreeMove::GirlLead(); }

ChildStatePtr State_TasmociagFreemove::EnterState(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (motor) {
        motor->SwitchMode(CharacterMotor::MovementMode::Standard, false);
        // Walking against the belt is held to the motor's own leftward limit; nothing clears it.
        motor->maxLeft = true;
    }
    e = GameInputEvent::current();
    owner = &o;
    s = o.myState;
    animSetter = o.animator;
    walkParams->onLoop.push_back(guard.Repeated([this] { WalkStopCallback(); }));

    // Looked up once per entry for HandleAnimationEnd, which picks among these records when the
    // child is not sneaking. UpdateMovementAnimation searches by tags on each call instead.
    mainIdle = FindTagged(o, {"Walk", "Alone", "Main"});
    idleAnimations = FindAllTagged(o, {"Walk", "Waiting", "Alone"});
    for (AnimRecord& r : FindAllTagged(o, {"Walk", "Slow", "PairGB"})) idlePairGB.push_back(r);
    for (AnimRecord& r : FindAllTagged(o, {"Walk", "Slow", "PairBG"})) idlePairBG.push_back(r);
    mainIdlePairBG = FindTagged(o, {"Walk", "Slow", "PairBG"});
    mainIdlePairGB = FindTagged(o, {"Walk", "Slow", "PairGB"});
    holdHandsPointer = HoldHandsPointer::instance;
    State_FreeMove::CollectArmFollowers(girlArmFollowers, boyArmFollowers);
    return nullptr;
}

ChildStatePtr State_TasmociagFreemove::ExecuteState(CharacterControler& o) {
    const float dt = engine::Time::deltaTime();
    // Free movement's rule, which tests for free movement itself: the belt's follower never
    // sets it off.
    State_FreeMove::BothFreeMoveRule(o, areBothFreeMove, bothFreeMoveTimeElapsed, dt);

    e = GameInputEvent::current();
    s = o.myState;
    // A busy child with the stick at rest gets neither animation nor keys in this step; a stick
    // pushed sideways lets the step go on.
    if (o.busy() && e.leftStick().x == 0) return nullptr;
    // Comes before the stick is sent, so the animation is chosen by the speed the motor had on
    // entering this step.
    UpdateMovementAnimation(o);
    const float mv = e.leftStick().x;

    // No tap release and no steal key on the belt.
    bool otherReasonToEnd = false;
    // A resolver can end the step without a new state by setting otherReasonToEnd; then neither
    // the stick nor the sneak key reaches the motor.
    if (ChildStatePtr next = FreeMoveResolveKeys(*this, o, e, otherReasonToEnd)) return next;
    if (otherReasonToEnd) return nullptr;

    // The child keeps facing the belt's way, and a refused direction does not end the step.
    if (CharacterMotor* motor = o.movement.get())
        FreeMoveSendStick(*this, *motor, mv, dt, &CharacterMotor::Command_Move_Without_Flip, false);
    SneakOrRun(o);
    return nullptr;
}

// Special movement lasts only while the key is held: a call without it restores the normal
// movement, so nothing has to be undone on release.
void State_TasmociagFreemove::SneakOrRun(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (!motor) return;
    if (e.specialActionHold()) motor->SpecialMovement(static_cast<int>(o.myType));
    else motor->RestoreFromSpecialMovement(true);
}

// ---- the resolvers: those of free movement under the belt's rules ----

ChildStatePtr State_TasmociagFreemove::ResolveUpMovements(CharacterControler& o, const GameInputEvent& in) {
    return FreeMoveResolveUp(o, in, kBeltRules);
}

ChildStatePtr State_TasmociagFreemove::ResolveDownMovements(CharacterControler& o, const GameInputEvent& in) {
    return FreeMoveResolveDown(o, in, kBeltRules);
}

// The flag is not passed on, so a hold can change the state here but cannot end the step by
// itself.
ChildStatePtr State_TasmociagFreemove::ResolveHoldGesture(CharacterControler& o, const GameInputEvent& in, bool&) {
    return FreeMoveResolveHold(o, in, kBeltRules);
}

// Works on s, the copy of the child's state taken earlier in the same step.
ChildStatePtr State_TasmociagFreemove::ResolveActionPressed(CharacterControler& o, const GameInputEvent&,
                                                            bool& otherReasonToEnd) {
    return FreeMoveResolveAction(o, s, kBeltRules, otherReasonToEnd);
}

ChildStatePtr State_TasmociagFreemove::ResolveStealPressed(CharacterControler& o, const GameInputEvent&) {
    return FreeMoveResolveSteal(o);
}

// ---- animation ----

const AnimationRequest& State_TasmociagFreemove::IdleRequest(const AnimRecord& record) {
    // A new request is made only when the record changes. Handing out the same object on the steps
    // between keeps a single HandleAnimationEnd callback on it.
    if (!idleRequest_ || idleRequest_->currentData != record) {
        idleRequest_ = LoopRequest(record, true);
        idleRequest_->onLoop.push_back(guard.Repeated([this] { HandleAnimationEnd(); }));
    }
    return idleRequest_;
}

void State_TasmociagFreemove::UpdateMovementAnimation(CharacterControler& o) {
    CharacterMotor* motor = o.movement.get();
    if (!motor || !o.animator) return;
    // The last argument is twice the x scale without its sign, so a child at scale -1 passes 2
    // just as one at scale 1 does.
    const bool shouldHoldHands =
        State_MoveAfter::ShouldHold(o.getOtherCharacter(), &o, 2 * std::fabs(o.transform()->localScale().x));
    const char* pairTag = shouldHoldHands ? CheckPairTag() : State_FreeMove::ALONE;
    if (HoldHandsPointer* pointer = holdHandsPointer.get()) pointer->towardGirl = o.isGirl();
    SetArmFollow(shouldHoldHands);

    // Only the boy's light has an upper-body animation here; the steal key pushes its generator.
    AnimRecord upper;
    if (o.myState.insideLightLevel && o.isBoy())
        if (LightGenerator* generator = o.GetComponentInChildren<LightGenerator>()) {
            upper = FindTagged(o, {"Light", "Slow"});
            if (e.stealDown()) generator->Pushed(motor->currentSpeed() != 0, &o);
        }
    // The request is kept while its record stays the same and dropped as soon as the light
    // animation no longer applies.
    if (!upper) upperRequest_ = nullptr;
    else if (!upperRequest_ || upperRequest_->currentData != upper) upperRequest_ = LoopRequest(upper);

    // The limit is a fraction of the current maximum: with a maximum of 5 and moveThereshold 0.1
    // it is 0.5, so a speed of 0.4 or -0.4 stands and -0.6 does not. The test is strict, so with a
    // limit of 0 not even a still child counts as standing.
    const bool standing = std::fabs(motor->currentSpeed()) < motor->currentmaxSpeed * motor->moveThereshold;
    AnimationRequest request;
    if (standing) {
        // Standing on the belt is a slow walk against it.
        AnimRecord a = motor->onlyNearWallAnim
                           ? FindTagged(o, {"Walk", "Wall"})
                           : FindTagged(o, {"Walk", motor->sneaking ? "Sneak" : "Slow", pairTag});
        // Cleared on each standing step; HandleAnimationEnd sets it again when it starts another
        // idle.
        changeThisFrame = false;
        request = IdleRequest(a);
    } else if (motor->sneaking || motor->running) {
        AnimRecord a = FindTagged(o, {"SpecialMovement", pairTag, motor->sneaking ? "Sneak" : "Run"});
        // Returning here skips the animator call, so whatever it is playing goes on, upper body
        // included.
        if (!a) return;
        walkParams->currentData = a;
        request = walkParams;
    } else {
        AnimRecord a;
        // The slow walk is tested first, so isWalking or onlyWalkAnim wins in both directions; the
        // sign of the speed matters only without them.
        if (o.myState.isWalking || motor->onlyWalkAnim) a = FindTagged(o, {"Walk", "Slow", pairTag});
        else if (motor->currentSpeed() < 0) a = FindTagged(o, {"Idle", pairTag});  // against the belt
        else a = FindTagged(o, {"Walk", "Fast", pairTag});
        walkParams->currentData = a;
        request = walkParams;
    }
    // The array has one entry even when there is no light animation; that entry is then null.
    std::array<AnimationRequest, 1> parallel{upperRequest_};
    o.animator->SetAnimationParallel(request, parallel);
}

// The walk's loop end marks a safe moment to stop only if the animation then playing carries the
// IDLE tag.
void State_TasmociagFreemove::WalkStopCallback() {
    const AnimAndSoundData* now = owner ? CurrentAnimation(*owner) : nullptr;
    if (now && now->HasTag(State_FreeMove::IDLE)) safeToStop = true;
}

// Alternates the main animation with random variants. After a variant lastMain is false and the
// main one comes next. After the main one a variant follows only at a loop end where lastIdleTime
// has passed kIdleVariantAfter; earlier loop ends change nothing.
void State_TasmociagFreemove::HandleAnimationEnd() {
    CharacterMotor* motor = FreeMoveIdleLoopMotor(*this);
    if (!motor) return;
    auto play = [this](AnimRecord record) { FreeMovePlayIdle(*this, std::move(record)); };
    const bool paired = owner->myState.roleInPair != Role::Alone;
    if (!lastMain) {
        if (paired) play(motor->sneaking ? FindTagged(*owner, {CheckPairTag(), "Sneak", "Walk"})
                                         : (GirlLead() ? mainIdlePairBG : mainIdlePairGB));
        else play(motor->sneaking ? FindTagged(*owner, {"Main", "Alone", "Sneak", "Walk"}) : mainIdle);
        lastMain = true;
        changeThisFrame = true;
        lastIdleTime = 0;
        return;
    }
    if (lastIdleTime <= kIdleVariantAfter) return;
    // A sneaking child gets no variants: the timer starts over and the main animation stays.
    if (motor->sneaking) {
        lastIdleTime = 0;
        lastMain = true;
        return;
    }
    const std::vector<AnimRecord>& variants = paired ? (GirlLead() ? idlePairBG : idlePairGB) : idleAnimations;
    if (variants.empty()) return;
    // The index relies on Range leaving out its upper bound: with three variants it has to be 0, 1
    // or 2. The empty list was turned away above, as it has no valid index.
    play(variants[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(variants.size())))]);
    lastIdleTime = 0;
    lastMain = false;
    changeThisFrame = true;
}

// Hands the follower lists collected in Enter to free movement's shared code, along with the owner
// set there.
void State_TasmociagFreemove::SetArmFollow(bool shouldHoldHands) {
    State_FreeMove::SetArmFollow(owner, girlArmFollowers, boyArmFollowers, shouldHoldHands);
}

void State_TasmociagFreemove::HoldBothHands() { SetArmFollow(true); }

}  // namespace tavlin
