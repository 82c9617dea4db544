// Sound files: any bytes are refused with a reason or decode to a clip the mix can play, with
// samples in [-1, 1], at least one frame and no more than the size limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/pcm_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = engine::DecodeWav(std::span<const uint8_t>(data, size), "fuzz.wav", error);
    if (!clip) {
        if (error.empty()) std::abort();  // every refusal says why
        return 0;
    }
    if (clip->frames() == 0 || clip->samples.size() % 2 != 0) std::abort();
    if (clip->samples.size() * sizeof(float) > engine::kMaxDecodedClipBytes) std::abort();
    for (float v : clip->samples)
        if (!std::isfinite(v) || v < -1.f || v > 1.f) std::abort();
    return 0;
}
