/*
 * Runs the lamp boss's fight as a chain of states: the entrance, one of the two stages, then the
 * exit. A state moves on by returning its successor from ExecuteState, except the entrance, whose
 * successor is switched in by the finish of an opening animation. Work that must wait for an
 * animation sits in callbacks that hold the boss and the state weakly and check that the same
 * machine still runs. While a stage runs, radar reports go straight to the boss's action and do
 * not end the stage. The secondStage flag chooses which lamps and animations the entrance and the
 * exit use.
 */
#include "game/enemies/creatures/boss_states.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/enemies/creatures/boss_lamp.h"
#include "game/enemies/creatures/tagged_animation.h"
#include "game/enemies/drones/drone_light.h"
#include "game/enemies/drones/drone_radar.h"

namespace tavlin {

namespace {

// The entrance moves the rig by -14.5 and the exit by +14.5, so the two moves cancel out.
constexpr float kBossLampRigDrop = 14.5f;  // units the second lamp rig travels
constexpr float kBossLampRigTime = 3;      // seconds

// Starts the tween and returns at once; the states here do not wait for it. A boss without a
// second rig skips the move.
void BossMoveLampRig(BossController& owner, float dy) {
    engine::Transform* rig = owner.secondLampRig.get();
    if (!rig) return;
    engine::TweenOptions o;
    o.duration = kBossLampRigTime;
    o.ease = engine::EaseType::spring;
    engine::tweens::MoveBy(rig, {0, dy, 0}, o);
}

// Activity also decides who can see the child: a stage subscribes only to radars that are active
// when it is entered, so the entrance must choose the lamp set first.
void BossSetLampsActive(const std::vector<engine::Ref<BossLamp>>& lamps, bool active) {
    for (const engine::Ref<BossLamp>& l : lamps)
        if (BossLamp* lamp = l.get()) lamp->gameObject()->SetActive(active);
}

void BossLampsOff(const std::vector<engine::Ref<BossLamp>>& lamps) {
    for (const engine::Ref<BossLamp>& l : lamps)
        if (BossLamp* lamp = l.get()) lamp->SetLampLight(false);
}

// A callback of an animation that must act only while its machine still runs.
template <class S, class F>
std::function<void()> BossWhileCurrent(BossController& owner, const std::shared_ptr<S>& state, F f) {
    engine::Ref<BossController> boss = &owner;
    // The generation is taken when the callback is made. If it was 4 then and the machine's is 5
    // when the animation ends, the callback does nothing. The check concerns the machine, not
    // whether this state is still its current one.
    const int generation = owner.machineGeneration();
    // Held weakly so that a pending animation does not keep a finished state alive.
    std::weak_ptr<S> weak = state;
    return [boss, generation, weak, f] {
        BossController* b = boss.get();
        std::shared_ptr<S> s = weak.lock();
        if (b && s && b->machineGeneration() == generation) f(*b, *s);
    };
}

void BossSwitch(BossController& owner, StatePtr<BossController> next) {
    if (owner.stateMachine) owner.stateMachine->SwitchState(std::move(next));
}

}  // namespace

void BossState::FinishGame(BossController& owner, CharacterControler* child) {
    BossController::Fire(owner.onPlayerSpotted, child ? child->gameObject() : nullptr);
}

// ---- radars ----

void BossRadarHooks::Subscribe(BossController& owner, std::function<void(CharacterControler*)> handler) {
    // Drops the earlier subscriptions first, so entering twice cannot make one radar report twice
    // through this object.
    Unsubscribe();
    std::vector<DroneRadar*> radars;
    owner.gameObject()->GetComponentsInChildren(radars, false);
    // The token is stored beside its radar because unsubscribing needs both. The list is a
    // snapshot: a radar activated later is not hooked.
    for (DroneRadar* radar : radars) hooks_.emplace_back(radar, radar->onPlayerSpotted.Subscribe(handler));
}

void BossRadarHooks::Unsubscribe() {
    for (auto& [radar, token] : hooks_)
        if (DroneRadar* r = radar.get()) r->onPlayerSpotted.Unsubscribe(token);
    // An empty list makes a repeated call harmless.
    hooks_.clear();
}

// Works on the hooked radars only, so it must run after Subscribe and before Unsubscribe; outside
// that span the list is empty and no light changes.
void BossRadarHooks::SetLights(bool on) const {
    for (const auto& hook : hooks_) {
        DroneLight* light = hook.first ? hook.first->dronelight.get() : nullptr;
        if (!light) continue;
        light->SetEnabled(on);
        if (engine::SpriteRenderer* sprite = light->rends.get()) sprite->SetEnabled(on);
    }
}

// ---- timed moves ----

bool MoveObjectInTime::Move() {
    // This test also guards the division below: with a maxTime of 0 the move counts as finished
    // and never reaches it.
    if (finished()) return true;
    // Clamped so that the last step lands on the target. With maxTime 2, currentTime 1.9 and a
    // frame of 0.2, the time becomes 2 and f is exactly 1 instead of 1.05.
    currentTime = std::min(currentTime + engine::Time::deltaTime(), maxTime);
    const float f = currentTime / maxTime;
    const engine::Vector3 p{engine::Ease(easyFunction, startPosition.x, targetPosition.x, f),
                            engine::Ease(easyFunction, startPosition.y, targetPosition.y, f),
                            engine::Ease(easyFunction, startPosition.z, targetPosition.z, f)};
    // The clock runs even if the target is gone, so the entry still finishes and cannot hold up
    // the end of the stage.
    if (engine::Transform* t = target.get()) {
        if (localPosition) t->SetLocalPosition(p);
        else t->SetPosition(p);
    }
    return finished();
}

// Brings the lamp to the wanted state first and moves it afterwards. The move's clock stands still
// during the flicker, so the flicker adds to the entry's total time. The entry passes itself in so
// that the flicker's callback can hold it weakly.
bool RunArg::Execute(const std::shared_ptr<RunArg>& self) {
    if (done || flickinSeq) return done;
    BossLamp* l = lamp.get();
    // An entry flickers at most once: flickDone lets the move go ahead even if another entry has
    // changed the lamp since. Body and head entries have no lamp and go straight to the move.
    if (l && !flickDone && l->lampOn != arg.lampOn) {
        // Marked first: a lamp with nothing to play ends its flicker inside the call.
        flickinSeq = true;
        std::weak_ptr<RunArg> weak = self;
        l->FlickerLamp(!arg.lampOn, [weak] {
            if (std::shared_ptr<RunArg> run = weak.lock()) {
                run->flickinSeq = false;
                run->flickDone = true;
            }
        });
        // Even a flicker that ended inside the call leaves the move to the next step.
        return false;
    }
    done = moveObjectInTime.Move();
    return done;
}

// ---- entrance ----

StatePtr<BossController> BossState_Entrance::EnterState(BossController& owner) {
    BossSetLampsActive(owner.lampsFirstStage, !secondStage);
    BossSetLampsActive(owner.lampsSecondStage, secondStage);
    // Despite its name, this is where the descent ends.
    startPosition = owner.globalEnrancePosition();
    BossLampsOff(owner.lampsFirstStage);
    return nullptr;
}

StatePtr<BossController> BossState_Entrance::ExecuteState(BossController& owner) {
    // From here on the finish callbacks drive the entrance, and the frame step has nothing left to
    // do.
    if (animationOngoing) return nullptr;
    engine::Transform* body = owner.transform();
    // Ending the descent depends on MoveTowards landing on the target instead of passing it.
    if (body->position() != startPosition) {
        body->SetPosition(engine::Vector3::MoveTowards(body->position(), startPosition,
                                                       owner.entranceSpeed * engine::Time::deltaTime()));
        return nullptr;
    }
    BossMoveLampRig(owner, -kBossLampRigDrop);
    // Set once the boss has arrived, so the opening sequence starts only once.
    animationOngoing = true;
    StatePtr<BossController> next;
    if (secondStage) next = std::make_shared<BossState_StageTwo>();
    else next = std::make_shared<BossState_StageOne>();
    auto self = shared_from_this();
    Animations* head = owner.headAnimations.get();
    std::function<void()> headFinished;
    // The second stage opens in two steps, the head and then the face lamp, and the stage begins
    // when the face has opened. The callbacks are built in reverse because the head's finish
    // captures the face's.
    if (secondStage) {
        auto faceOpened = BossWhileCurrent(owner, self, [next](BossController& b, BossState_Entrance&) {
            BossSwitch(b, next);
        });
        headFinished = BossWhileCurrent(owner, self, [faceOpened](BossController& b, BossState_Entrance&) {
            BossLamp* face = b.faceLamp.get();
            PlayTagged(face ? face->animations.get() : nullptr, {"open"}, false, faceOpened);
            PlayTagged(b.headAnimations.get(), {"wide_mouth", "open"}, false);
        });
    } else {
        // In the first stage the head alone decides when the stage begins; the lamps and back
        // segments open alongside it and are not waited for.
        headFinished = BossWhileCurrent(owner, self, [next](BossController& b, BossState_Entrance&) {
            BossSwitch(b, next);
        });
        for (const engine::Ref<BossLamp>& l : owner.lampsFirstStage)
            if (BossLamp* lamp = l.get()) lamp->OpenLamp();
        owner.SetBackAnimationsWithTags(false, {"open"});
    }
    PlayTagged(head, {"head", "open"}, false, headFinished);
    if (head) head->SetAnimationsTimeScale(1);
    return nullptr;
}

// ---- stage one ----

StatePtr<BossController> BossState_StageOne::EnterState(BossController& owner) {
    // Only the front of the queue is tested against the clock, so the entries must be in order of
    // start time. An entry for second 2 behind one for second 5 would wait until 5.
    owner.SortFirstStage();
    // A copy, because the stage consumes its queue while the boss keeps the schedule for another
    // run.
    qArg.assign(owner.firstStageAlt.begin(), owner.firstStageAlt.end());
    engine::Ref<BossController> boss = &owner;
    std::weak_ptr<BossState_StageOne> weak = shared_from_this();
    radars_.Subscribe(owner, [boss, weak](CharacterControler* child) {
        std::shared_ptr<BossState_StageOne> s = weak.lock();
        if (s && boss) s->FinishGame(*boss, child);
    });
    radars_.SetLights(true);
    BossController::Fire(owner.onBossFightBegins, nullptr);
    Animations* head = owner.headAnimations.get();
    AnimationsContainer* container = head ? head->container.get() : nullptr;
    idles = container ? container->FindAllWithTag("idle") : std::vector<AnimRecord>{};
    NextIdle(owner);
    // Detached with their world positions kept, so that moving the body does not carry the
    // segments along. AttachBack undoes this on both ways out of the stage.
    for (const engine::Ref<engine::Transform>& t : owner.backTransforms)
        if (engine::Transform* segment = t.get()) segment->SetParent(nullptr, true);
    owner.SetBackAnimationsWithTags(true, {"idle"});
    return nullptr;
}

void BossState_StageOne::NextIdle(BossController& owner) {
    setNextIdle = false;
    Animations* head = owner.headAnimations.get();
    if (idles.empty() || !head) return;
    // The index advances before it is used: with three idles the order is 1, 2, 0, 1, and with a
    // single one it is always 0.
    curIdle = (curIdle + 1) % static_cast<int>(idles.size());
    auto request = std::make_shared<AnimationParams>(idles[static_cast<size_t>(curIdle)]);
    std::weak_ptr<BossState_StageOne> weak = shared_from_this();
    // The finish only raises a flag, and the next frame step starts the following idle, so no
    // animation is started from within another's finish.
    request->onFinish.push_back(std::make_shared<AnimationCallback>([weak] {
        if (auto s = weak.lock()) s->setNextIdle = true;
    }));
    head->SetAnimation(request);
}

// Turns a queued entry into a running one by choosing its target, coordinates and easing. An entry
// it cannot serve is logged and gives null, and the schedule goes on without it.
std::shared_ptr<RunArg> BossState_StageOne::StartArg(BossController& owner, const FirstStageBossArg& arg) {
    auto run = std::make_shared<RunArg>();
    run->arg = arg;
    engine::Transform* target = nullptr;
    // Head and lamp entries move in their parent's coordinates, so their motion adds to the
    // parent's instead of overwriting it. The body itself moves in world coordinates.
    bool local = true;
    engine::EaseType ease = owner.lampInterpolation;
    switch (arg.type) {
    case ArgType::Rig:
        target = owner.transform();
        local = false;
        ease = owner.rigInterpolationType;
        break;
    case ArgType::Head:
        target = owner.bossHead.get();
        ease = owner.headInterpolation;
        break;
    case ArgType::LampLeft:
    case ArgType::LampRight: {
        const size_t index = arg.type == ArgType::LampLeft ? 0 : 1;
        // A right-lamp entry needs at least two lamps in the list: with one, index 1 is refused.
        if (index >= owner.lampsFirstStage.size()) {
            engine::Log::Error(owner.gameObject()->name() + ": a lamp entry names first-stage lamp " +
                               std::to_string(index) + " of " + std::to_string(owner.lampsFirstStage.size()) +
                               "; the entry is skipped");
            return nullptr;
        }
        run->lamp = owner.lampsFirstStage[index];
        // An empty slot in the list leaves the target null, which the check after the switch
        // catches.
        if (BossLamp* lamp = run->lamp.get()) target = lamp->transform();
        break;
    }
    default:
        engine::Log::Error(owner.gameObject()->name() + ": a first-stage entry of unknown type " +
                           std::to_string(static_cast<int>(arg.type)) + " is skipped");
        return nullptr;
    }
    if (!target) {
        engine::Log::Error("target cannot be null");
        return nullptr;
    }
    if (arg.overrideInterpolation) ease = arg.interpolationOverwriteType;
    MoveObjectInTime& move = run->moveObjectInTime;
    move.target = target;
    move.localPosition = local;
    // Read as the entry starts, so successive moves add up: from x = 2, a delta of 3 gives a
    // target of 5, and a later -3 leads back to 2. Only x changes.
    move.startPosition = local ? target->localPosition() : target->position();
    move.targetPosition = move.startPosition;
    move.targetPosition.x += arg.positionDelta;
    move.maxTime = arg.moveTime;
    move.easyFunction = ease;
    return run;
}

StatePtr<BossController> BossState_StageOne::ExecuteState(BossController& owner) {
    time += engine::Time::deltaTime();
    if (setNextIdle) NextIdle(owner);
    // The stage ends only when nothing is queued and nothing still runs, so the last move is
    // completed. An empty schedule goes to the exit on the first step.
    if (qArg.empty() && runningArgs.empty()) return std::make_shared<BossState_Exit>(false);
    owner.UpdateRigFollow();
    // At most one entry starts per frame; two entries due at second 4 start on successive frames.
    if (!qArg.empty() && time > qArg.front().startTime) {
        const FirstStageBossArg arg = qArg.front();
        qArg.pop_front();
        if (std::shared_ptr<RunArg> run = StartArg(owner, arg)) runningArgs.push_back(std::move(run));
    }
    // A new entry takes its first step in the frame it starts. Finished entries are removed after
    // the loop, so no index shifts while it runs.
    for (size_t i = 0; i < runningArgs.size(); ++i) runningArgs[i]->Execute(runningArgs[i]);
    std::erase_if(runningArgs, [](const std::shared_ptr<RunArg>& r) { return r->done; });
    return nullptr;
}

void BossState_StageOne::AttachBack(BossController& owner) {
    for (const engine::Ref<engine::Transform>& t : owner.backTransforms)
        if (engine::Transform* segment = t.get()) segment->SetParent(owner.transform(), true);
}

StatePtr<BossController> BossState_StageOne::ExitState(BossController& owner) {
    radars_.SetLights(false);
    radars_.Unsubscribe();
    BossController::Fire(owner.onSequenceFinished, owner.gameObject());
    AttachBack(owner);
    return nullptr;
}

void BossState_StageOne::Abandon(BossController& owner) {
    radars_.Unsubscribe();
    AttachBack(owner);
}

// ---- stage two ----

StatePtr<BossController> BossState_StageTwo::EnterState(BossController& owner) {
    // Taken in authored order without sorting, since a step's timeline is a duration and not a
    // start time.
    argsQueue.assign(owner.secondStage.begin(), owner.secondStage.end());
    PlayTagged(owner.headAnimations.get(), {"idle", "wide_mouth"}, true);
    engine::Ref<BossController> boss = &owner;
    std::weak_ptr<BossState_StageTwo> weak = shared_from_this();
    radars_.Subscribe(owner, [boss, weak](CharacterControler* child) {
        std::shared_ptr<BossState_StageTwo> s = weak.lock();
        if (s && boss) s->FinishGame(*boss, child);
    });
    BossController::Fire(owner.onBossFightBegins, nullptr);
    return nullptr;
}

StatePtr<BossController> BossState_StageTwo::ExecuteState(BossController& owner) {
    // No step is current on the first call, so the first one is applied at once. With timelines of
    // 2 and 3, the second step comes just after 2 seconds and the exit just after 3 more. The
    // queue is tested after the wait, so the last step also holds its full time.
    if (currentArg) {
        currentTime += engine::Time::deltaTime();
        if (currentTime <= currentArg->timeline) return nullptr;
    }
    if (argsQueue.empty()) return std::make_shared<BossState_Exit>(true);
    // Before the first step this moves an empty optional, so prevArg stays empty and the
    // comparison treats every lamp as off.
    prevArg = std::move(currentArg);
    currentArg = std::move(argsQueue.front());
    argsQueue.pop_front();
    ProcessArguments(prevArg ? &*prevArg : nullptr, *currentArg, owner);
    // Restarts from zero; time by which the last frame overran the step is not carried over.
    currentTime = 0;
    return nullptr;
}

void BossState_StageTwo::ProcessArguments(const SecondStageBossArguments* previous,
                                          const SecondStageBossArguments& current, BossController& owner) {
    for (size_t i = 0; i < current.lampOn.size(); ++i) {
        // Flags the previous step lacks count as off. From {on, off, on} to {on, on, off}, lamp 0
        // is left alone, lamp 1 flickers on and lamp 2 flickers off.
        const bool was = previous && i < previous->lampOn.size() && previous->lampOn[i];
        const bool now = current.lampOn[i];
        if (was == now) continue;
        BossLamp* lamp = i < owner.lampsSecondStage.size() ? owner.lampsSecondStage[i].get() : nullptr;
        if (!lamp) {
            engine::Log::Error(owner.gameObject()->name() + ": second-stage lamp " + std::to_string(i) + " of " +
                               std::to_string(owner.lampsSecondStage.size()) + " is missing; its flag is skipped");
            continue;
        }
        lamp->FlickerLamp(!now);
    }
}

StatePtr<BossController> BossState_StageTwo::ExitState(BossController& owner) {
    radars_.Unsubscribe();
    BossController::Fire(owner.onSequenceFinished, nullptr);
    return nullptr;
}

void BossState_StageTwo::Abandon(BossController&) { radars_.Unsubscribe(); }

// ---- exit ----

StatePtr<BossController> BossState_Exit::EnterState(BossController& owner) {
    BossLampsOff(owner.lampsFirstStage);
    startY = owner.transform()->position().y;
    // A start height of 4 and an offset of 5 give an exit height of 19.
    exitY = startY + 3 * owner.entranceOffset;
    auto self = shared_from_this();
    // The rise waits for this callback, so the boss stays in place until the head's exit animation
    // has finished.
    auto exitFinished = BossWhileCurrent(owner, self, [](BossController& b, BossState_Exit& s) {
        s.goForward = true;
        BossMoveLampRig(b, kBossLampRigDrop);
    });
    if (secondStage) {
        BossLamp* face = owner.faceLamp.get();
        engine::Ref<BossController> boss = &owner;
        // The head's exit is chained to the end of the face's closing, so in the second stage the
        // rise follows two animations.
        PlayTagged(face ? face->animations.get() : nullptr, {"close"}, false, [boss, exitFinished] {
            if (boss) PlayTagged(boss->headAnimations.get(), {"head", "exit"}, false, exitFinished);
        });
        for (const engine::Ref<BossLamp>& l : owner.lampsSecondStage)
            if (BossLamp* lamp = l.get(); lamp && lamp != face) lamp->FlickerLamp(true);
    } else {
        PlayTagged(owner.headAnimations.get(), {"head", "exit"}, false, exitFinished);
        for (const engine::Ref<BossLamp>& l : owner.lampsFirstStage)
            if (BossLamp* lamp = l.get()) lamp->CloseLamp();
    }
    return nullptr;
}

StatePtr<BossController> BossState_Exit::ExecuteState(BossController& owner) {
    if (!goForward || exitFired_) return nullptr;
    engine::Transform* body = owner.transform();
    engine::Vector3 p = body->position();
    if (p.y != exitY) {
        p.y = engine::Mathf::MoveTowards(p.y, exitY, owner.entranceSpeed * engine::Time::deltaTime());
        body->SetPosition(p);
    }
    // Tested in the same frame as the last move, and again by exact equality, so MoveTowards must
    // end on exitY itself.
    if (p.y == exitY) {
        // Up and out of view: the boss switches itself off and tells the scene it has gone.
        owner.SetEnabled(false);
        FireExit(owner);
    }
    return nullptr;
}

StatePtr<BossController> BossState_Exit::ExitState(BossController& owner) {
    // Covers a machine that leaves this state before the rise is complete; after a full rise it
    // does nothing.
    FireExit(owner);
    return nullptr;
}

void BossState_Exit::FireExit(BossController& owner) {
    if (exitFired_) return;
    // Set before firing, so a listener that makes the machine leave this state cannot cause a
    // second report.
    exitFired_ = true;
    BossController::Fire(owner.onBossExit, owner.gameObject());
}

}  // namespace tavlin
