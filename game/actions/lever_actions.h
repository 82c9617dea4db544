#pragma once
// The lever actions: the two-lever stand (walks the child there and hands it to the lever
// state, whose stick directions fire the direction actions) and the walk back onto the lever
// lift after a scripted scene.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

class Animations;
class GetOnPlatform;
class WajchaHoldHandsPointer;

class GA_Move_Two_Levers : public GameplayAction {
public:
    engine::Ref<WajchaHoldHandsPointer> leftHoldHandsPointer, rightHoldHandsPointer;
    engine::Ref<Animations> leftLever, rightLever;
    engine::Ref<engine::GameObject> objectToStandOn;
    engine::Ref<GameplayAction> onLeft, onRight, onUp, onDown, onReturn;
    engine::Vector3 goToPoint;  // from the action: where the child stands

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("leftHoldHandsPointer", leftHoldHandsPointer);
        v("rightHoldHandsPointer", rightHoldHandsPointer);
        v("leftLever", leftLever);
        v("rightLever", rightLever);
        v("objectToStandOn", objectToStandOn);
        v("onLeft", onLeft);
        v("onRight", onRight);
        v("onUp", onUp);
        v("onDown", onDown);
        v("onReturn", onReturn);
        v("goToPoint", goToPoint);
    }
    void PerformedAction() override;
};

class GA_GetBackOnPlatform : public GameplayAction {
public:
    engine::Ref<GetOnPlatform> platform;

    template <class V> void Fields(V& v) {
        GameplayAction::Fields(v);
        v("platform", platform);
    }
    void PerformedAction() override;
};

}  // namespace tavlin
