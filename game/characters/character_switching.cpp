// Switching control between the two children and pairing them (taking and letting go of hands).
// Both are class-wide: their progress lives in `switchInPogress` and `gettingIntoPair`, and
// after either the two may be slid along the ground ("Switch" tweens) to stand at the distance
// for holding hands.
#include <array>
#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/physics/physics_2d.h"
#include "engine/sound/sound_engine.h"
#include "game/audio/ambient_zone.h"
#include "game/camera/camera_switching.h"
#include "game/hud/chat_bubbles_component.h"
#include "game/character_states/state_aim_mirror.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_go_to_point.h"
#include "game/character_states/state_light_girl.h"
#include "game/character_states/state_ladder.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_pipe115.h"
#include "game/character_states/state_printer_button.h"
#include "game/character_states/state_printer_handle.h"
#include "game/character_states/state_shoot_glint.h"
#include "game/character_states/state_wait.h"
#include "game/characters/animations.h"
#include "game/characters/animations_container.h"
#include "game/characters/character_controler.h"
#include "game/characters/character_events_broadcaster.h"
#include "game/characters/character_motor.h"
#include "game/core/readiness_gate.h"
#include "game/input/mobile_input.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

namespace {

// The distance between the children depends on who is in control: SpacingDistance picks 2.4 for
// the boy and 2.1 for the girl.
constexpr float kBoySpacing = 2.4f;
constexpr float kGirlSpacing = 2.1f;
constexpr float kSmallestCorrection = 0.1f;   // a non-swapping placement moves only beyond this
// The switching routine waits at least this long after starting a slide, so that the next switch
// cannot begin in the middle of it.
constexpr float kPlacementTime = 0.667f;      // seconds of each placement tween
constexpr const char* kPlacementTween = "Switch";
constexpr const char* kNoBroadcaster = "CharacterEventsBroadcaster missing (should be set in the TavlinGame script)";
constexpr const char* kNoPartnerState = "There is expected way to switch from current state: {0} Pls fix: ";

using Role = CharacterState::Role;

// A child without a motor counts as facing right and, in SpeedOf, as standing still, so the
// placement arithmetic needs no null checks of its own.
bool FacingRight(const CharacterControler* c) { return !c->movement || c->movement->isGoingRight(); }
float SpeedOf(const CharacterControler* c) { return c->movement ? c->movement->currentSpeed() : 0.f; }
// The gap in a switch is measured in world x, while targets are built from LocalX because Place
// tweens the local position.
float WorldX(const CharacterControler* c) { return c->transform()->position().x; }
float LocalX(const CharacterControler* c) { return c->transform()->localPosition().x; }

// Slides the child's local x to `x` (y and z are left alone).
void Place(CharacterControler* c, float x) {
    engine::TweenOptions o;
    // Both children's slides share this name, so EndIdleSwitching stops them with one call.
    o.name = kPlacementTween;
    o.duration = kPlacementTime;
    o.delay = 0;
    o.ease = engine::EaseType::easeOutSine;
    engine::tweens::MoveLocalTo(c->transform(), {x, 0, 0}, o, engine::kTweenX);
}

// Does nothing without an animator. Without an animations container the lookup is skipped and a
// default AnimRecord is passed on.
void PlayTagged(CharacterControler* c, const std::array<std::string, 3>& tags) {
    if (!c->animator) return;
    AnimRecord data;
    if (c->animationsContainer) data = c->animationsContainer->FindByTags({tags[0], tags[1], tags[2]});
    c->animator->SetAnimation(data, false, true, false, false);
}

// The controlled child plays the lead pose, the other the follow pose.
void PlayPairAnimations(CharacterControler* controlled, CharacterControler* other) {
    if (controlled) PlayTagged(controlled, CharacterControler::leadAnimationTags);
    if (other) PlayTagged(other, CharacterControler::followAnimationTags);
}

// Accepts an empty reference, since a zone need not have an action. The action runs without a
// caller object.
void RunAction(const engine::Ref<GameplayAction>& action) {
    if (action) action->Action(nullptr);
}

// The ambience follows the child taking over.
void HandAmbience(CharacterControler* from, CharacterControler* to) {
    // Nothing happens when both children stand in the same zone or both in none. Otherwise the new
    // zone is set and its enter action runs before the exit action of the old one. The exit action
    // runs even when the child taking over is in no zone.
    if (to->currentAmbient.get() == from->currentAmbient.get()) return;
    if (AmbientZone* zone = to->currentAmbient.get()) {
        zone->SetZone();
        RunAction(zone->onZoneEnter);
    }
    if (AmbientZone* zone = from->currentAmbient.get()) RunAction(zone->onZoneExit);
}

// Sends whoever currentlyControlling() returns, so callers must change the controlled child first.
// A missing broadcaster is logged even when the hand is not to be shown.
void RaiseSelected(bool shouldShowHand) {
    CharacterEventsBroadcaster* b = CharacterEventsBroadcaster::characterEventsBroadcaster();
    if (!b) {
        engine::Log::Error(kNoBroadcaster);
        return;
    }
    if (shouldShowHand) b->OnPlayerSelected.Raise(CharacterControler::currentlyControlling());
}

// True when the child is in at least one of the listed states; the fold stops at the first match.
template <class... S>
bool InAnyOf(const CharacterControler* c) {
    return (c->IsInState<S>() || ...);
}

// Whether the line between the two ground points crosses a "Block".
bool LineBlocked(engine::Vector2 a, engine::Vector2 b) {
    // The buffer is shared by all calls to avoid allocating one each time. It holds 32 hits, and
    // only the hits written into it are looked at.
    static std::array<engine::RaycastHit2D, 32> hits;
    int n = engine::Physics2D::LinecastAll(a, b, hits);
    for (int i = 0; i < n; ++i)
        if (hits[i].collider && hits[i].collider->gameObject()->CompareTag("Block")) return true;
    return false;
}

// The line is cast between the points where the motors check for ground. A child without a motor
// gives its own position.
engine::Vector2 GroundPoint(const CharacterControler* c) {
    engine::Vector3 p = c->transform()->position();
    if (c->movement) p = p + c->movement->groundCheckOffset;
    return {p.x, p.y};
}

}  // namespace

