#pragma once
// CheckpointSaveParams: one set of records, gathered from one root object. Keys in this
// order: animations, colliders, rigidbodies, joints, animators, characters, npcs, items,
// cameraSaves, drones, transforms, monobehaviours, timelines,
// vignetteAndChromaticAberrations, audioSave. Fading groups (`alphas`) are gathered in memory
// only: they are never written, and read back empty.
#include <string_view>
#include <vector>

#include "engine/io/json.h"
#include "game/save/alpha_save.h"
#include "game/save/ambient_music_save.h"
#include "game/save/animations_save.h"
#include "game/save/animator_save.h"
#include "game/save/camera_save.h"
#include "game/save/character_save.h"
#include "game/save/drone_save.h"
#include "game/save/enemy_save.h"
#include "game/save/image_effect_save.h"
#include "game/save/item_save.h"
#include "game/save/mono_behaviour_save.h"
#include "game/save/physics_saves.h"
#include "game/save/playable_save.h"
#include "game/save/save_record.h"
#include "game/save/transform_save.h"

namespace tavlin {

struct CheckpointSaveParams {
    std::vector<AnimationsSave> animations;
    std::vector<ColliderSaveContainer> colliders;
    std::vector<Rigidbody2DSave> rigidbodies;
    std::vector<Joint2DSave> joints;
    std::vector<AnimatorSave> animators;
    std::vector<CharacterSave> characters;
    std::vector<EnemySave> npcs;
    std::vector<ItemSave> items;
    std::vector<CameraSave> cameraSaves;
    std::vector<AlphaSave> alphas;  // memory only
    std::vector<DroneSave> drones;
    std::vector<TransformSave> transforms;
    std::vector<MonoBehaviourSave> monobehaviours;
    std::vector<PlayableSave> timelines;
    std::vector<VignetteAndChromaticAberrationSave> vignetteAndChromaticAberrations;
    AmbientMusicSave audioSave;

    template <class V> void SaveFields(V& v) {
        v("animations", animations);
        v("colliders", colliders);
        v("rigidbodies", rigidbodies);
        v("joints", joints);
        v("animators", animators);
        v("characters", characters);
        v("npcs", npcs);
        v("items", items);
        v("cameraSaves", cameraSaves);
        v("drones", drones);
        v("transforms", transforms);
        v("monobehaviours", monobehaviours);
        v("timelines", timelines);
        v("vignetteAndChromaticAberrations", vignetteAndChromaticAberrations);
        v("audioSave", audioSave);
    }

    // Every record that comes back, in restore order: transforms, animations, colliders,
    // bodies, joints, animators, items, characters, cameras, fading groups, enemies, drones,
    // script components, timelines, image effects.
    std::vector<ISaveRestorable*> GetAll();
    // Number of records in all lists.
    size_t RecordCount() const;

    // Reads a set whose lists are taken record by record: a record that does not read is
    // logged with `source`, the list and its index, and left out; the rest of the set stays.
    // False (logged) when j is not an object.
    bool ReadLenient(const engine::ordered_json& j, std::string_view source);
};

}  // namespace tavlin
