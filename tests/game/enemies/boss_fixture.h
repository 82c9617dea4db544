/*
 * Assembles a lamp boss from JSON fragments and gives tests the means to start a stage, step time
 * and ask which state is running. BossPartJson makes one skeleton object, BossLampJson adds a
 * radar and a light to it, and SetUp joins the results into one scene. The boss's four hooks get
 * counting actions after the load, so a test can tell how often each one ran. A test either goes
 * through the boss's own calls or uses StartStage to enter a stage directly, then follows it with
 * StateName, StateAs and StepUntil.
 */
#pragma once
// A lamp boss made as the stages make it: head, back segment, two first-stage lamps, the face
// lamp and a second lamp rig, each lamp with its radar and light; counting actions on its hooks.
#include <map>
#include <memory>
#include <string>

#include "game/core/state_registry.h"
#include "game/enemies/creatures/boss_controller.h"
#include "game/enemies/creatures/boss_lamp.h"
#include "game/enemies/creatures/boss_states.h"
#include "tests/game/characters/animations_fixture.h"
#include "tests/game/counting_action.h"

namespace tavlin::test {

inline constexpr float kBossDt = 0.05f;

// An object on the boss skeleton with one of its tables, under `parent`.
inline std::string BossPartJson(const std::string& id, const std::string& parent, const std::string& table, float x,
                     const std::string& extra = "") {
    // The caller's `extra` lands inside the components array after the last entry, so it must
    // bring its own leading comma. The object itself ends without one, and the callers put commas
    // between objects.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "parent": ")" + parent +
           R"(", "transform": {"position": [)" + std::to_string(x) + R"(, 0, 0]}, "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "skeletons/boss", "AnimationName": "lamp_idle_off", "loop": true}},
        {"type": "AnimationsContainer", "fields": {"transitionTable": "animations/)" + table + R"("}},
        {"type": "Animations"})" + extra + "]}";
}
inline std::string BossLampJson(const std::string& id, const std::string& parent, float x) {
    // The radar refers to its light by an id derived from the lamp's, which keeps the five lamps
    // apart even though their radars and lights share the names Radar and Light.
    return BossPartJson(id, parent, "boss_lamp_table", x, R"(, {"type": "BossLamp"})") + "," +
           R"({"id": ")" + id + R"(-radar", "name": "Radar", "parent": ")" + id +
           R"(", "components": [{"type": "DroneRadar", "fields": {"radarParams": {"spread": 40, "range": 3, "direction": 180}, "dronelight": {"$ref": ")" +
           id + R"(-light"}}}]},
           {"id": ")" + id + R"(-light", "name": "Light", "parent": ")" + id +
           R"(", "components": [{"type": "SpriteRenderer"}, {"type": "DroneLight"}]})";
}

class BossTest : public AnimationsTest {
protected:
    void SetUp() override {
        AnimationsTest::SetUp();
        const std::string scene = R"({"name": "t", "objects": [
          {"id": "boss", "name": "Boss", "transform": {"position": [0, 10, 0]}, "components": [
            {"type": "BossController", "fields": {"entranceOffset": 2, "entranceSpeed": 4,
              "lampsFirstStage": [{"$ref": "left"}, {"$ref": "right"}], "lampsSecondStage": [{"$ref": "s0"}, {"$ref": "s1"}],
              "faceLamp": {"$ref": "face"}, "bossHead": {"$ref": "head"}, "headAnimations": {"$ref": "head"},
              "backTransforms": [{"$ref": "back"}], "backAnimations": [{"$ref": "back"}], "secondLampRig": {"$ref": "rig2"}}}]},
          )" + BossPartJson("head", "boss", "boss_head_table", 0) + "," + BossPartJson("back", "boss", "boss_back_table", 2) + "," +
                                  BossLampJson("left", "boss", -1) + "," + BossLampJson("right", "boss", 1) + "," +
                                  BossLampJson("face", "boss", 0) + R"(,
          {"id": "rig2", "name": "rig2", "parent": "boss", "transform": {"position": [0, 20, 0]}},
          )" + BossLampJson("s0", "rig2", -1) + "," + BossLampJson("s1", "rig2", 1) + "]}";
        auto roots = LoadSceneText(scene);
        ASSERT_FALSE(roots.empty());
        boss = roots[0]->GetComponent<BossController>();
        // Finding by id works because BossPartJson writes the id as the object's name as well.
        for (const char* id : {"left", "right", "s0", "s1", "face"})
            lamps[id] = engine::GameObject::Find(id)->GetComponent<BossLamp>();
        for (CountingAction** a : {&begins, &spotted, &finished, &exited}) *a = roots[0]->AddComponent<CountingAction>();
        boss->onBossFightBegins = begins;
        boss->onPlayerSpotted = spotted;
        boss->onSequenceFinished = finished;
        boss->onBossExit = exited;
        Step(3, kBossDt);
    }

    std::string StateName() const {
        // The conditional produces a temporary state pointer, and binding it to a const reference
        // keeps the state alive until the name is read.
        const auto& s = boss->stateMachine ? boss->stateMachine->currentMachineState() : nullptr;
        return s ? StateRegistry<BossController>::NameOf(*s) : "none";
    }
    // Gives null when there is no machine or the state is of another type. The pointer owns
    // nothing, so it must not be used once the machine has moved on to another state.
    template <class S> S* StateAs() const {
        return boss->stateMachine ? dynamic_cast<S*>(boss->stateMachine->currentMachineState().get()) : nullptr;
    }
    // Steps until the state's name is `name`; false when it does not come within `seconds`.
    bool StepUntil(const std::string& name, float seconds) {
        // The state is checked before each step, so one already reached costs no time, and once
        // more after the last step.
        for (float t = 0; t < seconds; t += kBossDt) {
            if (StateName() == name) return true;
            Step(1, kBossDt);
        }
        return StateName() == name;
    }
    // Skips the entrance by replacing the whole machine. The new machine is built before the
    // assignment destroys the old one, and the stage's queue is already filled when this returns.
    void StartStage(StatePtr<BossController> stage) {
        boss->stateMachine = std::make_unique<StateMachine<BossController>>(*boss, std::move(stage));
    }
    static engine::Transform* Back() { return engine::GameObject::Find("back")->transform(); }
    // Light and radar are switched together, so a lamp with just one of them on counts as dark.
    static bool Lit(BossLamp* lamp) { return lamp->light->enabled() && lamp->radar->enabled(); }

    BossController* boss = nullptr;
    std::map<std::string, BossLamp*> lamps;
    CountingAction *begins = nullptr, *spotted = nullptr, *finished = nullptr, *exited = nullptr;
};

}  // namespace tavlin::test