// With no controlled child the boy's spacing applies.
float CharacterControler::SpacingDistance(const CharacterControler* controlled) {
    return controlled && controlled->isGirl() ? kGirlSpacing : kBoySpacing;
}

// Stops the slides of a switch or a pairing for both children. It does not touch switchInPogress_,
// which the running coroutine still clears after its wait.
void CharacterControler::EndIdleSwitching() { engine::tweens::Runner().KillByName(kPlacementTween); }

// Exchanges free movement and waiting, and is used for both children: the one in control goes to
// wait, the waiting one gets free movement. A null result tells the caller to leave the state as
// it is.
ChildStatePtr CharacterControler::PickCurrentCharStateAlone(const StateClass& currentState) {
    if (currentState == StateClassName<State_FreeMove>()) return std::make_shared<State_Wait>();
    if (currentState == StateClassName<State_Wait>()) return std::make_shared<State_FreeMove>();
    engine::Log::Warning(std::string(kNoPartnerState) + currentState);
    return nullptr;
}

// The counterpart for a pair: the child that moved freely now moves after the other, and the
// reverse. Here too, null means that the child keeps its state.
ChildStatePtr CharacterControler::PickCurrentCharStatePair(const StateClass& currentState) {
    if (currentState == StateClassName<State_MoveAfter>()) return std::make_shared<State_FreeMove>();
    if (currentState == StateClassName<State_FreeMove>()) return std::make_shared<State_MoveAfter>();
    engine::Log::Warning(std::string(kNoPartnerState) + currentState);
    return nullptr;
}

// ---- switching ----

void CharacterControler::SwitchCharacters(bool shouldShowHand) {
    // A request made during a cutscene of either child or during a running switch is dropped, not
    // queued.
    if ((boy && boy->inCutscene) || (girl && girl->inCutscene) || switchInPogress_) return;
    // The routine runs on the boy when he exists, otherwise on the girl, whichever of them is in
    // control.
    CharacterControler* host = boy ? boy.get() : girl.get();
    if (!host) return;
    // Set before the routine starts, so a second request in the same frame is already refused. The
    // routine clears it on both of its ways out.
    switchInPogress_ = true;
    host->StartRoutine(host->SwitchCharacterCoroutine(shouldShowHand));
}

