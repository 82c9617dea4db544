#pragma once
// AI_State_Block: the enemy stands in the children's way behind a blocking zone it puts in
// front of itself, shows its block pose to a child close by (its bribe pose when the child
// carries the wanted item) and idles otherwise. AI_State_Bribe: the same exchange without the
// blocking zone. The blocker trigger of their zones sets `playerNear` and `itemNear`; the
// children's free movement hands the item over in the item zone.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "game/characters/animation_params.h"
#include "game/core/save_state.h"
#include "game/core/state_machine.h"
#include "game/enemies/enemy_idle_states.h"
#include "game/enemies/list_of_strings.h"

namespace tavlin {

class AI_Behaviour_Block;
class AI_Behaviour_Bribe;
class EnemyController;
class GameplayAction;
class ItemBehavior;

// What both states share: the wanted item, the actions and the child's closeness.
class ItemWantingState : public State<EnemyController>, public ISaveState {
public:
    engine::Ref<ItemBehavior> toGet;
    engine::Ref<GameplayAction> onComplete;  // run by the hand-over, else the enemy idles
    engine::Ref<GameplayAction> onClose;     // carried with the order
    bool playerNear = false;                 // a child stands in the trigger box
    bool itemNear = false;                   // ... holding the wanted item
    engine::Ref<EnemyController> owner;

protected:
    // A child object of the enemy with a trigger box: `offset` already faces the enemy's way.
    static engine::GameObject* MakeZone(EnemyController& enemy, const char* name, const char* tag, engine::Vector2 size,
                                        engine::Vector2 offset, bool blockerTrigger);
    // The near-child poses, made when the state is entered and handed again at every step.
    enum Pose { kIdlePose, kBlockPose, kBribePose };
    void MakePoses(EnemyController& enemy, const std::string& idle, const std::string& block, const std::string& bribe,
                   bool loop);
    void PlayPose(EnemyController& enemy, Pose pose) const;
    // Destroys the zone objects and forgets any child's record of this enemy's item zone.
    void ClearZones(EnemyController& enemy, std::initializer_list<engine::Ref<engine::GameObject>*> zones);

private:
    std::array<AnimationRequest, 3> poses_;
};

class AI_State_Block : public ItemWantingState, public IdlePlaying {
public:
    AI_State_Block() = default;
    AI_State_Block(ItemBehavior* toGet, GameplayAction* onComplete, GameplayAction* onClose, AI_Behaviour_Block* b,
                   std::string bribeString = "bribe", std::string blockString = "block", std::string idleString = "idle",
                   std::vector<ListOfStrings> idleList = {});

    engine::Ref<AI_Behaviour_Block> beha;
    engine::Ref<engine::GameObject> blocker, blocker2, blocker3;
    engine::Ref<engine::BoxCollider2D> collider, collider2, collider3;
    std::string bribeString = "bribe";
    std::string blockString = "block";
    std::string idleString = "idle";
    std::vector<ListOfStrings> idleList;
    bool lastUpdateWasBlock = true;

    EnemyIdlePlayer& IdlePlayer() override { return idles_; }

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: toGet, beha.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;

private:
    EnemyIdlePlayer idles_;
};

class AI_State_Bribe : public ItemWantingState {
public:
    AI_State_Bribe() = default;
    AI_State_Bribe(ItemBehavior* toGet, GameplayAction* onComplete, GameplayAction* onClose, AI_Behaviour_Bribe* b);

    engine::Ref<AI_Behaviour_Bribe> beha;
    engine::Ref<engine::GameObject> blocker2, blocker3;
    engine::Ref<engine::BoxCollider2D> collider2, collider3;

    StatePtr<EnemyController> EnterState(EnemyController& owner) override;
    StatePtr<EnemyController> ExecuteState(EnemyController& owner) override;
    StatePtr<EnemyController> ExitState(EnemyController& owner) override;

    // Keys: toGet, beha.
    std::string ProcessSave() override;
    void RestoreFromSave(const std::string& savedData) override;
};

}  // namespace tavlin
