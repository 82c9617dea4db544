// The scripting actions that act on the disguise, the follow camera's lock, the camera rig's aim
// assist and the dance tutorial, each loaded by its saved name from a small scene.
#include <gtest/gtest.h>

#include <sstream>

#include "game/actions/child_state_actions.h"
#include "game/actions/input_control_actions.h"
#include "game/camera/lock_player_in_camera.h"
#include "game/camera/pelvorn.h"
#include "game/camera/trip_camera.h"
#include "game/character_states/state_dance_tutorial.h"
#include "game/characters/disguise_controller.h"
#include "game/character_states/disguise_states.h"
#include "game/minigames/dance_notes.h"
#include "tests/game/character_states/pair_fixture.h"

namespace tavlin::test {
namespace {

using engine::GameObject;

// Fires one scripting action per row, loaded from scene text, and compares everything the family
// can touch as one line of text. Observe writes that line from the disguise, the camera's
// components and the girl, so an unwanted side effect fails a row just as a missing change does. A
// second test checks the tutorial action's fields as read from a scene.
class DisguiseAndCameraActionsTest : public PairTest {
protected:
    // The disguise's state, its take-off lock, the camera's locks, the rig's aim assist and the
    // girl's state, in one line.
    static std::string Observe(GameObject* disguiseObject, GameObject* camera, const CharacterControler* girl) {
        std::ostringstream o;
        auto* disguise = disguiseObject->GetComponent<DisguiseController>();
        const DisguiseState* state = disguise->stateMachine.currentMachineState().get();
        // The order of the casts picks the text: the put-on state with its time, then free
        // movement, and "none" for anything else. A null state also ends up as "none", since
        // dynamic_cast of null gives null.
        if (auto* putOn = dynamic_cast<const Disguise_State_PutOn*>(state))
            o << "PutOn(" << putOn->time << ")";
        else
            o << (dynamic_cast<const Disguise_State_FreeMove*>(state) ? "FreeMove" : "none");
        o << (disguise->preventTakeOff ? " prevented" : " allowed");
        // Every lock on the camera is written out. No lock adds no text, and a second lock added
        // by mistake would appear twice.
        for (auto* lock : camera->GetComponents<LockPlayerInCamera>())
            o << " lock(" << (lock->enabled() ? "on " : "off ") << lock->screenOffset << ")";
        o << " assist=" << camera->GetComponent<TripCamera>()->doAimingAssist;
        o << " girl=" << girl->StateLabel();
        return o.str();
    }
};

TEST_F(DisguiseAndCameraActionsTest, EachActionSetsWhatItNamesAndNothingElse) {
    struct Case {
        const char* action;   // the action component, as the scene holds it
        const char* caller;   // the object that fires it: "Disguise", "Camera" or none
        bool preventBefore;   // the disguise starts locked on
        bool lockBefore;      // the camera starts with a switched-off lock
        const char* after;
    };
    // What the scene reads before any action, also expected from the actions that find nothing to
    // work on.
    const char* idle = "none allowed assist=1 girl=State_Wait";
    // Several actions appear with and without their object, so that a missing one is shown to
    // change nothing. The takeoff actions act on the caller: "Disguise" is changed, while "Camera"
    // or no caller leaves the lock as it was. The screen lock is added with offset 2 if the camera
    // has none; an existing one is switched on and given 3.5 instead of being doubled.
    for (Case c : {
             Case{R"({"type": "GA_Disguise_Regain_Input", "fields": {"disguise": {"$ref": "dis"}}})", nullptr, false, false,
                  "FreeMove allowed assist=1 girl=State_Wait"},
             Case{R"({"type": "GA_Disguise_Regain_Input"})", nullptr, false, false, idle},
             Case{R"({"type": "GA_Force_Disguise", "fields": {"disguise": {"$ref": "dis"}}})", nullptr, false, false,
                  "FreeMove allowed assist=1 girl=State_InDisguise"},
             Case{R"({"type": "GA_Disguise_Allow_Takeoff"})", "Disguise", true, false, idle},
             Case{R"({"type": "GA_Disguise_Allow_Takeoff"})", "Camera", true, false,
                  "none prevented assist=1 girl=State_Wait"},
             Case{R"({"type": "GA_Disguise_Prevent_Takeoff"})", "Disguise", false, false,
                  "none prevented assist=1 girl=State_Wait"},
             Case{R"({"type": "GA_Disguise_Prevent_Takeoff"})", nullptr, false, false, idle},
             Case{R"({"type": "GA_LockPlayersInScreen", "fields": {"target": {"$ref": "cam"}}})", nullptr, false, false,
                  "none allowed lock(on 2) assist=1 girl=State_Wait"},
             Case{R"({"type": "GA_LockPlayersInScreen", "fields": {"target": {"$ref": "cam"}, "overideOffset": true,
                  "newOffset": 3.5}})", nullptr, false, true, "none allowed lock(on 3.5) assist=1 girl=State_Wait"},
             Case{R"({"type": "GA_LockPlayersInScreen", "fields": {"newOffset": 3.5, "overideOffset": true}})", nullptr,
                  false, true, "none allowed lock(off 2) assist=1 girl=State_Wait"},
             Case{R"({"type": "GA_Change_Camera_Aim_Assist", "fields": {"target": {"$ref": "rig"}}})", nullptr, false,
                  false, "none allowed assist=0 girl=State_Wait"},
             Case{R"({"type": "GA_Change_Camera_Aim_Assist", "fields": {"target": {"$ref": "rig"}, "setTo": true}})",
                  nullptr, false, false, idle},
             Case{R"({"type": "GA_Player_Dance_Tutorial"})", nullptr, false, false,
                  "none allowed assist=1 girl=State_DanceTutorial"},
         }) {
        SCOPED_TRACE(c.action);
        // Repeated for every row, so the pair and the scene start fresh and the expected lines
        // stay independent of row order.
        SetUp();
        MakePair(0, -3);
        // Spliced into the JSON as a bare word, so it has to be spelled exactly true or false.
        std::string prevent = c.preventBefore ? "true" : "false";
        // The ids dis, cam and rig belong to components, not objects; they are what the actions in
        // the table refer to.
        auto roots = LoadSceneText(R"({"name": "t", "objects": [
            {"id": "d", "name": "Disguise", "components": [
              {"type": "DisguiseController", "id": "dis", "fields": {"preventTakeOff": )" + prevent + R"(}}]},
            {"id": "c", "name": "Camera", "components": [{"type": "Pelvorn", "id": "cam"},
              {"type": "TripCamera", "id": "rig"}]},
            {"id": "a", "name": "Action", "components": [)" + std::string(c.action) + "]}]}");
        ASSERT_EQ(roots.size(), 3u);
        GameObject* camera = roots[1];
        // Added after loading and switched off, so the row can tell an existing lock being reused
        // from a new one being created.
        if (c.lockBefore) camera->AddComponent<LockPlayerInCamera>()->SetEnabled(false);
        auto* action = roots[2]->GetComponent<GameplayAction>();
        ASSERT_NE(action, nullptr);
        // The girl is made by the fixture and has no id in the scene text, so the target has to be
        // set from code.
        if (auto* tutorial = dynamic_cast<GA_Player_Dance_Tutorial*>(action)) tutorial->target = girl;
        // A row without a caller passes null instead of searching by a null name.
        GameObject* caller = c.caller ? GameObject::Find(c.caller) : nullptr;
        action->Action(caller);
        EXPECT_EQ(Observe(roots[0], camera, girl), c.after);
        if (auto* tutorial = dynamic_cast<GA_Player_Dance_Tutorial*>(action)) {
            auto* state = dynamic_cast<State_DanceTutorial*>(girl->currentState().get());
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->gameAction.get(), tutorial) << "the tutorial state reads its action";
        }
    }
}

