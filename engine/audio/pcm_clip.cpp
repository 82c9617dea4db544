/*
 * Turns the bytes of a WAV file into stereo float frames at kMixRate. The chunk layout is checked
 * first, then SDL parses the file, then format, channels, rate and decoded size are checked before
 * the output is allocated. The last step resamples and spreads mono over both channels. Every
 * refusal sets error and returns null, so a clip that is returned has at least one frame.
 */
#include "engine/audio/pcm_clip.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Owns the buffer SDL allocates, so each early return after the load frees it.
struct PcmWavBuffer {
    Uint8* data = nullptr;
    ~PcmWavBuffer() {
        if (data) SDL_FreeWAV(data);
    }
};

// Walks the RIFF chunks: the loader sizes its buffer from a chunk's header before it reads,
// so a header claiming more bytes than the file holds is refused here, before any allocation.
bool PcmWavChunksFit(std::span<const std::uint8_t> bytes, std::string& why) {
    auto tagAt = [&](std::size_t at, const char* tag) { return std::memcmp(bytes.data() + at, tag, 4) == 0; };
    if (bytes.size() < 12 || !tagAt(0, "RIFF") || !tagAt(8, "WAVE")) {
        why = "no RIFF WAVE header";
        return false;
    }
    std::size_t pos = 12;
    // pos never passes the end, so the subtraction cannot wrap. Fewer than 8 bytes left over
    // cannot hold a chunk header and are ignored.
    while (bytes.size() - pos >= 8) {
        const std::uint32_t length = static_cast<std::uint32_t>(bytes[pos + 4]) |
                                     static_cast<std::uint32_t>(bytes[pos + 5]) << 8 |
                                     static_cast<std::uint32_t>(bytes[pos + 6]) << 16 |
                                     static_cast<std::uint32_t>(bytes[pos + 7]) << 24;
        // Compares with the bytes that remain instead of adding length to pos, which could
        // overflow where size_t is 32 bits.
        if (length > bytes.size() - pos - 8) {
            why = "a chunk runs past the end of the file";
            return false;
        }
        pos += 8 + length;
        if ((length & 1) && pos < bytes.size()) ++pos;  // chunks are padded to even sizes
    }
    return true;
}

}  // namespace

std::shared_ptr<const PcmClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string_view name,
                                         std::string& error) {
    error.clear();
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    // SDL takes the size as an int, so a larger value would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    if (std::string why; !PcmWavChunksFit(bytes, why)) {
        error = "not a readable WAV file (" + why + ")";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // A data chunk shorter than its header says is a damaged file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec spec{};
    PcmWavBuffer buffer;
    Uint32 length = 0;
    // The 1 makes SDL close rw, also when loading fails, so it must not be closed again here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer.data, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (spec.format != AUDIO_S16LSB) {
        error = "not 16-bit PCM";
        return nullptr;
    }
    if (spec.channels != 1 && spec.channels != 2) {
        error = std::to_string(spec.channels) + " channels; only mono and stereo are read";
        return nullptr;
    }
    if (spec.freq <= 0 || spec.freq > 384000) {
        error = "a sample rate of " + std::to_string(spec.freq);
        return nullptr;
    }
    const std::size_t channels = spec.channels;
    // Rounds down to whole frames: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes
    // are dropped.
    const std::size_t inFrames = length / (2 * channels);
    if (inFrames == 0) {
        error = "no sound in the file";
        return nullptr;
    }
    // At 96000 Hz step is 2, so 5 input frames become ceil(2.5) = 3 output frames, read at
    // positions 0, 2 and 4.
    const double step = static_cast<double>(spec.freq) / kMixRate;  // input frames per output frame
    const double outFramesExact = std::ceil(static_cast<double>(inFrames) / step);
    // Compared as double before the cast and the resize. At 8 bytes per frame the limit is 8388608
    // frames, just under 175 seconds.
    if (outFramesExact * 2 * sizeof(float) > static_cast<double>(kMaxDecodedClipBytes)) {
        error = "over " + std::to_string(kMaxDecodedClipBytes >> 20) + " MB decoded";
        return nullptr;
    }
    const auto outFrames = static_cast<std::size_t>(outFramesExact);
    auto clip = std::make_shared<PcmClip>();
    clip->name = std::string(name);
    clip->samples.resize(outFrames * 2);
    const auto* in = reinterpret_cast<const std::int16_t*>(buffer.data);
    // Mono ignores ch, so both output channels get the same sample. Dividing by 32768 maps -32768
    // to exactly -1 and keeps 32767 just below 1.
    auto sample = [&](std::size_t frame, std::size_t ch) {
        std::int16_t v;
        SDL_memcpy(&v, in + frame * channels + (channels == 2 ? ch : 0), sizeof v);
        return static_cast<float>(v) / 32768.f;
    };
    // Linear interpolation: cheap and enough for the game's effects at common rates.
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const auto a = static_cast<std::size_t>(pos);
        // The last input frame has no successor and is held: with 1000 frames at 24000 Hz, output
        // frame 1999 falls at 999.5 and takes frame 999 for both ends.
        const std::size_t b = a + 1 < inFrames ? a + 1 : a;
        const auto t = static_cast<float>(pos - static_cast<double>(a));
        for (std::size_t ch = 0; ch < 2; ++ch) {
            const float va = sample(a < inFrames ? a : inFrames - 1, ch), vb = sample(b, ch);
            clip->samples[i * 2 + ch] = va + (vb - va) * t;
        }
    }
    return clip;
}

}  // namespace engine
