// The record dispatch of a saveable object: which records each of its components gives.
#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/camera/alpha_group.h"
#include "game/characters/animations.h"
#include "game/characters/character_controler.h"
#include "game/camera/image_effects.h"
#include "game/enemies/drone_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/mechanisms/item_behavior.h"
#include "game/save/checkpoint_save_params.h"
#include "game/save/game_object_save.h"

namespace tavlin {

void GameObjectSave::AddToCheckpointSaveParams(CheckpointSaveParams& set) {
    if (dontSaveObject) return;
    engine::GameObject* go = gameObject();
    if (!isUIObject() && !go->isStatic()) set.transforms.emplace_back(*go->transform());
    const std::string& gosId = id();
    // A component may be of several kinds and then gives one record for each.
    for (const auto& ref : values) {
        engine::Component* c = ref.get();
        if (!c) continue;
        const std::string& compId = c->fileId();
        if (auto* animations = dynamic_cast<Animations*>(c)) set.animations.emplace_back(*animations, gosId, compId);
        if (auto* director = dynamic_cast<engine::PlayableDirector*>(c)) set.timelines.emplace_back(*director, gosId, compId);
        if (auto* col = dynamic_cast<engine::Collider2D*>(c)) set.colliders.emplace_back(*col, gosId, compId);
        if (auto* body = dynamic_cast<engine::Rigidbody2D*>(c)) set.rigidbodies.emplace_back(*body, gosId, compId);
        if (auto* joint = dynamic_cast<engine::Joint2D*>(c)) set.joints.emplace_back(*joint, gosId, compId);
        if (auto* child = dynamic_cast<CharacterControler*>(c)) set.characters.emplace_back(child, gosId, compId);
        if (auto* drone = dynamic_cast<DroneController*>(c)) set.drones.emplace_back(drone, gosId, compId);
        if (auto* enemy = dynamic_cast<EnemyController*>(c)) set.npcs.emplace_back(enemy, gosId, compId);
        if (auto* alpha = dynamic_cast<AlphaGroup*>(c)) set.alphas.emplace_back(*alpha, gosId, compId);
        if (auto* item = dynamic_cast<ItemBehavior*>(c)) set.items.emplace_back(item, gosId, compId);
        if (auto* animator = dynamic_cast<engine::Animator*>(c)) set.animators.emplace_back(*animator, gosId, compId);
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(c)) set.monobehaviours.emplace_back(*behaviour, gosId, compId);
        if (auto* vignette = dynamic_cast<VignetteAndChromaticAberration*>(c))
            set.vignetteAndChromaticAberrations.emplace_back(*vignette, gosId, compId);
    }
}

}  // namespace tavlin
