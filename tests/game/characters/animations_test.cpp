/*
 * Drives the character animation layer frame by frame and checks which animations reach the
 * skeleton's tracks, which callbacks run and in what order. Typically a test builds a walker and
 * steps one frame, so that the start routine can find the skeleton and play its first animation.
 * Requests then go in through SetAnimation or SetAnimationParallel, and the lead entry, the
 * current parameters and the track times are read back at once or after more frames. The waits are
 * frame counts placed around animation lengths, so they depend on the headless frame time and on
 * the skeleton data.
 */
#include "game/characters/animations.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/animation/skeleton_root_motion.h"
#include "game/characters/animation_randomizers.h"
#include "game/core/state_machine.h"
#include "game/core/update_manager.h"
#include "tests/game/characters/animations_fixture.h"

namespace tavlin {
namespace {

using engine::LogType;
using engine::TrackEntry;

class AnimationLayer : public test::AnimationsTest {};

// Building the walker does not run the start routine: startReady is still false until the first
// frame. The hip bone, the container and the current parameters are read only after that frame,
// which is why the other tests step once before making requests.
TEST_F(AnimationLayer, TheStartRoutineFindsItsPartsAndReplaysTheStartingAnimation) {
    Animations* a = Walker("Walker");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->startReady);
    Step();
    EXPECT_TRUE(a->startReady);
    EXPECT_TRUE(a->initialized);
    EXPECT_NE(a->container.get(), nullptr);
    ASSERT_NE(a->hipBone, nullptr);
    EXPECT_EQ(a->hipBone->gameObject()->name(), "hip");
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Idle");
    EXPECT_EQ(a->currentParameters->data()->name, "idle");
}

TEST_F(AnimationLayer, TheSameRequestDoesNotRestartUnlessForcedOrLoopedDifferently) {
    Animations* a = Walker("Walker");
    Step();
    int started = 0;
    auto walk = Request(a, "Walk", true);
    // Without this, the request would go through its chain and Step_Forward would play first. Set
    // directly, Walk itself is the lead entry, and its track time can be followed from zero.
    walk->transitive = false;
    walk->onStart.push_back(std::make_shared<AnimationCallback>([&] { ++started; }, false));
    ASSERT_TRUE(a->SetAnimation(walk).has_value());
    TrackEntry* first = a->leadEntry();
    Step(5);
    float played = first->trackTime;
    EXPECT_GT(played, 0.f);

    auto again = Request(a, "Walk", true);
    // The second request shares the same callback objects, so if the refusal still ran them, the
    // counter would reach 2.
    again->onStart = walk->onStart;
    EXPECT_FALSE(a->SetAnimation(again).has_value());
    EXPECT_EQ(a->leadEntry(), first);
    // No frame passes between the two reads, so exact equality is right here; a restart would show
    // as 0.
    EXPECT_EQ(first->trackTime, played);
    EXPECT_EQ(a->currentParameters, walk);  // the refused request is not the current one
    EXPECT_EQ(started, 1);                  // and ran none of its callbacks

    struct Case {
        bool force;
        bool loop;
    };
    // The order matters. The first case matches the looping Walk already playing and gets through
    // by force alone. The second is unforced and gets through because it asks for loop false while
    // the first case left a looping Walk.
    for (Case k : {Case{true, true}, Case{false, false}}) {
        auto r = Request(a, "Walk", k.loop);
        r->force = k.force;
        r->transitive = false;
        EXPECT_TRUE(a->SetAnimation(r).has_value());
        EXPECT_EQ(a->leadEntry()->trackTime, 0.f);
        EXPECT_EQ(a->currentParameters, r);
        // Moves the new entry off zero, so that the next case's zero track time can only come from
        // a restart.
        Step(2);
    }
}

TEST_F(AnimationLayer, ParallelTracksChangeEvenWhenTheLeadIsRefused) {
    Animations* a = Walker("Walker");
    Step();
    std::vector<AnimationRequest> mix{Request(a, "Aim", true), Request(a, "Push", true)};
    auto walk = Request(a, "Walk", true);
    walk->transitive = false;
    // The lead goes on track 0 and the list starts at track 1, so element i plays on track i + 1.
    // GetTracksState counts the same way: its index 0 is Aim on track 1, and index 1 is Push on
    // track 2.
    EXPECT_TRUE(a->SetAnimationParallel(walk, mix).has_value());
    TrackEntry* aim = a->spineAnimationState()->GetCurrent(1);
    ASSERT_NE(aim, nullptr);
    auto tracks = a->GetTracksState();
    EXPECT_EQ(tracks[0], "Aim");
    EXPECT_EQ(tracks[1], "Push");
    EXPECT_FALSE(tracks[2].has_value());

    // Lead refused (Walk plays); Aim stays the same entry, the empty element clears track 2.
    std::vector<AnimationRequest> next{Request(a, "Aim", true), nullptr, Request(a, "Climb", true)};
    // The return value speaks for the lead alone. It is empty here although the list was applied:
    // Push has gone from track 2 and Climb has been added on track 3.
    EXPECT_FALSE(a->SetAnimationParallel(Request(a, "Walk", true), next).has_value());
    EXPECT_EQ(a->spineAnimationState()->GetCurrent(1), aim);
    tracks = a->GetTracksState();
    EXPECT_EQ(tracks[0], "Aim");
    EXPECT_FALSE(tracks[1].has_value());
    EXPECT_EQ(tracks[2], "Climb");
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Walk");
}

TEST_F(AnimationLayer, TransitiveRequestsPlayTheChainFirst) {
    Animations* a = Walker("Walker");
    Step();
    int walkStarted = 0;
    auto walk = Request(a, "Walk", true);  // Idle -> Step_Forward -> Walk
    walk->onStart.push_back(std::make_shared<AnimationCallback>([&] { ++walkStarted; }));
    ASSERT_TRUE(a->SetAnimation(walk).has_value());
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Step_Forward");
    // The lead entry is the requested Walk, still queued, while the track's current entry is the
    // chain's first step. Code that needs what is visible now must ask the track, not the lead
    // entry.
    EXPECT_EQ(a->leadEntry()->animationName(), "Walk");
    EXPECT_EQ(walkStarted, 0);
    // The two waits bracket the end of Step_Forward: 14 frames must fall short of 0.5 s and 16
    // must pass it, which fits a frame of about 1/30 s (0.47 s and 0.53 s). The start callback
    // waits for Walk itself, not for the request.
    Step(14);  // Step_Forward lasts 0.5 s
    EXPECT_EQ(walkStarted, 0);
    Step(2);
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Walk");
    EXPECT_EQ(walkStarted, 1);

    // No chain from Walk to Run: it starts at once, mixing over the pair's duration.
    auto run = Request(a, "Run", true);
    ASSERT_TRUE(a->SetAnimation(run).has_value());
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Run");
    EXPECT_FLOAT_EQ(a->leadEntry()->mixDuration, 0.1f);
    // Starting without mixing zeroes the entry's mix and gives the pair its mix back at the end.
    auto jump = Request(a, "Jump", false);
    jump->useZeroMixTime = true;
    a->SetAnimation(jump);
    EXPECT_EQ(a->leadEntry()->mixDuration, 0.f);
    // One pair is noted here while its mix is overridden. The earlier Walk and Run requests did
    // not ask for a zero mix and left no note behind.
    EXPECT_EQ(a->tempDictionary.size(), 1u);
}

// A tiny machine whose landing state is entered from a finish callback inside the skeleton's update.
struct Jumper;
using JumperState = State<Jumper>;
// The animations pointer must be set before the machine is built, because building it enters the
// first state at once and Jumping uses that pointer.
struct Jumper {
    Animations* animations = nullptr;
    std::unique_ptr<StateMachine<Jumper>> machine;
    std::vector<std::string> log;
};
// Returning null asks for no further state, so the machine stays in Landed.
struct Landed : JumperState {
    StatePtr<Jumper> EnterState(Jumper& j) override {
        j.log.push_back("landed");
        j.animations->SetAnimation("Idle", true);
        return nullptr;
    }
};
// Makes its own request from the container's record and hangs the state change on its finish
// callback, so the machine moves on when the animation ends and needs no polling.
struct Jumping : JumperState {
    StatePtr<Jumper> EnterState(Jumper& j) override {
        j.log.push_back("jumping");
        auto jump = std::make_shared<AnimationParams>(j.animations->container->FindByTag("Jump"));
        // The callback outlives this call, so it keeps the machine's owner by pointer. The Jumper
        // must therefore stay alive and in place for as long as the request can still finish.
        Jumper* owner = &j;
        jump->onFinish.push_back(std::make_shared<AnimationCallback>([owner] {
            owner->log.push_back("jump finished");
            // The switch enters Landed before the callback returns, and Landed at once requests
            // Idle. The layer thus receives a new request while it is still handling the end of
            // the old one.
            owner->machine->SwitchState(std::make_shared<Landed>());
        }));
        j.animations->SetAnimation(jump);
        return nullptr;
    }
};

TEST_F(AnimationLayer, AFinishCallbackSwitchesStateFromInsideTheAnimationUpdate) {
    Animations* a = Walker("Walker");
    Step();
    Jumper j;
    j.animations = a;
    j.machine = std::make_unique<StateMachine<Jumper>>(j, std::make_shared<Jumping>());
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Jump");
    // At about 1/30 s a frame, 20 frames are 0.67 s, short of the 0.8 s jump, and the 6 that
    // follow make 0.87 s. The log must gain both later words in that second stretch.
    Step(20);  // Jump lasts 0.8 s
    EXPECT_EQ(j.log, (std::vector<std::string>{"jumping"}));
    Step(6);
    EXPECT_EQ(j.log, (std::vector<std::string>{"jumping", "jump finished", "landed"}));
    EXPECT_NE(dynamic_cast<Landed*>(j.machine->currentMachineState().get()), nullptr);
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Idle");
    // A further second or so shows that the finish callback does not fire again once Idle has
    // replaced the jump.
    Step(30);
    EXPECT_EQ(j.log.size(), 3u);
}

TEST_F(AnimationLayer, TheSkeletonIsSteppedByTheUpdateManagerOnlyWhileTheGateIsOpen) {
    Animations* a = Walker("Walker");
    Step();
    engine::SkeletonAnimation* skeleton = a->skeletonAnimation.get();
    EXPECT_EQ(skeleton->stepper() != nullptr, true);
    const UpdateSlotTable& slots = UpdateManager::instance()->slots();
    int before = slots.max();
    TrackEntry* idle = a->spineAnimationState()->GetCurrent(0);
    float t0 = idle->trackTime;
    Step(3);
    EXPECT_NEAR(idle->trackTime - t0, 3 * engine::Engine::kHeadlessFrame, 1e-5);

    // This flag is static, shared by the whole game and not tied to this walker, so it has to be
    // put back before the stepping checks that follow.
    TavlinGame::isShowingCutscene(true);  // gate shut: frozen
    float t1 = idle->trackTime;
    Step(3);
    EXPECT_EQ(idle->trackTime, t1);
    TavlinGame::isShowingCutscene(false);
    skeleton->timeScale = 2;
    Step(1);
    // The track stood still while the gate was shut, so t1 is still the right base: one frame at
    // time scale 2 adds two frames of time, with no catching up for the frozen ones.
    EXPECT_NEAR(idle->trackTime - t1, 2 * engine::Engine::kHeadlessFrame, 1e-5);

    // Disabled: its slot stands still; destroyed: the slot is freed.
    skeleton->SetEnabled(false);
    float t2 = idle->trackTime;
    Step(2);
    EXPECT_EQ(idle->trackTime, t2);
    skeleton->SetEnabled(true);
    Step(1);
    EXPECT_GT(idle->trackTime, t2);
    // Read just before the destruction, so that the difference of one is this skeleton's slot. The
    // table's upper bound does not drop below its earlier value; the slot is kept for reuse. The
    // walker's pointers are dead after this.
    size_t freeBefore = slots.freeCount();
    engine::DestroyNow(a->gameObject());
    EXPECT_EQ(slots.freeCount(), freeBefore + 1);
    EXPECT_GE(slots.max(), before);
}

// Two kinds of empty request are told apart: no request at all, and a request whose tag search
// found no record to carry. Each gets its own warning with the object's name, returns nothing and
// leaves Idle playing.
TEST_F(AnimationLayer, NullRequestsAreWarnedAboutAndStartNothing) {
    Animations* a = Walker("Cart_2");
    Step();
    engine::LogCapture log;
    EXPECT_FALSE(a->SetAnimation(AnimationRequest()).has_value());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Lead anim is null on Cart_2"));
    EXPECT_FALSE(a->SetAnimation(a->container->FindByTags({"Idle", "Flying"})).has_value());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Lead anim's data is null on Cart_2"));
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Idle");
    // A name the container does not know plays as a stand-alone record.
    EXPECT_TRUE(a->SetAnimation("Climb", true).has_value());
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Climb");
}

// The bare object has no skeleton and has not been stepped, so a skin request can only be logged
// as an error, and asking for the current animation gives an empty answer.
TEST_F(AnimationLayer, SkinsNeedASkeleton) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<Animations>();
    engine::LogCapture log;
    bare->SetSkin("RED");
    EXPECT_TRUE(log.Contains(LogType::Error, "Unable to set skin RED on Bare"));
    bare->SetSkin("");
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_FALSE(bare->GetCurrentAnimationName(0).has_value());
}

