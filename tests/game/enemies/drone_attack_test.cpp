// How drones catch children: the arrest that burns a child (and a paired partner), the attack
// chain over waypoints, the attack-drone spawner and its key, and the drone states' records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/register_engine.h"
#include "engine/input/test_input_backend.h"
#include "game/character_states/state_blocked.h"
#include "game/character_states/state_burning.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "engine/physics/box_collider_2d.h"
#include "game/characters/animations.h"
#include "game/enemies/ai_state_drone_chase.h"
#include "game/enemies/drones/attack_drones_spawner.h"
#include "game/save/record_ids.h"
#include "game/tavlin_game.h"
#include "tests/game/enemies/drone_fixture.h"

namespace tavlin::test {
namespace {

// Plays out drone encounters in frames of 0.05 s and checks the states that drones and children
// end up in. A catch sends the drone to its arrest and the child to burning, then to game over,
// while the partner ends up blocked. Attack waves go from the approach through a wait to the chase
// and its success, and the spawner releases such waves on a key press. Other tests turn states
// into text and back. Tests enter states with SwitchState, or put them straight in with
// ForceState. The arrest flag and the input are shared by the whole program, so TearDown resets
// both.
class DroneAttackTest : public DroneChildrenTest {
protected:
    void TearDown() override {
        TavlinGame::arrest = false;
        engine::Input::Reset();
        DroneChildrenTest::TearDown();
    }
    // A character without a state machine, or with no current state, counts as not being in S, so
    // the check can be used at any moment.
    template <class S> static bool In(const CharacterControler* c) {
        return c->stateMachine && dynamic_cast<S*>(c->stateMachine->currentMachineState().get());
    }
    // An Arrest drone patrolling above x 0 that sees the ground below it.
    DroneController* Patroller() {
        DroneController* drone = Drone(0, 3, DroneController::DroneType::Arrest);
        Frames(2);
        // For a plain DronePoint the drone picks a patrol. The point lies 10 to the left at the
        // drone's own height, so it flies level and slowly away from x 0.
        drone->stateMachine->SwitchState(drone->PickStateForPoint(RoutePoint(-10, 3)));
        return drone;
    }
};

// Only the boy is under the drone: he is 2 below it, where a 60 degree cone reaches about 1.15 to
// each side, and he stands 0.3 off centre. The girl is 30 away and burns only because the two are
// paired.
TEST_F(DroneAttackTest, AnArrestBurnsAPairedChildToGameOverAndItsPartnerSilentlyToBlocked) {
    // The burn runs on the children's animation layers.
    boy->gameObject()->AddComponent<Animations>();
    girl->gameObject()->AddComponent<Animations>();
    DroneController* drone = Patroller();
    boy->myState.roleInPair = CharacterState::Role::Lead;
    girl->myState.roleInPair = CharacterState::Role::Follow;
    boy->transform()->SetPosition({-0.3f, 1, 0});
    girl->transform()->SetPosition({-30, 1, 0});
    Frames(1);
    ASSERT_EQ(DroneStateName(drone), "DroneState_Arrest");
    EXPECT_FALSE(drone->stateMachine->currentMachineState()->canChangeFrom);
    EXPECT_FALSE(drone->radar->radarParams.moveRadar);
    ASSERT_TRUE(In<State_Burning>(boy));
    ASSERT_TRUE(In<State_Burning>(girl));
    // Of a burning pair only the caught child plays the sound, so it is not heard twice.
    EXPECT_TRUE(static_cast<State_Burning*>(boy->stateMachine->currentMachineState().get())->sound);
    EXPECT_FALSE(static_cast<State_Burning*>(girl->stateMachine->currentMachineState().get())->sound);
    // The 1.2 s, 24 frames, outlast the burn, after which the two part: the caught child carries
    // the game over and the partner is merely blocked.
    Frames(static_cast<int>(1.2f / kDt));
    EXPECT_TRUE(In<State_ResponsibleForGameEnd>(boy));
    EXPECT_TRUE(In<State_Blocked>(girl));
    // Locked: another catch cannot take the drone off its arrest.
    drone->stateMachine->SwitchState(std::make_shared<DroneState_Idle>());
    EXPECT_EQ(DroneStateName(drone), "DroneState_Arrest");
}

// The roles are left unset here, so the catch does not set the girl on fire. She is still blocked
// once the boy's burn is over, because the game over concerns both children.
TEST_F(DroneAttackTest, ALoneBurnedChildsPartnerIsBlockedInTheDefaultPose) {
    boy->gameObject()->AddComponent<Animations>();
    girl->gameObject()->AddComponent<Animations>();
    DroneController* drone = Patroller();
    boy->transform()->SetPosition({-0.3f, 1, 0});
    girl->transform()->SetPosition({-30, 1, 0});
    Frames(1);
    ASSERT_EQ(DroneStateName(drone), "DroneState_Arrest");
    ASSERT_TRUE(In<State_Burning>(boy));
    EXPECT_FALSE(In<State_Burning>(girl));
    Frames(static_cast<int>(1.2f / kDt));
    ASSERT_TRUE(In<State_ResponsibleForGameEnd>(boy));
    ASSERT_TRUE(In<State_Blocked>(girl));
    auto* blocked = static_cast<State_Blocked*>(girl->stateMachine->currentMachineState().get());
    // The tag tells which idle pose the blocked partner takes. It is the default one, as the
    // children were not paired.
    EXPECT_EQ(blocked->gameOverParameters.otherPlayerIdleAnimationTag, "Hands");
}

// An arrest stops the radar's sweep, so the sweep is switched on beforehand to show that it is
// still on after the immune child is let go. Catch and return both fit into one frame.
TEST_F(DroneAttackTest, AnImmuneChildSendsTheDroneBackToItsPatrol) {
    DroneController* drone = Patroller();
    drone->radar->radarParams.moveRadar = true;
    boy->arrestImmune = true;
    boy->transform()->SetPosition({-0.3f, 1, 0});
    Frames(1);
    EXPECT_EQ(DroneStateName(drone), "DroneState_Patrol");
    EXPECT_TRUE(drone->radar->radarParams.moveRadar);
    EXPECT_FALSE(In<State_Burning>(boy));
}

// The empty record names no child, and the boy is moved to -30, far outside the cone. The arrest
// has nobody to burn and falls back to idle on its first frame.
TEST_F(DroneAttackTest, ARestoredArrestBurnsNobodyAndHandsOnToIdle) {
    DroneController* drone = Drone(0, 3, DroneController::DroneType::Arrest);
    Frames(2);
    StatePtr<DroneController> restored = DeserializeState<DroneController>("DroneState_Arrest", "");
    drone->stateMachine->ForceState(restored);
    boy->transform()->SetPosition({-30, 1, 0});
    Frames(1);
    EXPECT_EQ(DroneStateName(drone), "DroneState_Idle");
    EXPECT_FALSE(In<State_Burning>(boy));
}

TEST_F(DroneAttackTest, AnAttackFliesThreeWaypointsWaitsAndChases) {
    DroneController* drone = Drone(0, 6);
    Frames(2);
    std::vector<engine::GameObject*> marks;
    DroneChaseAttackData data;
    // The waypoints are at the drone's own height, 4 apart, with the first one 4 to its right.
    for (float x : {4.f, 8.f, 12.f}) {
        engine::GameObject* m = engine::GameObject::Create("Waypoint");
        m->transform()->SetPosition({x, 6, 0});
        data.waitWaypoints.emplace_back(m->transform());
    }
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({30, 2, 0});
    data.attackTransform = target->transform();
    data.speedOfApproachWait = 20;
    data.speedofAttack = 10;
    data.waitTime = 1;
    data.heightAbove = 1;
    // The capture must exist before the state is forced in, or messages logged on the way would be
    // missed.
    engine::LogCapture log;
    drone->stateMachine->ForceState(std::make_shared<DroneState_MoveToAttackPosition>(data));
    // The cap of 400 frames, 20 s, turns an approach that never finishes into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 400 && DroneStateName(drone) == "DroneState_MoveToAttackPosition"; ++i) Frames(1);
    // The count goes up when the first and second waypoints are reached. Reaching the third ends
    // the approach instead, so no 3 is logged.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Up the Id!1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Up the Id!2"));
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Up the Id!3"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "GOGOOGOGOGOGO"));
    ASSERT_EQ(DroneStateName(drone), "DroneState_PrepareToAttack");
    // It stopped at the third waypoint, and hangs there with it.
    EXPECT_NEAR(drone->helm->localMainPosition.x, 0, 0.2f);
    EXPECT_EQ(drone->transform()->parent(), data.waitWaypoints[2].get());
    // The wait is 1 s: after 0.9 s the drone still hangs at the waypoint, and 0.2 s later, at 1.1
    // s, it is chasing. From then on it is parented to the target.
    Frames(static_cast<int>(0.9f / kDt));
    EXPECT_EQ(DroneStateName(drone), "DroneState_PrepareToAttack");
    Frames(static_cast<int>(0.2f / kDt));
    EXPECT_EQ(DroneStateName(drone), "DroneState_ChaseAttack");
    EXPECT_EQ(drone->transform()->parent(), target->transform());
    // Any child in the cone ends the run; the success then waits for the scooter ride.
    boy->transform()->SetPosition(drone->transform()->position() + engine::Vector3{0, -2, 0});
    // A step of zero time takes in the boy's new position before the clock moves on and the drone
    // flies further.
    Step(1, 0.f);
    Frames(2);
    EXPECT_EQ(DroneStateName(drone), "DroneState_ChaseSuccess");
}

// The success state asks scooterOfRide for the children's scooter and holds back while the answer
// is null. The first frame with a scooter burns both children, though neither is near the drone,
// and marks the state done.
TEST_F(DroneAttackTest, TheSuccessBurnsTheRideOnceItStarts) {
    DroneController* drone = Drone(0, 6);
    Frames(2);
    engine::GameObject* scooter = engine::GameObject::Create("Scooter");
    bool riding = false;
    // The function refers to the local riding and scooter, so changing riding later changes its
    // answer.
    DroneState_ChaseSuccess::scooterOfRide = [&](const CharacterControler&) { return riding ? scooter : nullptr; };
    drone->stateMachine->ForceState(std::make_shared<DroneState_ChaseSuccess>());
    Frames(3);
    EXPECT_FALSE(In<State_Burning>(boy));
    riding = true;
    Frames(1);
    EXPECT_TRUE(In<State_Burning>(boy));
    EXPECT_TRUE(In<State_Burning>(girl));
    EXPECT_TRUE(DroneStateAs<DroneState_ChaseSuccess>(drone)->done);
    // The hook is static and refers to locals of this test, so it must be cleared before they go
    // out of scope. The checks above do not leave the test early, so this line is reached even
    // when one fails.
    DroneState_ChaseSuccess::scooterOfRide = nullptr;
}

// Adds a keyboard under the test's control to the drone fixture. Input owns the backend, and keys
// is only a borrowed pointer to it, good for as long as Input keeps that backend.
class DroneSpawnerTest : public DroneAttackTest {
protected:
    void SetUp() override {
        DroneAttackTest::SetUp();
        auto backend = std::make_unique<engine::TestInputBackend>();
        // The pointer has to be taken before the move, which leaves backend empty.
        keys = backend.get();
        engine::Input::SetBackend(std::move(backend));
    }
    // The key is down for exactly one frame. No frame runs after the release, so run one before
    // pressing again if the game must see the key come up.
    void PressN() {
        keys->SetKey(engine::KeyCode::N, true);
        Frames(1);
        keys->SetKey(engine::KeyCode::N, false);
    }
    engine::TestInputBackend* keys = nullptr;
};

// The delays run one after another, not all from the first press. The first drone is missing at
// 1.95 s and there at 2.15 s. The second is still missing 2.9 s after that check and arrives
// within the next 0.2 s.
TEST_F(DroneSpawnerTest, DelaysOfTwoAndThreeThenNThenZero) {
    DroneController* templ = Drone(0, 6, DroneController::DroneType::Follow, "Template");
    // The template stays inactive so that it takes no part in the scene, and only its copies fly.
    templ->gameObject()->SetActive(false);
    engine::GameObject* at = engine::GameObject::Create("Spawn");
    // The spawn point gets a layer other than the template's, so the check below shows that a
    // spawned drone takes its layer from the spawn point.
    at->SetLayer(kLayer + 1);
    at->transform()->SetPosition({20, 6, 0});
    engine::GameObject* target = engine::GameObject::Create("Target");
    engine::GameObject* go = engine::GameObject::Create("Spawner");
    // The spawner is kept inactive until its fields and queue are filled, so it does not start on
    // half-set data.
    go->SetActive(false);
    auto* spawner = go->AddComponent<AttackDronesSpawner>();
    for (float delay : {2.f, 3.f, 10.f, 0.f}) {
        DroneChaseAttackData d;
        d.delay = delay;
        d.waitWaypoints.emplace_back(at->transform());
        spawner->attackdata.push_back(d);
    }
    spawner->spawnPosition = at->transform();
    spawner->attackTarget = target->transform();
    spawner->droneTemplate = templ->gameObject();
    go->SetActive(true);
    Frames(1);
    PressN();
    Frames(static_cast<int>(1.9f / kDt));
    EXPECT_TRUE(spawner->spawnedDrones.empty());
    Frames(static_cast<int>(0.2f / kDt));
    ASSERT_EQ(spawner->spawnedDrones.size(), 1u);
    engine::Ref<engine::GameObject> first = spawner->spawnedDrones[0];
    EXPECT_EQ(first->name(), "Spawned Bot");
    EXPECT_EQ(first->layer(), kLayer + 1);
    // The spawn point is at z 0, so the 0.01 is an offset added by the spawner.
    EXPECT_FLOAT_EQ(first->transform()->position().z, 0.01f);
    DroneController* firstDrone = first->GetComponent<DroneController>();
    // A drone made by Drone() is not destroyable by default, so this flag is set on the way out of
    // the spawner.
    EXPECT_TRUE(firstDrone->canBeDestroyed);
    Frames(static_cast<int>(2.9f / kDt));
    EXPECT_EQ(spawner->spawnedDrones.size(), 1u);
    Frames(static_cast<int>(0.2f / kDt));
    ASSERT_EQ(spawner->spawnedDrones.size(), 2u);
    // N drops the record waiting for 10 s; the next one, with no delay, comes at once.
    PressN();
    Frames(1);
    EXPECT_EQ(spawner->spawnedDrones.size(), 3u);
    PressN();  // the queue is empty
    EXPECT_EQ(spawner->spawnedDrones.size(), 3u);
    EXPECT_EQ(spawner->ProcessSave(), "Nothing");
    // Restoring clears away the drones already spawned: the list is emptied and the objects are
    // destroyed, which the Ref in first shows by turning false.
    spawner->RestoreFromSave("");
    Frames(1);
    EXPECT_TRUE(spawner->spawnedDrones.empty());
    EXPECT_FALSE(first);
}

// Entering the chase puts the guard on the boy's layer and narrows its sight to that layer's
// single bit. The speed is set to 0 after the exit, so a climb to 49 within 3.5 s could only come
// from a routine that was still running.
TEST_F(DroneAttackTest, ASecondPhaseChaseStopsItsSpeedRoutineOnExit) {
    EnemyController* enemy = Guard(-45);
    Frames(2);
    boy->gameObject()->SetLayer(kLayer + 2);
    enemy->stateMachine->SwitchState(std::make_shared<AI_State_Drone_Chase_Phase2>(nullptr));
    EXPECT_EQ(enemy->gameObject()->layer(), kLayer + 2);
    EXPECT_EQ(enemy->senses->seeingMask, 1u << (kLayer + 2));
    enemy->stateMachine->SwitchState(std::make_shared<AI_State_Idle>());
    enemy->motor->SetCurrentSpeed(0);
    Frames(static_cast<int>(3.5f / kDt));
    EXPECT_LT(enemy->motor->currentSpeed(), 49);
}

// The text serves as both input and expected output, so a case passes only if reading and writing
// agree exactly.
struct DroneRecordCase {
    const char* name;
    std::string text;
};

// The comparison covers field order, number format and nesting, not just values: a field moved, or
// 0.0 written as 0, breaks it. Saved games depend on this text, so a failure here means the record
// format has changed.
TEST_F(DroneAttackTest, DroneRecordsRoundTripByteForByte) {
    const std::string point = "{\"t1\":\"00000000-0000-0000-0000-000000000000\",\"t2\":\"00000000-0000-0000-0000-000000000000\"}";
    const std::vector<DroneRecordCase> cases{
        {"DroneState_Idle", "1"},
        {"DroneState_Patrol", "{\"goToPoint\":" + point + ",\"wait\":false}"},
        {"DroneState_Wait", "{\"currentWaitIdx\":1,\"currentWait\":0.5,\"wait\":" + point +
                                ",\"droneType\":1,\"onCooldown\":false,\"lastEnded\":false,\"phaseOne\":false,"
                                "\"laughCooldown\":0.0,\"currentCooldown\":2.25}"},
        {"DroneState_Arrival", "{\"pathPoint\":" + point + ",\"point\":" + point +
                                   ",\"startMaxSpeed\":0.0,\"droneOffset\":0.0,\"oldParams\":{\"maxVelocity\":4.0,"
                                   "\"acceleration\":8.0,\"sleep\":0.2,\"maxOffset\":0.0,\"offsetFrequency\":0.0,"
                                   "\"stoppingDistance\":-1.0}}"},
        {"DroneState_Exit", "{\"exitPoint\":" + point + ",\"pathPoint\":" + point + "}"},
        {"DroneState_Follow", "{\"toFollow\":" + point + ",\"lastRadarMovement\":true,\"lastPoint\":" + point + "}"},
        {"DroneState_Arrest", "{\"toFollow\":" + point + ",\"lastRadarMovement\":true}"},
    };
    for (const DroneRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        StatePtr<DroneController> s = DeserializeState<DroneController>(c.name, c.text);
        ASSERT_TRUE(s);
        // Saving is reached through ISaveState, so each state in the list must implement that
        // interface besides being a drone state.
        EXPECT_EQ(dynamic_cast<ISaveState*>(s.get())->ProcessSave(), c.text);
    }
    // No frame runs between making the drone and saving its helm. The record therefore shows the
    // starting position of 1.5 and 2, no velocity, and the helm parameters exactly as Drone() sets
    // them.
    DroneController* drone = Drone(1.5f, 2);
    const std::string helm = drone->helm->ProcessSave();
    EXPECT_EQ(helm,
              "{\"mainPosition\":{\"x\":1.5,\"y\":2.0,\"z\":0.0},\"velocity\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},"
              "\"localMainPosition\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"helmParameters\":{\"maxVelocity\":4.0,"
              "\"acceleration\":8.0,\"sleep\":0.2,\"maxOffset\":0.0,\"offsetFrequency\":0.0,\"stoppingDistance\":-1.0},"
              "\"currentOffset\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"offsetDirection\":1,\"lastVeloDir\":0.0,"
              "\"isUsingLocalPosition\":false}");
    // This chase was never entered and has no owner, so saving must work from its own fields
    // alone.
    AI_State_Drone_Chase_Phase2 chase;
    EXPECT_EQ(chase.ProcessSave(), "{\"follow\":false,\"stoneChecker\":" + point + "}");
}

}  // namespace
}  // namespace tavlin::test

