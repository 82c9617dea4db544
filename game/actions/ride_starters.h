#pragma once
// The ride starters and tuners: getting off the scooter, the three scooter scenes, the chase's
// reset, the scenery row's speed, the draisine, and the bathtub with its tuning and its catch.
// The tuners act only on the ride state named for them.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "game/camera/follow/pelvorn_trigger_influence.h"
#include "game/camera/scenery/row_movement.h"
#include "game/characters/character_controler.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {


class GA_Player_Get_Off_Bike : public GameplayAction {
public:
    engine::Ref<engine::GameObject> bike;
    engine::Ref<engine::GameObject> truck;      // destroyed at the dismount
    engine::Ref<engine::GameObject> newCamera;  // carries a follow camera, or none
    engine::Ref<GameplayAction> afterAnim;      // fired when the dismount ends
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("bike", bike);
        v("truck", truck);
        v("newCamera", newCamera);
        v("afterAnim", afterAnim);
    }
    void PerformedAction() override;

private:
    static engine::Routine GetOff(engine::Ref<GA_Player_Get_Off_Bike> self, engine::Ref<CharacterControler> child);
};

// The scene starters share their camera point and truck.
class BikeCutSceneAction : public GameplayAction {
public:
    engine::Ref<engine::GameObject> truckSprite;
    engine::Ref<engine::GameObject> cameraPoint;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("truckSprite", truckSprite);
        v("cameraPoint", cameraPoint);
    }

protected:
    // The acting child, or none.
    CharacterControler* Rider() const;
};

class GA_Bike_CutScene1 : public BikeCutSceneAction {
public:
    engine::Ref<engine::GameObject> girl;
    template <class V> void Fields(V& v) {
        BikeCutSceneAction::Fields(v);
        v("girl", girl);
    }
    void PerformedAction() override;
};

class GA_Bike_CutScene2 : public BikeCutSceneAction {
public:
    void PerformedAction() override;
};

class GA_Bike_CutScene3 : public BikeCutSceneAction {
public:
    void PerformedAction() override;
};

class GA_Bike_Reset : public GameplayAction {
public:
    void PerformedAction() override;
};

class GA_Change_Row_Speed : public GameplayAction {
public:
    engine::Ref<RowMovement2> row;
    int speed = 0;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("row", row);
        v("speed", speed);
    }
    void PerformedAction() override;
};

class GA_Start_Drezyna : public GameplayAction {
public:
    engine::Ref<engine::GameObject> deska, deska2, drezyna;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("deska", deska);
        v("deska2", deska2);
        v("drezyna", drezyna);
    }
    void PerformedAction() override;
};

class GA_Drezyna_Loss_Control : public GameplayAction {
public:
    void PerformedAction() override;
};

class GA_Start_Wanna : public GameplayAction {
public:
    engine::Ref<CharacterControler> target;
    engine::Ref<PelvornTriggerInfluence> inf;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("target", target);
        v("inf", inf);
    }
    void PerformedAction() override;
};

class GA_Wanna_Change : public GameplayAction {
public:
    bool canChange = false;
    int infSpeed = 0, maxSpeed = 0, minSpeed = 0;
    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("canChange", canChange);
        v("infSpeed", infSpeed);
        v("maxSpeed", maxSpeed);
        v("minSpeed", minSpeed);
    }
    void PerformedAction() override;
};

class GA_Wanna_Lapanie : public GameplayAction {
public:
    void PerformedAction() override;
};

}  // namespace tavlin
