// The mechanism commands: each move sends its direction through the interface found at wake-up,
// a target without it is logged once and then left alone, and the commands that guard their
// target (the finished bucket, a door action without a door) do nothing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/actions/mechanism_command_actions.h"
#include "game/mechanisms/auto_door.h"
#include "game/mechanisms/wiadro.h"
#include "game/minigames/tlok.h"
#include "tests/game/core/root_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Keeps a running sum for each axis and implements both interfaces, so one target can serve all
// four moves. Equal calls in opposite directions cancel out, and a command sent to the wrong axis
// shows up in the other total.
class CommandProbe : public engine::Behaviour, public IMovableLeftRight, public IMovableUpDown {
public:
    float leftRight = 0, upDown = 0;
    void MoveLeftRight(float direction) override { leftRight += direction; }
    void MoveUpDown(float direction) override { upDown += direction; }
};

class MechanismCommandsTest : public RootTest {
protected:
    // An action made inactive, set up, then woken.
    template <class T, class Setup>
    static T* Command(Setup setup) {
        GameObject* go = GameObject::Create("Command");
        // The object must be inactive before the component is added, or the wake-up lookup would
        // run while setup had not yet filled in the target.
        go->SetActive(false);
        T* action = go->AddComponent<T>();
        setup(*action);
        go->SetActive(true);
        return action;
    }
    // Each call builds a new action with its own wake-up, so every use repeats the lookup on the
    // target. The caller is null: the moves work from their target field alone.
    template <class Move>
    static void Fire(GameObject* target) {
        Command<Move>([&](Move& m) { m.target = target; })->Action(nullptr);
    }
};

TEST_F(MechanismCommandsTest, EachMoveSendsItsDirectionOnItsAxis) {
    auto* probe = GameObject::Create("Crane")->AddComponent<CommandProbe>();
    Fire<GA_MoveLeft>(probe->gameObject());
    EXPECT_EQ(probe->leftRight, -1.f);
    Fire<GA_MoveRight>(probe->gameObject());
    // Two moves right after one left give -1 + 1 + 1 = 1, so the sign differs from the first check
    // and a move that did nothing would show.
    Fire<GA_MoveRight>(probe->gameObject());
    EXPECT_EQ(probe->leftRight, 1.f);
    Fire<GA_MoveDown>(probe->gameObject());
    EXPECT_EQ(probe->upDown, -1.f);
    Fire<GA_MoveUp>(probe->gameObject());
    Fire<GA_MoveUp>(probe->gameObject());
    EXPECT_EQ(probe->upDown, 1.f);
    // The three vertical moves must have left the horizontal sum where it was.
    EXPECT_EQ(probe->leftRight, 1.f);
}

TEST_F(MechanismCommandsTest, ATargetWithoutTheInterfaceIsLoggedAtWakeUpAndThenLeftAlone) {
    // The capture has to exist before the commands are made, because the errors are written while
    // they wake.
    engine::LogCapture log;
    GameObject* plain = GameObject::Create("Plain");
    auto* left = Command<GA_MoveLeft>([&](GA_MoveLeft& m) { m.target = plain; });
    auto* up = Command<GA_MoveUp>([](GA_MoveUp&) {});  // no target at all
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Target does not implement IMovableLeftRight interface. this will result in an error!"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Target does not implement IMovableUpDown interface. this will result in an error!"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    left->Action(nullptr);
    up->Action(nullptr);
    // Still one error per command: the uses add none of their own.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    // A use that reaches no target is still counted as a use.
    EXPECT_EQ(left->timesUsed, 1.f);
}

TEST_F(MechanismCommandsTest, TheFinishedBucketIsNotPushed) {
    auto* bucket = GameObject::Create("Bucket")->AddComponent<Wiadro>();
    auto* use = Command<GA_Use_Wiadro>([&](GA_Use_Wiadro& a) {
        a.w = bucket;
        a.f = 1;
    });
    bucket->block2 = true;
    use->Action(nullptr);
    EXPECT_FALSE(bucket->moveThisFrame);
    // The same action object works once the flag is cleared, so the guard is read at each use and
    // not stored at wake-up.
    bucket->block2 = false;
    use->Action(nullptr);
    EXPECT_TRUE(bucket->moveThisFrame);
    EXPECT_EQ(bucket->currentlyPushing, 1.f);
}

TEST_F(MechanismCommandsTest, TheDoorActionLocksAndUnlocksItsDoorAndLogsWithoutOne) {
    auto* door = GameObject::Create("Door")->AddComponent<AutoDoor>();
    auto* shut = Command<GA_Manage_Door>([&](GA_Manage_Door& a) {
        a.doorAction = GA_Manage_Door::DoorAction::ShutDoors;
        a.target = door->transform();
    });
    auto* allow = Command<GA_Manage_Door>([&](GA_Manage_Door& a) { a.target = door->transform(); });
    allow->Action(nullptr);
    // Checking the open state first shows that the false after the shut action is a change and not
    // the door's starting value.
    EXPECT_TRUE(door->currentlyOpen);
    shut->Action(nullptr);
    EXPECT_FALSE(door->currentlyOpen);

    engine::LogCapture log;
    // With no target set, the action must report an error and return.
    Command<GA_Manage_Door>([](GA_Manage_Door&) {})->Action(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no automatic door"));
}

TEST_F(MechanismCommandsTest, ThePistonRisesForTheCallerOrForNoObject) {
    auto* piston = GameObject::Create("Piston")->AddComponent<Tlok>();
    auto* move = Command<GA_Tlok_Move>([&](GA_Tlok_Move& a) { a.tlok = piston; });
    move->Action(nullptr);
    EXPECT_TRUE(piston->goUp);
    EXPECT_EQ(piston->objectUsing.get(), nullptr);
    // Reset by hand, so that the second check of goUp proves the second use and not the first.
    piston->goUp = false;
    GameObject* girl = GameObject::Create("Girl");
    move->Action(girl);
    EXPECT_TRUE(piston->goUp);
    EXPECT_EQ(piston->objectUsing.get(), girl);
}

}  // namespace
}  // namespace tavlin::test
