// Footstep switches, the speed parameters, skins, start switches, distance parameters and the
// enemy volume areas.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/audio/audio_source_control.h"
#include "game/audio/footstep_sound.h"
#include "game/audio/set_surface_type.h"
#include "game/audio/sound_parameters.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/characters/walker_fixture.h"

namespace tavlin::test {
namespace {

// Drives the components that turn game state into sound calls and checks the calls the sound
// recorder kept, or the values they are computed from. The footstep tests move a walker over
// marked ground, the speed setter tests set the children's state directly, and the parameter tests
// move bare objects about. Most of them clear the recorder just before the step they measure, or
// filter its lines by a prefix, so that calls from setting up do not count.
class FootstepTest : public WalkerTest {
protected:
    // The box is 4 wide and 1.2 tall around y -0.5, so it reaches up to 0.1, a little above the
    // ground's top at 0. It covers x - 2 to x + 2.
    static void Marker(const std::string& name, float x, SurfaceType type) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kLayer);
        go->transform()->SetPosition({x, -0.5f, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1.2f});
        go->AddComponent<SetSurfaceType>()->surfaceType = type;
    }
    // The emitter is set only after the component has been added, so tests step once before they
    // rely on the sender.
    static SendSurfaceToWwise* Sender(const Walker& w, engine::GameObject* emiter) {
        auto* s = w.go->AddComponent<SendSurfaceToWwise>();
        s->emiterObject = emiter;
        return s;
    }
};

// Porch covers x -3 to 1 and Yard 2 to 6. The walk from -2 to beyond 4 crosses both and the bare
// ground between them, yet exactly two switches are sent: the gap adds none, and neither does
// staying on one surface.
TEST_F(FootstepTest, OneSwitchPerNewSurfaceAndTheSpeedEveryFrame) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Marker("Porch", -1, SurfaceType::Wood);
    Marker("Yard", 4, SurfaceType::Gravel);
    Walker w = MakeWalker({-2, 1});
    Sender(w, w.go);
    Step();
    EXPECT_TRUE(w.vertical->checkSurfaceType);
    Walk(w, 1, 90);
    ASSERT_GT(w.x(), 4);
    auto switches = AudioTest::Calls("switch switch_surface_footstep=");
    ASSERT_EQ(switches.size(), 2u);
    // Only the start of the line is compared, because an object number follows the # sign.
    EXPECT_EQ(switches[0].rfind("switch switch_surface_footstep=surface_footstep_wood object=Walker#", 0), 0u);
    EXPECT_EQ(switches[1].rfind("switch switch_surface_footstep=surface_footstep_gravel object=Walker#", 0), 0u);
    // The space after 0.5 ends the number, so a value such as 0.55 would not match.
    EXPECT_GE(AudioTest::Calls("rtpc rtpc_character_speed=0.5 ").size(), 30u);
}

TEST_F(FootstepTest, SpeedTableOfTheSurfaceSender) {
    Walker w = MakeWalker({0, 1});
    SendSurfaceToWwise* s = Sender(w, w.go);
    Step();
    struct Case {
        float speed;
        bool sneaking, running;
        float want;
    };
    // Standing still gives 0 whatever the flags say. When moving, sneaking gives 0.3, running 1
    // and plain walking 0.5; the last case shows that the direction, -2, does not matter.
    for (Case c : {Case{0, true, false, 0}, Case{0, false, true, 0}, Case{2, true, false, 0.3f},
                   Case{2, false, true, 1}, Case{-2, false, false, 0.5f}}) {
        w.motor->SetCurrentSpeed(c.speed);
        w.motor->sneaking = c.sneaking;
        w.motor->running = c.running;
        EXPECT_FLOAT_EQ(s->SpeedValue(), c.want);
    }
}