TEST_F(DisguiseAndCameraActionsTest, TheDanceTutorialReachesItsAuthoredFields) {
    // The width and animTagsX are left out on purpose, so their checks below show the defaults of
    // 5 and an empty list beside values that were read.
    auto roots = LoadSceneText(R"({"name": "t", "objects": [{"id": "a", "name": "Tutorial", "components": [
        {"type": "NoteSpritesCollection", "id": "ps"}, {"type": "Note", "id": "note"},
        {"type": "GA_Player_Dance_Tutorial", "fields": {"tutorialSpritesHeight": 7, "noteSpritesPS": {"$ref": "ps"},
          "notePrefab": {"$ref": "note"}, "animTagsB": ["Dance", "B"]}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* t = roots[0]->GetComponent<GA_Player_Dance_Tutorial>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tutorialSpritesWidth, 5);
    EXPECT_EQ(t->tutorialSpritesHeight, 7);
    // References to components on the same object must resolve to exactly those components.
    EXPECT_EQ(t->noteSpritesPS.get(), roots[0]->GetComponent<NoteSpritesCollection>());
    EXPECT_EQ(t->notePrefab.get(), roots[0]->GetComponent<Note>());
    EXPECT_EQ(t->animTagsB, (std::vector<std::string>{"Dance", "B"}));
    EXPECT_TRUE(t->animTagsX.empty());
}

}  // namespace
}  // namespace tavlin::test
