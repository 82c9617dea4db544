// The children at a checkpoint: always saved, the boundary test, and how a pair comes back.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "game/character_states/state_free_move.h"
#include "game/character_states/state_move_after.h"
#include "game/character_states/state_wait.h"
#include "game/characters/character_controler.h"
#include "game/mechanisms/sling_shot.h"
#include "game/minigames/light_generator.h"
#include "tests/game/save/checkpoint_fixture.h"

namespace tavlin::test {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Vector3;
using Role = CharacterState::Role;

// The two children, two boundary zones (around x = -3 and x = 3) and a checkpoint that
// gathers no roots of its own: the run-time file holds what is always saved.
constexpr const char* kStage = R"({"name": "stage", "objects": [
  {"name": "Table", "components": [{"type": "ReferenceTable"}]},
  {"id": "girl", "name": "Girl", "tag": "Player", "transform": {"position": [-3, 0, 0]},
   "components": [{"type": "CharacterControler", "fields": {"myType": 1}}]},
  {"id": "lamp", "name": "Lamp", "parent": "girl", "components": [{"type": "LightGenerator"}]},
  {"id": "sling", "name": "Sling", "parent": "girl", "components": [{"type": "SlingShot"}]},
  {"id": "boy", "name": "Boy", "tag": "Player", "transform": {"position": [3, 0, 0]},
   "components": [{"type": "CharacterControler", "fields": {"myType": 0}}]},
  {"id": "west", "name": "West", "transform": {"position": [-3, 0, 0]},
   "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": {"x": 2, "y": 2}}}]},
  {"id": "east", "name": "East", "transform": {"position": [3, 0, 0]},
   "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": {"x": 2, "y": 2}}}]},
  {"id": "cp", "name": "Checkpoint2", "components": [
     {"type": "CheckpointData", "fields": {"checkpointID": 2, "saveFileName": "kids_",
        "childrenBoundaries": [{"$ref": "west"}, {"$ref": "east"}]}}]}]})";

class CheckpointChildren : public CheckpointTest {
protected:
    // The children are taken from the static girl and boy of CharacterControler, so the stage has
    // to be loaded and stepped first. In the stage, myType 1 is the girl and 0 the boy.
    void SetUp() override {
        CheckpointTest::SetUp();
        LoadStage(kStage);
        Step(2);  // the children's first runs
        cp = Get<CheckpointData>("Checkpoint2");
        girl = CharacterControler::girl.get();
        boy = CharacterControler::boy.get();
        ASSERT_TRUE(cp && girl && boy);
    }
    // Who is in control is kept in three places: a flag on each child and the static current
    // child. They are changed together here, so that a save never sees them disagree.
    static void Control(CharacterControler* c, CharacterControler* other) {
        c->myState.isControlled = true;
        other->myState.isControlled = false;
        CharacterControler::currentlyControlling(c);
    }
    CheckpointData* cp = nullptr;
    CharacterControler* girl = nullptr;
    CharacterControler* boy = nullptr;
};

// Saves a pair, overturns every saved value that is checked later, and restores it from the
// run-time file. The children start inside their zones, which the run-time file requires.
TEST_F(CheckpointChildren, APairSavedWithTheGirlInControlComesBackWithHerLeading) {
    Control(girl, boy);
    girl->myState.roleInPair = Role::Lead;
    boy->myState.roleInPair = Role::Follow;
    girl->myState.isRed = true;
    cp->SaveWhileGameplay();
    auto runtime = engine::ParseJson(Read(cp->GetGeneratedSaveFileName()), "runtime");
    ASSERT_TRUE(runtime);
    ASSERT_EQ((*runtime)["generatedParams"].size(), 2u) << "one set per child";
    // With no state name to go by, the restore has to choose a state from control and role, which
    // the last two checks of this test look at.
    EXPECT_EQ((*runtime)["generatedParams"][0]["characters"][0]["stateName"], "")
        << "the children's states have no save text yet";

    // Control moves to the boy, the roles and the red flag are cleared and both children are
    // moved, so nothing below can hold merely because it was left alone.
    Control(boy, girl);
    girl->myState = CharacterState();
    boy->myState.roleInPair = Role::Alone;
    girl->transform()->SetPosition({-4, 1, 0});
    boy->transform()->SetPosition({0, 0, 0});
    // Puts the boy in a state other than the expected State_MoveAfter, so that finding him there
    // proves that the restore switched him.
    boy->stateMachine->SwitchState(std::make_shared<State_Wait>());
    cp->RestoreData();
    // Each restore in these tests is given one frame before its result is checked.
    Step();
    EXPECT_EQ(CharacterControler::currentlyControlling(), girl);
    EXPECT_EQ(girl->myState.roleInPair, Role::Lead);
    EXPECT_EQ(boy->myState.roleInPair, Role::Follow);
    EXPECT_TRUE(girl->myState.isRed);
    // The test never sets this flag, and the girl's state was reset above, so it is turned on by
    // the restore or the frame after it.
    EXPECT_TRUE(girl->myState.justToppeled);
    EXPECT_EQ(girl->transform()->position(), (Vector3{-3, 0, 0}));
    EXPECT_EQ(boy->transform()->position(), (Vector3{3, 0, 0}));
    EXPECT_TRUE(girl->IsInState<State_FreeMove>()) << "the controlled child without a saved state";
    EXPECT_TRUE(boy->IsInState<State_MoveAfter>()) << "the partner without a saved state";
}