TEST_F(FootstepTest, SenderWithoutEmiterSaysSoAndStaysIdle) {
    Walker w = MakeWalker({0, 1});
    // Listening starts before the sender is added, so the message is caught whenever it is logged.
    // Two frames must still give just one.
    AudioTest::LogLines errors(engine::LogType::Error);
    SendSurfaceToWwise* s = Sender(w, nullptr);
    Step(2);
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Emiter object is not set in Walker"});
    EXPECT_TRUE(AudioTest::Calls("rtpc").empty());
}

class SpeedSetterTest : public ChildrenTest {};

TEST_F(SpeedSetterTest, ChildrensSpeedByPairRole) {
    CharacterControler* boy = Walker("Boy", CharacterType::boy, true);
    CharacterControler* girl = Walker("Girl", CharacterType::girl);
    auto* boySetter = boy->gameObject()->AddComponent<WWiseSpeedSetter>();
    auto* girlSetter = girl->gameObject()->AddComponent<WWiseSpeedSetter>();
    Step();
    using Role = CharacterState::Role;
    struct Case {
        const char* name;
        Role role;
        bool boySneaks, boyRuns, girlSneaks, girlRuns;
        float wantBoy, wantGirl;
    };
    // Alone, the boy's value drops to 0 when he sneaks and the girl's rises to 1 when she runs;
    // his running and her sneaking change nothing. In a pair the effects change sides: his
    // sneaking sets her value to 0, and her running sets his to 1.
    const Case cases[] = {
        {"alone, standing", Role::Alone, false, false, false, false, 0.66f, 0.66f},
        {"alone, he sneaks, she runs", Role::Alone, true, false, false, true, 0, 1},
        {"alone, he runs, she sneaks", Role::Alone, false, true, true, false, 0.66f, 0.66f},
        {"pair, he sneaks", Role::Lead, true, false, false, false, 0.66f, 0},
        {"pair, she runs", Role::Follow, false, false, false, true, 1, 0.66f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boy->myState.roleInPair = girl->myState.roleInPair = c.role;
        boy->movement->sneaking = c.boySneaks;
        boy->movement->running = c.boyRuns;
        girl->movement->sneaking = c.girlSneaks;
        girl->movement->running = c.girlRuns;
        EXPECT_FLOAT_EQ(boySetter->GetRTPCForBoy(), c.wantBoy);
        EXPECT_FLOAT_EQ(girlSetter->GetRTPCForGirl(), c.wantGirl);
    }
    // The last case is still in force, a pair in which she runs, so the next frame must send 1 for
    // the boy. Two calls mean one from each setter.
    AudioTest::ClearCalls();
    Step();
    auto calls = AudioTest::Calls("rtpc rtpc_character_speed=");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("=1 object=Boy#"), std::string::npos) << calls[0];
}

class ParametersTest : public AudioTest {
protected:
    // The object stays inactive until the fields are filled, because activation already looks up
    // the camera and checks the ends: the tests read cam and enabled() without a step in between.
    DistanceToRtpc* Distance(engine::Transform* a, engine::Transform* b) {
        engine::GameObject* o = engine::GameObject::Create("Distance");
        o->SetActive(false);
        auto* d = o->AddComponent<DistanceToRtpc>();
        d->first = a;
        d->second = b;
        d->minDistance = 2;
        d->maxDistance = 10;
        d->onlyAxisX = true;
        d->rtpcName = "rtpc_drone";
        o->SetActive(true);
        return d;
    }
    static engine::Transform* Point(const std::string& name, float x) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition({x, 3, 0});
        return o->transform();
    }
};

