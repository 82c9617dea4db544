// The sound actions: each one's effect, with its references present and missing.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/sound/sound_trigger.h"
#include "game/audio/audio_source_control.h"
#include "game/audio/music_actions.h"
#include "game/audio/music_emiter.h"
#include "game/audio/sound_actions.h"
#include "tests/game/audio/audio_fixture.h"

namespace tavlin::test {
namespace {

// Runs sound actions by hand and checks what they leave behind: recorded calls for those that go
// to the sound engine, and the state of sources, control or mixer for the rest. Make puts an
// action on a new object, whose name then shows up in the recorded text when the action posts on
// itself. Several tests first run an action with a reference missing, then fill it in on the same
// instance, so a later count or state also proves that the first run did nothing.
class SoundActionsTest : public AudioTest {
protected:
    template <class A>
    A* Make(const std::string& name = "Action") {
        return engine::GameObject::Create(name)->AddComponent<A>();
    }
    static engine::AudioSource* Source(const std::string& name) {
        auto* s = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        // Off, so that isPlaying reports only what an action has done.
        s->SetPlayOnAwake(false);
        return s;
    }
};

TEST_F(SoundActionsTest, EngineActionsPostOnTheirSoundObjectOrTheirOwnForGood) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* sw = Make<GA_WWiseSwitch>("Switcher");
    sw->switchGroup = "ambient";
    sw->switchName = "yard";
    sw->Action(nullptr);
    // The missing soundObject is filled in with the action's own object and stays set after the
    // call.
    EXPECT_EQ(sw->soundObject.get(), sw->gameObject());
    auto* rtpc = Make<GA_WWiseRTPC>("Param");
    rtpc->rtpcName = "rtpc_wind";
    rtpc->toValue = 40;
    rtpc->changeTime = 250;
    rtpc->curveInterpolation = engine::SoundCurve::SCurve;
    // Here an object is given, so the call must name Target and not Param.
    rtpc->soundObject = target;
    rtpc->Action(nullptr);
    auto* state = Make<GA_WWiseState>();
    state->stateGroup = "music_state";
    state->stateName = "yard";
    state->Action(nullptr);
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    // rfind with position 0 can match only at the start, which makes it a prefix test. It stops at
    // the # because the text after it is not fixed by the test.
    EXPECT_EQ(calls[0].rfind("switch ambient=yard object=Switcher#", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("rtpc rtpc_wind=40 object=Target#", 0), 0u) << calls[1];
    EXPECT_NE(calls[1].find("ramp=250 curve=" + std::string(engine::SoundCurveName(engine::SoundCurve::SCurve))),
              std::string::npos)
        << calls[1];
    // The line for a state names no object, so it can be compared whole.
    EXPECT_EQ(calls[2], "state music_state=yard");
}

TEST_F(SoundActionsTest, PlayMusicGoesThroughTheEmiterAndNeedsAName) {
    // The post is made on this object and not on the action's own, as the object=Emiter check
    // shows.
    engine::GameObject::Create("Emiter")->AddComponent<MusicEmiter>();
    auto* music = Make<GA_PlayMusic>();
    music->Action(nullptr);  // no name: nothing
    music->musicTriggerName = "Play_M_stage_01";
    music->Action(nullptr);
    auto posts = Calls("post ");
    // Exactly one post, so the run without a name added none.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].rfind("post Play_M_stage_01 object=Emiter#", 0), 0u) << posts[0];
    EXPECT_NE(posts[0].find("flags=0x7F00"), std::string::npos);
}

TEST_F(SoundActionsTest, EventActionLogsItsCallbackAndCancelsItWhenDestroyed) {
    auto* ev = Make<GA_WWiseEvent>();
    ev->eventName = "Play_truck";
    // Both collectors exist before the action runs, so its very first line is caught.
    LogLines info(engine::LogType::Log), warnings(engine::LogType::Warning);
    ev->Action(nullptr);
    ASSERT_EQ(Calls("post ").size(), 1u);
    EXPECT_NE(Calls("post ")[0].find("object=Action#"), std::string::npos);
    EXPECT_NE(Calls("post ")[0].find("flags=0x80"), std::string::npos);
    // The same number as the flags above, in decimal: 0x80 is 128.
    EXPECT_NE(std::find(info.lines.begin(), info.lines.end(), "Event callback id is:128"), info.lines.end());
    // The post is the last recorded call, and its playing id is what ties an injected callback to
    // this event.
    engine::PlayingId id = engine::SoundEngine::recorder()->calls().back().playingId;
    engine::SoundEngine::InjectCallback(id, engine::SoundCallbackType::MusicPlayStarted);
    Step();
    // Captures by reference, so each call counts the warnings gathered up to that moment.
    auto hits = [&] {
        return std::count_if(warnings.lines.begin(), warnings.lines.end(),
                             [](const std::string& l) { return l.rfind("Callback hit : ", 0) == 0; });
    };
    EXPECT_EQ(hits(), 1);
    EXPECT_NE(std::find(warnings.lines.begin(), warnings.lines.end(),
                        "Callback hit : " + std::string(engine::SoundCallbackName(engine::SoundCallbackType::MusicPlayStarted))),
              warnings.lines.end());
    ev->CallEvent("Play_other");
    // CallEvent posts with no flags, so unlike Action it asks for no callback.
    EXPECT_NE(Calls("post Play_other")[0].find("flags=0x0"), std::string::npos);
    // Another object keeps the event playing; the action goes, its callback must not come.
    engine::GameObject* keeper = engine::GameObject::Create("Keeper");
    ev->soundObject = keeper;
    ev->Action(nullptr);
    id = engine::SoundEngine::recorder()->calls().back().playingId;
    engine::Destroy(ev->gameObject());
    // The step lets the destruction finish before the callback is injected. Injected earlier, it
    // could still find the action alive.
    Step();
    engine::SoundEngine::InjectCallback(id, engine::SoundCallbackType::MusicPlayStarted);
    Step();
    // Still the one hit from the first event; 2 would mean the callback had reached the destroyed
    // action.
    EXPECT_EQ(hits(), 1);
}

TEST_F(SoundActionsTest, BanksByNameOrByComponent) {
    auto* bank = engine::GameObject::Create("Bank")->AddComponent<engine::AkBank>();
    bank->bankName = "Yard";
    auto* load = Make<GA_LoadBank>();
    load->Action(nullptr);  // no bank: nothing
    load->bank = bank;
    load->Action(nullptr);
    auto* unload = Make<GA_UnloadBank>();
    unload->bank = bank;
    unload->Action(nullptr);  // empty name: the component's bank
    // Loaded straight through the engine so that the unload by name has a bank to succeed on. This
    // call is also recorded, as calls[2].
    engine::SoundEngine::LoadBank("Street");
    unload->bankName = "Street";
    // The component still points to Yard here, so a recorded unload of Street proves which of the
    // two is used.
    unload->Action(nullptr);  // the name wins
    unload->bank = nullptr;
    unload->bankName.clear();
    unload->Action(nullptr);  // nothing at all
    auto calls = Calls("bank_");
    // Load and unload of Yard, then load and unload of Street. The two runs with nothing to work
    // on leave no call.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "bank_load Yard decode=0 ok=1");
    EXPECT_EQ(calls[1], "bank_unload Yard ok=1");
    EXPECT_EQ(calls[3], "bank_unload Street ok=1");
}

TEST_F(SoundActionsTest, ClipActionsPreferTheControlAndNeedTheirReferences) {
    engine::AudioClip* clip = engine::AudioClip::Create("lift_loop", 2);
    engine::GameObject* area = engine::GameObject::Create("Area");
    area->SetActive(false);
    auto* areaSource = area->AddComponent<engine::AudioSource>();
    // Switched off while the object is still inactive, so activating it does not start the source.
    areaSource->SetPlayOnAwake(false);
    auto* control = area->AddComponent<AudioSourceControl>();
    area->SetActive(true);
    engine::AudioSource* plain = Source("Plain");
    auto* play = Make<GA_PlaySound>();
    play->clip = clip;
    // Both targets are set at once, so that the run shows which one is preferred.
    play->audioSourceControl = control;
    play->source = plain;
    play->Action(nullptr);
    EXPECT_TRUE(areaSource->isPlaying());
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_TRUE(control->routines.empty());  // useFade clear: no fade
    // Without a control the action falls back to the plain source.
    play->audioSourceControl = nullptr;
    play->Action(nullptr);
    EXPECT_TRUE(plain->isPlaying());

    auto* stop = Make<GA_StopSound>();
    stop->Action(nullptr);  // nothing set: nothing
    stop->source = plain;
    stop->sourceControl = control;
    // Stopping has no preference: with both references set, both sources stop.
    stop->Action(nullptr);
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_FALSE(areaSource->isPlaying());

    auto* swap = Make<GA_SwitchAudioClip>();
    swap->clip = clip;
    swap->Action(nullptr);  // no source: nothing
    swap->source = plain;
    swap->loop = true;
    // The clip and loop are changed without a start. The source was stopped above, so isPlaying
    // stays false only if the swap did not start it.
    swap->autoPlay = false;
    swap->Action(nullptr);
    EXPECT_EQ(plain->clip(), clip);
    EXPECT_TRUE(plain->loop());
    EXPECT_FALSE(plain->isPlaying());
    swap->autoPlay = true;
    swap->Action(nullptr);
    EXPECT_TRUE(plain->isPlaying());
}

TEST_F(SoundActionsTest, SnapshotActionDropsMissingEntriesForGood) {
    engine::AudioMixer* mixer = engine::AudioMixer::Create(
        "Mix", {"Music", "SFX"}, {{"Default", {}}, {"Cutscene", {{"Music", -20}}}, {"Quiet", {{"SFX", -30}}}});
    auto* snap = Make<GA_SetMixerSnapshot>();
    // A missing entry takes its weight with it. The weights left are 3 and 1, giving 3/4 and 1/4;
    // if the nulls still counted, Cutscene would get only 3/7.
    snap->snapShots = {{nullptr, 1}, {mixer->FindSnapshot("Cutscene"), 3}, {nullptr, 2}, {mixer->FindSnapshot("Quiet"), 1}};
    snap->Action(nullptr);  // no mixer: only the list is mended
    EXPECT_EQ(snap->snapShots.size(), 2u);
    // Without a mixer on the action no transition begins, so Default keeps the full weight.
    EXPECT_FLOAT_EQ(mixer->SnapshotWeight(mixer->FindSnapshot("Default")), 1);
    snap->goMixer = mixer;
    // With no transition time the weights are final at once, and the checks need no step.
    snap->timeOfTransition = 0;
    snap->Action(nullptr);
    EXPECT_FLOAT_EQ(mixer->SnapshotWeight(mixer->FindSnapshot("Cutscene")), 0.75f);
    EXPECT_FLOAT_EQ(mixer->SnapshotWeight(mixer->FindSnapshot("Quiet")), 0.25f);
}

}  // namespace
}  // namespace tavlin::test