// The third case of the choice made without a state name: a child who is neither controlled nor
// following a partner waits, while the controlled one moves freely.
TEST_F(CheckpointChildren, AChildAloneAndNotControlledWaits) {
    Control(boy, girl);
    cp->SaveWhileGameplay();
    // Moves the girl out of the expected state first, so that State_Wait can only come from the
    // restore.
    girl->stateMachine->SwitchState(std::make_shared<State_FreeMove>());
    cp->RestoreData();
    Step();
    EXPECT_TRUE(girl->IsInState<State_Wait>());
    EXPECT_TRUE(boy->IsInState<State_FreeMove>());
}

TEST_F(CheckpointChildren, TheRuntimeFileIsWrittenOnlyWhileBothChildrenAreInsideTheZones) {
    // Each child inside a different zone: both count as inside.
    cp->SaveWhileGameplay();
    // Kept to compare the file byte for byte after the second save. The check against "<missing>"
    // matters, because two failed reads would also be equal.
    std::string both = Read(cp->GetGeneratedSaveFileName());
    ASSERT_NE(both, "<missing>");

    // The zones are 2 wide around -3 and 3, so they cover x from -4 to -2 and from 2 to 4. At x =
    // 0 the girl is in neither, while the boy is still in his.
    girl->transform()->SetPosition({0, 0, 0});
    LogCapture log;
    cp->SaveWhileGameplay();
    EXPECT_TRUE(log.Contains(LogType::Log, "not both kids in. not saving in runtime"));
    EXPECT_EQ(Read(cp->GetGeneratedSaveFileName()), both) << "the run-time file keeps its contents";
    // The zones guard only the run-time file. The permanent one is written anyway, and its list is
    // empty because this checkpoint gathers no roots.
    EXPECT_EQ(Read(cp->GetPersistentSaveFileName()), R"({"generatedParams":[]})") << "the permanent file is written";
}

// Neither object is gathered as a root, so the lamp's active flag and the sling's canUse have to
// travel with the children's own sets.
TEST_F(CheckpointChildren, TheLampAndTheToolComeBackAsSaved) {
    engine::GameObject* lamp = Object("Lamp");
    auto* sling = Get<SlingShot>("Sling");
    lamp->SetActive(false);
    sling->canUse = false;
    cp->SaveWhileGameplay();
    // Both values are turned round after the save, so the restore has to switch them off again.
    lamp->SetActive(true);
    sling->canUse = true;
    cp->RestoreData();
    Step();
    EXPECT_FALSE(lamp->activeSelf()) << "saved without an active light generator";
    EXPECT_FALSE(sling->canUse);
}

// Edits the saved file between save and restore, which also shows that RestoreData works from the
// text on disk.
TEST_F(CheckpointChildren, AnUnknownSavedStateFailsOnlyThatChildsRecord) {
    cp->SaveWhileGameplay();
    std::string text = Read(cp->GetGeneratedSaveFileName());
    auto pos = text.find(R"("stateName":"")");
    ASSERT_NE(pos, std::string::npos);
    // 14 is the length of the searched text: 11 for the quoted key, 1 for the colon and 2 for the
    // empty quotes. Only the first match is replaced, so one child gets the unknown state and the
    // other keeps its empty one.
    text.replace(pos, 14, R"("stateName":"State_Nowhere")");
    ASSERT_TRUE(engine::Files::WriteAllText(cp->GetGeneratedSaveFileName(), text));
    // Moves the girl away from her saved place, so the last check can tell that her position was
    // applied although a state failed.
    girl->transform()->SetPosition({-4, 1, 0});
    LogCapture log;
    cp->RestoreData();
    Step();
    EXPECT_TRUE(log.Contains(LogType::Error, "CharacterSave failed to restore state unknown state class 'State_Nowhere'"));
    EXPECT_EQ(girl->transform()->position(), (Vector3{-3, 0, 0})) << "the steps before the state stay applied";
}

}  // namespace
}  // namespace tavlin::test
