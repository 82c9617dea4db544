// The record dispatch of a saveable object: which records each of its components gives.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/camera/alpha_group.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/camera/image_effects.h"
#include "game/camera/trip_camera.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_behavior.h"
#include "game/save/checkpoint_save_params.h"
#include "game/save/game_object_save.h"

namespace tavlin {
namespace {

// The record kinds a component gives follow from its class alone: worked out once per class,
// since testing every component against every kind is most of a save's cost on a big stage.
enum GatherKind : uint16_t {
    // One bit per record kind, so a class can carry several: one that is both a Collider2D and a
    // Behaviour has 4 | 2048 = 2052 and gives two records. Bits 0 to 13 are taken; the 16-bit type
    // has room for two more kinds before it must be widened, here and in GatherKindsOf.
    kGatherAnimations = 1 << 0,
    kGatherTimeline = 1 << 1,
    kGatherCollider = 1 << 2,
    kGatherBody = 1 << 3,
    kGatherJoint = 1 << 4,
    kGatherChild = 1 << 5,
    kGatherDrone = 1 << 6,
    kGatherEnemy = 1 << 7,
    kGatherAlpha = 1 << 8,
    kGatherItem = 1 << 9,
    kGatherAnimator = 1 << 10,
    kGatherBehaviour = 1 << 11,
    kGatherVignette = 1 << 12,
    kGatherCamera = 1 << 13,
};

// Looks up the kinds of c's run-time class and works them out on its first appearance. c must not
// be null, since typeid needs the object itself; the caller skips null references first.
uint16_t GatherKindsOf(engine::Component* c) {
    struct Known {
        const std::type_info* type;
        uint16_t kinds;
    };
    // Grows by one entry per class met and is never emptied; a class's kinds cannot change while
    // the program runs. Nothing guards these statics, so calls have to come from one thread at a
    // time.
    static std::vector<Known> known;
    static size_t last = 0;
    const std::type_info* type = &typeid(*c);
    // Answers a run of components of one class with a single comparison. The size test covers the
    // first call, when last is 0 and the list is empty.
    if (last < known.size() && known[last].type == type) return known[last].kinds;
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i].type == type) {
            last = i;
            return known[i].kinds;
        }
    uint16_t kinds = 0;
    // The cast also succeeds for derived classes, so a subclass of Collider2D gets the collider
    // bit without being listed here.
    if (dynamic_cast<Animations*>(c)) kinds |= kGatherAnimations;
    if (dynamic_cast<engine::PlayableDirector*>(c)) kinds |= kGatherTimeline;
    if (dynamic_cast<engine::Collider2D*>(c)) kinds |= kGatherCollider;
    if (dynamic_cast<engine::Rigidbody2D*>(c)) kinds |= kGatherBody;
    if (dynamic_cast<engine::Joint2D*>(c)) kinds |= kGatherJoint;
    if (dynamic_cast<CharacterControler*>(c)) kinds |= kGatherChild;
    if (dynamic_cast<DroneController*>(c)) kinds |= kGatherDrone;
    if (dynamic_cast<EnemyController*>(c)) kinds |= kGatherEnemy;
    if (dynamic_cast<TripCamera*>(c)) kinds |= kGatherCamera;
    if (dynamic_cast<AlphaGroup*>(c)) kinds |= kGatherAlpha;
    if (dynamic_cast<ItemBehavior*>(c)) kinds |= kGatherItem;
    if (dynamic_cast<engine::Animator*>(c)) kinds |= kGatherAnimator;
    if (dynamic_cast<engine::Behaviour*>(c)) kinds |= kGatherBehaviour;
    if (dynamic_cast<VignetteAndChromaticAberration*>(c)) kinds |= kGatherVignette;
    // Taken before the push, so it is the index of the new entry: with five entries known, last
    // becomes 5.
    last = known.size();
    known.push_back({type, kinds});
    return kinds;
}

}  // namespace

// Only appends to the set, so Gather and SaveStateRoutine can call it for many objects in a row
// and collect them all in one set.
void GameObjectSave::AddToCheckpointSaveParams(CheckpointSaveParams& set) {
    if (dontSaveObject) return;
    engine::GameObject* go = gameObject();
    // The transform record comes from the object itself, not from values; UI and static objects
    // give none but still give their component records.
    if (!isUIObject() && !go->isStatic()) set.transforms.emplace_back(*go->transform());
    const std::string& gosId = id();
    // A component may be of several kinds and then gives one record for each.
    for (const auto& ref : values) {
        engine::Component* c = ref.get();
        if (!c) continue;
        const std::string& compId = c->fileId();
        const uint16_t kinds = GatherKindsOf(c);
        // Each static_cast relies on its bit having been set by a dynamic_cast to the same class,
        // so the two lists of kinds must stay in step; a mismatched pair would be undefined
        // behaviour. The order of these tests does not set the restore order between kinds, which
        // GetAll fixes.
        if (kinds & kGatherAnimations) set.animations.emplace_back(*static_cast<Animations*>(c), gosId, compId);
        if (kinds & kGatherTimeline)
            set.timelines.emplace_back(*static_cast<engine::PlayableDirector*>(c), gosId, compId);
        if (kinds & kGatherCollider) set.colliders.emplace_back(*static_cast<engine::Collider2D*>(c), gosId, compId);
        if (kinds & kGatherBody) set.rigidbodies.emplace_back(*static_cast<engine::Rigidbody2D*>(c), gosId, compId);
        if (kinds & kGatherJoint) set.joints.emplace_back(*static_cast<engine::Joint2D*>(c), gosId, compId);
        if (kinds & kGatherChild) set.characters.emplace_back(static_cast<CharacterControler*>(c), gosId, compId);
        if (kinds & kGatherDrone) set.drones.emplace_back(static_cast<DroneController*>(c), gosId, compId);
        if (kinds & kGatherEnemy) set.npcs.emplace_back(static_cast<EnemyController*>(c), gosId, compId);
        if (kinds & kGatherCamera) set.cameraSaves.emplace_back(static_cast<TripCamera*>(c), gosId, compId);
        if (kinds & kGatherAlpha) set.alphas.emplace_back(*static_cast<AlphaGroup*>(c), gosId, compId);
        if (kinds & kGatherItem) set.items.emplace_back(static_cast<ItemBehavior*>(c), gosId, compId);
        if (kinds & kGatherAnimator) set.animators.emplace_back(*static_cast<engine::Animator*>(c), gosId, compId);
        if (kinds & kGatherBehaviour) set.monobehaviours.emplace_back(*static_cast<engine::Behaviour*>(c), gosId, compId);
        if (kinds & kGatherVignette)
            set.vignetteAndChromaticAberrations.emplace_back(*static_cast<VignetteAndChromaticAberration*>(c), gosId,
                                                             compId);
    }
}

}  // namespace tavlin
