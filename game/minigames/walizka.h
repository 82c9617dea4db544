#pragma once
// Walizka: a close-up of an open suitcase holding several items. A hand cursor takes hold of
// one item at a time and pushes it; an item that reaches its target area fades away, and once
// every item is gone the suitcase plays its own "fade", at whose end the found action runs.
// Speeds are displacements per frame (not scaled by the frame time); released items glide on
// and slow down by the frame time times their slowing rate, every frame whatever the
// readiness. Only one item solves at a time: a solve blocks the others until its fade ends.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Animator;
class Camera;
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace tavlin {

class CharacterControler;
class Walizka;

class WalizkaItem : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::SpriteRenderer> openHand, closedHand, openHandUnfilled;
    engine::Ref<engine::SpriteRenderer> itemPutDown, itemPickedUp;
    engine::Ref<engine::Transform> movingPart;  // its child carries the collider touch rays hit
    engine::Ref<engine::Transform> handPart;    // hidden on touch
    engine::Ref<engine::CircleCollider2D> movementBoundaries;
    engine::Ref<engine::Collider2D> lerpBoundaries;

    // Run time.
    engine::Vector3 startPosition;
    engine::Vector3 currentSpeed;  // world units per frame; x and y used
    float accelerationRate = 0, deaccelerationRate = 0, maxSpeed = 0;
    engine::Ref<Walizka> walizka;
    bool solved = false;
    engine::Event<WalizkaItem*> OnSolved;
    engine::Ref<engine::Animator> animator;
    bool speedAddedThisFrame = false;

    template <class V> void Fields(V& v) {
        v("openHand", openHand);
        v("closedHand", closedHand);
        v("openHandUnfilled", openHandUnfilled);
        v("itemPutDown", itemPutDown);
        v("itemPickedUp", itemPickedUp);
        v("movingPart", movingPart);
        v("handPart", handPart);
        v("movementBoundaries", movementBoundaries);
        v("lerpBoundaries", lerpBoundaries);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void InitializeWalizka(Walizka* owner);
    void Select();
    void UnSelect(bool resetSpeed);
    void Grab();
    void UnGrab();
    void AddSpeed(engine::Vector2 delta);
    void RemoveSpeed();
    void Move(engine::Vector2 delta);
    void Solve();
    void Reset();
    void FadeEnded();

private:
    int frames_ = 0;  // steps run, up to the one that takes the start position
};

class Walizka : public engine::Behaviour {
public:
    static constexpr float switchingDeltaTime = 0.2f;  // seconds after a selection during which input waits

    // Authored.
    std::vector<engine::Ref<WalizkaItem>> items;
    engine::Ref<GameplayAction> onItemFound;
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::Camera> mainCamera;  // for touch rays
    float speedMultiplier = 1;  // scales the push; every item's top speed
    float itemsAcceleration = 1;
    float itemsDeacceleration = 1;

    // Run time.
    std::vector<engine::Ref<engine::Transform>> itemsTransforms;
    bool solved = false;
    bool _blocked = false;
    int currentlySelectedID = 0;
    float timeLastAction = 0;
    engine::Ref<CharacterControler> owner;
    engine::Ref<engine::Animator> animator;

    template <class V> void Fields(V& v) {
        v("items", items);
        v("onItemFound", onItemFound);
        v("mainCanvas", mainCanvas);
        v("mainCamera", mainCamera);
        v("speedMultiplier", speedMultiplier);
        v("itemsAcceleration", itemsAcceleration);
        v("itemsDeacceleration", itemsDeacceleration);
    }

    bool blocked() const;
    bool blockedLong() const;

    void Awake() override;
    void StartWalizka(CharacterControler* owner);
    void StopWalizka();
    void Select(engine::Vector2 dir);
    void Select(WalizkaItem* item);
    void Select(int dir);
    bool IsSolved(int i) const;
    void GrabCurrent();
    void UngrabCurrent();
    void Move(engine::Vector2 dir);
    void UpdateMobileInput();
    void OnItemSolved(WalizkaItem* item);
    void AnimateMainItem();
    void OnMainItemAnimationEnd();

private:
    WalizkaItem* Current() const;
};

}  // namespace tavlin
