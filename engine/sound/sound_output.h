#pragma once
// What makes the sound heard. The front (sound_engine.h) hands each call to its backend (the
// recorder, which logs) and then to the output, if one is set, with the object the call was
// made on. The front asks the output whether a posted event still sounds: the end of an event
// with clips waits for its last voice.
#include "engine/sound/sound_call.h"

namespace engine {

class GameObject;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Every call, in order, after the backend; `object` is null for the global object.
    virtual void OnCall(const SoundCall& call, GameObject* object) = 0;
    // True while a voice of the event with this playing id plays.
    virtual bool Sounding(PlayingId id) const = 0;
    // The engine was reset: forget everything.
    virtual void Reset() {}
};

}  // namespace engine
