/*
 * Saves a timeline director's time and play state and puts them back according to its wrap mode. A
 * Hold director is judged only by whether its saved time reached the end. The others are played
 * from the saved time or paused.
 */
#include "game/save/playable_save.h"

#include "engine/animation/playable_director.h"
#include "engine/animation/timeline.h"
#include "engine/math/crc32.h"
#include "game/save/record_ids.h"

namespace tavlin {

void to_json(engine::ordered_json& j, const AssetReference& a) {
    j = engine::ordered_json::object();
    j["instanceID"] = a.instanceID;
}

void from_json(const engine::ordered_json&, AssetReference&) {}

PlayableSave::PlayableSave(const engine::PlayableDirector& director, const std::string& gosId, const std::string& id)
    : directorId(gosId, id), savedTime(director.time()), state(director.isPlaying() ? 1 : 0) {
    if (const engine::TimelineAsset* timeline = director.playableAsset()) {
        // Timeline assets carry no instance id of their own; a hash of the name is stable.
        asset.instanceID = engine::Crc32(timeline->name);
        maxTime = timeline->duration;
    }
}

void PlayableSave::Restore() {
    auto* director = Resolve<engine::PlayableDirector>(directorId);
    if (!director) return;
    if (director->director().wrapMode == engine::DirectorWrapMode::Hold) {
        // A saved time of 5.0 with a maxTime of 5.0 pauses the director; at 4.0 it is left as it
        // is, neither played nor moved.
        if (savedTime >= maxTime) director->Pause();
        return;
    }
    if (state == 1) {
        director->Play();
        director->SetTime(savedTime);
    } else {
        director->Pause();
    }
}

}  // namespace tavlin