engine::Routine CharacterControler::SwitchCharacterCoroutine(bool shouldShowHand) {
    if (!enabled()) co_await engine::WaitForNextFrame{};
    // A refused switch releases the flag at once, so the player can try again without waiting.
    if (!SwitchCharactersMethod(shouldShowHand)) {
        switchInPogress_ = false;
        co_return;
    }
    float wait = minimalTimeBetweenChanges;
    // Read after the switch, so c is the child that has just taken control and o the one that gave
    // it up.
    CharacterControler* c = currentlyControlling();
    CharacterControler* o = c ? c->getOtherCharacter() : nullptr;
    // A pair that has changed roles is slid into place: the controlled child in front.
    if (c && o && c->IsInState<State_FreeMove>() && o->IsInState<State_MoveAfter>()) {
        bool still = FacingRight(c) == FacingRight(o) && SpeedOf(c) == 0 && SpeedOf(o) == 0;
        if (auto* free = dynamic_cast<State_FreeMove*>(c->currentState().get())) free->HoldBothHands();
        float spacing = SpacingDistance(c);
        float gap = std::fabs(WorldX(c) - WorldX(o));
        // Half of the missing distance, so each child covers one share. With the boy in control
        // (2.4) and a gap of 1.8, d is 0.3. A gap that is already wide enough gives 0, so the
        // children are not drawn closer here.
        float d = gap < spacing ? (spacing - gap) / 2 : 0.f;
        CharacterControler* b = c->isBoy() ? c : o;
        CharacterControler* g = c->isBoy() ? o : c;
        if (still) {
            PlayPairAnimations(c, o);
            // The sign puts the controlled child in front. The boy, in control and facing right,
            // stands at 0 and the girl at 1.8: s is 1 and d is 0.3, so he goes to 2.1 and she to
            // -0.3, which is 2.4 apart. With the girl in control the sign flips and she ends in
            // front.
            float s = (c->isBoy() == FacingRight(b)) ? 1.f : -1.f;
            float boyTarget = LocalX(g) + d * s;
            float girlTarget = LocalX(b) - d * s;
            // Both targets are computed before either slide starts, because each child's target is
            // derived from the place the other stands in now.
            Place(b, boyTarget);
            Place(g, girlTarget);
            wait = std::max(minimalTimeBetweenChanges, kPlacementTime);
        } else if (d > kSmallestCorrection) {
            PlayPairAnimations(c, o);
            // Without changing places, each child backs away from the way it faces. Facing each
            // other at 0 and 1.8 with d at 0.3, they go to -0.3 and 2.1.
            for (CharacterControler* x : {b, g}) Place(x, LocalX(x) + (FacingRight(x) ? -d : d));
            wait = std::max(minimalTimeBetweenChanges, kPlacementTime);
        }
    }
    // The flag stays up through this wait, which spaces out switches and covers the slide.
    co_await engine::WaitForSeconds{wait};
    switchInPogress_ = false;
}

void CharacterControler::SwitchRefusedBubble() {
    CharacterControler* b = boy.get();
    if (!b) return;
    ChatBubblesComponent* last = nullptr;
    // The loop does not stop at a match, so the last component found for the boy speaks. Without a
    // boy, a component or its bubble data, the refusal stays silent.
    for (ChatBubblesComponent* bubbles : engine::FindObjectsOfType<ChatBubblesComponent>())
        if (bubbles->target.get() == b->transform()) last = bubbles;
    if (!last) return;
    if (ChatBubbleData* talk = last->GetComponent<ChatBubbleData>()) last->Play(talk);
}

