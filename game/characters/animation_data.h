#pragma once
// AnimAndSoundData: one skeletal animation as the game asks for it, with its lookup tags and
// the sound events its animation events post. Records are authored assets shared by every
// table and request that refers to them (data/animations/, format in README.md beside this).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "game/audio/sound_event.h"

namespace tavlin {

// A clip bound to a time of an animation; carried with the asset, read by nothing yet.
struct AudioTimeBind {
    float time = 0;               // seconds into the animation
    std::string clip;             // sound clip asset
    std::string initialSkinName = "default";  // skin the clip belongs to

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("clip", clip);
        v("initialSkinName", initialSkinName);
    }
};

class AnimAndSoundData {
public:
    std::string name;                     // asset name, unique within its list
    std::string skeletonData;             // skeleton data file the animation belongs to
    std::vector<std::string> tags;        // lookup tags ("Idle", "Walk", "Main", "Alone" ...)
    std::string animationName;            // the animation's name in the skeleton
    std::vector<SoundEvent> soundEvents;  // animation event -> sound-engine event
    bool shouldLoop = true;               // carried with the asset
    std::string ownerCharacter;           // carried with the asset
    bool useOffsetAtEnd = false;          // carried with the asset
    engine::Vector3 offsetAtEnd;          // carried with the asset
    std::vector<AudioTimeBind> audioClips;   // carried with the asset
    std::vector<AudioTimeBind> audioClips2;  // carried with the asset

    // Exact, case-sensitive.
    bool HasTag(std::string_view tag) const;
    // The first entry for this animation event, or none.
    const SoundEvent* FindSoundEvent(std::string_view spineEventName) const;

    // Where the record was loaded from ("animations/child_records#child_walk"); empty for
    // records made at run time. Tables are written back with it.
    std::string assetKey;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("skeletonData", skeletonData);
        v("tags", tags);
        v("animationName", animationName);
        v("soundEvents", soundEvents);
        v("shouldLoop", shouldLoop);
        v("ownerCharacter", ownerCharacter);
        v("useOffsetAtEnd", useOffsetAtEnd);
        v("offsetAtEnd", offsetAtEnd);
        v("audioClips", audioClips);
        v("audioClips2", audioClips2);
    }
};

// Records are shared; a missing record (one that did not load) is a null entry.
using AnimRecord = std::shared_ptr<AnimAndSoundData>;

// A list of records; nothing reads it as a whole, tables point into it.
struct AnimationDataList {
    std::vector<AnimRecord> animAndSoundData;
};

}  // namespace tavlin
