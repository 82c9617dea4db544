/*
 * Turns each game frame's unscaled time into one block of stereo samples and passes it on to the
 * device and the recording. The end-of-frame hook set by Enable calls MixBlock, which runs the
 * pre-mix steps, mixes the voices and writes the block to a ring that the SDL callback drains on
 * its own thread. All state sits in one static object, of which the callback touches only the
 * ring. Opening a device does not start the mixing; Enable does that.
 */
#include "engine/audio/audio_output.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/sample_ring.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace engine {
namespace {

// The longest frame the engine runs (its delta is clamped to 1/3 s), in frames at the mix rate.
constexpr std::size_t kOutputMaxBlock = kMixRate / 3 + 2;
// The device plays at most this far behind the mix (a quarter of a second).
constexpr std::size_t kOutputRingSamples = kMixRate / 4 * 2;

struct OutputState {
    bool enabled = false;
    VoiceMixer mixer;
    std::vector<std::pair<std::string, std::function<void()>>> preMix;
    std::vector<std::int16_t> block;
    // Always a fraction below 1, so rounding to whole frames does not let the audio drift from the
    // game clock.
    double carry = 0;  // frames owed by earlier blocks' rounding
    SampleRing ring;
    SDL_AudioDeviceID device = 0;
    bool noDeviceSaid = false;
    WavWriter recording;
};

OutputState& Out() {
    static OutputState s;
    return s;
}

void OutputDeviceCallback(void*, Uint8* stream, int len) {
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    // SDL gives the length in bytes, while the ring counts single samples, two per stereo frame.
    const auto count = static_cast<std::size_t>(len) / sizeof(std::int16_t);
    const std::size_t got = Out().ring.Read(samples, count);
    for (std::size_t i = got; i < count; ++i) samples[i] = 0;  // the mix fell behind: silence
}

void OutputSayNoDevice(const std::string& why) {
    auto& s = Out();
    if (s.noDeviceSaid) return;
    s.noDeviceSaid = true;
    Log::Info("No audio device (" + why + "): the game runs silent");
}

}  // namespace

void AudioOutput::Enable() {
    auto& s = Out();
    if (s.enabled) return;
    s.enabled = true;
    // Sized once for the longest block, two samples per frame, so mixing a frame does not
    // allocate.
    s.block.assign(kOutputMaxBlock * 2, 0);
    Engine::AddHook(Phase::EndOfFrame, "audio_output", [] { MixBlock(Time::unscaledDeltaTime()); });
    Engine::AddResetHook("audio_output", [] { Reset(); });
}

bool AudioOutput::enabled() { return Out().enabled; }
VoiceMixer& AudioOutput::mixer() { return Out().mixer; }

void AudioOutput::AddPreMixStep(const std::string& name, std::function<void()> step) {
    // Replacing a step keeps its place, so steps run in the order in which their names were first
    // added.
    for (auto& [n, fn] : Out().preMix)
        if (n == name) {
            fn = std::move(step);
            return;
        }
    Out().preMix.emplace_back(name, std::move(step));
}

bool AudioOutput::OpenDevice() {
    auto& s = Out();
    if (s.device) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        OutputSayNoDevice(SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = OutputDeviceCallback;
    // Must come before the device starts, as the callback reads the ring from then on.
    s.ring.Allocate(kOutputRingSamples);
    // No changes allowed: SDL converts to what the device takes.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!s.device) {
        OutputSayNoDevice(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio device open (") + (driver ? driver : "unknown driver") + ", " +
              std::to_string(kMixRate) + " Hz stereo)");
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void AudioOutput::CloseDevice() {
    auto& s = Out();
    if (!s.device) return;
    // Closing the device ends the callbacks, so the ring can be cleared afterwards with no reader
    // left.
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ring.Clear();
    Log::Info("Audio device closed");
}

bool AudioOutput::deviceOpen() { return Out().device != 0; }

void AudioOutput::RunSilent(const std::string& why) { OutputSayNoDevice(why); }

bool AudioOutput::StartRecording(const std::string& path) {
    // Without the frame hook no blocks would be mixed and the file would stay without sound.
    Enable();
    if (!Out().recording.Open(path)) {
        Log::Error("Cannot write the audio recording " + path);
        return false;
    }
    return true;
}

bool AudioOutput::StopRecording() { return Out().recording.Close(); }

void AudioOutput::MixBlock(float seconds) {
    auto& s = Out();
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    double frames = seconds * static_cast<double>(kMixRate) + s.carry;
    std::size_t n = static_cast<std::size_t>(frames);
    // If each game frame is worth 800.4 audio frames, the first two blocks have 800 and carry 0.4,
    // then 0.8; the third reaches 801.2, mixes 801 and carries 0.2.
    s.carry = frames - static_cast<double>(n);
    // Keeps the mix inside the buffer. Time beyond the cap is dropped and not carried over.
    if (n > kOutputMaxBlock) n = kOutputMaxBlock;
    // Runs even when the block comes out empty, and before Mix, so that gains set by the steps
    // apply to this very block.
    for (auto& step : s.preMix)
        if (step.second) step.second();
    if (n == 0) return;
    s.mixer.Mix(s.block.data(), n);
    if (s.device) s.ring.Write(s.block.data(), n * 2);  // a full ring drops the newest
    if (s.recording.isOpen()) s.recording.Write(s.block.data(), n * 2);
}

void AudioOutput::Reset() {
    auto& s = Out();
    s.mixer.Reset();
    // Drops the owed fraction, so the next run's block sizes do not depend on the last one.
    s.carry = 0;
    ClipLibrary::Reset();
}

}  // namespace engine