namespace tavlin::test {
namespace {

// Covers states that come back incomplete: those that cannot go on must reach a usable state by
// themselves within one frame, so that a loaded drone does not hang.
TEST_F(DroneAttackTest, RestoredStatesKeepWhatTheyCanAndHandOnWhatTheyCannot) {
    DroneController* drone = Drone(0, 6);
    Frames(2);
    // An attack state without its wave record hands on to idle.
    for (const char* name : {"DroneState_MoveToAttackPosition", "DroneState_PrepareToAttack", "DroneState_ChaseAttack"}) {
        SCOPED_TRACE(name);
        drone->stateMachine->ForceState(DeserializeState<DroneController>(name, ""));
        Frames(1);
        EXPECT_EQ(DroneStateName(drone), "DroneState_Idle");
    }
    // A wave without an approach waits where it is, then attacks.
    drone->stateMachine->ForceState(std::make_shared<DroneState_MoveToAttackPosition>(DroneChaseAttackData{}));
    Frames(1);
    EXPECT_EQ(DroneStateName(drone), "DroneState_PrepareToAttack");
    // A restored follow keeps the child of its record.
    auto follow = std::make_shared<DroneState_Follow>(boy, nullptr);
    follow->lastRadarMovement = true;
    const std::string text = follow->ProcessSave();
    auto back = std::dynamic_pointer_cast<DroneState_Follow>(DeserializeState<DroneController>("DroneState_Follow", text));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->lastRadarMovement);
    // The radar is stopped on purpose. Had the follow state taken its flag from the radar on
    // entry, it would have stored false and its exit would have left the sweep off.
    drone->radar->radarParams.moveRadar = false;
    drone->stateMachine->ForceState(back);
    // The follow state is left through SwitchState because its exit is what writes the remembered
    // flag back to the radar.
    drone->stateMachine->SwitchState(std::make_shared<DroneState_Idle>());
    // Its sweep flag came with the record, not from the stopped radar.
    EXPECT_TRUE(drone->radar->radarParams.moveRadar);
}

// The hit is delivered by calling the trigger handler directly, so no physics contact is needed;
// the tag on the bullet's object marks it as a bullet.
TEST_F(DroneAttackTest, ABulletDestroysOnlyADestroyableDroneAfterItsHit) {
    DroneController* drone = Drone(0, 6);
    Frames(2);
    engine::GameObject* bullet = engine::GameObject::Create("Bullet");
    bullet->SetTag("Bullet");
    auto* box = bullet->AddComponent<engine::BoxCollider2D>();
    drone->OnTriggerEnter2D(box);
    Frames(1);
    EXPECT_TRUE(bullet);
    EXPECT_NE(DroneStateName(drone), "DroneState_Destroyed");
    drone->canBeDestroyed = true;
    // A Ref turns false once its object is destroyed, so it can still be checked after the bullet
    // is gone.
    engine::Ref<engine::GameObject> shot = bullet;
    drone->OnTriggerEnter2D(box);
    Frames(1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(DroneStateName(drone), "DroneState_Destroyed");
    engine::Ref<engine::GameObject> body = drone->gameObject();
    // The wreck outlives the hit for a while: it still exists 0.65 s after it and is gone by 0.85
    // s.
    Frames(static_cast<int>(0.6f / kDt));
    EXPECT_TRUE(body);
    Frames(static_cast<int>(0.2f / kDt));
    EXPECT_FALSE(body);
}

// This drone is loaded from a scene with its real skeleton and animation table, unlike the bare
// ones from Drone(), because the laughs are animations.
TEST_F(DroneAttackTest, APatrolLaughsEveryFiveSecondsFromItsSecondLaugh) {
    engine::RegisterEngineComponents();
    engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
    auto roots = LoadSceneText(R"({"name": "t", "objects": [{"name": "Drone", "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/drone", "AnimationName": "DRON_PATROL", "loop": true}},
        {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/drone_table"}},
        {"type": "Animations"}, {"type": "DroneHelm"}, {"type": "DroneRadar"}, {"type": "DroneController"}]}]})");
    ASSERT_FALSE(roots.empty());
    DroneController* drone = roots[0]->GetComponent<DroneController>();
    Frames(3);
    auto patrol = std::make_shared<DroneState_Patrol>(nullptr);
    drone->stateMachine->SwitchState(patrol);
    // The index checks below rely on there being exactly two laughs, so the test stops here if
    // that changes.
    ASSERT_EQ(patrol->laughs.laughs.size(), 2u);
    // The checks sit on either side of the five second mark: index 0 at 4.9 s and 1 at 5.1 s.
    // Another 5 s later, at 10.1 s, it has wrapped from 1 back to 0.
    Frames(static_cast<int>(4.9f / kDt));
    EXPECT_EQ(patrol->laughs.idx, 0);
    Frames(static_cast<int>(0.2f / kDt));
    EXPECT_EQ(patrol->laughs.idx, 1);
    Frames(static_cast<int>(5.0f / kDt));
    EXPECT_EQ(patrol->laughs.idx, 0);
}

}  // namespace
}  // namespace tavlin::test
