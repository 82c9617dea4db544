// Ambience zones (the child in control, a switch of control, the disguise) and sound zones
// (their camera, the main camera in and out, animations entering and leaving).
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/audio/ambient_zone.h"
#include "game/audio/sound_actions.h"
#include "game/audio/sound_zone.h"
#include "game/camera/pelvorn.h"
#include "game/character_states/state_in_disguise.h"
#include "game/characters/animations.h"
#include "game/core/state_machine.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/game/characters/children_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {
namespace {

// Feeds ambience and sound zones their enter and exit calls by hand and checks what they switch,
// run or silence. For ambience zones the results are recorded switch calls, counters on the enter
// and exit actions, and the zone each child remembers. For sound zones they are the active flag,
// the list of animations and each animation's playSounds. Positions matter too, because an
// animation created inside a sound zone signs itself in without an enter call.
class AmbientZoneTest : public ChildrenTest {
protected:
    // Plain pointers to one zone and its two counters; the engine's object owns them.
    struct Zone {
        AmbientZone* zone;
        CountingAction* enter;
        CountingAction* exit;
    };
    Zone MakeZone(const std::string& name, const std::string& value) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider2D>();
        o->AddComponent<engine::Rigidbody2D>();
        auto* z = o->AddComponent<AmbientZone>();
        auto* sw = o->AddComponent<GA_WWiseSwitch>();
        sw->switchGroup = "switch_ambient";
        sw->switchName = value;
        z->ambientSwitch = sw;
        // Both counters are of one type on one object, so a lookup by type could not tell them
        // apart. Hence the pointers are kept.
        auto* enter = o->AddComponent<CountingAction>();
        auto* exit = o->AddComponent<CountingAction>();
        z->onZoneEnter = enter;
        z->onZoneExit = exit;
        o->SetActive(true);
        return {z, enter, exit};
    }
    // Uses the child's collider if there is one, otherwise adds a box. A second call finds the
    // same collider again.
    static engine::Collider2D* Body(CharacterControler* c) {
        if (auto* b = c->GetComponent<engine::Collider2D>()) return b;
        return c->gameObject()->AddComponent<engine::BoxCollider2D>();
    }
    static std::vector<std::string> Switches() { return AudioTest::Calls("switch switch_ambient="); }
};

