// Dogs: the mirrored sight rectangles, the arrest (girl first, immune children, a flag already
// set, the very-close end), the saved record and its restore.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/register_engine.h"
#include "game/character_states/state_responsible_for_game_end.h"
#include "game/core/state_registry.h"
#include "game/enemies/creatures/dog_controller.h"
#include "game/enemies/creatures/dog_senses.h"
#include "game/enemies/creatures/dog_states.h"
#include "game/tavlin_game.h"
#include "tests/game/characters/children_fixture.h"

namespace tavlin::test {
namespace {

// Runs a dog through scene frames and checks how it notices a child, arrests, ends the attempt,
// chases, and is saved and restored. The tests load a dog with Dog(), move children in or out of
// its sight with Place(), run frames with Step(), then read the dog's state machine, senses and
// motor. The children start about 40 units to the left, out of sight of the dogs at 0 and 10.
// TavlinGame::arrest is shared by the whole program, so TearDown clears it.
class DogTest : public ChildrenTest {
protected:
    void SetUp() override {
        ChildrenTest::SetUp();
        engine::RegisterEngineComponents();
        engine::Application::SetDataPath(std::string(TAVLIN_SOURCE_DIR) + "/data");
        girl = Walker("Girl", CharacterType::girl, true);
        boy = Walker("Boy", CharacterType::boy);
        Place(girl, -40);
        Place(boy, -42);
        Step(3);
        // The girl is made the controlled child because a dog notices nobody while no child is
        // controlled.
        CharacterControler::currentlyControlling(girl);
    }
    void TearDown() override {
        // A flag left set would stop the next test's arrest from ending the attempt at its first
        // loop.
        TavlinGame::arrest = false;
        ChildrenTest::TearDown();
    }

    // A dog at x on the dog's skeleton: sight 4 ahead, very close 1 ahead.
    DogController* Dog(float x) {
        auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": "d", "name": "Dog", "transform": {"position": [)" +
                                   std::to_string(x) + R"(, 0, 0]}, "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/dog", "AnimationName": "PIES_STOI", "loop": true}},
            {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/dog_table"}},
            {"type": "CharacterMotor", "id": "d-motor", "fields": {"maxSpeed": 3, "acceleration": 30, "runningModifier": 2}},
            {"type": "Animations", "id": "d-anim"},
            {"type": "DogSenses", "fields": {"closeRange": {"x": 0, "y": -1, "width": 4, "height": 3},
                                             "veryCloseRange": {"x": 0, "y": -1, "width": 1, "height": 3}}},
            {"type": "DogController", "fields": {"motor": {"$ref": "d-motor"}, "animations": {"$ref": "d-anim"}}}]}]})");
        // The dog gets two frames while the children are still far away, so a test receives it
        // already running and not yet arresting anyone.
        Step(2);
        return roots.empty() ? nullptr : roots[0]->GetComponent<DogController>();
    }
    static void Place(CharacterControler* c, float x) { c->transform()->SetPosition({x, 0, 0}); }
    static std::string Name(const DogController* d) { return d->StateLabel(); }
    static bool InGameOver(const CharacterControler* c) {
        return dynamic_cast<const State_ResponsibleForGameEnd*>(c->stateMachine->currentMachineState().get()) != nullptr;
    }
    // Null covers two cases: the dog is not arresting, or its arrest holds no child.
    static CharacterControler* Chased(const DogController* d) {
        auto* arrest = dynamic_cast<const Dog_State_Arrest*>(d->stateMachine->currentMachineState().get());
        return arrest ? arrest->chased.get() : nullptr;
    }

    CharacterControler* girl = nullptr;
    CharacterControler* boy = nullptr;
};

// The rectangle spans 2 to 4 ahead, so its centre is at 10 + 3 = 13 facing right and at 10 - 3 = 7
// after the flip.
TEST_F(DogTest, ARectangleIsMirroredAboutTheDogWhileItFacesLeft) {
    DogController* dog = Dog(10);
    const engine::Rect ahead{2, -1, 2, 3};  // centred 3 right of the dog
    EXPECT_FLOAT_EQ(dog->senses->Place(ahead).center().x, 13);
    dog->motor->Flip();
    EXPECT_TRUE(dog->senses->ShouldLookBack());
    EXPECT_FLOAT_EQ(dog->senses->Place(ahead).center().x, 7);
}

// Both children stand inside the 4-unit sight but outside the 1-unit very close range. The boy is
// the nearer one, so the girl is not picked by distance.
TEST_F(DogTest, BothChildrenInOneFrameTheGirlIsArrestedAndAVeryCloseChildEndsIt) {
    DogController* dog = Dog(0);
    Place(girl, 3);
    Place(boy, 2);
    Step(1);
    EXPECT_EQ(Name(dog), "Dog_State_Arrest");
    EXPECT_EQ(Chased(dog), girl);
    EXPECT_TRUE(TavlinGame::arrest);
    EXPECT_FALSE(girl->canChangeTo);
    EXPECT_FALSE(boy->canChangeTo);
    EXPECT_FALSE(InGameOver(girl)) << "no child very close, and the arrest has not looped yet";
    // The boy is the one who comes very close, yet the game over goes to the girl, because she is
    // the child being arrested.
    Place(boy, 0.5f);
    Step(2);
    EXPECT_TRUE(InGameOver(girl));
    EXPECT_FALSE(InGameOver(boy));
}

