/*
 * Start puts a clip in one of a fixed set of slots and returns a handle, and the setters change
 * that slot's targets. Mix works in chunks: it adds each active, unpaused voice into acc_, then
 * applies the master gain and the limiter and converts to 16 bits. A voice frees its slot when its
 * clip runs out or its stop fade is done. Nothing here locks, so calls must not overlap between
 * threads.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN and infinities become lo, since one such value would spread through the whole sum.
float VoiceClamp(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// Equal-power pan: the centre is 3 dB down on each side, the sides are full on one channel.
void VoicePanGains(float pan, float& left, float& right) {
    const float angle = (pan + 1.f) * 0.785398163f;  // 0 .. pi/2
    // At pan 0 both gains come to about 1. At pan 0.5 left is about 0.54, while right would be
    // about 1.31 and is capped at 1. So panning lowers the far side and does not boost the near
    // one.
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
    left = std::min(left, 1.f);
    right = std::min(right, 1.f);
}

// The limiter lets go over about 50 ms.
constexpr float kLimiterRelease = 1.f / (kMixRate * 0.05f);

}  // namespace

VoiceMixer::VoiceMixer() { Reset(); }

// Null once the voice has ended or its slot was given to another, which makes calls with an old
// handle harmless no-ops.
VoiceMixer::Voice* VoiceMixer::Get(VoiceHandle h) {
    if (h.index >= kMaxVoices) return nullptr;
    Voice& v = voices_[h.index];
    return v.active && v.generation == h.generation ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Get(VoiceHandle h) const { return const_cast<VoiceMixer*>(this)->Get(h); }

VoiceHandle VoiceMixer::Start(const VoiceStart& start, bool* dropped) {
    if (dropped) *dropped = false;
    if (!start.clip || start.clip->frames() == 0) return {};
    const float gain = VoiceClamp(start.gain, 0.f, 16.f);
    std::size_t slot = kMaxVoices;
    for (std::size_t i = 0; i < kMaxVoices; ++i)
        if (!voices_[i].active) {
            slot = i;
            break;
        }
    if (slot == kMaxVoices) {
        // Full: the quietest goes, which may be the new one.
        std::size_t quietest = 0;
        // Compares target gains, so a voice that is fading out counts as 0 and goes early. Among
        // equals the lowest slot is taken.
        for (std::size_t i = 1; i < kMaxVoices; ++i)
            if (voices_[i].gainTarget < voices_[quietest].gainTarget) quietest = i;
        if (dropped) *dropped = true;
        // A tie goes to the new voice: with the quietest at 0.2, a start at 0.2 replaces it and
        // one at 0.1 is refused.
        if (voices_[quietest].gainTarget <= gain) slot = quietest;
        else return {};
        voices_[slot].clip.reset();
        voices_[slot].active = false;
    }
    Voice& v = voices_[slot];
    // Raised on every start, so handles to the slot's former voice stop matching.
    const std::uint32_t generation = v.generation + 1;
    v = Voice{};
    v.generation = generation;
    v.clip = start.clip;
    v.active = true;
    v.loop = start.loop;
    v.paused = start.paused;
    v.pitch = VoiceClamp(start.pitch, 0.01f, 16.f);
    // A fresh voice starts at its gain: its own attack is in the clip.
    v.gain = v.gainTarget = gain;
    v.pan = v.panTarget = VoiceClamp(start.pan, -1.f, 1.f);
    return {static_cast<std::uint32_t>(slot), generation};
}

void VoiceMixer::SetGain(VoiceHandle h, float gain) {
    Voice* v = Get(h);
    // A stopping voice keeps its target of 0, or a volume update would bring it back during the
    // fade.
    if (!v || v->stopping) return;
    gain = VoiceClamp(gain, 0.f, 16.f);
    // Setting the same gain repeatedly must not restart the glide, or it would keep being
    // stretched and settle late.
    if (gain == v->gainTarget) return;
    v->gainTarget = gain;
    v->gainFrames = kGlideFrames;
}

void VoiceMixer::SetPan(VoiceHandle h, float pan) {
    // Only the target moves here. MixVoice covers the whole distance within the next chunk it
    // mixes.
    if (Voice* v = Get(h)) v->panTarget = VoiceClamp(pan, -1.f, 1.f);
}

void VoiceMixer::SetPitch(VoiceHandle h, float pitch) {
    if (Voice* v = Get(h)) v->pitch = VoiceClamp(pitch, 0.01f, 16.f);
}

void VoiceMixer::SetLoop(VoiceHandle h, bool loop) {
    if (Voice* v = Get(h)) v->loop = loop;
}

void VoiceMixer::SetPaused(VoiceHandle h, bool paused) {
    if (Voice* v = Get(h)) v->paused = paused;
}

void VoiceMixer::Stop(VoiceHandle h, float fadeSeconds) {
    Voice* v = Get(h);
    if (!v) return;
    if (v->paused) {
        // Nothing is heard of it: it ends now instead of waiting, held, for a fade.
        v->active = false;
        v->clip.reset();
        return;
    }
    v->stopping = true;
    v->gainTarget = 0;
    const float frames = std::isfinite(fadeSeconds) ? std::clamp(fadeSeconds, 0.f, 60.f) * kMixRate : 0.f;
    // A fade of 0.5 seconds is 24000 frames. Zero or a non-finite time still takes kGlideFrames,
    // 240 frames, to avoid a click.
    v->gainFrames = std::max(kGlideFrames, static_cast<int>(frames));
}

bool VoiceMixer::IsPlaying(VoiceHandle h) const { return Get(h) != nullptr; }

double VoiceMixer::Position(VoiceHandle h) const {
    const Voice* v = Get(h);
    return v ? v->position / kMixRate : 0;
}

std::size_t VoiceMixer::activeVoices() const {
    std::size_t n = 0;
    for (const Voice& v : voices_) n += v.active;
    return n;
}

void VoiceMixer::SetMasterGain(float gain) { masterTarget_ = VoiceClamp(gain, 0.f, 16.f); }

// Adds one voice to acc for up to one chunk and stores position, gain and glide for the next. The
// voice must be active, with a clip of at least one frame, and frames must not be 0.
void VoiceMixer::MixVoice(Voice& v, float* acc, std::size_t frames) {
    const float* samples = v.clip->samples.data();
    const std::size_t length = v.clip->frames();
    const double len = static_cast<double>(length);
    float l0, r0, l1, r1;
    VoicePanGains(v.pan, l0, r0);
    VoicePanGains(v.panTarget, l1, r1);
    const float inv = 1.f / static_cast<float>(frames);
    const float dl = (l1 - l0) * inv, dr = (r1 - r0) * inv;
    float pl = l0, pr = r0;
    v.pan = v.panTarget;
    float gain = v.gain;
    // Worked out afresh for each chunk from the distance and frames left, so a glide longer than a
    // chunk carries on evenly.
    const float step = v.gainFrames > 0 ? (v.gainTarget - v.gain) / static_cast<float>(v.gainFrames) : 0.f;
    double pos = v.position;
    const double rate = v.pitch;
    for (std::size_t i = 0; i < frames; ++i) {
        if (v.gainFrames > 0) {
            gain += step;
            // Lands exactly on the target, whatever rounding the steps have gathered.
            if (--v.gainFrames == 0) gain = v.gainTarget;
        }
        const auto a = static_cast<std::size_t>(pos);
        std::size_t b = a + 1;
        // A loop blends its last frame into its first, so the seam is smooth; otherwise the last
        // frame is held.
        if (b >= length) b = v.loop ? 0 : a;
        const auto t = static_cast<float>(pos - static_cast<double>(a));
        const float sl = samples[a * 2] + (samples[b * 2] - samples[a * 2]) * t;
        const float sr = samples[a * 2 + 1] + (samples[b * 2 + 1] - samples[a * 2 + 1]) * t;
        pl += dl;
        pr += dr;
        acc[i * 2] += sl * gain * pl;
        acc[i * 2 + 1] += sr * gain * pr;
        pos += rate;
        if (pos >= len) {
            if (!v.loop) {
                v.active = false;
                break;
            }
            // Keeps the overshoot so the loop stays in time. One step may span several lengths: 4
            // frames at pitch 16 go from 3 to 19, which wraps to 3.
            pos = std::fmod(pos, len);
        }
    }
    v.gain = gain;
    v.position = pos;
    // Checked after the chunk; frames mixed since the fade ended had gain 0.
    if (v.stopping && v.gainFrames == 0) v.active = false;
    if (!v.active) v.clip.reset();
}

void VoiceMixer::Mix(std::int16_t* out, std::size_t frames) {
    while (frames > 0) {
        // acc_ holds kChunk frames, so a request for 1200 is mixed as 512, 512 and 176.
        const std::size_t n = std::min(frames, kChunk);
        float* acc = acc_.data();
        std::fill(acc, acc + n * 2, 0.f);
        for (Voice& v : voices_)
            if (v.active && !v.paused) MixVoice(v, acc, n);
        const float masterStep = (masterTarget_ - master_) / static_cast<float>(n);
        for (std::size_t i = 0; i < n; ++i) {
            master_ += masterStep;
            float l = acc[i * 2] * master_, r = acc[i * 2 + 1] * master_;
            // One peak for both channels keeps the stereo balance. A peak of 2 sets the limiter to
            // 0.5, which then recovers by 1/2400 per frame and is back at 1 after 1200 frames, or
            // 25 ms.
            const float peak = std::max(std::fabs(l), std::fabs(r));
            // Instant attack, slow release: a peak over full scale is turned down to it.
            if (peak * limiter_ > 1.f) limiter_ = 1.f / peak;
            else limiter_ = std::min(1.f, limiter_ + kLimiterRelease);
            // The release step can lift a sample slightly over 1, and the clamp keeps the
            // conversion below within 16 bits.
            l = std::clamp(l * limiter_, -1.f, 1.f);
            r = std::clamp(r * limiter_, -1.f, 1.f);
            out[i * 2] = static_cast<std::int16_t>(std::lrint(l * 32767.f));
            out[i * 2 + 1] = static_cast<std::int16_t>(std::lrint(r * 32767.f));
        }
        master_ = masterTarget_;
        out += n * 2;
        frames -= n;
    }
}

void VoiceMixer::Reset() {
    for (Voice& v : voices_) {
        // Generations survive the reset, so a handle from before it cannot match a voice started
        // later in the same slot.
        const std::uint32_t generation = v.generation;
        v = Voice{};
        v.generation = generation;
    }
    master_ = masterTarget_ = 1;
    limiter_ = 1;
}

}  // namespace engine