TEST_F(AmbientZoneTest, ZoneSetsUpItsTriggerAndBody) {
    Zone z = MakeZone("Yard", "yard");
    // The helper sets neither flag, so both come from the zone itself.
    EXPECT_TRUE(z.zone->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_TRUE(z.zone->GetComponent<engine::Rigidbody2D>()->isKinematic());
}

TEST_F(AmbientZoneTest, OnlyTheControlledChildSwitchesAndASwitchOfControlHandsOver) {
    CharacterControler* boy = Boy(true, 1);
    CharacterControler* girl = Girl(false, -1);
    Step(2);
    CharacterControler::currentlyControlling(boy);
    Zone yard = MakeZone("Yard", "yard");
    Zone porch = MakeZone("Porch", "porch");
    yard.zone->OnTriggerEnter2D(Body(boy));
    ASSERT_EQ(Switches().size(), 1u);
    EXPECT_NE(Switches()[0].find("yard object=Yard#"), std::string::npos) << Switches()[0];
    EXPECT_EQ(yard.enter->runs, 1);
    porch.zone->OnTriggerEnter2D(Body(girl));  // not in control: remembered only
    EXPECT_EQ(girl->currentAmbient.get(), porch.zone);
    EXPECT_EQ(Switches().size(), 1u);
    EXPECT_EQ(porch.enter->runs, 0);
    // The girl's currentAmbient outlives this exit: the switch of control below still hands over
    // to Porch, the last zone she entered.
    porch.zone->OnTriggerExit2D(Body(girl));  // the exit runs for whichever child leaves
    EXPECT_EQ(porch.exit->runs, 1);

    // The switch runs the enter action of the new child's zone and the exit action of the old
    // one's, with no collider moving.
    ASSERT_TRUE(CharacterControler::SwitchCharactersMethod(false));
    ASSERT_EQ(Switches().size(), 2u);
    EXPECT_NE(Switches()[1].find("porch object=Porch#"), std::string::npos) << Switches()[1];
    EXPECT_EQ(porch.enter->runs, 1);
    EXPECT_EQ(yard.exit->runs, 1);
}

TEST_F(AmbientZoneTest, ChildrenInsideTheDisguiseCountOnlyThroughIt) {
    CharacterControler* boy = Boy(true, 1);
    CharacterControler* girl = Girl(false, -1);
    Step(2);
    CharacterControler::currentlyControlling(boy);
    Zone street = MakeZone("Street", "street");
    // From here the boy's own collider must be ignored, on entering and on leaving.
    boy->stateMachine->SwitchState(std::make_shared<State_InDisguise>());
    engine::Collider2D* boyBody = Body(boy);
    engine::Collider2D* girlBody = Body(girl);
    street.zone->OnTriggerEnter2D(boyBody);
    street.zone->OnTriggerExit2D(boyBody);
    EXPECT_TRUE(Switches().empty());
    EXPECT_EQ(street.enter->runs + street.exit->runs, 0);

    engine::GameObject* disguise = engine::GameObject::Create("Disguise");
    // The tag is how the zone tells the disguise from other colliders.
    disguise->SetTag("Disguise");
    auto* cover = disguise->AddComponent<engine::BoxCollider2D>();
    street.zone->OnTriggerEnter2D(cover);  // the children still out: nothing
    EXPECT_TRUE(Switches().empty());
    // Both children inactive is what counts as being inside the disguise.
    boy->gameObject()->SetActive(false);
    girl->gameObject()->SetActive(false);
    street.zone->OnTriggerEnter2D(cover);
    auto switches = Switches();
    // Two switches but a single run of onZoneEnter: the cover stands for both children, and each
    // of them gets Street as the current zone.
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_NE(switches[0].find("object=Street#"), std::string::npos);
    EXPECT_EQ(street.enter->runs, 1);
    EXPECT_EQ(boy->currentAmbient.get(), street.zone);
    EXPECT_EQ(girl->currentAmbient.get(), street.zone);
    street.zone->OnTriggerExit2D(cover);
    EXPECT_EQ(street.exit->runs, 1);
    (void)girlBody;
}

// Builds cameras, zones and things along the x axis. A thing's position decides whether its
// animation signs in on creation; the enter and exit calls are made by hand.
class SoundZoneTest : public AudioTest {
protected:
    Pelvorn* Camera(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        o->AddComponent<engine::Camera>();
        auto* p = o->AddComponent<Pelvorn>();
        // The tests raise camera changes themselves, so the component stays disabled.
        p->SetEnabled(false);
        o->SetActive(true);
        return p;
    }
    SoundZone* Zone(Pelvorn* cam, float x = 0) {
        engine::GameObject* o = engine::GameObject::Create("Zone");
        o->transform()->SetPosition({x, 0, 0});
        o->SetActive(false);
        // Four units wide, so a zone at 0 reaches from -2 to 2: things at 0.5 or 1 are inside,
        // those at 10 outside.
        o->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
        auto* z = o->AddComponent<SoundZone>();
        z->pelvorn = cam;
        o->SetActive(true);
        return z;
    }
    engine::Collider2D* Thing(const std::string& name, float x, const std::string& tag = "Enemy") {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetTag(tag);
        // Placed before its Animations is added, because that component looks for its zone as soon
        // as it is enabled.
        o->transform()->SetPosition({x, 0, 0});
        auto* c = o->AddComponent<engine::BoxCollider2D>();
        // The tag decides where the Animations goes: on the object itself for a player, on a child
        // object for others, and nowhere for the main camera.
        if (tag == "Player") {
            o->AddComponent<Animations>();
        } else if (tag != "MainCamera") {
            engine::GameObject* body = engine::GameObject::Create(name + "Anim");
            // The local position is kept, so the new child at its origin lands on the parent, and
            // inside the same zone.
            body->transform()->SetParent(o->transform(), false);
            body->AddComponent<Animations>();
        }
        return c;
    }
    static Animations* AnimOf(engine::Collider2D* c) { return c->gameObject()->GetComponentInChildren<Animations>(); }
    static bool Listed(SoundZone* z, Animations* a) {
        for (auto& l : z->animations)
            if (l.get() == a) return true;
        return false;
    }
};

TEST_F(SoundZoneTest, ZoneWithoutCameraSaysSoAndStaysOff) {
    LogLines errors(engine::LogType::Error);
    SoundZone* z = Zone(nullptr);
    // No step is needed: the zone disables itself while being activated.
    EXPECT_FALSE(z->enabled());
    EXPECT_EQ(errors.lines, std::vector<std::string>{"SoundZone does not have pelvorn set"});
}

TEST_F(SoundZoneTest, CameraLeadAndMainCameraTurnTheZoneOnAndOff) {
    Pelvorn* mine = Camera("BoyCam");
    Pelvorn* other = Camera("GirlCam");
    SoundZone* z = Zone(mine);
    Step();
    engine::Collider2D* guard = Thing("Guard", 0.5f);
    z->OnTriggerEnter2D(guard);
    // The guard is listed but silent, since the zone is not active yet.
    EXPECT_FALSE(AnimOf(guard)->playSounds);
    // Activating the zone also reaches the animations already listed.
    Pelvorn::onCameraChanged.Raise(mine);
    EXPECT_TRUE(z->active);
    EXPECT_TRUE(AnimOf(guard)->playSounds);
    Pelvorn::onCameraChanged.Raise(other);
    EXPECT_FALSE(z->active);
    EXPECT_FALSE(AnimOf(guard)->playSounds);

    LogLines info(engine::LogType::Log);
    engine::Collider2D* mainCam = Thing("Main", 0, "MainCamera");
    // Set without raising the event, so it is the main camera's arrival that turns the zone on.
    Pelvorn::currentCamera = mine;
    z->OnTriggerEnter2D(mainCam);
    EXPECT_TRUE(z->cameraIn);
    EXPECT_TRUE(z->CheckConditions());
    EXPECT_TRUE(AnimOf(guard)->playSounds);
    // An enemy leaving an active zone keeps playing; the camera leaving silences the rest.
    engine::Collider2D* dog = Thing("Dog", 1);
    z->OnTriggerEnter2D(dog);
    EXPECT_TRUE(AnimOf(dog)->playSounds);
    // The dog leaves first and is off the list with its sounds still on, so the camera's exit
    // silences only the guard.
    z->OnTriggerExit2D(dog);
    z->OnTriggerExit2D(mainCam);
    EXPECT_TRUE(AnimOf(dog)->playSounds);
    EXPECT_FALSE(AnimOf(guard)->playSounds);
    EXPECT_EQ(info.lines, (std::vector<std::string>{"Camera In", "Camera Out"}));
    // Static, and pointing to an object of this test, so it must not be left for the next one.
    Pelvorn::currentCamera = nullptr;
}

TEST_F(SoundZoneTest, AnimationsSignToTheZoneHoldingThemOnlyOnce) {
    Pelvorn* cam = Camera("Cam");
    SoundZone* z = Zone(cam, 0);
    Step();
    // Switched on directly, without a camera, so the state passed to new animations is known.
    z->SetZone(true);
    // Enabled for the first time inside: listed at once, with the zone's state.
    engine::Collider2D* inside = Thing("Inside", 1);
    EXPECT_TRUE(Listed(z, AnimOf(inside)));
    EXPECT_TRUE(AnimOf(inside)->playSounds);
    // False for an animation already listed; the size check shows that no second entry was added.
    EXPECT_FALSE(SoundZone::SignAnimationToTheZone(AnimOf(inside)));  // listed already
    EXPECT_EQ(z->animations.size(), 1u);
    // Outside every zone: its own setting.
    engine::Collider2D* outside = Thing("Outside", 10);
    Animations* far = AnimOf(outside);
    EXPECT_FALSE(Listed(z, far));
    // Changed by hand so that a refused sign-in can be seen to leave it alone.
    far->playSounds = true;
    EXPECT_FALSE(SoundZone::SignAnimationToTheZone(far));
    EXPECT_TRUE(far->playSounds);
    // The children are never zoned.
    engine::Collider2D* child = Thing("Child", 1, "Player");
    EXPECT_FALSE(Listed(z, AnimOf(child)));
    // Neither being created inside the zone nor an explicit enter call lists a child.
    z->OnTriggerEnter2D(child);
    EXPECT_EQ(z->animations.size(), 1u);

    LogLines errors(engine::LogType::Error);
    engine::Collider2D* debugged = Thing("X", 10);
    // The zone reports animations on an object of this name. It is set after creation and the
    // thing stands at 10, so the one error comes from the enter call, and True is the zone's
    // state.
    AnimOf(debugged)->gameObject()->SetName("DEBUGED");
    z->OnTriggerEnter2D(debugged);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"TryActivate True Zone"});
}

}  // namespace
}  // namespace tavlin::test