// The girl stays at 3, beyond the very close range of 1, so only the end of the bark's first loop
// can finish the attempt.
TEST_F(DogTest, TheArrestsFirstLoopEndsTheAttempt) {
    DogController* dog = Dog(0);
    Place(girl, 3);
    Step(45);  // the bark (0.5 s) has looped
    EXPECT_EQ(Name(dog), "Dog_State_Arrest");
    EXPECT_TRUE(InGameOver(girl));
}

// These are the same 45 steps with the girl at 3 that end the attempt when the flag starts out
// clear. Here she must first move to 0.5.
TEST_F(DogTest, WithTheFlagAlreadySetOnlyAVeryCloseChildEndsTheAttempt) {
    TavlinGame::arrest = true;
    DogController* dog = Dog(0);
    Place(girl, 3);
    Step(45);
    EXPECT_EQ(Name(dog), "Dog_State_Arrest");
    EXPECT_FALSE(InGameOver(girl)) << "no first-loop end";
    Place(girl, 0.5f);
    Step(2);
    EXPECT_TRUE(InGameOver(girl));
}

TEST_F(DogTest, AnImmuneChildSendsTheDogBackToWhatItWasDoingAndIsNotReportedAgain) {
    DogController* dog = Dog(0);
    dog->stateMachine->SwitchState(std::make_shared<Dog_State_Walk>(-1.f));
    // The state object itself is kept, so the comparisons below prove a return to this very walk
    // and not to a new one of the same type.
    auto walking = dog->stateMachine->currentMachineState();
    Step(1);  // the first walking step turns it left
    girl->arrestImmune = true;
    Place(girl, -2);  // the dog walks left: its sight is mirrored
    Step(1);
    EXPECT_EQ(dog->stateMachine->currentMachineState(), walking);
    EXPECT_FALSE(TavlinGame::arrest);
    // The immune girl still counts as seen, and this entry keeps her from being reported once her
    // immunity is gone.
    ASSERT_EQ(dog->senses->seenObjects.size(), 1u);
    girl->arrestImmune = false;
    Step(3);
    EXPECT_EQ(dog->stateMachine->currentMachineState(), walking) << "seen already: not reported again";
}

// Without a controlled child the girl is not even entered in seenObjects. She is therefore still
// new to the dog when control returns, and one frame is enough for the arrest.
TEST_F(DogTest, NoChildControlledNothingIsSeen) {
    DogController* dog = Dog(0);
    CharacterControler::currentlyControlling(nullptr);
    Place(girl, 2);
    Step(3);
    EXPECT_EQ(Name(dog), "Dog_State_Idle");
    EXPECT_TRUE(dog->senses->seenObjects.empty());
    CharacterControler::currentlyControlling(girl);
    Step(1);
    EXPECT_EQ(Name(dog), "Dog_State_Arrest");
}

// The multiplier of 2 is the runningModifier given in Dog(). Entering the chase applies it at
// once, and leaving through SwitchState puts it back to 1.
TEST_F(DogTest, TheChaseRunsAtTheChildAndStopsRunningOnExit) {
    DogController* dog = Dog(0);
    Place(girl, -10);
    dog->stateMachine->SwitchState(std::make_shared<Dog_State_Chase>(girl));
    EXPECT_TRUE(dog->motor->running);
    EXPECT_FLOAT_EQ(dog->motor->speedMultiplier, 2);
    Step(20);
    EXPECT_LT(dog->transform()->position().x, -0.5f);
    dog->stateMachine->SwitchState(std::make_shared<Dog_State_Idle>());
    EXPECT_FALSE(dog->motor->running);
    EXPECT_FLOAT_EQ(dog->motor->speedMultiplier, 1);
}

TEST_F(DogTest, TheRecordHoldsThePresentStateAndItsRestoreForcesItIn) {
    DogController* dog = Dog(0);
    dog->stateMachine->SwitchState(std::make_shared<Dog_State_Walk>(-1.f));
    // The state's own record is stored as text inside the outer one, hence the escaped quotes.
    const std::string walk = R"({"stateName":"Dog_State_Walk","stateJson":"{\"direction\":-1.0}"})";
    EXPECT_EQ(dog->ProcessSave(), walk);
    dog->stateMachine->SwitchState(std::make_shared<Dog_State_Chase>(girl));
    dog->RestoreFromSave(walk);
    EXPECT_EQ(Name(dog), "Dog_State_Walk");
    EXPECT_FLOAT_EQ(dynamic_cast<Dog_State_Walk*>(dog->stateMachine->currentMachineState().get())->direction, -1);
    EXPECT_TRUE(dog->motor->running) << "the chase was not exited";

    // A name that is no dog state leaves the machine with no state at all. Such a machine saves as
    // an empty string, and restoring that string leaves it empty.
    dog->RestoreFromSave(R"({"stateName":"AI_State_Idle","stateJson":""})");
    EXPECT_EQ(dog->stateMachine->currentMachineState(), nullptr) << "only dog states are made";
    EXPECT_EQ(dog->ProcessSave(), "");
    dog->RestoreFromSave("");
    EXPECT_EQ(dog->stateMachine->currentMachineState(), nullptr);
}

// An arrest restored from an empty record has nobody to hold, so it must not set the shared flag
// and gives way to an idle within two frames.
TEST_F(DogTest, ARestoredArrestHasNoChildAndHandsOnToAnIdle) {
    DogController* dog = Dog(0);
    dog->RestoreFromSave(R"({"stateName":"Dog_State_Arrest","stateJson":""})");
    EXPECT_EQ(Name(dog), "Dog_State_Arrest");
    EXPECT_FALSE(TavlinGame::arrest);
    Step(2);
    EXPECT_EQ(Name(dog), "Dog_State_Idle");
}

}  // namespace
}  // namespace tavlin::test
