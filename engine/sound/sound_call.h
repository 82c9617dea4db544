#pragma once
// One call made to the sound engine, as the recorder keeps it. ToString gives the line
// `tavlin --log-sound` prints, e.g.
//   post Play_player_grab object=Girl#12 flags=0x0 id=3
//   rtpc menu_volume_music=0.7 object=global ramp=0 curve=linear
//   switch switch_surface_footstep=surface_footstep_wood object=Girl#12
//   state music_state_group=music_state
//   bank_load Movies decode=1 ok=1      bank_unload Movies ok=1
//   stop id=3      stop_all      stop_all object=Girl#12      mute_all      unmute_all
#include <cstdint>
#include <string>

#include "engine/sound/sound_types.h"

namespace engine {

enum class SoundCallKind { Post, Parameter, Switch, State, LoadBank, UnloadBank, StopPlaying, StopAll, MuteAll, UnmuteAll };

struct SoundCall {
    SoundCallKind kind = SoundCallKind::Post;
    int frame = 0;                 // Time::frameCount() when the call was made
    std::string name;              // event, parameter, switch group, state group or bank
    std::string value;             // switch or state value
    float number = 0;              // parameter value
    std::string objectName;        // empty for the global object
    int objectId = 0;              // instance id; 0 for the global object
    std::uint32_t flags = 0;       // callback flags of a post
    PlayingId playingId = 0;       // the id a post returned (0: failed), or the one stopped
    int rampMs = 0;                // parameter ramp time
    SoundCurve curve = SoundCurve::Linear;
    bool decode = false;           // bank loads
    bool ok = true;                // bank results
    bool allObjects = true;        // stop_all without an object

    std::string ToString() const;
};

}  // namespace engine
