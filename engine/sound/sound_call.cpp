/*
 * Builds the text form of a recorded sound call. ToString picks the line's layout by the call's
 * kind and puts it together from the small formatters and name tables here. Fields that do not
 * belong to the kind are left out, so they may hold their defaults.
 */
#include "engine/sound/sound_call.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.7f prints as 0.7 and not 0.700000. That text fits easily in 32 characters, hence no error
// check.
std::string Number(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The leading space is part of the result, so callers append it directly after the previous field.
std::string Object(const SoundCall& c) {
    if (c.objectId == 0) return " object=global";
    return " object=" + c.objectName + "#" + std::to_string(c.objectId);
}

// The prefix is in the format itself, so zero prints as 0x0, which the # flag would not give.
// Eight digits, prefix and terminator need 11 characters.
std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

}  // namespace

std::string_view SoundCallbackName(SoundCallbackType type) {
    switch (type) {
        case SoundCallbackType::EndOfEvent: return "end_of_event";
        case SoundCallbackType::MusicPlayStarted: return "music_play_started";
        case SoundCallbackType::MusicSyncBeat: return "beat";
        case SoundCallbackType::MusicSyncBar: return "bar";
        case SoundCallbackType::MusicSyncEntry: return "entry";
        case SoundCallbackType::MusicSyncExit: return "exit";
        case SoundCallbackType::MusicSyncGrid: return "grid";
        case SoundCallbackType::MusicSyncUserCue: return "user_cue";
        case SoundCallbackType::MusicSyncPoint: return "sync_point";
        case SoundCallbackType::MusicSyncAll: return "music_sync_all";
    }
    return "unknown";
}

std::string_view SoundCurveName(SoundCurve curve) {
    switch (curve) {
        case SoundCurve::Log3: return "log3";
        case SoundCurve::Sine: return "sine";
        case SoundCurve::Log1: return "log1";
        case SoundCurve::InvSCurve: return "inv_s_curve";
        case SoundCurve::Linear: return "linear";
        case SoundCurve::SCurve: return "s_curve";
        case SoundCurve::Exp1: return "exp1";
        case SoundCurve::SineRecip: return "sine_recip";
        case SoundCurve::Exp3: return "exp3";
    }
    // A value outside the enumerators reads as linear, the same curve a SoundCall starts with.
    return "linear";
}

std::string SoundCall::ToString() const {
    switch (kind) {
        case SoundCallKind::Post:
            return "post " + name + Object(*this) + " flags=" + Hex(flags) + " id=" + std::to_string(playingId);
        case SoundCallKind::Parameter:
            return "rtpc " + name + "=" + Number(number) + Object(*this) + " ramp=" + std::to_string(rampMs) +
                   " curve=" + std::string(SoundCurveName(curve));
        case SoundCallKind::Switch: return "switch " + name + "=" + value + Object(*this);
        case SoundCallKind::State: return "state " + name + "=" + value;
        case SoundCallKind::LoadBank:
            return "bank_load " + name + " decode=" + (decode ? "1" : "0") + " ok=" + (ok ? "1" : "0");
        case SoundCallKind::UnloadBank: return "bank_unload " + name + " ok=" + (ok ? "1" : "0");
        case SoundCallKind::StopPlaying: return "stop id=" + std::to_string(playingId);
        // allObjects decides here because an objectId of 0 already means the global object, and
        // stopping that one prints stop_all object=global.
        case SoundCallKind::StopAll: return allObjects ? std::string("stop_all") : "stop_all" + Object(*this);
        case SoundCallKind::MuteAll: return "mute_all";
        case SoundCallKind::UnmuteAll: return "unmute_all";
    }
    return "unknown";
}

}  // namespace engine
