#pragma once
// The balance scale: two pans, each a moving platform. Children and climbable chests on a pan
// weigh one each; the heavier pan sinks and the lighter rises by as many steps as the difference,
// over a fixed ladder of heights. The scale waits for a child to finish pushing a chest on it
// before it moves, and runs its actions when the pans become level or stop being level.
// ScalePlatform weighs one pan, Scale moves both. Nothing of either is saved.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/routine/routine.h"
#include "game/mechanisms/platform.h"
#include "game/scripting/collider_messenger.h"
#include "game/scripting/gameplay_action.h"

namespace tavlin {

// On a pan, beside its Platform.
class ScalePlatform : public engine::Behaviour {
public:
    enum class WeightKind { CharacterControler, Chest };
    struct Weight {
        WeightKind kind;
        int weight;
    };

    int initialLoad = 0;                                 // the pan's weight with nothing on it
    engine::Ref<ColliderMessenger> weighAddCollider;     // the smaller zone: staying in it counts
    engine::Ref<ColliderMessenger> removeCollider;       // the larger zone: leaving it uncounts
    std::vector<Weight> weights{{WeightKind::CharacterControler, 1}, {WeightKind::Chest, 1}};  // in test order
    std::vector<std::string> acceptableTags{"Player", "ClimbableChest"};  // on the collider's own object
    std::vector<engine::Ref<engine::GameObject>> weightedObjects;         // run time: counted, in order
    engine::Event<> onWeighChanged;
    int load = 0;                                        // run time: initialLoad and what is counted

    template <class V> void Fields(V& v) {
        v("initialLoad", initialLoad);
        v("weighAddCollider", weighAddCollider);
        v("removeCollider", removeCollider);
    }

    bool IsCounted(const engine::GameObject* o) const;
    // The platform beside it, or none when it is gone.
    Platform* platform() const { return platform_.get(); }

    // The contacts the two zones pass on, also callable directly.
    void OnWeighStay(engine::Collider2D* other);
    void OnRemoveExit(engine::Collider2D* other);

    void Awake() override;
    void OnDestroy() override;

private:
    bool Moving() const;
    bool AcceptableTag(const engine::GameObject& o) const;

    engine::Ref<Platform> platform_;
    engine::Ref<ColliderMessenger> stayFrom_, exitFrom_;  // where the two handlers are subscribed
    int stayToken_ = 0, exitToken_ = 0;
};

// On the balance.
class Scale : public engine::Behaviour {
public:
    static constexpr float kFirstWait = 1;          // seconds before the first move

    std::vector<float> positions;                   // pan heights relative to the scale's y
    float moveDelay = 0;                            // seconds from a weighing to its move, at least
    engine::Ref<ScalePlatform> leftScale;
    engine::Ref<ScalePlatform> rightScale;
    engine::Ref<GameplayAction> onScalesEven;
    engine::Ref<GameplayAction> onScalesUneven;
    // Run time.
    bool firstTime = true;
    int previousPositionLeft = 0;                   // the indices of the last completed move
    int previousPositionRight = 0;
    engine::RoutineHandle currentCoroutine;

    template <class V> void Fields(V& v) {
        v("positions", positions);
        v("moveDelay", moveDelay);
        v("leftScale", leftScale);
        v("rightScale", rightScale);
        v("onScalesEven", onScalesEven);
        v("onScalesUneven", onScalesUneven);
    }

    // The pan indices for left and right loads over `count` heights: the heavier goes down by
    // the difference from the middle, the lighter up, both clamped (to -1 with no heights).
    static void Indices(int left, int right, int count, int& leftIndex, int& rightIndex);

    // Weighs both pans and (re)starts the move routine.
    void RecalculateWeights();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine MoveRoutine(int leftIndex, int rightIndex);
    bool CountedOnAPan(const engine::GameObject* o) const;
    bool PlatformsIdle() const;
    void Subscribe();

    std::vector<std::pair<engine::Ref<ScalePlatform>, int>> subscribed_;  // pan and token
};

}  // namespace tavlin
