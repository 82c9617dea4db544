#pragma once
// ButtonMessenger: an action-button zone. A child's free-movement state presses it with the
// action key: an accepted press publishes OnButton and fires onPress, and moves a waiting or
// following other child out of the way to a safe place. Presses closer together than the
// cool-down are ignored entirely. A device opened by the press releases it when it closes.
#include "engine/math/vector3.h"
#include "game/characters/character_type.h"
#include "game/scripting/messenger_zone.h"

namespace tavlin {

class GameplayAction;

class ButtonMessenger : public MessengerZone {
public:
    static constexpr float kSafePositionSpeed = 10;  // the other child's walk to and from the safe place

    float coolDownTime = 0;  // seconds between two accepted presses
    CharacterType charType = CharacterType::boy;
    bool wearingRed = false;
    bool reactToBothPlayers = true;
    bool disactivateVisualButtonAfterFirstUse = false;  // the first press removes the prompt
    engine::Ref<GameplayAction> onPress;
    engine::Ref<GameplayAction> onRelease;
    engine::Vector3 otherPlayerSafePosition;   // offset from the zone of the other child's safe place
    bool disableBackFromSafePosition = false;  // the other child stays at the safe place
    float backFromSafePositionTime = 0;        // seconds at the safe place before walking back
    bool disableSafePosition = false;          // the other child is never moved
    float currentTime = 0;                     // seconds since the last accepted press

    template <class V> void Fields(V& v) {
        v("triggerName", triggerName);
        v("ReactToTag", ReactToTag);
        v("coolDownTime", coolDownTime);
        v("charType", charType);
        v("wearingRed", wearingRed);
        v("reactToBothPlayers", reactToBothPlayers);
        v("disactivateVisualButtonAfterFirstUse", disactivateVisualButtonAfterFirstUse);
        v("onPress", onPress);
        v("onRelease", onRelease);
        v("otherPlayerSafePosition", otherPlayerSafePosition);
        v("disableBackFromSafePosition", disableBackFromSafePosition);
        v("backFromSafePositionTime", backFromSafePositionTime);
        v("disableSafePosition", disableSafePosition);
    }

    void PressButton(engine::GameObject* g);
    void UnPressButton(engine::GameObject* g);
    bool CanReactToObject(engine::GameObject* o) const;
    void ResolveOtherCharacterPlace(engine::GameObject* g);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine WaitForInit();
    void DisableVisualButton();
};

}  // namespace tavlin