TEST_F(ParametersTest, DistanceStepsAreSentOnlyOnChange) {
    engine::Transform* boy = Point("Boy", 0);
    engine::Transform* drone = Point("Drone", 1);
    Distance(boy, drone);
    // The trailing underscore keeps this type from hiding the fixture's Step(), which the loop
    // below calls.
    struct Step_ {
        float x;
        const char* sent;  // null: nothing sent
    };
    // With the range 2 to 10, distance 1 is under the minimum and gives 100; 6 gives (10 - 6) /
    // (10 - 2) = 0.5, sent as 50; 12 is over the maximum and gives 0. At 14 the value is still 0,
    // so nothing is sent.
    for (Step_ s : {Step_{1, "rtpc rtpc_drone=100 object=global"}, Step_{1, nullptr}, Step_{6, "rtpc rtpc_drone=50 object=global"},
                    Step_{12, "rtpc rtpc_drone=0 object=global"}, Step_{14, nullptr}}) {
        drone->SetPosition({s.x, 40, 0});  // only x counts
        ClearCalls();
        Step();
        auto calls = Calls("rtpc rtpc_drone");
        if (!s.sent) {
            EXPECT_TRUE(calls.empty()) << s.x;
        } else {
            ASSERT_EQ(calls.size(), 1u) << s.x;
            EXPECT_EQ(calls[0].rfind(s.sent, 0), 0u) << calls[0];
        }
    }
    // One end gone: skipped, no crash.
    engine::Destroy(drone->gameObject());
    Step(2);
}

TEST_F(ParametersTest, ADisabledCameraSendsZeroOnceAndSameEndsOrNoEndDisable) {
    engine::Transform* boy = Point("Boy", 0);
    engine::Transform* camObj = Point("Cam", 1);
    auto* cam = camObj->gameObject()->AddComponent<engine::Camera>();
    DistanceToRtpc* d = Distance(boy, camObj);
    EXPECT_EQ(d->cam.get(), cam);
    Step();
    cam->SetEnabled(false);
    ClearCalls();
    Step(3);
    auto calls = Calls("rtpc rtpc_drone");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("rtpc rtpc_drone=0 ", 0), 0u);
    // The distance has not changed, but the last value sent was the zero, so switching the camera
    // on sends the real value again.
    cam->SetEnabled(true);
    ClearCalls();
    Step();
    EXPECT_EQ(Calls("rtpc rtpc_drone").size(), 1u);

    EXPECT_FALSE(Distance(boy, nullptr)->enabled());
    engine::GameObject* o = engine::GameObject::Create("Same");
    o->SetActive(false);
    auto* same = o->AddComponent<DistanceToRtpc>();
    same->first = boy;
    same->second = camObj;
    // Equal limits leave a range of 0 to divide the distance by, so the component has to switch
    // itself off.
    same->minDistance = same->maxDistance = 4;
    o->SetActive(true);
    EXPECT_FALSE(same->enabled());
}

// No target is set here, so the switches go to the component's own object, in list order.
TEST_F(ParametersTest, StartSwitchesInOrderOnTheirTarget) {
    engine::GameObject* o = engine::GameObject::Create("Truck");
    o->SetActive(false);
    o->AddComponent<StartSwitches>()->startSettings = {{"engine", "diesel"}, {"surface", "road"}};
    o->SetActive(true);
    Step();
    auto calls = Calls("switch ");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("switch engine=diesel object=Truck#", 0), 0u);
    EXPECT_EQ(calls[1].rfind("switch surface=road object=Truck#", 0), 0u);
}

TEST_F(ParametersTest, EnemiesInAVolumeAreaAreTurnedDown) {
    engine::GameObject* area = engine::GameObject::Create("Quiet");
    auto* change = area->AddComponent<VolumeChange>();
    engine::GameObject* dog = engine::GameObject::Create("Dog");
    dog->SetTag("Enemy");
    auto* body = dog->AddComponent<engine::BoxCollider2D>();
    // The sound control sits on a child of the tagged object, so the area has to search below the
    // collider it is given. The trigger methods are called directly, without physics.
    engine::GameObject* voice = engine::GameObject::Create("Voice");
    voice->transform()->SetParent(dog->transform(), false);
    auto* control = voice->AddComponent<AudioSourceControl>();
    change->OnTriggerEnter2D(body);
    EXPECT_FLOAT_EQ(control->volumeMultiplier, 0.5f);
    change->OnTriggerExit2D(body);
    EXPECT_FLOAT_EQ(control->volumeMultiplier, 1);
}

}  // namespace
}  // namespace tavlin::test
