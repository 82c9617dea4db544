// The game's sound triggers: each fires the sound components of its type on its object, when
// and only when its moment comes.
#include <gtest/gtest.h>

#include "engine/sound/sound_trigger.h"
#include "game/audio/sound_triggers.h"
#include "game/core/player_arrest.h"
#include "game/core/readiness_gate.h"
#include "game/save/checkpoint_data.h"
#include "game/scripting/trigger_events_dispatcher.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

// Raises the game moments that sound triggers wait for and counts the posts that result. A moment
// reaches the trigger component through a static event, the readiness gate or the stage loader;
// the trigger then fires the sound components on its own object whose lists hold its type name,
// and the recorder keeps the calls. Trigger builds such a pair and Posts counts one event's calls,
// so most checks compare a count before and after a moment.
class SoundTriggersTest : public RootTest {
protected:
    // A trigger with an event component listening to `listens`.
    template <class T>
    T* Trigger(const std::string& name, const std::string& listens) {
        engine::GameObject* o = engine::GameObject::Create(name);
        // The event's name and trigger list are set while the object is inactive, so nothing can
        // fire half-configured.
        o->SetActive(false);
        T* t = o->AddComponent<T>();
        auto* ev = o->AddComponent<engine::AkEvent>();
        // The event is named after the trigger, so Posts can tell several triggers in one test
        // apart.
        ev->eventName = "Play_" + name;
        ev->triggerList = {listens};
        o->SetActive(true);
        return t;
    }
    static int Posts(const std::string& event) {
        int n = 0;
        for (auto& c : engine::SoundEngine::recorder()->calls())
            if (c.kind == engine::SoundCallKind::Post && c.name == event) ++n;
        return n;
    }
};

TEST_F(SoundTriggersTest, HandlersActOnlyForTheirTypeWhileEnabled) {
    engine::GameObject* o = engine::GameObject::Create("Sting");
    auto* arrested = o->AddComponent<AkPlayerArrested>();
    auto* ev = o->AddComponent<engine::AkEvent>();
    ev->eventName = "Play_sting";
    // One matching name in the list is enough.
    ev->triggerList = {"AkStageIsUnloading", "AkPlayerArrested"};
    auto* other = o->AddComponent<engine::AkEvent>();
    other->eventName = "Play_other";
    other->triggerList = {"AkGameIsReady"};
    auto* st = o->AddComponent<engine::AkState>();
    st->groupName = "music";
    st->stateName = "caught";
    st->triggerList = {"AkPlayerArrested"};
    auto* bank = o->AddComponent<engine::AkBank>();
    bank->bankName = "Caught";
    bank->triggerList = {"AkPlayerArrested"};
    // The same trigger loads and unloads the bank, so one firing gives both calls.
    bank->unloadTriggerList = {"AkPlayerArrested"};
    PlayerArrest::CallPlayerArrested(nullptr);
    ev->SetEnabled(false);
    // Fired directly this time, with the first event component disabled. Its count stays at 1,
    // while the state and the bank's unload reach 2, which proves that the trigger did fire twice.
    arrested->Fire();
    EXPECT_EQ(Posts("Play_sting"), 1);
    EXPECT_EQ(Posts("Play_other"), 0);
    auto calls = AudioTest::Calls();
    std::vector<std::string> want = {"state music=caught", "bank_load Caught decode=0 ok=1", "bank_unload Caught ok=1"};
    EXPECT_EQ(std::count(calls.begin(), calls.end(), want[0]), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), want[2]), 2);
    engine::Destroy(o);
    // The destruction must finish before the next arrest, or the trigger could still be
    // subscribed.
    Step();
    PlayerArrest::CallPlayerArrested(nullptr);  // gone: unsubscribed
    EXPECT_EQ(Posts("Play_sting"), 1);
}

TEST_F(SoundTriggersTest, GameIsReadyFiresOnceAfterTheLoad) {
    MakeReadyRoot();
    // Closed before the trigger exists, so it has to wait from its first frame.
    ReadinessGate::restoringCheckpoint(true);  // still loading
    Trigger<AkGameIsReady>("ready", "AkGameIsReady");
    Step(5);
    EXPECT_EQ(Posts("Play_ready"), 0);
    ReadinessGate::restoringCheckpoint(false);
    // Several frames pass after the gate opens, so a trigger that fired on each ready frame would
    // post more than once.
    Step(5);
    EXPECT_EQ(Posts("Play_ready"), 1);
}

TEST_F(SoundTriggersTest, CheckpointLoadFiresWithinTheRestoreCallForItsNumberOnly) {
    MakeReadyRoot();
    auto* five = Trigger<AkOnCheckpointLoad>("five", "AkOnCheckpointLoad");
    // Set after the object is active; the number is therefore compared when the event is raised,
    // not when the trigger starts.
    five->checkpointNumber = 5;
    Trigger<AkOnCheckpointLoad>("unset", "AkOnCheckpointLoad");  // -1
    ReadinessGate::restoringCheckpoint(true);
    CheckpointData::OnCheckpointRestoring.Raise(4);
    // -1 is also the value of the unset trigger, and it must not count as a match.
    CheckpointData::OnCheckpointRestoring.Raise(-1);
    EXPECT_EQ(Posts("Play_five"), 0);
    CheckpointData::OnCheckpointRestoring.Raise(5);
    EXPECT_EQ(Posts("Play_five"), 1);  // within the call
    EXPECT_EQ(Posts("Play_unset"), 0);
    // The gate is set through the class and not through an object, so the test puts it back.
    ReadinessGate::restoringCheckpoint(false);
}

TEST_F(SoundTriggersTest, StageUnloadingFiresOnceTheLoaderExists) {
    MakeReadyRoot();
    Trigger<AkStageIsUnloading>("unload", "AkStageIsUnloading");
    // Gives the trigger a frame to find the loader before the event is raised.
    Step();
    ASSERT_NE(StageLoader::instance(), nullptr);
    StageLoader::instance()->stageIsUnloading.Raise(2);
    EXPECT_EQ(Posts("Play_unload"), 1);
}

TEST_F(SoundTriggersTest, GameLogicTriggerMatchesNameCaseAndTypeWhileEnabled) {
    auto* t = Trigger<AkGameLogicTrigger>("logic", "AkGameLogicTrigger");
    t->triggerName = "YardGate";
    t->type = TriggerEventType::OnEnter;
    auto& bus = TriggerEventsDispatcher::OnTriggerEvent;
    // Right name with the wrong type, then the right type with the wrong case: each differs in one
    // respect only.
    bus.Raise(std::string("YardGate"), TriggerEventType::OnExit, nullptr, nullptr);
    bus.Raise(std::string("yardgate"), TriggerEventType::OnEnter, nullptr, nullptr);
    EXPECT_EQ(Posts("Play_logic"), 0);
    bus.Raise(std::string("YardGate"), TriggerEventType::OnEnter, nullptr, nullptr);
    EXPECT_EQ(Posts("Play_logic"), 1);
    t->SetEnabled(false);
    bus.Raise(std::string("YardGate"), TriggerEventType::OnEnter, nullptr, nullptr);
    EXPECT_EQ(Posts("Play_logic"), 1);
    t->SetEnabled(true);
    bus.Raise(std::string("YardGate"), TriggerEventType::OnEnter, nullptr, nullptr);
    // One more post, not two: enabling the trigger again leaves it with a single subscription.
    EXPECT_EQ(Posts("Play_logic"), 2);
}

}  // namespace
}  // namespace tavlin::test