// Does the switch itself in one go. All refusals come before the first change, so false means that
// control, states and roles are as they were.
bool CharacterControler::SwitchCharactersMethod(bool shouldShowHand) {
    CharacterControler* c = currentlyControlling();
    CharacterControler* o = c ? c->getOtherCharacter() : nullptr;
    // Without both children there is nobody to hand control to.
    if (!c || !o || o == c) return false;
    if (ReadinessGate::gameplayPaused()) return false;
    // The classes are taken once, before any state is replaced, so the tables and the picks below
    // all judge the states the children had at the start.
    StateClass classC = StateClassOf(c->currentState().get());
    StateClass classO = StateClassOf(o->currentState().get());
    if (IsLockState(classC)) return false;
    // A child leading a pair on a ladder keeps control; one on a ladder alone can hand it over,
    // since the ladder state is persistent.
    if (c->IsInState<State_Ladder>() && c->myState.roleInPair == Role::Lead) return false;
    if (IsLockOtherState(classO)) {
        // The girl held in the dark: the boy says so, through the last bubble component that
        // belongs to him.
        if (o->IsInState<State_LightGirl>()) SwitchRefusedBubble();
        return false;
    }
    // Refused only when one child is at the handle and the other at the button, whichever way
    // round. One of them alone does not block the switch.
    if ((c->IsInState<State_PrinterHandle>() && o->IsInState<State_PrinterButton>()) ||
        (c->IsInState<State_PrinterButton>() && o->IsInState<State_PrinterHandle>()))
        return false;
    // The pipe state blocks only while its rotation is running.
    if (auto* pipe = dynamic_cast<State_Pipe115*>(c->currentState().get());
        pipe && c->IsInState<State_Pipe115>() && pipe->doingRotation)
        return false;
    if (!o->canChangeTo) return false;

    bool persistC = IsPersistentState(classC);
    bool persistO = IsPersistentState(classO);
    ChildStatePtr nextC, nextO;
    if (c->myState.roleInPair != Role::Alone) {
        // Both picks use the classes read above. Persistent states are not considered for a pair,
        // and a child in a state outside the exchange gets null and stays in it.
        nextC = PickCurrentCharStatePair(classC);
        nextO = PickCurrentCharStatePair(classO);
        ReverRole(c);
        ReverRole(o);
    } else {
        // A persistent state leaves the next state null, which skips both the change below and the
        // warning that the pick would log.
        if (!persistC) nextC = PickCurrentCharStateAlone(classC);
        if (!persistO) nextO = PickCurrentCharStateAlone(classO);
    }
    CameraSwitching::SwitchCameraToCharacter(o);
    HandAmbience(c, o);
    // The child taking over changes state first. Both changes run while the old child is still
    // marked as controlled, so code run by entering a state still sees the old control.
    if (nextO) o->stateMachine->SwitchState(nextO);
    if (nextC) c->stateMachine->SwitchState(nextC);
    // The two flags and the class-wide pointer change together, so that they name the same child
    // once the switch is over.
    c->myState.isControlled = false;
    currentlyControlling_ = o;
    o->myState.isControlled = true;
    // The touch aim buttons follow the child now in control.
    if (MobileInput* touch = MobileInput::Instance()) touch->UpdateAimButtonsState(false);
    RaiseSelected(shouldShowHand);
    return true;
}

// A direct handover with none of the checks above. States, pair roles and ambience stay as they
// are, so the caller must arrange those. Either child may be null as far as the flags go; a null
// toControl leaves nobody in control.
void CharacterControler::ManualSwitch(CharacterControler* toIdle, CharacterControler* toControl, bool shouldShowHand) {
    if (toIdle) toIdle->myState.isControlled = false;
    if (toControl) toControl->myState.isControlled = true;
    currentlyControlling_ = toControl;
    CameraSwitching::SwitchCameraToCharacter(toControl);
    RaiseSelected(shouldShowHand);
}

// ---- pairing ----

void CharacterControler::Pair(bool checkDistance, bool shouldShowHand) {
    // The progress flags are class-wide, so a pairing started by one child also holds off the
    // other.
    if (gettingIntoPair || switchInPogress_ || inCutscene) return;
    // The child must be moving freely only when both flags are set; a call with either one off may
    // come from any state.
    if (checkDistance && shouldShowHand && !IsInState<State_FreeMove>()) return;
    // A pair needs the other child.
    if (!getOtherCharacter() || getOtherCharacter() == this) return;
    gettingIntoPair = true;
    StartRoutine(PairRoutine(checkDistance, shouldShowHand));
}

