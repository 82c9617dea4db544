#pragma once
// One posted event while it plays: who posted it, what it asked to hear, and how far its
// music has got. The sound engine advances it in the callback phase.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/sound/music_description.h"
#include "engine/sound/sound_types.h"

namespace engine {

struct PlayingEvent {
    PlayingId id = 0;
    std::string event;
    int objectId = 0;                 // 0: the global object
    Ref<GameObject> object;           // unset for the global object
    std::uint32_t flags = 0;
    SoundCallback callback;
    bool cancelled = false;           // the handler was dropped (kept until the event goes)
    void* cookie = nullptr;
    std::shared_ptr<const MusicDescription> music;  // null: see `endless`
    bool endless = false;             // undescribed music: plays until stopped
    double start = 0;                 // scaled game time of the post

    // Cursor into the music markers.
    bool startSent = false;
    long pass = 0;
    std::size_t next = 0;
    bool stopped = false;   // stopped by the game: only its end callback is left
    bool finished = false;  // done; removed after the phase

    bool objectGone() const { return objectId != 0 && !object; }

    // Calls the handler when the post asked for this kind and still has one.
    void Deliver(SoundCallbackType type, const MusicMarker* marker, double position, std::string_view cue = {});

    // Delivers every music point due by `elapsed` seconds since the post, then the end of the
    // event when it is past its duration. At most `budget` points (a frame can't flood).
    void Advance(double elapsed, std::size_t budget);
};

}  // namespace engine