TEST_F(AnimationLayer, AQueuedLeadDroppedByAClearDoesNotBlockTheNextRequest) {
    Animations* a = Walker("Walker");
    Step();
    auto walk = Request(a, "Walk", true);
    a->SetAnimation(walk);  // Step_Forward plays, Walk waits behind it
    a->ForceStopAnimations();
    // The lead must be forgotten along with the cleared queue. A pointer kept here could later
    // point at storage reused for another entry, and the next Walk would be judged against that.
    EXPECT_EQ(a->leadEntry(), nullptr);
    Step(2);  // the runtime reuses the dropped entries' storage
    auto again = Request(a, "Walk", true);
    again->transitive = false;
    EXPECT_TRUE(a->SetAnimation(again).has_value());
    EXPECT_EQ(a->GetCurrentAnimationName(0), "Walk");
}

TEST_F(AnimationLayer, RequestsEndingOnTheHipDriveTheRootMotion) {
    Animations* a = Walker("Walker");
    Step();
    auto* motion = a->gameObject()->AddComponent<engine::SkeletonRootMotion>();
    // Starts switched off, so that finding it enabled below proves the request itself turned it
    // on.
    motion->SetEnabled(false);
    a->rootMotion = motion;
    auto climb = Request(a, "Climb", false);
    climb->endOnHip = true;
    climb->killRootMotionY = true;
    climb->scaleMovement = {2, 1};
    a->SetAnimation(climb);
    EXPECT_TRUE(motion->enabled());
    EXPECT_FALSE(motion->useY);
    EXPECT_EQ(motion->scale.x, 2.f);
    // The hip request starts without a mix, although useZeroMixTime was not set on it.
    EXPECT_EQ(a->leadEntry()->mixDuration, 0.f);
    a->SetAnimation("Idle", true);
    EXPECT_TRUE(motion->enabled());  // switched off a frame later
    Step();
    EXPECT_FALSE(motion->enabled());
}