// Works as a toggle: a child that leads a pair dissolves it, any other tries to form one with
// itself as leader. The progress flag is released on each way out.
engine::Routine CharacterControler::PairRoutine(bool checkDistance, bool shouldShowHand) {
    if (!enabled()) co_await engine::WaitForNextFrame{};
    // Looked up again after the possible frame of waiting, and held by reference because it is
    // tested once more after the later waits.
    engine::Ref<CharacterControler> other = getOtherCharacter();
    if (!other) {
        gettingIntoPair = false;
        co_return;
    }
    CharacterControler* b = other.get();
    CharacterEventsBroadcaster* events = CharacterEventsBroadcaster::characterEventsBroadcaster();
    // Only the other child is sent to a new state; the child that asked keeps its own, both here
    // and in form.
    auto dissolve = [&](bool sound) {
        myState.roleInPair = Role::Alone;
        b->myState.roleInPair = Role::Alone;
        if (sound) engine::SoundEngine::PostEvent(WWISE_EVENT_OUT_PAIR, gameObject());
        b->stateMachine->SwitchState(std::make_shared<State_Wait>());
    };
    auto form = [&] {
        myState.roleInPair = Role::Lead;
        b->myState.roleInPair = Role::Follow;
        b->stateMachine->SwitchState(std::make_shared<State_MoveAfter>());
    };

    bool done = false;
    float distance = 0;
    if (myState.cantPair) {
        // While pairing is forbidden, an existing pair can still be let go unless cantUnpair is
        // set. This path leaves done false, so it raises no event and slides nobody.
        if (!myState.cantUnpair && myState.roleInPair == Role::Lead) dissolve(true);
    } else {
        distance = engine::Vector3::Distance(transform()->position(), b->transform()->position());
        if (myState.roleInPair == Role::Lead) {
            // On this path cantUnpair does not keep the pair together; it only leaves out the
            // sound.
            dissolve(!myState.cantUnpair);
            if (shouldShowHand && events) events->OnUnPaired.Raise();
            done = true;
        } else if (!checkDistance) {
            // Without the distance check the pair forms across any gap or block, and without an
            // event. The other child must still be in one of the listed states.
            if (InAnyOf<State_Wait, State_AimMirror, State_ShootGlint>(b)) form();
            done = true;
        } else if (distance < InPairDistance() &&
                   InAnyOf<State_Wait, State_AimMirror, State_GoToPoint, State_ShootGlint>(b)) {
            engine::Vector2 mine = GroundPoint(this), theirs = GroundPoint(b);
            // The line is cast from the left child to the right one, so the result does not depend
            // on which of them asked.
            bool mineFirst = mine.x < theirs.x;
            if (!LineBlocked(mineFirst ? mine : theirs, mineFirst ? theirs : mine)) {
                form();
                if (shouldShowHand && events) events->OnPaired.Raise();
                done = true;
            }
        }
    }

    // Reached after letting go as well as after pairing, so both can end with the children slid to
    // the right spacing.
    if (checkDistance && done) {
        CharacterControler* controlled = currentlyControlling();
        CharacterControler* theBoy = isBoy() ? this : b;
        CharacterControler* theGirl = isBoy() ? b : this;
        // Half of the correction for each child, and unlike in a switch it may be negative. With
        // the boy in control, a distance of 1.8 gives 0.3 and one of 3.0 gives -0.3, which draws
        // them together.
        float dd = (SpacingDistance(controlled) - distance) / 2;
        if (std::fabs(dd) > kSmallestCorrection && SpeedOf(theBoy) == 0 && SpeedOf(theGirl) == 0) {
            float boyMove = dd * (FacingRight(theBoy) ? 1.f : -1.f);
            float girlMove = dd * (FacingRight(theGirl) ? 1.f : -1.f);
            PlayPairAnimations(controlled, controlled ? controlled->getOtherCharacter() : nullptr);
            if (FacingRight(theBoy) == FacingRight(theGirl)) {
                // When both face the same way, the controlled child's move is turned round so that
                // it goes forward while the other goes back. Both facing right, the boy in control
                // at 1.8 and the girl at 0, dd is 0.3: he goes to 2.1 and she to -0.3.
                if (controlled == theBoy) boyMove = -boyMove;
                else if (controlled == theGirl) girlMove = -girlMove;
            }
            co_await engine::WaitForNextFrame{};
            co_await engine::WaitForNextFrame{};
            // The other child may have gone during the two frames, so it is tested again before
            // its transform is used.
            if (other) {
                Place(theBoy, LocalX(theBoy) - boyMove);
                Place(theGirl, LocalX(theGirl) - girlMove);
            }
        }
    }

    // New requests are accepted after the first wait, the sound follows after the second. The role
    // is tested again there, so a pair dissolved in the meantime makes no sound.
    co_await engine::WaitForSeconds{timeToPair};
    gettingIntoPair = false;
    co_await engine::WaitForSeconds{timeToPair};
    if (myState.roleInPair == Role::Lead && !myState.cantPair && !myState.cantUnpair)
        engine::SoundEngine::PostEvent(WWISE_EVENT_IN_PAIR, gameObject());
}

}  // namespace tavlin
