#pragma once
// ItemBehavior: a carryable item. A carrier (its itemManager) holds at most one; the item is
// free (collider on, sprites on, unparented) or carried (parented to the carrier, sprites off,
// its picture on the carrier's skeleton slot "item"). Every item registers itself by id in
// `allItems`; a later item with the same id takes the entry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "game/audio/audio_source_control.h"
#include "game/characters/vertical_movement.h"
#include "game/scripting/gameplay_action.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
struct SpriteAttachment;
}

namespace tavlin {

class AudioSourceControl;
class GameplayAction;
class ItemSpawner;
class VerticalMovement;

enum class PickEnum : int { Up = 0, Down = 1, Forward = 2, None = 3 };

class ItemBehavior : public engine::Behaviour {
public:
    // Every item by id; entries stay (a destroyed item reads as absent through its Ref).
    static std::map<int, engine::Ref<ItemBehavior>>& allItems();
    static ItemBehavior* Find(int id);

    int originalOrder = 0;                      // sorting order of the first sprite, restored on drop
    engine::Ref<engine::GameObject> owner;      // who holds it now; none when it lies free
    engine::Ref<engine::Rigidbody2D> myRigidbody;
    engine::Ref<VerticalMovement> vertical;
    engine::Ref<engine::BoxCollider2D> myBox;   // disabled while held
    bool pickable = true;                       // a child may pick it up
    int itemId = 0;
    engine::Ref<GameplayAction> actionOnPickup;
    engine::Ref<GameplayAction> actionOnOwner;  // only when actionOwner takes it
    engine::Ref<engine::GameObject> actionOwner;
    engine::Ref<GameplayAction> actionOnExchange;
    engine::Ref<GameplayAction> actionOnSteal;
    engine::Ref<GameplayAction> actionOnDrop;
    engine::SpriteAttachment* spriteAtt = nullptr;  // the picture on the carrier's skeleton while carried
    PickEnum PickAnimation = PickEnum::Up;
    std::vector<std::string> tagsToPickAnim;    // built when the item starts
    std::shared_ptr<engine::Sprite> sprite;     // the picture put on the carrier's skeleton
    engine::Ref<AudioSourceControl> control;
    std::string pickClip;                       // audio clip played at the pick-up moment
    bool doCustomAnim = false;
    std::vector<std::string> customAnimTags;
    std::map<int, engine::Ref<ItemSpawner>> mySpawners;  // respawn places by checkpoint number
    bool glitterAfterPickup = false;
    engine::Vector3 visualButtonOffset;         // where its prompt shows

    template <class V> void Fields(V& v) {
        v("owner", owner);
        v("myBox", myBox);
        v("pickable", pickable);
        v("itemId", itemId);
        v("actionOnPickup", actionOnPickup);
        v("actionOnOwner", actionOnOwner);
        v("actionOwner", actionOwner);
        v("actionOnExchange", actionOnExchange);
        v("actionOnSteal", actionOnSteal);
        v("actionOnDrop", actionOnDrop);
        v("PickAnimation", PickAnimation);
        v("sprite", sprite);
        v("control", control);
        v("pickClip", pickClip);
        v("doCustomAnim", doCustomAnim);
        v("customAnimTags", customAnimTags);
        v("glitterAfterPickup", glitterAfterPickup);
        v("visualButtonOffset", visualButtonOffset);
    }

    void PickedUp(engine::GameObject* g, bool anim, float pickDelay, bool doAction) {
        PickedUp(g, anim, false, true, pickDelay, doAction);
    }
    // Gives the item to carrier g: a child asked for the animation goes into the pick-up
    // state, which hangs the item on its hand; otherwise the item is attached at once and, with
    // doAction, its pick-up actions fire. An item that cannot be picked up only hides its child
    // objects (prompts, glitter), as every pick-up does.
    void PickedUp(engine::GameObject* g, bool anim, bool forcedTurn, bool turnRight, float pickDelay, bool doAction);
    // Releases the item at a world position; doAction fires actionOnDrop with the carrier.
    void Drop(engine::Vector3 position, bool doAction);

    // The pick-up moment: the picture goes onto carrier g's slot "item", the pick clip plays,
    // the item hangs at the carrier's hang point. hideAll hides every sprite of the item,
    // otherwise only the first.
    void AttachTo(engine::GameObject* g, bool hideAll);
    // Clears the carrier skeleton's slot "item" (when it has one).
    static void ClearItemSlot(engine::GameObject* carrier);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine_();
    void Release(engine::GameObject* carrier);
    void SetChildrenActive(bool active);
};

}  // namespace tavlin