// Switching root motion off is delayed work: it is still on when the request returns and goes off
// in the next frame. Each case does something in between to see whether that pending step
// survives.
TEST_F(AnimationLayer, RootMotionGoesOffInTheFrameAfterTheRequestWhileItsObjectStaysActive) {
    struct Case {
        const char* name;
        bool insideAFrame;  // the request comes from a per-frame call
        // Runs straight after the request, before another frame. It may be empty, so it is tested
        // before each call.
        std::function<void(Animations&)> meanwhile;
        bool onAfterOne;
        bool onAfterTwo;
    };
    const Case cases[] = {
        {"between frames", false, {}, false, false},
        {"inside a frame", true, {}, false, false},
        {"layer disabled", false, [](Animations& a) { a.SetEnabled(false); }, false, false},
        {"object deactivated and back",
         false,
         [](Animations& a) {
             // Deactivating the object cancels the pending switch-off, and activating it again
             // does not bring it back, so root motion stays on in both later frames. Disabling the
             // layer alone, in the case above, does not cancel it.
             a.gameObject()->SetActive(false);
             a.gameObject()->SetActive(true);
         },
         true, true},
        {"then a request ending on the hip",
         false,
         [](Animations& a) {
             // The newer request wants root motion, so the switch-off left over from Walk must not
             // take effect after it.
             auto climb = std::make_shared<AnimationParams>(a.container->FindByName("Climb"));
             climb->endOnHip = true;
             a.SetAnimation(climb);
         },
         true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Animations* a = Walker(k.name);
        Step();
        auto* motion = a->gameObject()->AddComponent<engine::SkeletonRootMotion>();
        a->rootMotion = motion;
        a->SetAnimation("Run", true);  // an earlier request: the layer already watches
        Step(2);
        ASSERT_FALSE(motion->enabled());
        // The earlier Run request has already turned it off, so it is turned on by hand to give
        // the Walk request something to switch off.
        motion->SetEnabled(true);
        bool pending = k.insideAFrame;
        engine::Engine::AddHook(engine::Phase::Update, "request", [&] {
            // The hook is called in each later frame too; the exchange lets it act once and then
            // do nothing. For the cases between frames, pending starts false and it never acts.
            if (!std::exchange(pending, false)) return;
            a->SetAnimation("Walk", true);
            if (k.meanwhile) k.meanwhile(*a);
        });
        if (k.insideAFrame) {
            Step();
        } else {
            a->SetAnimation("Walk", true);
            if (k.meanwhile) k.meanwhile(*a);
        }
        // Holds on both paths: even when the request came from inside a frame, that same frame
        // does not switch root motion off.
        EXPECT_TRUE(motion->enabled());
        Step();
        EXPECT_EQ(motion->enabled(), k.onAfterOne);
        Step();
        EXPECT_EQ(motion->enabled(), k.onAfterTwo);
        // The hook holds references to this pass's locals, and the next pass registers the same
        // name, so it must go before the pass ends.
        engine::Engine::RemoveHook(engine::Phase::Update, "request");
        engine::DestroyNow(a->gameObject());
    }
}

TEST_F(AnimationLayer, CallbacksRunAtStartLoopAndFinishInTheirOrder) {
    struct Case {
        const char* name;
        const char* animation;
        bool loop;
        bool transitive;
        bool skipOnInterrupt;
        // At about 1/30 s a frame, 50 frames are 1.67 s: Walk starts at 0.5 s and ends its first
        // pass at 1.5 s, giving one loop. For Jump, 30 frames are 1 s, past its 0.8 s end, so it
        // has finished before Run arrives.
        int frames;  // before Run replaces it
        std::vector<std::string> beforeRun;
        std::vector<std::string> atTheEnd;
    };
    const Case cases[] = {
        // Idle -> Step_Forward (0.5 s) -> Walk (1 s a pass); Run mixes in over 0.1 s.
        {"looping, queued behind its chain", "Walk", true, true, true, 50, {"start", "loop"},
         {"start", "loop", "finish"}},
        {"finishing when interrupted too", "Walk", true, true, false, 50, {"start", "loop"},
         {"start", "loop", "finish", "finish"}},
        {"once, set at once", "Jump", false, false, true, 30, {"start", "finish"}, {"start", "finish"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Animations* a = Walker(k.name);
        Step();
        std::vector<std::string> log;
        auto r = Request(a, k.animation, k.loop);
        r->transitive = k.transitive;
        r->skipOnInterrupt = k.skipOnInterrupt;
        for (auto [list, word] : {std::pair{&r->onStart, "start"}, {&r->onLoop, "loop"}, {&r->onFinish, "finish"}})
            list->push_back(std::make_shared<AnimationCallback>([&log, word] { log.push_back(word); }, false));
        ASSERT_TRUE(a->SetAnimation(r).has_value());
        // A request behind a chain has run nothing yet, while one set directly has already run its
        // start callback inside SetAnimation.
        EXPECT_EQ(log.empty(), k.transitive);
        Step(k.frames);
        EXPECT_EQ(log, k.beforeRun);
        auto run = Request(a, "Run", true);
        run->transitive = false;
        a->SetAnimation(run);
        // Ten frames are well beyond the 0.1 s mix, so the replaced entry has fully ended. With
        // skipOnInterrupt false this adds a second finish; Jump, already finished, adds none.
        Step(10);
        EXPECT_EQ(log, k.atTheEnd);
        engine::DestroyNow(a->gameObject());
    }
}

TEST_F(AnimationLayer, RequestsDroppedFromTheQueueStayQuietAndGiveTheirSlotsBack) {
    Animations* a = Walker("Walker");
    Step();
    int dropped = 0, ran = 0;
    for (int round = 0; round < 12; ++round) {
        // Back to Idle in each round, because the chain that makes Walk wait starts from there.
        a->SetAnimation("Idle", true);
        auto walk = Request(a, "Walk", true);  // queued behind Step_Forward
        for (auto* list : {&walk->onStart, &walk->onLoop, &walk->onFinish})
            list->push_back(std::make_shared<AnimationCallback>([&] { ++dropped; }, false));
        a->SetAnimation(walk);
        a->ForceStopAnimations();  // Walk leaves the queue without an End
        Step(2);                   // its storage serves the next request
        auto run = Request(a, "Run", true);
        run->transitive = false;
        run->onStart.push_back(std::make_shared<AnimationCallback>([&] { ++ran; }, false));
        a->SetAnimation(run);
        Step(2);
    }
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(ran, 12);
    // Twelve rounds make 36 requests, so bounds of 4 and 2 hold only if the slots of dropped
    // entries are given back and reused.
    EXPECT_LE(a->entrySlots().size(), 4u);
    EXPECT_LE(a->entrySlots().used(), 2u);
}

TEST_F(AnimationLayer, AHideSpotOpensOnceTheStageIsReady) {
    Animations* spot = Walker("HideSpot", 0, "Untagged", "HideSpotAnimations");
    auto* container = spot->GetComponent<AnimationsContainer>();
    // The record is added to a copy, so a table shared with other containers stays as it was. The
    // container must get the copy before the first frame, since the start routine picks the
    // animation then.
    auto table = std::make_shared<AnimationTransitionTable>(*container->transitionTable);
    auto open = std::make_shared<AnimAndSoundData>();
    open->name = "open";
    open->animationName = "PickUp";
    open->tags = {"open"};
    table->animationAndSoundData.push_back(open);
    container->transitionTable = table;
    Step();
    EXPECT_TRUE(spot->startReady);
    EXPECT_EQ(spot->GetCurrentAnimationName(0), "PickUp");
    // Compares the record itself, not just its name, which proves that the added one was chosen.
    EXPECT_EQ(spot->currentParameters->data(), open);
}

TEST_F(AnimationLayer, ASkeletonPropStartsAtARandomPointOnceTheGateOpens) {
    Animations* a = Walker("Lamp");
    auto* randomizer = a->gameObject()->AddComponent<Animation_Spine_Starting_Randomizer>();
    TavlinGame::isShowingCutscene(true);
    Step(3);
    EXPECT_EQ(a->spineAnimationState()->GetCurrent(0)->trackTime, 0.f);
    TavlinGame::isShowingCutscene(false);
    Step();
    EXPECT_EQ(randomizer->skeletonAnimation.get(), a->skeletonAnimation.get());
    float t = a->spineAnimationState()->GetCurrent(0)->trackTime;
    // One frame has passed since the gate opened, so anything above a frame's time must come from
    // the random offset. The upper limit is the full 2 s of Idle plus that one frame.
    EXPECT_GT(t, engine::Engine::kHeadlessFrame);
    EXPECT_LE(t, 2.f + engine::Engine::kHeadlessFrame);  // Idle lasts 2 s
}

}  // namespace
}  // namespace tavlin
